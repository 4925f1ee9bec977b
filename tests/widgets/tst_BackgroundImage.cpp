/*
 * Tests of the background picture in the theme editor: how a chosen path is stored, shown and
 * reported, the opacity controls, how TBackgroundImage fits and paints a picture, and how
 * TBackgroundLoader reads pictures in the background and delivers them. Window tests drive
 * TfrmMain through controls found with WINDOW_PART, then read the result from TColorThemes and
 * from the preview's picture control. Each test starts with program units initialised and an error
 * display that collects messages into FShownErrors. Each test ends by resetting the display and
 * file chooser hooks. Pictures are written into the data folder from synthetic stripes and a
 * seeded noisy landscape, so each run sees the same content.
 */
#include "app/ProgramUnits.h"
#include "controls/BackgroundImage.h"
#include "controls/BackgroundLoader.h"
#include "app/frmMain.h"
#include "controls/PreviewNote.h"
#include "graphics/BitmapResizer.h"
#include "notemodel/DataSerializer.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "platform/ImageControl.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// A small picture in the data folder (or a folder below it).
QString MakePicture(const QString &ARelative)
{
    // Fixtures go in the program's data folder, so a relative stored path such as "back.png"
    // resolves against it.
    return TestSupport::MakePicture(QDir(TDataSerializer::GetDataPath()).filePath(ARelative));
}

// The picture control inside the preview note; tests read the loaded bitmap from it.
TBackgroundImage *BackImage(TfrmMain &AWindow) { return WINDOW_PART(AWindow, layoutPreviewBase)->imgBack; }

// One-pixel black and white stripes, across or down.
QImage Stripes(int AWidth, int AHeight, bool AVertical)
{
    QImage stripes(AWidth, AHeight, QImage::Format_RGB32);
    for (int y = 0; y < AHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(stripes.scanLine(y));
        // Even rows or columns are black and odd ones white, so any two neighbours average to mid
        // grey.
        for (int x = 0; x < AWidth; ++x)
            line[x] = ((AVertical ? x : y) % 2) ? 0xFFFFFFFF : 0xFF000000;
    }
    return stripes;
}

// A landscape with the detail of a photograph: sky, sun and hills in soft
// gradients, fine grass and a fence of thin posts whose spacing a cheap
// reduction turns into moire, and sensor noise over everything.
QImage Photograph(int AWidth, int AHeight)
{
    QImage photo(AWidth, AHeight, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, AHeight * 0.6);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(250, 190, 140));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 235, 180));
    painter.drawEllipse(QPointF(AWidth * 0.7, AHeight * 0.35), AWidth * 0.05, AWidth * 0.05);
    QPainterPath hills;
    hills.moveTo(0, AHeight * 0.55);
    hills.cubicTo(AWidth * 0.3, AHeight * 0.4, AWidth * 0.6, AHeight * 0.7, AWidth, AHeight * 0.5);
    hills.lineTo(AWidth, AHeight);
    hills.lineTo(0, AHeight);
    QLinearGradient grass(0, AHeight * 0.45, 0, AHeight);
    grass.setColorAt(0, QColor(70, 120, 50));
    grass.setColorAt(1, QColor(30, 70, 20));
    painter.fillPath(hills, grass);
    painter.setPen(QPen(QColor(90, 60, 40), std::max(1, AWidth / 1600)));
    // Posts stand every max(3, AWidth / 500) pixels, 8 apart on a 4000-wide picture and 3 on a
    // 320-wide one, drawn with pens max(1, AWidth / 1600) wide.
    for (int x = 0; x < AWidth; x += std::max(3, AWidth / 500))
        painter.drawLine(x, int(AHeight * 0.75), x, int(AHeight * 0.85));
    painter.end();
    // With a fixed seed, two calls with the same size give the same pixels; each channel moves by
    // -8 to 8 (bounded(17) minus 8) and is clamped to 0..255.
    QRandomGenerator random(11);
    for (int y = 0; y < AHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < AWidth; ++x) {
            const int noise = int(random.bounded(17)) - 8;
            line[x] = qRgb(std::clamp(qRed(line[x]) + noise, 0, 255), std::clamp(qGreen(line[x]) + noise, 0, 255),
                           std::clamp(qBlue(line[x]) + noise, 0, 255));
        }
    }
    return photo;
}

// Shows APath as the selected theme's picture at full opacity and grabs the
// preview once the picture came; null when it does not come.
QImage PreviewWith(TfrmMain &AWindow, const QString &APath)
{
    WINDOW_PART(AWindow, edtBackFile)->setText(APath);
    // 10000 on the slider is full opacity; in opacityControls, 3760 gives 0.376.
    WINDOW_PART(AWindow, trackOpacity)->setValue(10000);
    // qWaitFor waits its default five seconds; the grab is taken only once a bitmap has arrived.
    if (!QTest::qWaitFor([&] { return !BackImage(AWindow)->Bitmap().isNull(); }))
        return QImage();
    return WINDOW_PART(AWindow, layoutPreviewBase)->grab().toImage();
}

void Wheel(QWidget *AWidget, int ADelta)
{
    // Only the vertical angle delta is set; sendEvent delivers the event before Wheel returns.
    QWheelEvent event(QPointF(5, 5), AWidget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(AWidget, &event);
}

} // namespace

class tst_BackgroundImage : public QObject
{
    Q_OBJECT

private:
    // Messages the program would show, collected in order by the display hook set in init().
    QStringList FShownErrors;

private Q_SLOTS:
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init()
    {
        // Each test starts with fresh program units and a display hook that collects errors
        // instead of showing them.
        TProgramUnits::Initialize();
        FShownErrors.clear();
        TErrorDisplay::SetDisplay([this](const QString &AMessage) { FShownErrors << AMessage; });
    }
    void cleanup()
    {
        // Both hooks go back to empty, so no later test reaches this test's lambdas, which capture
        // the test object or local paths.
        TErrorDisplay::SetDisplay({});
        TFileDialog::SetChooser({});
        TProgramUnits::Finalize();
    }

    void storedPathForm_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QString>("stored");
        // "<absolute>" means the full path: with the box unticked, the theme stores the chosen
        // path as it is.
        QTest::newRow("absolute") << "back.png" << false << "<absolute>";
        QTest::newRow("relative, in the data folder") << "back.png" << true << "back.png";
        QTest::newRow("relative, in a folder below") << "pics/back.png" << true << "pics/back.png";
    }

    void storedPathForm()
    {
        QFETCH(QString, file);
        QFETCH(bool, relative);
        QFETCH(QString, stored);
        const QString path = MakePicture(file);
        TfrmMain window;
        WINDOW_PART(window, chbxRelative)->setChecked(relative);
        // Chosen with "...": the dialog's filter is the image filter.
        TFileDialog::SetChooser([path](const TFileDialog &ADialog) {
            // The chooser answers only under the image filter, so the field check below fails if
            // the button opens any other kind of dialog.
            return ADialog.Filter() == TFileDialog::ImageFilter() ? path : QString();
        });
        WINDOW_PART(window, edtBackFile)->findChild<QToolButton *>()->click();
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), path);
        // The window edits theme 0, the first one shown; relative storage keeps the part of the
        // path below the data folder.
        QCOMPARE(TColorThemes::Items(0).FBackFile, stored == "<absolute>" ? path : stored);
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
        // The next time, the dialog opens on a filter that lists the picture.
        TFileDialog::SetChooser([path](const TFileDialog &ADialog) {
            // "wrong filter" comes back as the chosen path, so a wrong filter shows up as a field
            // mismatch; the non-empty check stops two empty filters from passing as equal.
            return ADialog.SelectedFilter() == ADialog.FilterListing(path) && !ADialog.SelectedFilter().isEmpty()
                       ? path
                       : QString("wrong filter");
        });
        WINDOW_PART(window, edtBackFile)->findChild<QToolButton *>()->click();
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), path);

        // Loading the theme again shows the absolute path and the picture.
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(1);
        // Theme 1 has no picture here, so switching to it clears the bitmap at once, with no wait.
        QVERIFY(BackImage(window)->Bitmap().isNull());
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(0);
        // The field shows the absolute path even when the theme stores the relative form.
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), path);
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
    }

    void checkBoxRewritesTheStoredForm()
    {
        const QString path = MakePicture("back.png");
        TfrmMain window;
        WINDOW_PART(window, edtBackFile)->setText(path);
        QCOMPARE(TColorThemes::Items(0).FBackFile, path);
        WINDOW_PART(window, chbxRelative)->setChecked(true);
        // Ticking the box rewrites the stored value at once, while the field keeps showing the
        // full path.
        QCOMPARE(TColorThemes::Items(0).FBackFile, QStringLiteral("back.png"));
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), path);
        WINDOW_PART(window, chbxRelative)->setChecked(false);
        QCOMPARE(TColorThemes::Items(0).FBackFile, path);
    }

    void typedPathIsStoredAtEveryStep()
    {
        const QString path = MakePicture("b.png");
        TfrmMain window;
        WINDOW_PART(window, edtBackFile)->clear();
        WINDOW_PART(window, edtBackFile)->setFocus();
        const QString withoutLast = path.chopped(1);
        QTest::keyClicks(WINDOW_PART(window, edtBackFile), withoutLast);
        // Each keystroke stores the text; a path that names no file yet gives no picture and, as
        // the last check shows, no error.
        QCOMPARE(TColorThemes::Items(0).FBackFile, withoutLast);
        QVERIFY(BackImage(window)->Bitmap().isNull());
        QTest::keyClicks(WINDOW_PART(window, edtBackFile), path.right(1));
        QCOMPARE(TColorThemes::Items(0).FBackFile, path);
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
        // Backspace makes the path name no file again, and the picture goes at once, although
        // loading it needed QTRY.
        QTest::keyClick(WINDOW_PART(window, edtBackFile), Qt::Key_Backspace);
        QVERIFY(BackImage(window)->Bitmap().isNull());
        QCOMPARE(FShownErrors, QStringList());
    }

    void fileThatIsNoImageIsReportedAndShownAsNone()
    {
        const QString picture = MakePicture("good.png");
        const QString text = QDir(TDataSerializer::GetDataPath()).filePath("notes.txt");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        TfrmMain window;
        // A good picture comes first, so the null bitmap afterwards shows that the bad file
        // cleared it, not that nothing ever loaded.
        WINDOW_PART(window, edtBackFile)->setText(picture);
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
        WINDOW_PART(window, edtBackFile)->setText(text);
        QTRY_COMPARE(FShownErrors.size(), 1);
        // The one message names the file at its start.
        QVERIFY(FShownErrors.first().startsWith(text));
        QVERIFY(BackImage(window)->Bitmap().isNull());
        // The path is what the user chose; it stays and is stored.
        QCOMPARE(TColorThemes::Items(0).FBackFile, text);
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), text);
    }

    void deletedPictureIsClearedAndPathStillShown()
    {
        const QString path = MakePicture("gone.png");
        // Theme 1 stores the relative name; the field is expected to show it resolved to the full
        // path.
        TColorTheme theme = TColorThemes::Items(1);
        theme.FBackFile = "gone.png";
        TColorThemes::SetItems(1, theme);
        TfrmMain window;
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(1);
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
        QFile::remove(path);
        // Switching away and back makes theme 1 read its picture again, now from a deleted file.
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(0);
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(1);
        QVERIFY(BackImage(window)->Bitmap().isNull());
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), path);
    }

    void opacityControls()
    {
        TfrmMain window;
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("50"));
        // 3760 shows as 37, so the field drops the .6 of 37.6, while the theme keeps 0.376.
        WINDOW_PART(window, trackOpacity)->setValue(3760);
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("37"));
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, 0.376f);
        // The control gets the stored float widened to double, hence double(0.376f).
        QCOMPARE(BackImage(window)->Opacity(), double(0.376f));

        const QList<QToolButton *> spin = WINDOW_PART(window, edtOpacity)->findChildren<QToolButton *>();
        QCOMPARE(spin.size(), 2);
        // spin[0] steps up by 100 (3760 to 3860, giving 0.386); two clicks on spin[1] then give
        // 3660, shown as 36.
        spin[0]->click();
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, 0.386f);
        spin[1]->click();
        spin[1]->click();
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("36"));
        // One step per wheel event, whatever its size.
        Wheel(WINDOW_PART(window, edtOpacity), 720);
        // A 720 delta, six usual notches, still moves only one step: 3660 to 3760.
        QCOMPARE(WINDOW_PART(window, trackOpacity)->value(), 3760);
        Wheel(WINDOW_PART(window, edtOpacity), -1);
        Wheel(WINDOW_PART(window, edtOpacity), -120);
        // Even a delta of -1 counts as a step down: 3760 - 100 - 100 = 3560.
        QCOMPARE(WINDOW_PART(window, trackOpacity)->value(), 3560);

        WINDOW_PART(window, trackOpacity)->setValue(10000);
        // Stepping past 100 % or below 0 %, by button or by wheel, leaves the value at its end.
        spin[0]->click();
        Wheel(WINDOW_PART(window, edtOpacity), 120);
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("100"));
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, 1.0f);
        WINDOW_PART(window, trackOpacity)->setValue(0);
        spin[1]->click();
        Wheel(WINDOW_PART(window, edtOpacity), -120);
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("0"));
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, 0.0f);
    }

    void noSelectionStoresNothing()
    {
        const QString path = MakePicture("back.png");
        TfrmMain window;
        // Index -1 leaves the combo box with no theme selected.
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(-1);
        const TColorTheme before = TColorThemes::Items(0);
        WINDOW_PART(window, edtBackFile)->setText(path);
        WINDOW_PART(window, trackOpacity)->setValue(2000);
        // The preview shows the document: with no theme, no picture.
        QVERIFY(BackImage(window)->Bitmap().isNull());
        // Edits made with no selection change no stored theme and do not mark the window modified.
        QCOMPARE(TColorThemes::Items(0), before);
        QVERIFY(!window.isWindowModified());
    }

    // Fitted by area averaging, stripes twelve times finer than a pixel of
    // the note paint an even grey: every painted pixel averages six black
    // and six white ones.
    void finePatternPaintsItsAverage_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("stripes down") << true;
        QTest::newRow("stripes across") << false;
    }
    void finePatternPaintsItsAverage()
    {
        QFETCH(bool, vertical);
        TBackgroundImage image;
        image.resize(345, 259);
        // 4140 x 3108 stripes go into a 345 x 259 body; the fit is exactly the body, so it starts
        // at the origin.
        image.SetBitmap(Stripes(345 * 12, 259 * 12, vertical));
        const QImage painted = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.FittedOrigin(), QPoint(0, 0));
        QCOMPARE(image.FittedBitmap().size(), QSize(345, 259));
        int low = 255;
        int high = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb pixel = painted.pixel(x, y);
                // Red must equal blue at each pixel, and the 126 to 128 range allows for rounding
                // around 127.5.
                QCOMPARE(qRed(pixel), qBlue(pixel));
                low = std::min(low, qRed(pixel));
                high = std::max(high, qRed(pixel));
            }
        }
        QVERIFY2(low >= 126 && high <= 128, qPrintable(QStringLiteral("grey from %1 to %2").arg(low).arg(high)));
    }

    // The painted picture is the resizer's fit, pixel for pixel, at the
    // size that keeps its aspect ratio, centred.
    void paintsTheResizersFit_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QRect>("painted");
        // 1000 x 750 in 345 x 300 is bound by width: 345 x 258.75, rounded to 259, with a top gap
        // of (300 - 259) / 2 = 20.5, placed at 20.
        QTest::newRow("wide photograph, shrunk") << QSize(1000, 750) << QSize(345, 300) << QRect(0, 20, 345, 259);
        // 300 x 900 is bound by height: 100 x 300, with a left gap of (345 - 100) / 2 = 122.5,
        // placed at 122.
        QTest::newRow("tall, shrunk") << QSize(300, 900) << QSize(345, 300) << QRect(122, 0, 100, 300);
        QTest::newRow("small, enlarged") << QSize(40, 30) << QSize(345, 300) << QRect(0, 20, 345, 259);
        QTest::newRow("same size") << QSize(345, 300) << QSize(345, 300) << QRect(0, 0, 345, 300);
    }
    void paintsTheResizersFit()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QRect, painted);
        const QImage photo = Photograph(picture.width(), picture.height());
        TBackgroundImage image;
        image.resize(box);
        // The picture is given premultiplied, so its fit can be compared with expected, which is
        // made in the same format.
        image.SetBitmap(photo.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(QRect(image.FittedOrigin(), image.FittedBitmap().size()), painted);
        QImage expected(painted.size(), QImage::Format_ARGB32_Premultiplied);
        // The reference fit comes from TBitmapResizer applied to the unconverted photograph.
        QVERIFY(TBitmapResizer::ResizeTo(photo, expected));
        QCOMPARE(image.FittedBitmap(), expected);
        const QImage grabbed = image.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(grabbed.copy(painted), expected);

        // Made once per picture and size: painting again reuses it.
        const qint64 key = image.FittedBitmap().cacheKey();
        image.SetOpacity(0.5);
        image.grab();
        QCOMPARE(image.FittedBitmap().cacheKey(), key);
        // A new size makes a new fit, half the painted size.
        image.resize(box / 2);
        QCOMPARE(image.FittedBitmap().size(), painted.size() / 2);
    }

    // The loader's fit of a picture read reduced against the fit of the
    // whole decoded picture: the same size and, on a photograph, within two
    // levels per channel on average; a picture it does not reduce fits to
    // the very same pixels.
    void loaderFitsLikeTheWholePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("body");
        QTest::addColumn<int>("reduction");
        // The expected reductions are the largest of 1, 2, 4 and 8 that leave the picture no
        // smaller than the fit: 1000 / 8 = 125 falls under 200, but 1000 / 4 = 250 does not.
        QTest::newRow("JPEG eight times the body") << QSize(1600, 1200) << QByteArray("jpeg") << QSize(200, 150) << 8;
        QTest::newRow("JPEG five times the body") << QSize(1000, 750) << QByteArray("jpeg") << QSize(200, 150) << 4;
        // 1001 x 751 fits to 333 x 250; 1001 / 4 = 250 falls under 333, so it is read at half
        // size.
        QTest::newRow("JPEG of odd size") << QSize(1001, 751) << QByteArray("jpeg") << QSize(333, 250) << 2;
        // Fitted 113 x 200: a quarter of the width is still wider than that.
        QTest::newRow("tall JPEG in a wide body") << QSize(900, 1600) << QByteArray("jpeg") << QSize(300, 200) << 4;
        // 390 / 2 = 195 falls under 200, so this picture is read whole and must match exactly.
        QTest::newRow("JPEG under twice the body") << QSize(390, 290) << QByteArray("jpeg") << QSize(200, 150) << 1;
        QTest::newRow("PNG, read whole") << QSize(1600, 1200) << QByteArray("png") << QSize(200, 150) << 1;
    }
    void loaderFitsLikeTheWholePicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QByteArray, format);
        QFETCH(QSize, body);
        QFETCH(int, reduction);
        const QString path = QDir(TDataSerializer::GetDataPath()).filePath("photo." + format);
        QVERIFY(Photograph(picture.width(), picture.height()).save(path, format.constData(), 90));
        // fitted comes from the control's own sizing rule, so the loader and the control aim at
        // the same size.
        const QSize fitted = TBackgroundImage::FittedSize(picture, body);
        // Only JPEGs are checked for a reduction; the PNG row carries 1 so that it takes the exact
        // comparison.
        if (format == "jpeg")
            QCOMPARE(TBackgroundLoader::Reduction(picture, fitted), reduction);
        QImage whole(fitted, QImage::Format_RGB32);
        QVERIFY(TBitmapResizer::ResizeTo(QImage(path), whole));

        const QImage loaded = TBackgroundLoader::Load(path, body);
        QCOMPARE(loaded.size(), fitted);
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        // Shown in a body of that size, it is painted as it is.
        TBackgroundImage image;
        image.resize(body);
        image.SetBitmap(loaded);
        // An equal cacheKey shows that the control paints the loaded image itself, with no second
        // fit.
        QCOMPARE(image.FittedBitmap().cacheKey(), loaded.cacheKey());
        if (reduction == 1) {
            QCOMPARE(loaded, whole);
            return;
        }
        qint64 sum = 0;
        int largest = 0;
        for (int y = 0; y < fitted.height(); ++y)
            for (int x = 0; x < fitted.width(); ++x) {
                const QRgb a = loaded.pixel(x, y), b = whole.pixel(x, y);
                for (int difference : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                    sum += std::abs(difference);
                    largest = std::max(largest, std::abs(difference));
                }
            }
        // The mean absolute difference over each channel of each pixel; the largest difference is
        // only logged, not checked.
        const double mean = double(sum) / (3.0 * fitted.width() * fitted.height());
        qInfo("read at 1/%d: mean difference %.2f levels per channel, largest %d", reduction, mean, largest);
        QVERIFY2(mean <= 2, qPrintable(QString::number(mean)));
    }

    // Only the newest request is delivered; a cancelled one never is. The
    // worker takes requests in order, so a request delivered after another
    // shows that nothing older is still on its way.
    void loaderDeliversTheNewestRequestOnly()
    {
        QStringList paths;
        for (const char *name : {"a.png", "b.png", "c.png"}) {
            paths << QDir(TDataSerializer::GetDataPath()).filePath(name);
            QVERIFY(Photograph(320, 240).save(paths.last()));
        }
        QStringList delivered;
        {
            TBackgroundLoader loader;
            connect(&loader, &TBackgroundLoader::Loaded, this,
                    [&](const QString &APath, QSize ABody, const QImage &AFitted) {
                        // A delivery whose size differs from the fit for its own body is listed
                        // with " (not fitted)", so the list comparisons also check the fitting.
                        const bool fitted = AFitted.size() == TBackgroundImage::FittedSize(QSize(320, 240), ABody);
                        delivered << QFileInfo(APath).fileName() + (fitted ? "" : " (not fitted)");
                    });
            loader.Request(paths[0], QSize(100, 100));
            // The second request replaces the first before anything is delivered, so only b.png
            // arrives.
            loader.Request(paths[1], QSize(100, 100));
            QTRY_COMPARE(delivered, QStringList({"b.png"}));
            loader.Request(paths[0], QSize(100, 100));
            // Cancel drops the pending a.png; c.png is then asked for a 50 x 50 body.
            loader.Cancel();
            loader.Request(paths[2], QSize(50, 50));
            QTRY_COMPARE(delivered, QStringList({"b.png", "c.png"}));
            // Destroyed while it reads: it waits for the picture, and
            // nothing arrives afterwards.
            loader.Request(paths[0], QSize(100, 100));
        }
        // Queued deliveries run now; the list must not grow after the loader is gone.
        QCoreApplication::processEvents();
        QCOMPARE(delivered, QStringList({"b.png", "c.png"}));
    }

    // What is no picture is delivered as a null image, never read when it
    // is no regular file.
    void loaderDeliversNoPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("empty path") << "empty";
        // Rows for a folder, a FIFO, a socket and the /dev/zero link; a row is skipped where its
        // file cannot be made.
        for (const TestSupport::TOddFile &odd : TestSupport::OddFiles())
            QTest::newRow(odd.Kind) << QString::fromLatin1(odd.Kind);
    }
    void loaderDeliversNoPicture()
    {
        QFETCH(QString, kind);
        QString path = QDir(TDataSerializer::GetDataPath()).filePath("not-a-picture-" + kind);
        if (kind == "text")
            QVERIFY(TestSupport::WriteBytes(path, "no picture here"));
        else if (kind == "empty")
            path.clear();
        else if (kind != "missing" && !TestSupport::MakeOddFile(path, kind))
            QSKIP("this system cannot make such a file");
        TBackgroundLoader loader;
        QList<QImage> delivered;
        connect(&loader, &TBackgroundLoader::Loaded, this,
                [&](const QString &, QSize, const QImage &AFitted) { delivered << AFitted; });
        loader.Request(path, QSize(100, 100));
        // Each kind gets exactly one delivery, and it is a null image.
        QTRY_COMPARE(delivered.size(), 1);
        QVERIFY(delivered.first().isNull());
    }

    // The window's preview reads its picture in the background: a theme
    // switch paints without the last theme's picture until its own comes,
    // read and fitted for the body; of a run of switches only the last
    // theme's picture shows; a theme without one drops what was asked; a
    // resize of the note fits the picture to the new body.
    void windowPreviewReadsPicturesInBackground()
    {
        const QString first = QDir(TDataSerializer::GetDataPath()).filePath("first.jpg");
        const QString second = QDir(TDataSerializer::GetDataPath()).filePath("second.jpg");
        QVERIFY(Photograph(1600, 1200).save(first, "JPEG", 90));
        QVERIFY(Photograph(1600, 1200).mirrored(true, false).save(second, "JPEG", 90));
        // Themes 0 and 1 get different pictures (the second is mirrored), and theme 2 gets none.
        for (const auto &[index, path] : {std::pair(0, first), std::pair(1, second), std::pair(2, QString())}) {
            TColorTheme theme = TColorThemes::Items(index);
            theme.FBackFile = path;
            TColorThemes::SetItems(index, theme);
        }
        TfrmMain window;
        TPreviewNote *note = WINDOW_PART(window, layoutPreviewBase);
        // Delivered through the event loop, never inside the switch.
        QVERIFY(note->IsReadingPicture());
        QVERIFY(BackImage(window)->Bitmap().isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
        // The shown bitmap equals what the loader reads directly for the control's current size.
        QCOMPARE(BackImage(window)->Bitmap(), TBackgroundLoader::Load(first, BackImage(window)->size()));

        QList<qint64> shown;
        // Each bitmap change records the image's cacheKey, so the size of shown counts the
        // changes.
        connect(BackImage(window), &TImageControl::BitmapChange, this,
                [&] { shown << BackImage(window)->Bitmap().cacheKey(); });
        QComboBox *themes = WINDOW_PART(window, cmbbxThemes);
        themes->setCurrentIndex(1);
        QVERIFY(BackImage(window)->Bitmap().isNull());
        themes->setCurrentIndex(2);
        // A theme without a picture leaves nothing being read.
        QVERIFY(!note->IsReadingPicture());
        themes->setCurrentIndex(1);
        themes->setCurrentIndex(0);
        // Switching to 1 and then to 0 in a row leaves only theme 0's read to finish.
        QTRY_VERIFY(!note->IsReadingPicture());
        // Cleared once, then the first theme's picture and nothing else.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(BackImage(window)->Bitmap(), TBackgroundLoader::Load(first, BackImage(window)->size()));

        // Narrowing the note by 60 pixels starts a new read for the new body; the refitted picture
        // is as wide as the control.
        note->resize(note->width() - 60, note->height());
        QVERIFY(note->IsReadingPicture());
        QTRY_VERIFY(!note->IsReadingPicture());
        QCOMPARE(BackImage(window)->Bitmap(), TBackgroundLoader::Load(first, BackImage(window)->size()));
        QCOMPARE(BackImage(window)->Bitmap().width(), BackImage(window)->width());
        QCOMPARE(FShownErrors, QStringList());
    }

    // For people to look at: a photograph and fine stripes, each 12 times
    // larger than the note's body, in the preview at full opacity.
    void previewWithLargePictures()
    {
        const QString photo = QDir(TDataSerializer::GetDataPath()).filePath("photo.jpg");
        QVERIFY(Photograph(4000, 3000).save(photo, "JPEG", 90));
        const QString stripes = QDir(TDataSerializer::GetDataPath()).filePath("stripes.png");
        // One-pixel stripes down, 12 x 345 by 12 x 259 pixels.
        QVERIFY(Stripes(4140, 3108, true).save(stripes));
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const auto &[path, name] : {std::pair(photo, "photograph"), std::pair(stripes, "stripes")}) {
            const QImage shot = PreviewWith(window, path);
            // A null shot means the picture did not arrive within qWaitFor's wait; the name tells
            // which picture failed.
            QVERIFY2(!shot.isNull(), name);
            TestSupport::SaveRendered(shot, QStringLiteral("preview-background-%1.png").arg(name));
        }
        QCOMPARE(FShownErrors, QStringList());
    }

    void windowWithPictureAtFortyPercent()
    {
        QImage big(QStringLiteral(":/sample.png"));
        const QString path = QDir(TDataSerializer::GetDataPath()).filePath("landscape.png");
        // scaled(400, 400) ignores the aspect ratio by default, so the file is 400 x 400 whatever
        // the resource's shape.
        big.scaled(400, 400).save(path);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WINDOW_PART(window, edtBackFile)->setText(path);
        WINDOW_PART(window, trackOpacity)->setValue(4000);
        QTRY_VERIFY(!BackImage(window)->Bitmap().isNull());
        TestSupport::SaveRendered(window.grab().toImage(), "window-background-40.png");
        // Slider value 4000 shows as 40 and gives an opacity of 0.4.
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("40"));
        QCOMPARE(BackImage(window)->Opacity(), double(0.4f));
    }
};

int main(int argc, char **argv)
{
    // TApplication is made before the test object, so every slot can create widgets.
    TApplication application(argc, argv);
    tst_BackgroundImage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_BackgroundImage.moc"

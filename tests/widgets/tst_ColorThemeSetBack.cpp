/*
 * Tests how TColorTheme::SetBack loads a theme's background picture into a TImageControl. It
 * checks that the picture is scaled to the control's width with a truncated height and used at
 * full size in high-speed mode. It also checks the opacity that gets applied, how relative paths
 * are resolved and what happens on a missing, undecodable or absent target. initTestCase writes
 * one 1000 × 750 picture into a temporary folder that all later tests share. Picture redraws the
 * same image in memory, so results can be compared with it pixel by pixel.
 */
#include "graphics/BitmapResizer.h"
#include "model/ColorTheme.h"
#include "notemodel/DataSerializer.h"
#include "platform/ImageControl.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

QImage Picture(int AWidth, int AHeight)
{
    // Rebuilt the same way on every call, so a picture decoded from the saved PNG can be compared
    // with a freshly painted one.
    QImage picture(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, AWidth, AHeight);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, QColor(250, 200, 40));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QPen(Qt::white, 9));
    painter.drawEllipse(picture.rect().adjusted(40, 40, -40, -40));
    return picture;
}

TColorTheme ThemeWithBack(const QString &ABackFile, float AOpacity)
{
    TColorTheme theme;
    // Only the name and the first colour are given. The background file and opacity set next are
    // what SetBack reads.
    theme.Create(QStringLiteral("テスト"), 0xFFFFFFFF, 0, 0, 0, 0, 0, 0);
    theme.FBackFile = ABackFile;
    theme.FBackOpacity = AOpacity;
    return theme;
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject
{
public:
    int Count = 0;

protected:
    // Returns false so every event, paints included, still reaches the watched widget.
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

} // namespace

class tst_ColorThemeSetBack : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the picture written in initTestCase stays on disk for
    // every test.
    QTemporaryDir FFolder;
    QString FPicturePath;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FFolder.isValid());
        FPicturePath = FFolder.filePath(QStringLiteral("back.png"));
        QVERIFY(Picture(1000, 750).save(FPicturePath));
    }

    void resamplesToTheControlWidth()
    {
        TImageControl image;
        image.resize(300, 400);
        image.SetOpacity(1);
        ThemeWithBack(FPicturePath, 0.25f).SetBack(&image, false);
        // The width follows the control, and the height keeps the picture's 4:3 ratio.
        QCOMPARE(image.Bitmap().size(), QSize(300, 225)); // 750 * 300 div 1000
        QCOMPARE(image.Opacity(), 0.25);
        QImage expected(300, 225, QImage::Format_ARGB32_Premultiplied);
        // The expected bitmap comes from the same resizer, applied to the same in-memory picture.
        QVERIFY(TBitmapResizer::ResizeTo(Picture(1000, 750), expected));
        QCOMPARE(image.Bitmap(), expected);
        TestSupport::SaveRendered(image.grab().toImage(), QStringLiteral("SetBack_fitted.png"));
    }

    void heightIsTruncated()
    {
        TImageControl image;
        image.resize(7, 10);
        // This makes a 7 × 10 control, which is too narrow for a whole number of rows.
        ThemeWithBack(FPicturePath, 0.5f).SetBack(&image, false);
        QCOMPARE(image.Bitmap().size(), QSize(7, 5)); // 750 * 7 / 1000 = 5.25
    }

    void highSpeedKeepsThePictureSize()
    {
        TImageControl image;
        image.resize(300, 400);
        ThemeWithBack(FPicturePath, 0.75f).SetBack(&image, true);
        // In high-speed mode the control is expected to hold the decoded picture at its own 1000 ×
        // 750 size, not scaled.
        QCOMPARE(image.Bitmap(), Picture(1000, 750));
        QCOMPARE(image.Opacity(), 0.75);
    }

    void relativePathsResolveAgainstTheDataFolder()
    {
        const QString dataPath = TDataSerializer::GetDataPath();
        QVERIFY(QDir(dataPath).mkpath(QStringLiteral("backs")));
        QVERIFY(Picture(40, 30).save(QDir(dataPath).filePath(QStringLiteral("backs/small.png"))));
        TImageControl image;
        image.resize(20, 20);
        ThemeWithBack(QStringLiteral("backs/small.png"), 0.5f).SetBack(&image, false);
        // A 40 × 30 picture fitted to width 20 gives 30 × 20 / 40 = 15 rows.
        QCOMPARE(image.Bitmap().size(), QSize(20, 15));
        // The test expects SetBack to leave the working directory at the data folder after
        // resolving the relative path.
        QCOMPARE(QDir::current(), QDir(dataPath));
    }

    void clearsSilently_data()
    {
        QTest::addColumn<QString>("backFile");
        QTest::newRow("no background") << QString();
        QTest::newRow("missing file") << FFolder.filePath(QStringLiteral("missing.png"));
        QTest::newRow("a folder") << FFolder.path();
        const QString unknown = FFolder.filePath(QStringLiteral("back.unknownext"));
        // Gives a real PNG a name no image codec matches, so loading by extension fails even
        // though the data is valid.
        QFile::copy(FPicturePath, unknown); // a picture, but no codec goes by that extension
        QTest::newRow("extension without codec") << unknown;
    }

    void clearsSilently()
    {
        QFETCH(QString, backFile);
        // Each bad path is tried in both modes.
        for (const bool highSpeed : {false, true}) {
            TImageControl image;
            image.resize(300, 400);
            image.SetBitmap(Picture(10, 10));
            image.SetOpacity(0.9);
            ThemeWithBack(backFile, 0.25f).SetBack(&image, highSpeed);
            // A path that cannot be used clears the bitmap without throwing, and the opacity set
            // earlier is left unchanged.
            QVERIFY(image.Bitmap().isNull());
            QCOMPARE(image.Opacity(), 0.9);
        }
    }

    void undecodablePictureThrowsAndResumesUpdates()
    {
        const QString broken = FFolder.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();

        TImageControl image;
        image.resize(300, 400);
        const QImage before = Picture(10, 10);
        image.SetBitmap(before);
        image.SetOpacity(0.9);
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&image));
        // A file that exists and has a known extension but holds no picture is expected to throw
        // std::runtime_error and keep the old bitmap and opacity.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ThemeWithBack(broken, 0.25f).SetBack(&image, false));
        QCOMPARE(image.Bitmap(), before);
        QCOMPARE(image.Opacity(), 0.9);

        TPaintCounter paints;
        image.installEventFilter(&paints);
        image.SetOpacity(0.5); // repaints only if the failed call resumed updates
        // QTRY_VERIFY waits, because the repaint arrives through the event loop and not within the
        // SetOpacity call.
        QTRY_VERIFY(paints.Count > 0);
    }

    // Without a control nothing is read, so no error can reach the user, and
    // a relative path leaves the working directory where it was.
    void noControlIsIgnored_data()
    {
        QTest::addColumn<QString>("backFile");
        QTest::newRow("picture") << FPicturePath;
        QTest::newRow("relative path") << QStringLiteral("backs/small.png");
        QTest::newRow("undecodable picture") << FFolder.filePath(QStringLiteral("broken.png"));
    }

    void noControlIsIgnored()
    {
        QFETCH(QString, backFile);
        // The broken file is written again here, so this row does not depend on another test
        // having created it.
        QFile broken(FFolder.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        const QString current = QDir::currentPath();
        // Moves into the temporary folder so the test can see whether SetBack changes the working
        // directory. The scope guard restores the old one even when a check fails.
        QVERIFY(QDir::setCurrent(FFolder.path()));
        const auto restore = qScopeGuard([&] { QDir::setCurrent(current); });

        for (const bool highSpeed : {false, true}) {
            try {
                // With no control, even the undecodable file must not throw. Any exception is
                // turned into a test failure that carries its message.
                ThemeWithBack(backFile, 0.25f).SetBack(nullptr, highSpeed);
            } catch (const std::exception &error) {
                QFAIL(error.what());
            }
            QCOMPARE(QDir::current(), QDir(FFolder.path()));
        }
    }
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    tst_ColorThemeSetBack test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ColorThemeSetBack.moc"

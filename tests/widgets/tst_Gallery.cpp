/*
 * Widget tests for the theme gallery, a list view of rendered tiles kept beside the theme combo.
 * Each reorder, copy or delete, whether by key or by the model calls a drop makes, must keep the
 * document, the gallery and the combo in the same order, select the expected theme and add one
 * undo step. Other tests check that selection follows between gallery and combo, that an edit
 * repaints and re-renders only its own tile, and that a tile matches the preview note scaled down
 * within set tolerances. They also check that import appends renamed themes or reports why it
 * failed, and that each variant button adds one step. Helpers write theme-set files into temporary
 * folders and compare pictures channel by channel.
 */
#include "app/JapaneseMessages.h"
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "colour/ThemeVariant.h"
#include "controls/PreviewNote.h"
#include "controls/SampleMemo.h"
#include "controls/ThemeTileDelegate.h"
#include "controls/ThemeTileRenderer.h"
#include "controls/URLMemo.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using TGalleryAction = std::function<void(TfrmMain &)>;
// Theme names with their body colours.
using TNamedBodies = QList<std::pair<QString, TAlphaColor>>;

QListView *Gallery(TfrmMain &AWindow)
{
    return WINDOW_PART(AWindow, lstGallery);
}

// Display text of each gallery row, in model order.
QStringList GalleryNames(TfrmMain &AWindow)
{
    QStringList names;
    const QAbstractItemModel *model = Gallery(AWindow)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

QStringList ListNames(TfrmMain &AWindow)
{
    QStringList names;
    const QComboBox *list = WINDOW_PART(AWindow, cmbbxThemes);
    for (int i = 0; i < list->count(); ++i)
        names.append(list->itemText(i));
    return names;
}

QImage TilePicture(TfrmMain &AWindow, int ARow)
{
    // The tile picture the model serves as decoration for row ARow.
    return Gallery(AWindow)->model()->index(ARow, 0).data(Qt::DecorationRole).value<QImage>();
}

// A theme-set file of themes with the given names and body colours.
QString WriteSet(const QTemporaryDir &ADir, const QString &AFile, const TNamedBodies &AThemes)
{
    QStringList themes;
    // All themes share the other slot colours; only the name and the body vary, written as decimal
    // ARGB numbers.
    for (const auto &[name, body] : AThemes)
        themes.append(QStringLiteral("{\"name\":\"%1\",\"body\":%2,\"border\":4286611584,\"text\":4278190080,"
                                     "\"titletext\":4278190080,\"link\":4278190335,\"button\":4278190080,"
                                     "\"hover\":4278190080}")
                          .arg(name)
                          .arg(body));
    const QString path = ADir.filePath(AFile);
    // Written as version 1.1 with no set metadata.
    TestSupport::WriteBytes(path, QStringLiteral("{\"version\":\"1.1\",\"themes\":[%1]}").arg(themes.join(u',')).toUtf8());
    return path;
}

// The window with the themes A, B and C open, B selected.
void OpenABC(TfrmMain &AWindow, const QTemporaryDir &ADir)
{
    // Three themes give moves a first, a middle and a last; selecting B makes moves and copies act
    // on the middle one.
    AWindow.Document().Open(WriteSet(ADir, "abc.json", {{"A", 0xFFFFF0C0}, {"B", 0xFFC0F0FF}, {"C", 0xFFE0FFE0}}));
    AWindow.Document().SetCurrent(1);
}

// The window shown with its gallery page open.
void ShowGallery(TfrmMain &AWindow)
{
    AWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&AWindow));
    WINDOW_PART(AWindow, btnExpand)->click();
    WINDOW_PART(AWindow, tabsRight)->setCurrentWidget(WINDOW_PART(AWindow, pageGallery));
    // Lets layout and the first paint settle before the tests read visual rectangles.
    QCoreApplication::processEvents();
}

// A theme of the given colours (title bar, body, text, title text, link,
// glyphs; hover red) without a picture.
TColorTheme Colours(TAlphaColor ABorder, TAlphaColor ABody, TAlphaColor AText, TAlphaColor ATitleText,
                    TAlphaColor ALink, TAlphaColor AButton)
{
    TColorTheme theme;
    // Create takes name, body, border, button, hover, text, title text and link, which is not the
    // order of Colours' parameters.
    theme.Create(QStringLiteral("T"), ABody, ABorder, AButton, 0xFFFF0000, AText, ATitleText, ALink);
    return theme;
}

// How far apart two pictures of one size are: the largest difference of a
// channel, and the share of pixels with a channel more than 16 apart.
std::pair<int, double> Difference(const QImage &AFirst, const QImage &ASecond)
{
    // Both images are converted to plain ARGB, so pixels compare as unpremultiplied values
    // whatever the source format.
    const QImage first = AFirst.convertToFormat(QImage::Format_ARGB32);
    const QImage second = ASecond.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    int apart = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            largest = std::max(largest, most);
            // Counts pixels whose largest channel gap is above 16.
            apart += most > 16;
        }
    }
    // For an 84x69 tile of 5796 pixels, 173 pixels apart give about 0.0298, just within the tile
    // test's 0.03 limit.
    return {largest, double(apart) / (first.width() * first.height())};
}

// Collects what a widget paints from its creation on.
class TPaintedRegion : public QObject
{
public:
    // Filtering starts at construction, so paints from before then are not collected.
    explicit TPaintedRegion(QWidget *AWidget) { AWidget->installEventFilter(this); }
    QRegion Region;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(AEvent)->region();
        // Returning false lets each paint reach the widget.
        return false;
    }
};

void Key(TfrmMain &AWindow, Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
{
    // Keys are sent to the gallery view, where the reorder and delete shortcuts are tested.
    QTest::keyClick(Gallery(AWindow), AKey, AModifiers);
}

} // namespace

Q_DECLARE_METATYPE(TGalleryAction)
Q_DECLARE_METATYPE(TColorTheme)

class tst_Gallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TDarkStyle::Apply(*qApp);
        // Errors in the designer's language, as the program shows them.
        QCoreApplication::installTranslator(new TJapaneseMessages(qApp));
    }
    void init() { TProgramUnits::Initialize(); }
    void cleanup()
    {
        TErrorDisplay::SetDisplay({});
        TFileDialog::SetChooser({});
        TProgramUnits::Finalize();
    }

    void orderFollowsEachStep_data()
    {
        QTest::addColumn<TGalleryAction>("action");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("selected");
        // With B selected: Alt+Down moves it after C, Alt+Up moves it before A, Ctrl+D inserts a
        // copy right after it and selects the copy, and Delete removes it and selects C.
        QTest::newRow("Alt+Down") << TGalleryAction([](TfrmMain &W) { Key(W, Qt::Key_Down, Qt::AltModifier); })
                                  << QStringList{"A", "C", "B"} << "B";
        QTest::newRow("Alt+Up") << TGalleryAction([](TfrmMain &W) { Key(W, Qt::Key_Up, Qt::AltModifier); })
                                << QStringList{"B", "A", "C"} << "B";
        QTest::newRow("Ctrl+D") << TGalleryAction([](TfrmMain &W) { Key(W, Qt::Key_D, Qt::ControlModifier); })
                                << QStringList{"A", "B", "B のコピー", "C"} << "B のコピー";
        QTest::newRow("Delete") << TGalleryAction([](TfrmMain &W) { Key(W, Qt::Key_Delete); })
                                << QStringList{"A", "C"} << "C";
        // What the view asks of the model when a tile is dropped before
        // another one or after the last.
        QTest::newRow("drop before the first")
            << TGalleryAction([](TfrmMain &W) { Gallery(W)->model()->moveRow({}, 1, {}, 0); })
            << QStringList{"B", "A", "C"} << "B";
        // Moving row 1 to destination 3 means before the end in the old numbering, so B ends up
        // last.
        QTest::newRow("drop after the last")
            << TGalleryAction([](TfrmMain &W) { Gallery(W)->model()->moveRow({}, 1, {}, 3); })
            << QStringList{"A", "C", "B"} << "B";
    }

    void orderFollowsEachStep()
    {
        QFETCH(TGalleryAction, action);
        QFETCH(QStringList, order);
        QFETCH(QString, selected);
        QTemporaryDir dir;
        TfrmMain window;
        OpenABC(window, dir);
        ShowGallery(window);
        Gallery(window)->setFocus();
        const QStringList before = window.Document().Names();

        action(window);
        // The document, the gallery and the combo must agree after one action, and the selection
        // must follow the moved, copied or next theme.
        QCOMPARE(window.Document().Names(), order);
        QCOMPARE(GalleryNames(window), order);
        QCOMPARE(ListNames(window), order);
        QCOMPARE(Gallery(window)->currentIndex().data().toString(), selected);
        QCOMPARE(window.Document().Theme(window.Document().Current()).FName, selected);
        QCOMPARE(window.Document().History().count(), 1);

        // Undo restores the order in both views.
        window.Document().Undo();
        QCOMPARE(GalleryNames(window), before);
        QCOMPARE(ListNames(window), before);
    }

    void selectionFollowsClicksAndArrows()
    {
        QTemporaryDir dir;
        TfrmMain window;
        OpenABC(window, dir);
        ShowGallery(window);
        QListView *gallery = Gallery(window);
        // A click at the centre of row 2's tile selects C, and C's body colour appears in the
        // editor.
        QTest::mouseClick(gallery->viewport(), Qt::LeftButton, {}, gallery->visualRect(gallery->model()->index(2, 0)).center());
        QCOMPARE(window.Document().Current(), 2);
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ffe0ffe0"));
        Key(window, Qt::Key_Left);
        QCOMPARE(window.Document().Current(), 1);
        // The other way: the theme list selects, the gallery follows.
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(0);
        QCOMPARE(gallery->currentIndex().row(), 0);
        // Changing the selection is not an edit.
        QVERIFY(window.Document().History().count() == 0);
    }

    void editRepaintsItsTileAlone()
    {
        QTemporaryDir dir;
        TfrmMain window;
        OpenABC(window, dir);
        ShowGallery(window);
        // A QImage's cacheKey changes when the picture is regenerated, so equal keys show that
        // tiles 0 and 2 were not re-rendered.
        QList<qint64> before;
        for (int row = 0; row < 3; ++row)
            before.append(TilePicture(window, row).cacheKey());
        QListView *gallery = Gallery(window);
        // Installed after the gallery was shown and events were processed, so it collects the
        // repaints that follow the edit.
        TPaintedRegion painted(gallery->viewport());

        window.Document().SetColor(1, TColorSlot::Body, 0xFFFF0000, "body");
        QCoreApplication::processEvents();
        const QRect tile = gallery->visualRect(gallery->model()->index(1, 0));
        QVERIFY(!painted.Region.isEmpty());
        // Every repainted area lies inside the edited tile.
        QVERIFY(tile.contains(painted.Region.boundingRect()));
        for (int row : {0, 2})
            QCOMPARE(TilePicture(window, row).cacheKey(), before[row]);
        const QImage edited = TilePicture(window, 1);
        QVERIFY(edited.cacheKey() != before[1]);
        // The body below the picture strip, left of the sample text.
        const QPoint body(edited.width() / 2, edited.height() * 9 / 10);
        QCOMPARE(edited.pixelColor(body).red(), 255);
        QCOMPARE(edited.pixelColor(body).green(), 0);

        // On screen too: the tile as the view paints it.
        const QImage shown = gallery->viewport()->grab(tile).toImage();
        // The grab is offset by the 4 pixels this test expects between the item rectangle's top
        // and the picture.
        QVERIFY(shown.pixelColor(shown.width() / 2, 4 + edited.height() * 9 / 10) == QColor(255, 0, 0));
    }

    void tileShowsThePreviewScaledDown_data()
    {
        QTest::addColumn<TColorTheme>("theme");
        QTest::addColumn<double>("opacity");
        const TColorTheme pastel = Colours(0xFFE0C080, 0xFFFFF0C0, 0xFF202020, 0xFF402000, 0xFF0F83FD, 0xFF604020);
        QTest::newRow("pastel") << pastel << 0.0;
        QTest::newRow("picture at half opacity") << pastel << 0.5;
        QTest::newRow("picture at full opacity") << pastel << 1.0;
        // Half-transparent colours check blending against the picture.
        QTest::newRow("translucent")
            << Colours(0x80C04040, 0x80FFC0C0, 0x80000000, 0xC0FFFFFF, 0x800000FF, 0x80FF0000) << 0.5;
        QTest::newRow("dark without title bar")
            << Colours(0x00000000, 0xFF202830, 0xFFE0E0E0, 0xFFFFFFFF, 0xFF80C0FF, 0xFFC0C0C0) << 0.0;
    }

    // A tile is the note the preview paints, scaled down: every part in
    // its place and colour. Only where two parts meet inside one tile pixel
    // may the two ways of blending differ, by at most a quarter of the
    // range.
    void tileShowsThePreviewScaledDown()
    {
        QFETCH(TColorTheme, theme);
        QFETCH(double, opacity);
        QTemporaryDir dir;
        theme.FBackFile = TestSupport::MakePicture(dir.filePath("picture.png"));
        theme.FBackOpacity = float(opacity);

        TPreviewNote note;
        note.SetClientControl(CreateSampleMemo(&note));
        // 353x289 scales to 84x69 by about 0.238 and 0.239, so the aspect ratio barely changes.
        note.resize(353, 289);
        note.ApplyTheme(theme);
        // Rendered into a transparent premultiplied image, so translucent themes keep their alpha.
        QImage painted(note.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        note.render(&painted);
        TThemeTileRenderer renderer(QSize(84, 69));
        const QImage tile = renderer.Render(theme);
        const QImage expected = painted.scaled(tile.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        TestSupport::SaveRendered(tile, QStringLiteral("gallery-tile-%1.png").arg(QTest::currentDataTag()));

        QCOMPARE(tile.size(), QSize(84, 69));
        const auto [largest, apart] = Difference(tile, expected);
        // The largest single-channel gap allowed is 72 of 255, and at most 3% of pixels may differ
        // by more than 16.
        QVERIFY2(largest <= 72, qPrintable(QString::number(largest)));
        QVERIFY2(apart <= 0.03, qPrintable(QString::number(apart)));
    }

    void tileReadsAPictureWrittenSince_data()
    {
        QTest::addColumn<bool>("thereAtFirst");
        QTest::newRow("written again") << true;
        QTest::newRow("missing at first") << false;
    }

    // A picture file written since its tile was painted is read again.
    void tileReadsAPictureWrittenSince()
    {
        QFETCH(bool, thereAtFirst);
        QTemporaryDir dir;
        TColorTheme theme = Colours(0xFFE0C080, 0xFFFFF0C0, 0xFF202020, 0xFF402000, 0xFF0F83FD, 0xFF604020);
        theme.FBackFile = dir.filePath("picture.png");
        theme.FBackOpacity = 1;
        if (thereAtFirst)
            TestSupport::MakePicture(theme.FBackFile);
        TThemeTileRenderer renderer(QSize(84, 69));
        // The renderer's output before the picture file is replaced.
        const QImage before = renderer.Render(theme);

        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(theme.FBackFile));
        const QImage after = renderer.Render(theme);
        QVERIFY(after != before);
        // The same renderer must now match a fresh one, so nothing from its first render is left.
        QCOMPARE(after, TThemeTileRenderer(QSize(84, 69)).Render(theme));
    }

    void importAddsAtTheEnd_data()
    {
        QTest::addColumn<TNamedBodies>("imported");
        QTest::addColumn<QStringList>("order");
        // A clashing name gets "(2)", "(3)" and so on against the open themes and the earlier
        // imports; in the second row "B (2)" from the file keeps its name, which pushes the later
        // "B" to "B (3)".
        QTest::newRow("clashes") << TNamedBodies{{"B", 1}, {"D", 2}, {"C", 3}}
                                 << QStringList{"A", "B", "C", "B (2)", "D", "C (2)"};
        QTest::newRow("clash within the file") << TNamedBodies{{"D", 1}, {"D", 2}, {"B (2)", 3}, {"B", 4}}
                                               << QStringList{"A", "B", "C", "D", "D (2)", "B (2)", "B (3)"};
    }

    void importAddsAtTheEnd()
    {
        QFETCH(TNamedBodies, imported);
        QFETCH(QStringList, order);
        QTemporaryDir dir;
        TfrmMain window;
        OpenABC(window, dir);
        const QString other = WriteSet(dir, "other.json", imported);
        TFileDialog::SetChooser([other](const TFileDialog &) { return other; });
        WINDOW_PART(window, btnImport)->click();
        QCOMPARE(GalleryNames(window), order);
        QCOMPARE(ListNames(window), order);
        // The last theme carries the last imported body, so the import order is kept.
        QCOMPARE(window.Document().Theme(order.size() - 1).FBody, imported.last().second);
        QCOMPARE(window.Document().History().count(), 1);
        window.Document().Undo();
        QCOMPARE(GalleryNames(window), (QStringList{"A", "B", "C"}));
    }

    void importOfABadFileSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Unreadable JSON must give a message containing the expected text; a missing file must be
        // named in the message.
        QTest::newRow("not JSON") << QByteArray("{\"themes\": [") << "テーマセットとして読めません";
        QTest::newRow("missing") << QByteArray() << "other.json";
    }

    void importOfABadFileSaysWhy()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        TfrmMain window;
        OpenABC(window, dir);
        const QString other = dir.filePath("other.json");
        // A null array means the file is not written at all.
        if (!content.isNull())
            TestSupport::WriteBytes(other, content);
        QString shown;
        TErrorDisplay::SetDisplay([&shown](const QString &AMessage) { shown = AMessage; });
        TFileDialog::SetChooser([other](const TFileDialog &) { return other; });
        WINDOW_PART(window, btnImport)->click();
        QVERIFY2(shown.contains(reason), qPrintable(shown));
        QCOMPARE(GalleryNames(window), (QStringList{"A", "B", "C"}));
        // A failed import leaves the gallery and the history untouched.
        QCOMPARE(window.Document().History().count(), 0);
    }

    void variantsAreOneStepEach_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("made");
        // made is the index expected to be current afterwards: the dark and light variants are
        // inserted after B at 2, while "from body" changes B in place at 1.
        QTest::newRow("dark") << "btnDarkVariant" << QStringList{"A", "B", "B (ダーク)", "C"} << 2;
        QTest::newRow("light") << "btnLightVariant" << QStringList{"A", "B", "B (ライト)", "C"} << 2;
        QTest::newRow("from body") << "btnFromBody" << QStringList{"A", "B", "C"} << 1;
    }

    void variantsAreOneStepEach()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(int, made);
        QTemporaryDir dir;
        TfrmMain window;
        OpenABC(window, dir);
        const TColorTheme source = window.Document().Theme(1);
        // The button is found by the object name given in the row.
        window.findChild<QPushButton *>(button)->click();

        QCOMPARE(GalleryNames(window), order);
        QCOMPARE(window.Document().Current(), made);
        TColorTheme expected = button == "btnDarkVariant"    ? ThemeVariant::MakeDark(source)
                               : button == "btnLightVariant" ? ThemeVariant::MakeLight(source)
                                                             : ThemeVariant::DeriveFromBody(source);
        // The new theme takes the name shown in the list; every other field must match the variant
        // function's result.
        expected.FName = order[made];
        QVERIFY(window.Document().Theme(made) == expected);
        QCOMPARE(window.Document().History().count(), 1);
        window.Document().Undo();
        QCOMPARE(GalleryNames(window), (QStringList{"A", "B", "C"}));
        QVERIFY(window.Document().Theme(1) == source);
    }

    // The eight built-in themes, each with its dark variant beside it.
    void renderBuiltInsWithDarkVariants()
    {
        TfrmMain window;
        ShowGallery(window);
        // Each click inserts a dark variant right after the current theme, so the built-ins move
        // to the even indices 0 to 14 and the count grows to 16.
        for (int i = 0; i < 16; i += 2) {
            window.Document().SetCurrent(i);
            WINDOW_PART(window, btnDarkVariant)->click();
        }
        QCOMPARE(window.Document().Count(), 16);
        const QAbstractItemModel *model = Gallery(window)->model();
        for (int row = 1; row < 16; row += 2) {
            QVERIFY(model->index(row, 0).data().toString().endsWith(QStringLiteral(" (ダーク)")));
            // No dark variant's tile may carry the delegate's FailsRole mark.
            QVERIFY2(!model->index(row, 0).data(TThemeTileDelegate::FailsRole).toBool(), qPrintable(model->index(row, 0).data().toString()));
        }
        // A theme whose text is its body colour is marked.
        TColorTheme unreadable = window.Document().Theme(0);
        unreadable.FText = unreadable.FBody;
        window.Document().SetTheme(0, unreadable, "unreadable");
        QVERIFY(model->index(0, 0).data(TThemeTileDelegate::FailsRole).toBool());

        // A 640-pixel-tall window and a 900-pixel-tall gallery for the saved screenshots.
        window.resize(window.width(), 640);
        QCoreApplication::processEvents();
        TestSupport::SaveRendered(window.grab().toImage(), "gallery-window.png");
        const QSize all = Gallery(window)->size();
        Gallery(window)->resize(all.width(), 900);
        QCoreApplication::processEvents();
        TestSupport::SaveRendered(Gallery(window)->grab().toImage(), "gallery-dark-variants.png");
    }
};

int main(int argc, char **argv)
{
    // As in the other tests, the program's TApplication replaces QTEST_MAIN's application object.
    TApplication application(argc, argv);
    tst_Gallery test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Gallery.moc"

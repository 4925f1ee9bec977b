// The gallery's cost in the window, the gallery page shown against the
// information page shown, both in turns on the same window and set (the
// document fronts one program-wide registry, so one window serves both):
// opening a set of 200 themes and painting the window, and typing a body
// colour, once with the whole window painted after each change and once
// with the window repainting what changed, as it does on screen. Median of
// several rounds, microseconds per operation.
#include "BenchWindow.h"
#include "InTurns.h"

#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "model/ThemeRules.h"
#include "store/ThemeSetFile.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kThemes = 200;
constexpr int kRounds = 7;
constexpr int kOpensPerRound = 5;
constexpr int kEditsPerRound = 100;

// A set of kThemes themes of different body colours, written to APath.
void WriteLargeSet(const QString &APath)
{
    TColorThemes::Clear();
    for (int i = 0; i < kThemes; ++i) {
        TColorTheme theme;
        ThemeRules::InitNewTheme(theme, QStringLiteral("テーマ %1").arg(i + 1));
        theme.FBody = QColor::fromHsv(i * 37 % 360, 40 + i % 60, 230).rgba();
        TColorThemes::Add(theme);
    }
    TThemeSetFile::Write(APath, TColorThemes::AsJSON());
}

// Counts the paint events of a widget and of the widgets inside it.
class TPaintCount : public QObject
{
public:
    explicit TPaintCount(QWidget *AWidget) : FWidget(AWidget) { qApp->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && AObject->isWidgetType()) {
            QWidget *painted = static_cast<QWidget *>(AObject);
            Count += painted == FWidget || FWidget->isAncestorOf(painted);
        }
        return false;
    }

private:
    QWidget *FWidget;
};

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication application(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.json"));
    WriteLargeSet(path);

    TfrmMain window;
    ShowExposed(window);
    WINDOW_PART(window, btnExpand)->click();
    QTabWidget *tabs = WINDOW_PART(window, tabsRight);
    QWidget *gallery = WINDOW_PART(window, pageGallery);
    QWidget *information = WINDOW_PART(window, pageInfo);
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    const auto show = [&](QWidget *APage) {
        tabs->setCurrentWidget(APage);
        QCoreApplication::processEvents();
    };

    const auto openRound = [&](QWidget *APage) {
        return [&, APage] {
            show(APage);
            for (int i = 0; i < kOpensPerRound; ++i) {
                window.Document().Open(path);
                QCoreApplication::processEvents();
                window.render(&canvas);
            }
        };
    };
    PrintMedianPerOp("gallery_open_200_themes",
           NanosecondsInTurns<2>(kRounds, TClock::Wall, {openRound(gallery), openRound(information)}), kOpensPerRound);

    TBodyColourChange change(window, &window);
    const auto editRound = [&](QWidget *APage) {
        return [&, APage, calls = 0]() mutable {
            show(APage);
            for (int i = 0; i < kEditsPerRound; ++i)
                change(calls++);
        };
    };
    PrintMedianPerOp("gallery_body_edit", NanosecondsInTurns<2>(kRounds, TClock::Wall, {editRound(gallery), editRound(information)}),
           kEditsPerRound);

    // The same edits repainted as on screen: only what changed is painted
    // again. Both sides must repaint the preview, and the gallery side the
    // gallery too.
    TColorEdit *body = WINDOW_PART(window, edtBody);
    int edits = 0;
    const auto edit = [&] {
        body->setText(edits++ % 2 ? QStringLiteral("ff0000ff") : QStringLiteral("ffffff00"));
        QCoreApplication::processEvents();
    };
    TPaintCount previewPaints(WINDOW_PART(window, layoutPreviewBase));
    TPaintCount galleryPaints(WINDOW_PART(window, lstGallery)->viewport());
    for (QWidget *page : {gallery, information}) {
        show(page);
        previewPaints.Count = galleryPaints.Count = 0;
        edit();
        if (previewPaints.Count == 0 || (page == gallery) != (galleryPaints.Count > 0)) {
            std::fprintf(stderr, "an edit does not repaint what it changed\n");
            return 1;
        }
    }
    const auto repaintRound = [&](QWidget *APage) {
        return [&, APage] {
            show(APage);
            for (int i = 0; i < kEditsPerRound; ++i)
                edit();
        };
    };
    PrintMedianPerOp("gallery_body_edit_repaint",
                     NanosecondsInTurns<2>(kRounds, TClock::Wall, {repaintRound(gallery), repaintRound(information)}),
                     kEditsPerRound);
    return 0;
}

// notavell2-themes preview FILE [--theme NAME | --index N] [--simulate VISION] -o OUT.png
// notavell2-themes preview FILE --all -o SHEET.png
// Renders the designer's own preview note, headless, for one theme of a set
// or for all of them on a labelled sheet; --simulate shows it as a viewer
// with a colour-vision deficiency sees it.
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliPicture.h"
#include "CliThemeSet.h"
#include "QuietDecoders.h"

#include "controls/PreviewNote.h"
#include "controls/SampleMemo.h"
#include "controls/URLMemo.h"
#include "colour/ColorVision.h"
#include "model/ColorThemes.h"
#include "platform/DarkStyle.h"
#include "store/RegularFile.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QWindow>

#include <optional>

namespace {

// Sheet layout in pixels: three cells a row, SheetMargin around and between cells, and a
// LabelHeight strip above each preview for its label.
constexpr int SheetColumns = 3;
constexpr int SheetMargin = 12;
constexpr int LabelHeight = 22;

// Given keeps the parsed options and the FILE operand, Choice the chosen theme or --all, and
// Vision the deficiency to simulate; Normal leaves the rendered picture as it is.
struct TPreviewArgs
{
    TCliArguments Given;
    CliThemeSet::TThemeChoice Choice;
    TColorVision Vision = TColorVision::Normal;
};

// Parses the arguments; an error text when they do not make sense.
QString Parse(const QStringList &AArgs, TPreviewArgs &AResult)
{
    // The theme-choice options also serve the variant command; -o, --all and --simulate are added
    // for this command only.
    const QList<TCliArguments::TOption> options = CliThemeSet::ChoiceOptions() + QList<TCliArguments::TOption>{
        {QStringLiteral("-o"), TCliArguments::TKind::File},
        {QStringLiteral("--all"), TCliArguments::TKind::Flag},
        {QStringLiteral("--simulate"), TCliArguments::TKind::Value},
    };
    // TOperands::One asks for exactly one operand, the theme-set FILE.
    if (const QString error = AResult.Given.Parse(AArgs, options, TCliArguments::TOperands::One); !error.isEmpty())
        return error;
    if (const QString error = CliThemeSet::ReadChoice(AResult.Given, AResult.Choice); !error.isEmpty())
        return error;
    if (!AResult.Given.Has(QStringLiteral("-o")))
        return QStringLiteral("-o OUT.png is needed");
    if (AResult.Given.Has(QStringLiteral("--simulate"))) {
        const std::optional<TColorVision> vision = ColorVision::FromName(AResult.Given.Value(QStringLiteral("--simulate")));
        // FromName also knows "normal", but it is refused here because simulating normal vision
        // would leave the picture unchanged.
        if (!vision || *vision == TColorVision::Normal)
            return QStringLiteral("--simulate takes protanopia, deuteranopia, tritanopia or achromatopsia");
        AResult.Vision = *vision;
    }
    return QString();
}

// The preview note as the designer shows it.
constexpr QSize PreviewSize(353, 289);

// Restyles the one shown preview widget with theme AIndex, lets the queued events run so the
// restyled widget is painted, and then grabs it. The sheet calls this once per theme on the same
// widget.
QImage RenderPreview(TPreviewNote &APreview, int AIndex)
{
    APreview.ApplyTheme(TColorThemes::Items(AIndex));
    QCoreApplication::processEvents();
    return APreview.grab().toImage();
}

QImage RenderSheet(TPreviewNote &APreview)
{
    // Each cell is the preview with a label strip above it: 353 by 289 becomes 353 by 311.
    const QSize cell = APreview.size() + QSize(0, LabelHeight);
    const int count = TColorThemes::Count();
    // With 7 themes there are 3 columns and (7 + 2) / 3 = 3 rows, giving a sheet of 12 + 3 * 365 =
    // 1107 by 12 + 3 * 323 = 981 pixels. With 2 themes there are only 2 columns, so the sheet is
    // no wider than it needs to be.
    const int columns = std::min(count, SheetColumns);
    const int rows = (count + SheetColumns - 1) / SheetColumns;
    QImage sheet(SheetMargin + columns * (cell.width() + SheetMargin), SheetMargin + rows * (cell.height() + SheetMargin),
                 QImage::Format_ARGB32_Premultiplied);
    // The background and the label colour come from the application palette, which at this point
    // has been set by TDarkStyle::Apply.
    sheet.fill(qApp->palette().color(QPalette::Window));
    QPainter painter(&sheet);
    painter.setPen(qApp->palette().color(QPalette::WindowText));
    for (int i = 0; i < count; ++i) {
        // Theme i = 4 lands in column 1 of row 1, at (12 + 365, 12 + 323) = (377, 335).
        const QPoint at(SheetMargin + (i % SheetColumns) * (cell.width() + SheetMargin),
                        SheetMargin + (i / SheetColumns) * (cell.height() + SheetMargin));
        // The label reads "index  name", and the index is the one that --index takes.
        painter.drawText(QRect(at, QSize(cell.width(), LabelHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1  %2").arg(i).arg(TColorThemes::Items(i).FName));
        painter.drawImage(at + QPoint(0, LabelHeight), RenderPreview(APreview, i));
    }
    return sheet;
}

int RunPreview(const QStringList &AArgs)
{
    TPreviewArgs args;
    const QString usage = Parse(AArgs, args);
    if (!usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("preview: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    const QString output = args.Given.Value(QStringLiteral("-o"));
    if (!CliThemeSet::LoadThemes(args.Given))
        return TCliCommand::ExitFailure;
    int index = 0;
    // ChosenTheme stores the position in index; a non-empty text describes the theme that could
    // not be found.
    const QString missing = CliThemeSet::ChosenTheme(args.Choice, index);
    if (!missing.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("preview: %1").arg(missing));
        return TCliCommand::ExitFailure;
    }
    // Each picture that cannot be shown is told in the tool's words, with
    // its path and the reason, whatever kind of file it is; the preview
    // shows none and the command fails after the rendering.
    QStringList reported;
    // The pictures are checked for every theme with --all, or only for the chosen theme otherwise.
    const int first = args.Choice.All ? 0 : index;
    const int last = args.Choice.All ? TColorThemes::Count() - 1 : index;
    for (int i = first; i <= last; ++i) {
        const auto problem = CliPicture::Problem(TColorThemes::Items(i).FBackFile);
        // Several themes may share one background file, and such a path is printed only once.
        if (problem && !reported.contains(problem->Path)) {
            CliConsole::PrintError(QStringLiteral("%1: %2").arg(problem->Path, problem->Reason));
            reported << problem->Path;
        }
    }

    TDarkStyle::Apply(*qApp);
    TPreviewNote preview;
    preview.SetClientControl(CreateSampleMemo(&preview));
    preview.resize(PreviewSize);
    // A problem found before rendering already makes the run fail. The handler below also catches
    // pictures that fail only while they are decoded for rendering, and it keeps for later
    // printing only those paths that were not printed above.
    bool pictureFailed = !reported.isEmpty();
    QStringList unreadable;
    QObject::connect(&preview, &TPreviewNote::PictureUnreadable, [&](const QString &APath) {
        pictureFailed = true;
        if (!reported.contains(APath))
            unreadable << APath;
    });
    QImage picture;
    {
        // Shown (offscreen unless a platform was chosen) so that every style
        // is applied as in the designer.
        const TQuietDecoders quiet;
        preview.show();
        QCoreApplication::processEvents();
        picture = args.Choice.All ? RenderSheet(preview) : RenderPreview(preview, index);
    }
    // On a sheet the same picture can fail once for each theme that uses it; removing duplicates
    // makes each path print once.
    unreadable.removeDuplicates();
    for (const QString &path : unreadable)
        CliConsole::PrintError(QStringLiteral("%1: not a picture Qt can read; the preview shows none").arg(path));
    // The whole picture is simulated, including the labels and the background of a sheet.
    ColorVision::Simulate(picture, args.Vision);

    // The PNG is encoded in memory first, so the output file is touched only once the encoding has
    // succeeded.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(output, writer.errorString()));
        return TCliCommand::ExitFailure;
    }
    try {
        TRegularFile::Replace(args.Given.Path(output), png);
    } catch (const EFileError &e) {
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(output, e.Reason()));
        return TCliCommand::ExitFailure;
    }
    // The picture is still written when a background could not be shown, but the exit status
    // reports the failure.
    return pictureFailed ? TCliCommand::ExitFailure : TCliCommand::ExitOk;
}

// The name, argument line and summary given here are what the usage text lists for this command.
const TCliCommand::TRegistration registration({
    QStringLiteral("preview"),
    QStringLiteral("FILE [--theme NAME | --index N | --all] [--simulate VISION] -o OUT.png"),
    QStringLiteral("Renders the designer's preview note for one theme of a set (the first unless --theme names it "
                   "or --index gives its position from 0) as a PNG picture, or with --all a labelled sheet of "
                   "every theme. --simulate protanopia, deuteranopia, tritanopia or achromatopsia shows the picture as "
                   "a viewer with that colour vision sees it."),
    &RunPreview,
    true,
});

} // namespace

// notavell2-themes contrast FILE [--theme NAME | --index N]
// The contrast ratio of every pair of colours a note paints, one line per
// theme and pair: THEME, PAIR, RATIO and PASS or FAIL, separated by tabs.
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliThemeSet.h"

#include "colour/Contrast.h"
#include "colour/PaintedPair.h"
#include "model/ColorThemes.h"

#include <optional>

namespace {

struct TContrastArgs
{
    QString Input;
    QString ThemeName;
    std::optional<int> Index;
};

// Parses the arguments; an error text when they do not make sense.
QString Parse(const QStringList &AArgs, TContrastArgs &AResult)
{
    for (qsizetype i = 0; i < AArgs.size(); ++i) {
        const QString &arg = AArgs.at(i);
        if (arg == QLatin1String("--theme") || arg == QLatin1String("--index")) {
            if (i + 1 >= AArgs.size())
                return QStringLiteral("%1 needs a value").arg(arg);
            const QString value = AArgs.at(++i);
            if (arg == QLatin1String("--theme")) {
                AResult.ThemeName = value;
                continue;
            }
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0)
                return QStringLiteral("--index needs a number from 0");
            AResult.Index = index;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return QStringLiteral("unknown option %1").arg(arg);
        } else if (AResult.Input.isEmpty()) {
            AResult.Input = arg;
        } else {
            return QStringLiteral("only one input file is taken");
        }
    }
    if (AResult.Input.isEmpty())
        return QStringLiteral("no file given");
    if (!AResult.ThemeName.isEmpty() && AResult.Index)
        return QStringLiteral("choose one of --theme and --index");
    return QString();
}

// A theme name as one field of a tab-separated line.
QString Field(QString AName)
{
    for (QChar &c : AName)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return AName;
}

// Prints the theme's five lines; whether every pair passes.
bool PrintTheme(const TColorTheme &ATheme)
{
    bool passes = true;
    for (const TPairContrast &pair : PaintedPair::MeasureAll(ATheme)) {
        passes = passes && pair.Passes();
        CliConsole::PrintLine(QStringList{Field(ATheme.FName), PaintedPair::Name(pair.Pair),
                                          Contrast::Format(pair.Ratio),
                                          pair.Passes() ? QStringLiteral("PASS") : QStringLiteral("FAIL")}
                                  .join(u'\t'));
    }
    return passes;
}

int RunContrast(const QStringList &AArgs)
{
    TContrastArgs args;
    const QString usage = Parse(AArgs, args);
    if (!usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("contrast: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    if (!CliThemeSet::LoadThemes(args.Input))
        return TCliCommand::ExitFailure;
    int first = 0;
    int last = TColorThemes::Count() - 1;
    if (!args.ThemeName.isEmpty() || args.Index) {
        const QString missing = CliThemeSet::ChosenTheme(args.ThemeName, args.Index.value_or(0), first);
        if (!missing.isEmpty()) {
            CliConsole::PrintError(QStringLiteral("contrast: %1").arg(missing));
            return TCliCommand::ExitFailure;
        }
        last = first;
    }
    bool passes = true;
    for (int i = first; i <= last; ++i)
        passes = PrintTheme(TColorThemes::Items(i)) && passes;
    return passes ? TCliCommand::ExitOk : TCliCommand::ExitFailure;
}

const TCliCommand::TRegistration registration({
    QStringLiteral("contrast"),
    QStringLiteral("FILE [--theme NAME | --index N]"),
    QStringLiteral("Prints the contrast ratio of each pair of colours a note paints (text, link, titletext, "
                   "button, hover) for every theme of a set, or the one --theme names or --index gives: "
                   "THEME, PAIR, RATIO (two decimals, cut) and PASS or FAIL, tab-separated. Text needs 4.5, "
                   "the title-bar glyphs 3.0; a translucent colour counts over a black and a white desktop. "
                   "Exit status 0 when every pair passes, 1 when any fails or the file does not load."),
    &RunContrast,
});

} // namespace

// notavell2-themes contrast FILE [--theme NAME | --index N]
// The contrast ratio of every pair of colours a note paints, one line per
// theme and pair: THEME, PAIR, RATIO and PASS or FAIL, separated by tabs.
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliThemeSet.h"

#include "colour/Contrast.h"
#include "colour/PaintedPair.h"
#include "model/ColorThemes.h"

namespace {

// Prints the theme's five lines; whether every pair passes.
bool PrintTheme(const TColorTheme &ATheme)
{
    // Every pair is printed even after one fails; passes only records whether all of them passed.
    bool passes = true;
    for (const TPairContrast &pair : PaintedPair::MeasureAll(ATheme)) {
        // passes comes first in the &&, so once it is false Passes is not asked again here, but
        // the line below still prints each pair.
        passes = passes && pair.Passes();
        CliConsole::PrintLine(QStringList{CliConsole::Field(ATheme.FName), PaintedPair::Name(pair.Pair),
                                          Contrast::Format(pair.Ratio),
                                          pair.Passes() ? QStringLiteral("PASS") : QStringLiteral("FAIL")}
                                  .join(u'\t'));
    }
    return passes;
}

int RunContrast(const QStringList &AArgs)
{
    TCliArguments args;
    CliThemeSet::TThemeChoice choice;
    QString usage = args.Parse(AArgs, CliThemeSet::ChoiceOptions(), TCliArguments::TOperands::One);
    if (usage.isEmpty())
        usage = CliThemeSet::ReadChoice(args, choice);
    if (!usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("contrast: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    if (!CliThemeSet::LoadThemes(args))
        return TCliCommand::ExitFailure;
    int first = 0;
    // Without a choice the range covers every theme; an empty set cannot reach here because
    // LoadThemes refuses it.
    int last = TColorThemes::Count() - 1;
    if (choice.IsMade()) {
        const QString missing = CliThemeSet::ChosenTheme(choice, first);
        if (!missing.isEmpty()) {
            CliConsole::PrintError(QStringLiteral("contrast: %1").arg(missing));
            return TCliCommand::ExitFailure;
        }
        // A choice narrows the range to the one position ChosenTheme found.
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

// notavell2-themes variant FILE (--dark | --light) [--theme NAME | --index N | --all] -o OUT
// Writes the set with a dark or light variant of each chosen theme appended,
// and prints one line per variant: SOURCE, VARIANT and PASS or FAIL
// (whether every pair of the variant reads), separated by tabs.
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliThemeSet.h"

#include "colour/PaintedPair.h"
#include "colour/ThemeVariant.h"
#include "model/ColorThemes.h"
#include "model/ThemeNames.h"

#include <algorithm>

namespace {

// Dark is true for --dark and false for --light; Parse rejects giving both or neither.
struct TVariantArgs
{
    TCliArguments Given;
    CliThemeSet::TThemeChoice Choice;
    bool Dark = false;
};

// Parses the arguments; an error text when they do not make sense.
QString Parse(const QStringList &AArgs, TVariantArgs &AResult)
{
    const QList<TCliArguments::TOption> options = CliThemeSet::ChoiceOptions() + QList<TCliArguments::TOption>{
        {QStringLiteral("-o"), TCliArguments::TKind::File},
        {QStringLiteral("--all"), TCliArguments::TKind::Flag},
        {QStringLiteral("--dark"), TCliArguments::TKind::Flag},
        {QStringLiteral("--light"), TCliArguments::TKind::Flag},
    };
    if (const QString error = AResult.Given.Parse(AArgs, options, TCliArguments::TOperands::One); !error.isEmpty())
        return error;
    if (const QString error = CliThemeSet::ReadChoice(AResult.Given, AResult.Choice); !error.isEmpty())
        return error;
    AResult.Dark = AResult.Given.Has(QStringLiteral("--dark"));
    // This one comparison catches both mistakes: both flags give true == true, and neither gives
    // false == false.
    if (AResult.Dark == AResult.Given.Has(QStringLiteral("--light")))
        return QStringLiteral("choose one of --dark and --light");
    if (!AResult.Given.Has(QStringLiteral("-o")))
        return QStringLiteral("-o OUT is needed");
    return QString();
}

// The list is rebuilt on each call, so the variants already appended in this run count as taken
// names.
QStringList RegistryNames()
{
    QStringList names;
    for (int i = 0; i < TColorThemes::Count(); ++i)
        names << TColorThemes::Items(i).FName;
    return names;
}

int RunVariant(const QStringList &AArgs)
{
    TVariantArgs args;
    const QString usage = Parse(AArgs, args);
    if (!usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("variant: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    if (!CliThemeSet::LoadThemes(args.Given))
        return TCliCommand::ExitFailure;
    // By default the range covers every theme; without --all it narrows to the one chosen theme.
    int first = 0;
    int last = TColorThemes::Count() - 1;
    if (!args.Choice.All) {
        if (const QString missing = CliThemeSet::ChosenTheme(args.Choice, first); !missing.isEmpty()) {
            CliConsole::PrintError(QStringLiteral("variant: %1").arg(missing));
            return TCliCommand::ExitFailure;
        }
        last = first;
    }

    // The dark or light functions are picked once, before the loop.
    const auto make = args.Dark ? &ThemeVariant::MakeDark : &ThemeVariant::MakeLight;
    const auto name = args.Dark ? &ThemeNames::DarkVariant : &ThemeNames::LightVariant;
    QStringList lines;
    // last is fixed before any insertion, and variants are inserted at the end, so the appended
    // variants are never varied themselves.
    for (int i = first; i <= last; ++i) {
        // The source theme is held by value because the registry grows within this iteration.
        const TColorTheme source = TColorThemes::Items(i);
        TColorTheme variant = make(source);
        // Naming against every current name, including earlier variants, keeps two variants from
        // getting the same name, for example by adding " (2)".
        variant.FName = name(source.FName, RegistryNames());
        TColorThemes::Insert(TColorThemes::Count(), variant);
        const QList<TPairContrast> pairs = PaintedPair::MeasureAll(variant);
        // A variant is PASS only when every measured pair passes; an empty list of pairs also
        // gives PASS, because all_of is true on an empty range.
        const bool passes = std::all_of(pairs.begin(), pairs.end(), [](const TPairContrast &APair) { return APair.Passes(); });
        lines << QStringList{CliConsole::Field(source.FName), CliConsole::Field(variant.FName),
                             passes ? QStringLiteral("PASS") : QStringLiteral("FAIL")}
                     .join(u'\t');
    }

    const QString output = args.Given.Value(QStringLiteral("-o"));
    // The set is written once, after all variants have been appended; a failed write ends the run
    // before any line is printed.
    if (!CliThemeSet::Write(args.Given, output, QStringLiteral("variant")))
        return TCliCommand::ExitFailure;
    // The set itself on standard output is not mixed with the lines.
    if (output != QLatin1String("-"))
        for (const QString &line : lines)
            CliConsole::PrintLine(line);
    // The status is success even when a variant is FAIL; the printed lines are what tell that.
    return TCliCommand::ExitOk;
}

const TCliCommand::TRegistration registration({
    QStringLiteral("variant"),
    QStringLiteral("FILE (--dark | --light) [--theme NAME | --index N | --all] -o OUT"),
    QStringLiteral("Writes the set to OUT (\"-\" for standard output) with a dark or light variant of a theme appended: "
                   "of the first theme, the one --theme names or --index gives, or with --all of every theme, in "
                   "order. A variant is named \"NAME (ダーク)\" or \"NAME (ライト)\", with \" (2)\", \" (3)\", ... when "
                   "that name is taken; its body moves into the dark or light band keeping its hue, and the other "
                   "colours keep their relation to it with every pair readable. Prints SOURCE, VARIANT and PASS or "
                   "FAIL (whether every pair of the variant reads) per variant, tab-separated, unless OUT is \"-\"."),
    &RunVariant,
});

} // namespace

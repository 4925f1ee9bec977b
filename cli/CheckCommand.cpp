// notavell2-themes check FILE...: one line per file, its theme count and set
// name or why it does not load; success only when every file gives a theme.
#include "CliArguments.h"
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliThemeSet.h"

#include "model/ColorThemes.h"

namespace {

// Each operand is loaded in turn through CliThemeSet::Load, and the count and name are then read
// from the TColorThemes registry, so they describe the file just loaded. A load error prints one
// line for that path and marks failure, but the loop carries on with the next file. The status
// only moves from ExitOk to ExitFailure and never back, so one bad file among many fails the whole
// run.
int RunCheck(const QStringList &AArgs)
{
    TCliArguments args;
    // No options are accepted. Many requires at least one operand, so a bare "check" is a usage
    // error.
    if (const QString usage = args.Parse(AArgs, {}, TCliArguments::TOperands::Many); !usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("check: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    int status = TCliCommand::ExitOk;
    for (const QString &path : args.Operands()) {
        QStringList warnings;
        // The path is resolved against the start folder, while the printed lines keep the path as
        // it was typed.
        const QString error = CliThemeSet::Load(args.Path(path), &warnings);
        if (!error.isEmpty()) {
            CliConsole::PrintLine(QStringLiteral("%1: %2").arg(path, error));
            status = TCliCommand::ExitFailure;
            continue;
        }
        const int count = TColorThemes::Count();
        CliConsole::PrintLine(QStringLiteral("%1: %2 %3, set \"%4\"")
                                  .arg(path)
                                  .arg(count)
                                  .arg(count == 1 ? QStringLiteral("theme") : QStringLiteral("themes"),
                                       CliConsole::Field(TColorThemes::Name)));
        for (const QString &warning : warnings)
            CliConsole::PrintLine(QStringLiteral("%1: warning: %2").arg(path, CliConsole::Field(warning)));
        // A file that loads with zero themes is still printed with its warnings, yet it fails the
        // status.
        if (count < 1)
            status = TCliCommand::ExitFailure;
    }
    return status;
}

// Pairs the command name, its operand synopsis and its help text with RunCheck.
const TCliCommand::TRegistration registration({
    QStringLiteral("check"),
    QStringLiteral("FILE..."),
    QStringLiteral("Reads each theme-set file and prints its theme count and set name, or why it does not "
                   "load (with line and column), then a warning line for each thing it took leniently (bytes that "
                   "are no UTF-8, a member given twice, half of a surrogate pair, an opacity outside 0 to 1). Exit "
                   "status 0 only when every file gives at least one theme."),
    &RunCheck,
});

} // namespace

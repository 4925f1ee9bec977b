// notavell2-themes format FILE [-o OUT]: reads a theme set and writes it back
// exactly as the designer saves it.
#include "CliArguments.h"
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliThemeSet.h"

namespace {

int RunFormat(const QStringList &AArgs)
{
    TCliArguments args;
    // -o takes a file path, and exactly one operand, the input file, is required.
    const QString usage =
        args.Parse(AArgs, {{QStringLiteral("-o"), TCliArguments::TKind::File}}, TCliArguments::TOperands::One);
    if (!usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("format: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    const QString input = args.Input();
    // Empty when -o is absent, which Write treats as standard output.
    const QString output = args.Value(QStringLiteral("-o"));
    // Plain Load rather than LoadThemes, so a set without any theme is still written back.
    const QString error = CliThemeSet::Load(args.Path(input));
    if (!error.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(input, error));
        return TCliCommand::ExitFailure;
    }
    // Write releases the registry itself on every outcome.
    return CliThemeSet::Write(args, output, QStringLiteral("format")) ? TCliCommand::ExitOk : TCliCommand::ExitFailure;
}

const TCliCommand::TRegistration registration({
    QStringLiteral("format"),
    QStringLiteral("FILE [-o OUT]"),
    QStringLiteral("Reads a theme-set file and writes it back as the designer saves it (UTF-8 with byte-order "
                   "mark, CR LF line ends, format version 1.1), to OUT or to standard output (also with -o -). OUT must be "
                   "a regular file or missing: a device or FIFO is not replaced."),
    &RunFormat,
});

} // namespace

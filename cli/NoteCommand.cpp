// notavell2-themes note [--default] FILE.nvl: prints a note file as indented
// JSON, so any note can be read and recovered without the notes application.
#include "CliArguments.h"
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliNote.h"
#include "NoteRecovery.h"

#include "app/ProgramUnits.h"
#include "notemodel/NoteData.h"

namespace {

int RunNote(const QStringList &AArgs)
{
    TCliArguments args;
    const QString usage = args.Parse(AArgs,
                                     {{QStringLiteral("--default"), TCliArguments::TKind::Flag},
                                      {QStringLiteral("--recover"), TCliArguments::TKind::Flag}},
                                     TCliArguments::TOperands::One);
    if (!usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("note: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    const bool asDefault = args.Has(QStringLiteral("--default"));
    const bool recover = args.Has(QStringLiteral("--recover"));
    if (asDefault && recover) {
        CliConsole::PrintError(QStringLiteral("note: --recover reads whole notes, not with --default"));
        return TCliCommand::ExitUsage;
    }
    const QString file = args.Input();
    // Started like the program, so a note of a theme that the data folder's
    // theme set knows shows that theme's current colours.
    TProgramUnits::Initialize();
    int status = TCliCommand::ExitOk;
    {
        TNoteData note;
        int version = 0;
        QByteArray bytes;
        const QString error = CliNote::Load(args.Path(file), note, asDefault, version, &bytes);
        if (error.isEmpty()) {
            CliConsole::PrintLine(CliNote::Describe(file, version, note, asDefault).ToString());
        } else if (recover && !bytes.isEmpty()) {
            // What the damage left: printed, and the failure still reported.
            TNoteData salvaged;
            const TNoteRecovery recovery(bytes, salvaged);
            CliConsole::PrintLine(CliNote::DescribeRecovered(file, recovery, salvaged).ToString());
            CliConsole::PrintError(QStringLiteral("%1: %2; printed what could be read").arg(file, error));
            status = TCliCommand::ExitFailure;
        } else {
            CliConsole::PrintError(QStringLiteral("%1: %2").arg(file, error));
            status = TCliCommand::ExitFailure;
        }
    }
    TProgramUnits::Finalize();
    return status;
}

const TCliCommand::TRegistration registration({
    QStringLiteral("note"),
    QStringLiteral("[--default | --recover] FILE.nvl"),
    QStringLiteral("Prints a note file (versions 1-5) as indented JSON: theme, font, flags, bounds, images and "
                   "text. --default reads it as the default note (attributes and bounds only). --recover prints what a "
                   "damaged note still holds (the text found from the end of the file) and lists what was skipped."),
    &RunNote,
    true,
});

} // namespace

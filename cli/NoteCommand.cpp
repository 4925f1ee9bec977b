// notavell2-themes note [--default] FILE.nvl: prints a note file as indented
// JSON, so any note can be read and recovered without the notes application.
#include "CliArguments.h"
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliNote.h"
#include "QuietDecoders.h"

#include "app/ProgramUnits.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "notemodel/NoteRecovery.h"
#include "store/RegularFile.h"

namespace {

// The bytes of the note file APath to recover from; empty when it cannot be
// read (the reason was given already).
QByteArray ReadWhole(const QString &APath)
{
    try {
        return TRegularFile::Read(APath, TDataSerializer::MaxNoteFileSize);
    } catch (const EFileError &) {
        return QByteArray();
    }
}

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
        const QString error = CliNote::Load(args.Path(file), note, asDefault, version);
        const QByteArray bytes = recover && !error.isEmpty() ? ReadWhole(args.Path(file)) : QByteArray();
        if (error.isEmpty()) {
            CliConsole::PrintJson(CliNote::Describe(file, version, note, asDefault));
        } else if (!bytes.isEmpty()) {
            // What the damage left: printed, and the failure still reported.
            TNoteData salvaged;
            const TNoteRecovery recovery = [&] {
                const TQuietDecoders quiet;
                return TNoteRecovery(bytes, salvaged);
            }();
            CliConsole::PrintJson(CliNote::DescribeRecovered(file, recovery, salvaged));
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
                   "damaged note still holds (its text looked for in the whole file, up to where a cut file ends) and lists what "
                   "was skipped."),
    &RunNote,
});

} // namespace

// notavell2-themes notes: lists the notes of the data folder, one line each:
// the file name and the first line of the note's text.
#include "CliArguments.h"
#include "CliCommand.h"
#include "CliConsole.h"
#include "CliNote.h"

#include "app/ProgramUnits.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

int RunNotes(const QStringList &AArgs)
{
    TCliArguments args;
    // The command takes no options and no operands.
    if (const QString usage = args.Parse(AArgs, {}, TCliArguments::TOperands::None); !usage.isEmpty()) {
        CliConsole::PrintError(QStringLiteral("notes: %1").arg(usage));
        return TCliCommand::ExitUsage;
    }
    // Started like the program before listing; the loop below never returns early, so Finalize is
    // always reached.
    TProgramUnits::Initialize();
    int status = TCliCommand::ExitOk;
    const QStringList files = TDataSerializer::GetDataFiles();
    // An empty list alone would not tell a user which folder was looked in.
    if (files.isEmpty()) {
        const QString folder = TDataSerializer::GetDataLocation();
        // Tells a folder that exists but is empty apart from one that is missing; the exit status
        // stays 0 either way.
        CliConsole::PrintError(QFileInfo(folder).isDir()
                                   ? QStringLiteral("notes: no notes in %1").arg(folder)
                                   : QStringLiteral("notes: no notes: the data folder %1 does not exist").arg(folder));
    }
    for (const QString &path : files) {
        TNoteData note;
        int version = 0;
        const QString name = CliConsole::Field(QFileInfo(path).fileName());
        // Read as a whole note, not as the default note.
        const QString error = CliNote::Load(path, note, false, version);
        if (!error.isEmpty()) {
            CliConsole::PrintError(QStringLiteral("%1: %2").arg(name, error));
            status = TCliCommand::ExitFailure;
            // An unreadable note sets status 1, but the remaining notes are still listed.
            continue;
        }
        const QString body = note.GetContents()->Body();
        // indexOf gives -1 when there is no line break, and left(-1) returns the whole body, so a
        // one-line note is printed in full.
        const QString firstLine = body.left(body.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
        CliConsole::PrintLine(QStringLiteral("%1\t%2").arg(name, CliConsole::Field(firstLine)));
    }
    TProgramUnits::Finalize();
    return status;
}

const TCliCommand::TRegistration registration({
    QStringLiteral("notes"),
    QString(),
    QStringLiteral("Lists the notes of the data folder, one line each: file name, a tab, and the first line of "
                   "the note's text. Notes that cannot be read are named on standard error (exit status 1), and so is the "
                   "folder looked in when there is no note."),
    &RunNotes,
});

} // namespace

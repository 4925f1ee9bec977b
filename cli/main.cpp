// notavell2-themes: checks and normalises theme-set files without a window.
#include "CliCommand.h"
#include "CliConsole.h"

#include "notemodel/DataSerializer.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

QtMessageHandler PreviousMessageHandler = nullptr;

// Qt's own lines that are noise in a command-line tool: creating the
// offscreen platform looks for the session's runtime folder, which
// rendering never uses, and warns when XDG_RUNTIME_DIR is unset (a script,
// cron, root); the image decoders complain about a picture before the
// command tells the problem with the file it concerns.
void DropNoise(QtMsgType AType, const QMessageLogContext &AContext, const QString &AMessage)
{
    if (AMessage.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))
        || AMessage.startsWith(QLatin1String("libpng ")) || qstrcmp(AContext.category, "qt.gui.imageio") == 0)
        return;
    PreviousMessageHandler(AType, AContext, AMessage);
}

QString Usage()
{
    QStringList lines = {
        QStringLiteral("Usage: notavell2-themes COMMAND [ARGUMENTS]"),
        QStringLiteral("       notavell2-themes --help | --version"),
        QString(),
        QStringLiteral("Commands:"),
    };
    for (const TCliCommand &command : TCliCommand::All()) {
        lines << QStringLiteral("  %1 %2").arg(command.Name, command.Arguments);
        lines << QStringLiteral("      %1").arg(command.Summary);
    }
    lines << QString() << QStringLiteral("Exit status: 0 success, 1 failure, 2 bad arguments.");
    return lines.join(u'\n');
}

} // namespace

int main(int argc, char **argv)
{
    const TCliCommand *command = argc > 1 ? TCliCommand::Find(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> application;
    PreviousMessageHandler = qInstallMessageHandler(DropNoise);
    if (command && command->NeedsGui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<TApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Every command only reads the data folder: a missing one stays missing.
    TDataSerializer::SetCreateFolder(false);

    if (args.isEmpty()) {
        CliConsole::PrintError(Usage());
        return TCliCommand::ExitUsage;
    }
    const QString &first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        CliConsole::PrintLine(Usage());
        return TCliCommand::ExitOk;
    }
    if (first == QLatin1String("--version")) {
        CliConsole::PrintLine(QStringLiteral("notavell2-themes %1").arg(TApplication::GetVersion()));
        return TCliCommand::ExitOk;
    }
    if (!command) {
        CliConsole::PrintError(QStringLiteral("notavell2-themes: unknown command \"%1\"; see --help").arg(first));
        return TCliCommand::ExitUsage;
    }
    // A subcommand never ends the tool unexplained: an error shown by the
    // designer's parts it runs (a background picture that is no picture)
    // or one that escapes it is printed, and the run counts as failed.
    bool errorShown = false;
    TErrorDisplay::SetDisplay([&errorShown](const QString &AMessage) {
        CliConsole::PrintError(QStringLiteral("notavell2-themes: %1").arg(AMessage));
        errorShown = true;
    });
    try {
        int status = command->Run(args.mid(1));
        QCoreApplication::processEvents();
        return errorShown ? std::max(status, int(TCliCommand::ExitFailure)) : status;
    } catch (const std::exception &e) {
        CliConsole::PrintError(QStringLiteral("notavell2-themes: %1").arg(QString::fromUtf8(e.what())));
        return TCliCommand::ExitFailure;
    }
}

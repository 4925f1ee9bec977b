// Peak memory of `notavell2-themes note FILE` on notes that cost much to
// read (tests/support/LargeNotes.h): three and eight 11000 x 11000 PNGs,
// GIFs of 3 and 6 million frames, an ordinary 1920 x 1080 GIF of 400
// frames and 300 MB of text. The tool runs in a child process; its peak
// resident memory is "ours", against the bound a note may cost, 1 GiB:
//   BOUND note_memory_<note> ours=<MiB> bound=1024 unit=MiB result=pass|fail
// A note past the bound, or a run of the tool that fails, fails the
// benchmark.
#include "support/LargeNotes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr double BoundMiB = 1024;

// The tool's peak resident memory in MiB reading APath, or -1 when it failed.
double ToolPeakMiB(const QString &ATool, const QString &APath)
{
    const QByteArray tool = ATool.toLocal8Bit();
    const QByteArray path = APath.toLocal8Bit();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(tool.constData(), tool.constData(), "note", path.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/notavell2-themes");
    QTemporaryDir dir;
    int failures = 0;
    for (const QString &kind : TestSupport::LargeNoteKinds()) {
        const QString path = dir.filePath(kind + QStringLiteral(".nvl"));
        const double ours = TestSupport::WriteLargeNote(kind, path) ? ToolPeakMiB(tool, path) : -1;
        if (ours < 0) {
            ++failures;
            std::printf("# note_memory_%s: the tool failed\n", qPrintable(kind));
            continue;
        }
        std::printf("# %s: %.1f MB file\n", qPrintable(kind), QFileInfo(path).size() / 1e6);
        std::printf("BOUND note_memory_%s ours=%.0f bound=%.0f unit=MiB result=%s\n", qPrintable(kind), ours, BoundMiB,
                    ours <= BoundMiB ? "pass" : "fail");
        std::fflush(stdout);
        if (ours > BoundMiB)
            ++failures;
        QFile::remove(path);
    }
    return failures == 0 ? 0 : 1;
}

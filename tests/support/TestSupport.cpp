/*
 * Test helpers built on Qt and POSIX calls: fixture and output paths from build-time folders,
 * small painted pictures, whole-file reads and writes, the theme registry's names, a runner for
 * the themes tool, makers of non-regular files, and a full tmpfs disk. Reads, writes, tool runs
 * and file makers report failure through an empty result or false rather than by stopping the
 * test. TFullDisk mounts in its constructor and unmounts in its destructor, and leaves both of its
 * paths empty when mounting fails.
 */
#include "support/TestSupport.h"

#include "model/ColorThemes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <cstring>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

QString DataPath(const QString &AName)
{
    return QDir(QStringLiteral(TESTS_DATA_DIR)).filePath(AName);
}

QString SaveRendered(const QImage &AImage, const QString &AName)
{
    const QString path = QDir(QStringLiteral(TESTS_OUTPUT_DIR)).filePath(AName);
    AImage.save(path);
    return path;
}

void PaintSketch(QPainter &APainter, const QPoint &AAt, const TColorTheme &ATheme)
{
    // Rectangles are given relative to the sketch; the body spans 4 to 141 across and 20 to 86
    // down, which leaves a 4-pixel border of the 145 x 90 sketch on three sides.
    const auto fill = [&](int AX, int AY, int AWidth, int AHeight, TAlphaColor AColor) {
        APainter.fillRect(AAt.x() + AX, AAt.y() + AY, AWidth, AHeight, QColor::fromRgba(AColor));
    };
    fill(0, 0, SketchSize.width(), SketchSize.height(), ATheme.FBorder);
    fill(4, 20, 137, 66, ATheme.FBody);
    fill(6, 6, 60, 6, ATheme.FTitleText);
    fill(105, 4, 10, 10, ATheme.FButton);
    fill(125, 4, 10, 10, ATheme.FHover);
    fill(8, 35, 120, 6, ATheme.FText);
    fill(8, 50, 100, 6, ATheme.FText);
    fill(8, 65, 110, 6, ATheme.FLink);
}

QString MakePicture(const QString &APath)
{
    QDir().mkpath(QFileInfo(APath).absolutePath());
    QImage picture(64, 48, QImage::Format_ARGB32);
    picture.fill(QColor(30, 90, 200));
    QPainter painter(&picture);
    painter.setBrush(QColor(250, 210, 40));
    painter.drawEllipse(QPoint(32, 24), 14, 14);
    painter.end();
    picture.save(APath);
    return APath;
}

QByteArray ReadBytes(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &APath, const QByteArray &ABytes)
{
    QFile file(APath);
    return file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size();
}

QStringList RegistryNames()
{
    QStringList names;
    for (int i = 0; i < TColorThemes::Count(); ++i)
        names << TColorThemes::Items(i).FName;
    return names;
}

TToolRun RunThemesTool(const QStringList &AArgs, const QString &AWorkingDir, const QString &AStdout)
{
    QProcess process;
    if (!AWorkingDir.isEmpty())
        process.setWorkingDirectory(AWorkingDir);
    // Output sent to a file is not read back, so Out stays empty then.
    if (!AStdout.isEmpty())
        process.setStandardOutputFile(AStdout);
    // The tool is looked for beside the test's own executable; a run that crashes or does not
    // finish within 30 seconds returns Status -1 with empty output.
    process.start(QCoreApplication::applicationDirPath() + "/notavell2-themes", AArgs);
    TToolRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.Status = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

QList<TOddFile> OddFiles()
{
    return {
        {"folder", "it is a folder"},
        {"fifo", "it is a FIFO, not a regular file"},
        {"socket", "it is a socket, not a regular file"},
        {"device", "it is a device, not a regular file"},
    };
}

bool MakeOddFile(const QString &APath, const QString &AKind)
{
    const QByteArray path = QFile::encodeName(APath);
    if (AKind == QLatin1String("folder"))
        return QDir().mkpath(APath);
    if (AKind == QLatin1String("fifo"))
        return ::mkfifo(path.constData(), 0644) == 0;
    if (AKind == QLatin1String("device"))
        return QFile::link(QStringLiteral("/dev/zero"), APath);
    if (AKind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path needs room for the closing zero, which the zeroed address supplies, so a path
        // that fills the whole field is refused.
        if (size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // Binding creates the socket file; closing the descriptor afterwards leaves that file in
        // place.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    return false;
}

TFullDisk::TFullDisk()
{
    // The process id keeps the folders of several test programs apart.
    FMountPoint = QDir::temp().filePath(QStringLiteral("notavell2-full-%1").arg(QCoreApplication::applicationPid()));
    if (!QDir().mkpath(FMountPoint))
        return;
    const QByteArray mountPoint = QFile::encodeName(FMountPoint);
    // Mounting needs privileges; on failure the folder is removed and FMountPoint cleared, so the
    // destructor does nothing and Path() stays empty.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
        QDir().rmdir(FMountPoint);
        FMountPoint.clear();
        return;
    }
    QFile kept(FMountPoint + QStringLiteral("/kept"));
    if (kept.open(QIODevice::WriteOnly))
        kept.write("kept");
    kept.close();
    // Fill it: the last write fails once no block is left.
    QFile filler(FMountPoint + QStringLiteral("/filler"));
    // Unbuffered writes reach the file system one at a time, so the loop ends at the first write
    // that finds no space.
    if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    // FPath is set only here, so Path() is non-empty only when the mount succeeded.
    FPath = FMountPoint;
}

TFullDisk::~TFullDisk()
{
    if (FMountPoint.isEmpty())
        return;
    ::umount(QFile::encodeName(FMountPoint).constData());
    QDir().rmdir(FMountPoint);
}

} // namespace TestSupport

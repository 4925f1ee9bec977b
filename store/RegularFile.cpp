#include "store/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString &APath, const QString &AReason)
{
    throw EFileError(APath, AReason);
}

// The file a path finally names, through any symbolic links.
QFileInfo Target(const QString &APath)
{
    QFileInfo info(APath);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

#ifdef Q_OS_UNIX
// Why a file of this mode is not read or replaced; empty for a regular file.
QString NotRegularReason(mode_t AMode)
{
    if (S_ISREG(AMode))
        return QString();
    if (S_ISDIR(AMode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(AMode))
        return QStringLiteral("it is a FIFO, not a regular file");
    if (S_ISCHR(AMode) || S_ISBLK(AMode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(AMode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}

QString SystemReason(int AError)
{
    return QString::fromLocal8Bit(std::strerror(AError));
}
#endif

// What stands at APath (links followed) when it is not a regular file;
// empty for a regular file and for nothing at all.
QString NotRegularAt(const QString &APath)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(APath).constData(), &status) != 0)
        return QString();
    return NotRegularReason(status.st_mode);
#else
    const QFileInfo info(APath);
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
#endif
}

// The system's reason why APath, a symbolic link, leads to no file (a loop,
// a missing target); empty for anything else. Writing through such a link
// would replace the link itself.
QString BrokenLinkAt(const QString &APath)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (!QFileInfo(APath).isSymLink() || ::stat(QFile::encodeName(APath).constData(), &status) == 0)
        return QString();
    return SystemReason(errno);
#else
    Q_UNUSED(APath);
    return QString();
#endif
}

// Gives the new file AFile the owner, group and permission bits of the file
// it replaces, as far as this process may set them: the owner only as root,
// the group also as its owner when the process belongs to it.
void KeepOwnerAndMode(const QSaveFile &AFile, const QString &ATarget)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(ATarget).constData(), &status) != 0)
        return;
    const int fd = AFile.handle();
    // Where neither is allowed, the new file stays this process's own.
    const bool chowned = ::fchown(fd, status.st_uid, status.st_gid) == 0
                         || ::fchown(fd, uid_t(-1), status.st_gid) == 0;
    Q_UNUSED(chowned);
    // After the change of owner, which clears set-id bits.
    ::fchmod(fd, status.st_mode & 07777);
#else
    Q_UNUSED(AFile);
    Q_UNUSED(ATarget);
#endif
}

// True when the permission bits deny this process writing ATarget. As root
// the system lets every file be written, so there a file counts as
// read-only when no one at all may write it.
bool DeniesWriting(const QFileInfo &ATarget)
{
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        return !(ATarget.permissions() & anyWrite);
    // The system's own check counts every group of the process and any
    // access control list, not only the file's owner and primary group.
    return ::faccessat(AT_FDCWD, QFile::encodeName(ATarget.absoluteFilePath()).constData(), W_OK, AT_EACCESS) != 0
        && errno == EACCES;
#else
    return !ATarget.isWritable() || !(ATarget.permissions() & anyWrite);
#endif
}

// Makes the replaced directory entry itself durable.
void SyncFolder(const QString &AFolder)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(AFolder);
#endif
}

// Writes ABytes to the temporary file and makes them durable; the system's
// reason when that fails. Written here rather than through QSaveFile::write:
// its buffered form reports a full disk only at commit, which then still
// replaces the file with an empty one, and its messages say "Unknown error".
QString WriteAll(QSaveFile &AFile, const QByteArray &ABytes)
{
#ifdef Q_OS_UNIX
    const int fd = AFile.handle();
    const char *data = ABytes.constData();
    qint64 left = ABytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemReason(errno);
        }
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0)
        return SystemReason(errno);
    return QString();
#else
    if (AFile.write(ABytes) != ABytes.size() || !AFile.flush())
        return AFile.errorString();
    return QString();
#endif
}

// Opens APath for reading without blocking on a FIFO and refuses anything
// but a regular file, checked on the opened file itself.
void OpenRegular(const QString &APath, QFile &AFile)
{
    if (const QString reason = NotRegularAt(APath); !reason.isEmpty())
        Fail(APath, reason);
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        Fail(APath, SystemReason(errno));
    struct stat status;
    const QString reason = ::fstat(fd, &status) != 0 ? SystemReason(errno) : NotRegularReason(status.st_mode);
    if (!reason.isEmpty()) {
        ::close(fd);
        Fail(APath, reason);
    }
    if (!AFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Fail(APath, AFile.errorString());
    }
#else
    AFile.setFileName(APath);
    if (!AFile.open(QIODevice::ReadOnly))
        Fail(APath, AFile.errorString());
#endif
}

} // namespace

// The message in the program's language where it installed a translation
// of file errors (the designer: Japanese); the reason otherwise stays English.
EFileError::EFileError(const QString &APath, const QString &AReason)
    : std::runtime_error(
          QStringLiteral("%1: %2")
              .arg(APath, QCoreApplication::translate("EFileError", AReason.toUtf8().constData()))
              .toStdString()),
      FReason(AReason)
{
}

QString TRegularFile::TooLargeReason(qint64 AMaxSize)
{
    return QStringLiteral("the file is larger than %1 MB").arg(AMaxSize / (1024 * 1024));
}

void TRegularFile::Open(const QString &APath, qint64 AMaxSize, QFile &AFile)
{
    OpenRegular(APath, AFile);
    if (AFile.size() > AMaxSize)
        Fail(APath, TooLargeReason(AMaxSize));
}

QByteArray TRegularFile::Read(const QString &APath, qint64 AMaxSize)
{
    QFile file;
    Open(APath, AMaxSize, file);
    QByteArray bytes;
    bytes.reserve(file.size());
    // Read in pieces all the same: a file that grows while it is read must
    // not take memory beyond the limit.
    for (;;) {
        const QByteArray piece = file.read(1024 * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > AMaxSize)
            Fail(APath, TooLargeReason(AMaxSize));
    }
    if (file.error() != QFileDevice::NoError)
        Fail(APath, file.errorString());
    return bytes;
}

void TRegularFile::CheckReplaceable(const QString &APath)
{
    if (const QString reason = BrokenLinkAt(APath); !reason.isEmpty())
        Fail(APath, reason + QStringLiteral("; it is not replaced"));
    const QFileInfo target = Target(APath);
    if (const QString reason = NotRegularAt(target.absoluteFilePath()); !reason.isEmpty())
        Fail(APath, reason + QStringLiteral("; it is not replaced"));
    if (target.exists() && DeniesWriting(target))
        Fail(APath, QStringLiteral("the file is read-only"));
}

void TRegularFile::Replace(const QString &APath, const QByteArray &ABytes)
{
    CheckReplaceable(APath);
    // QSaveFile writes through symbolic links, so a link keeps naming its file.
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(APath, file.errorString());
    KeepOwnerAndMode(file, APath);
    if (const QString reason = WriteAll(file, ABytes); !reason.isEmpty()) {
        file.cancelWriting();
        Fail(APath, reason);
    }
    if (!file.commit())
        Fail(APath, file.errorString());
    SyncFolder(Target(APath).absolutePath());
}

bool TRegularFile::SameFile(const QString &A, const QString &B)
{
    const QFileInfo a(A);
    const QFileInfo b(B);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

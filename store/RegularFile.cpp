#include "store/RegularFile.h"

#include "store/ErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <optional>

namespace {

QStringList Megabytes(qint64 ABytes)
{
    return {QString::number(ABytes / (1024 * 1024))};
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
// Why a file of this mode is not read or replaced; none for a regular file.
std::optional<TFileErrorCode> NotRegularReason(mode_t AMode)
{
    if (S_ISREG(AMode))
        return std::nullopt;
    if (S_ISDIR(AMode))
        return TFileErrorCode::IsFolder;
    if (S_ISFIFO(AMode))
        return TFileErrorCode::IsFifo;
    if (S_ISCHR(AMode) || S_ISBLK(AMode))
        return TFileErrorCode::IsDevice;
    if (S_ISSOCK(AMode))
        return TFileErrorCode::IsSocket;
    return TFileErrorCode::NotRegular;
}
#endif

// What stands at APath (links followed) when it is not a regular file;
// none for a regular file and for nothing at all.
std::optional<TFileErrorCode> NotRegularAt(const QString &APath)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(APath).constData(), &status) != 0)
        return std::nullopt;
    return NotRegularReason(status.st_mode);
#else
    const QFileInfo info(APath);
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return info.isDir() ? TFileErrorCode::IsFolder : TFileErrorCode::NotRegular;
#endif
}

// The system's error number for why APath, a symbolic link, leads to no
// file (a loop, a missing target); 0 for anything else. Writing through such
// a link would replace the link itself.
int BrokenLinkAt(const QString &APath)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (!QFileInfo(APath).isSymLink() || ::stat(QFile::encodeName(APath).constData(), &status) == 0)
        return 0;
    return errno;
#else
    Q_UNUSED(APath);
    return 0;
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

// Writes ABytes to the temporary file and makes them durable; raises with
// the system's reason when that fails. Written here rather than through
// QSaveFile::write: its buffered form reports a full disk only at commit,
// which then still replaces the file with an empty one, and its messages say
// "Unknown error". The temporary file is removed before raising.
void WriteAll(const QString &APath, QSaveFile &AFile, const QByteArray &ABytes)
{
    const auto failure = [&](auto AReason) {
        AFile.cancelWriting();
        return EFileError::FromSystem(APath, AReason);
    };
#ifdef Q_OS_UNIX
    const int fd = AFile.handle();
    const char *data = ABytes.constData();
    qint64 left = ABytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw failure(errno);
        }
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0)
        throw failure(errno);
#else
    if (AFile.write(ABytes) != ABytes.size() || !AFile.flush())
        throw failure(AFile.errorString());
#endif
}

// Opens APath for reading without blocking on a FIFO and refuses anything
// but a regular file, checked on the opened file itself.
void OpenRegular(const QString &APath, QFile &AFile)
{
    if (const auto reason = NotRegularAt(APath))
        throw EFileError(APath, *reason);
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw EFileError::FromSystem(APath, errno);
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        throw EFileError::FromSystem(APath, error);
    }
    if (const auto reason = NotRegularReason(status.st_mode)) {
        ::close(fd);
        throw EFileError(APath, *reason);
    }
    if (!AFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EFileError::FromSystem(APath, AFile.errorString());
    }
#else
    AFile.setFileName(APath);
    if (!AFile.open(QIODevice::ReadOnly))
        throw EFileError::FromSystem(APath, AFile.errorString());
#endif
}

} // namespace

EFileError TRegularFile::TooLarge(const QString &APath, qint64 AMaxSize)
{
    return EFileError(APath, TFileErrorCode::TooLarge, Megabytes(AMaxSize));
}

void TRegularFile::Open(const QString &APath, qint64 AMaxSize, QFile &AFile)
{
    OpenRegular(APath, AFile);
    if (AFile.size() > AMaxSize)
        throw TooLarge(APath, AMaxSize);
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
            throw TooLarge(APath, AMaxSize);
    }
    if (file.error() != QFileDevice::NoError)
        throw EFileError::FromSystem(APath, file.errorString());
    return bytes;
}

void TRegularFile::CheckReplaceable(const QString &APath)
{
    if (const int error = BrokenLinkAt(APath))
        throw EFileError(APath, TFileErrorCode::NotReplaced, {EFileError::FromSystem(APath, error).Reason()});
    const QFileInfo target = Target(APath);
    if (const auto reason = NotRegularAt(target.absoluteFilePath()))
        throw EFileError(APath, TFileErrorCode::NotReplaced, {TErrorText::Of(*reason)});
    if (target.exists() && DeniesWriting(target))
        throw EFileError(APath, TFileErrorCode::ReadOnly);
}

void TRegularFile::Replace(const QString &APath, const QByteArray &ABytes)
{
    CheckReplaceable(APath);
    // QSaveFile writes through symbolic links, so a link keeps naming its file.
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFileError::FromSystem(APath, file.errorString());
    KeepOwnerAndMode(file, APath);
    WriteAll(APath, file, ABytes);
    if (!file.commit())
        throw EFileError::FromSystem(APath, file.errorString());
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

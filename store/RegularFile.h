#pragma once

#include "store/FileError.h"

#include <QByteArray>
#include <QString>

class QFile;

// Files read from and written to outside paths, limited to regular files: a
// FIFO, a device or a socket would block a reader or stream without end, and
// replacing one with a regular file would break whatever uses it. Every
// failure is raised as EFileError with the real reason (the system's
// message, or what kind of file stands there).
class TRegularFile
{
public:
    // The whole file. Refuses anything but a regular file (symbolic links
    // followed) without waiting for it, and a file larger than AMaxSize bytes,
    // whatever size it claims while it is read.
    static QByteArray Read(const QString &APath, qint64 AMaxSize);
    // Opens the file into AFile, to be read piece by piece; refused as Read
    // refuses it.
    static void Open(const QString &APath, qint64 AMaxSize, QFile &AFile);
    // Raises when APath cannot be replaced by a regular file: something other
    // than a regular file stands there, a symbolic link leads to no file, or
    // its permission bits deny writing.
    static void CheckReplaceable(const QString &APath);
    // Replaces APath atomically with ABytes (the old file stays whole until
    // the new one is complete), after CheckReplaceable. A symbolic link keeps
    // naming its file; the new file keeps the old one's owner, group and
    // permission bits where this process may set them.
    static void Replace(const QString &APath, const QByteArray &ABytes);
    // The error of APath holding more than AMaxSize bytes: "the file is
    // larger than 64 MB" in the program's language.
    static EFileError TooLarge(const QString &APath, qint64 AMaxSize);
    // Whether A and B name the same file: through links when both exist,
    // else by their absolute paths.
    static bool SameFile(const QString &A, const QString &B);
};

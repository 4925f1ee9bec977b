#pragma once

#include <QByteArray>
#include <QString>

// What the program last read from or wrote to a file: the number of bytes
// and a hash of them. Taken from the bytes themselves, never by reading the
// file a second time, so that a change made between the two is not taken
// for the program's own version. Used to notice that another program (or
// another designer) changed the file before it is overwritten.
class TFileIdentity
{
public:
    // Nothing read or written yet (a set that has no file).
    TFileIdentity() = default;
    // The identity of ABytes, just read from or written to a file.
    static TFileIdentity Of(QByteArrayView ABytes);

    bool IsNull() const { return FHash.isEmpty(); }
    qint64 Size() const { return FSize; }

    // True when APath still holds exactly these bytes. A missing or
    // unreadable file, or anything but a regular file, counts as changed;
    // one of another size is changed without being read; otherwise its bytes
    // are read and hashed. The modification time decides nothing: a file
    // touched but not changed is the same, and one rewritten within the
    // clock's resolution or with its old time kept (cp -p) is not.
    bool Matches(const QString &APath) const;

    bool operator==(const TFileIdentity &) const = default;

private:
    static QByteArray Hash(QByteArrayView ABytes);

    qint64 FSize = 0;
    QByteArray FHash;
};

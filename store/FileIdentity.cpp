#include "store/FileIdentity.h"

#include "store/RegularFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

TFileIdentity TFileIdentity::Of(QByteArrayView ABytes)
{
    TFileIdentity identity;
    identity.FSize = ABytes.size();
    identity.FHash = Hash(ABytes);
    return identity;
}

bool TFileIdentity::Matches(const QString &APath) const
{
    if (IsNull())
        return false;
    const QFileInfo info(APath);
    if (!info.isFile() || info.size() != FSize)
        return false;
    try {
        // Read with the known size as the limit: a file that grows meanwhile
        // is refused rather than read on.
        return Hash(TRegularFile::Read(APath, FSize)) == FHash;
    } catch (const EFileError &) {
        return false;
    }
}

QByteArray TFileIdentity::Hash(QByteArrayView ABytes)
{
    // BLAKE2b is several times faster than SHA-256 in Qt's own code, which
    // matters for sets of tens of megabytes checked before every save.
    return QCryptographicHash::hash(ABytes, QCryptographicHash::Blake2b_256);
}

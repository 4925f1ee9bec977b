#include "CliPicture.h"

#include "QuietDecoders.h"

#include "store/DataFolder.h"
#include "store/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace CliPicture {

QString Problem(const QString &ABackFile)
{
    if (ABackFile.isEmpty())
        return QString();
    const QString path = TDataFolder::GetAbsolutePath(ABackFile);
    // A missing file shows as no picture; a link to nothing is missing too.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    QFile file;
    try {
        TRegularFile::Open(path, TDataFolder::MaxNoteFileSize, file);
    } catch (const EFileError &e) {
        return QStringLiteral("%1: %2").arg(path, e.Reason());
    }
    const TQuietDecoders quiet;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        return QStringLiteral("%1: the picture is %2 x %3 pixels, more than the %4 MB a picture may take decoded")
            .arg(path)
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    if (reader.read().isNull())
        return QStringLiteral("%1: not a picture that can be read (%2)").arg(path, reader.errorString());
    return QString();
}

} // namespace CliPicture

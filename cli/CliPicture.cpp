/*
 * Checks a theme's background picture before a command shows it. The name is resolved against the
 * data folder, then opened as a regular file within the note-file size limit. The image reader
 * then gives its size and decodes it. Any failure on that path becomes a TProblem holding the full
 * path and a reason, while no name or no file gives no problem.
 */
#include "CliPicture.h"

#include "QuietDecoders.h"

#include "store/DataFolder.h"
#include "store/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace CliPicture {

std::optional<TProblem> Problem(const QString &ABackFile)
{
    if (ABackFile.isEmpty())
        return std::nullopt;
    const QString path = TDataFolder::GetAbsolutePath(ABackFile);
    // A missing file shows as no picture; a link that leads nowhere (a
    // loop, a missing target) is told.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    QFile file;
    try {
        TRegularFile::Open(path, TDataFolder::MaxNoteFileSize, file);
    } catch (const EFileError &e) {
        return TProblem{path, e.Reason()};
    }
    const TQuietDecoders quiet;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // allocationLimit is in megabytes, so shifting by 20 gives bytes; a limit of 256 gives
    // 268,435,456.
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    // Four bytes per pixel are assumed, so 9000 x 9000 needs 324,000,000 bytes and is refused
    // before decoding; a limit of 0 skips the check.
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        return TProblem{path, QStringLiteral("the picture is %1 x %2 pixels, more than the %3 MB a picture may take decoded")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(QImageReader::allocationLimit())};
    if (reader.read().isNull())
        return TProblem{path, QStringLiteral("not a picture that can be read (%1)").arg(reader.errorString())};
    return std::nullopt;
}

} // namespace CliPicture

#include "notemodel/DataSerializer.h"

#include "model/StickyAttr.h"
#include "model/StickyBounds.h"
#include "model/StickyData.h"
#include "store/ErrorText.h"
#include "store/NoteLog.h"
#include "store/RegularFile.h"
#include "store/StreamHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Magic = QStringLiteral("notavell");
const QString WrittenTag = QStringLiteral("v5");
const QString DefaultNoteName = QStringLiteral("default.nvl");

// The version of the tag at AStream's position, trying "v5" down to "v1";
// 0 when none matches. The stream ends up right after a matching tag.
int ReadVersionTag(QIODevice &AStream)
{
    TStreamHelper stream(AStream);
    const qint64 tagPosition = AStream.pos();
    for (int version = 5; version >= 1; --version) {
        AStream.seek(tagPosition);
        if (stream.CheckSignature(QStringLiteral("v%1").arg(version)))
            return version;
    }
    return 0;
}

bool SaveAtomically(const QString &AFileName, const QByteArray &ABytes)
{
    try {
        TRegularFile::Replace(AFileName, ABytes);
        return true;
    } catch (const EFileError &) {
        return false;
    }
}

// Replaces ATarget by a copy of ASource, atomically: the target is either
// the old file or the whole copy.
bool CopyReplacing(const QString &ASource, const QString &ATarget)
{
    QByteArray bytes;
    try {
        bytes = TRegularFile::Read(ASource, TDataSerializer::MaxNoteFileSize);
    } catch (const EFileError &) {
        return false;
    }
    return SaveAtomically(ATarget, bytes);
}

} // namespace

QString TDataSerializer::GetNoteFile(IStickyData *AData, bool ADefault)
{
    const QString folder = GetDataPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return QDir(folder).filePath(ADefault ? DefaultNoteName : AData->GetFilename());
}

int TDataSerializer::NoteFileVersion(QIODevice &AStream)
{
    AStream.seek(0);
    const int version = TStreamHelper(AStream).CheckSignature(Magic) ? ReadVersionTag(AStream) : 0;
    AStream.seek(0);
    return version;
}

int TDataSerializer::NoteFileVersion(const QByteArray &AFileImage)
{
    QBuffer buffer;
    buffer.setData(AFileImage);
    buffer.open(QIODevice::ReadOnly);
    return NoteFileVersion(buffer);
}

bool TDataSerializer::ReadData(IStickyData *AData, const TContents::TContentsReadProc &AProc, bool ADefault)
{
    const QString name = GetNoteFile(AData, ADefault);
    // Only a missing file is "no note"; a folder or a FIFO of that name is
    // an error of loading.
    if (name.isEmpty() || !QFileInfo::exists(name))
        return false;
    QFile file;
    TRegularFile::Open(name, MaxNoteFileSize, file);
    const bool read = ReadDataFrom(file, AData, AProc, ADefault);
    // A file that fails while it is read could not be loaded: not damaged.
    if (!read && file.error() != QFileDevice::NoError)
        throw EFileError::FromSystem(name, file.errorString());
    return read;
}

bool TDataSerializer::ReadDataFrom(const QByteArray &AFileImage, IStickyData *AData,
                                   const TContents::TContentsReadProc &AProc, bool ADefault, QString *AReason)
{
    QBuffer buffer;
    buffer.setData(AFileImage);
    buffer.open(QIODevice::ReadOnly);
    return ReadDataFrom(buffer, AData, AProc, ADefault, AReason);
}

bool TDataSerializer::ReadDataFrom(QIODevice &AStream, IStickyData *AData, const TContents::TContentsReadProc &AProc,
                                   bool ADefault, QString *AReason)
{
    const auto fail = [AReason](TNoteErrorCode AWhy, const QStringList &AArgs = {}) {
        if (AReason)
            *AReason = TErrorText::Of(AWhy, AArgs);
        return false;
    };
    AStream.seek(0);
    if (!TStreamHelper(AStream).CheckSignature(Magic))
        return fail(TNoteErrorCode::NoSignature);
    const qint64 tagAt = AStream.pos();
    const int version = ReadVersionTag(AStream);
    if (version == 0) {
        AStream.seek(tagAt);
        return fail(TNoteErrorCode::UnknownVersion, {QString::fromLatin1(AStream.read(2).toHex(' '))});
    }
    // A section that fails to decode makes the file unreadable; whatever it
    // read so far stays for the caller to reset.
    try {
        if (!AData->GetAttr()->ReadFromStream(AStream, version) ||
            !AData->GetStickyBounds()->ReadFromStream(AStream, version))
            return fail(TNoteErrorCode::Damaged);
        if (ADefault)
            return true;
        if (!AData->GetContents()->ReadFromStream(AStream, version, AProc))
            return fail(TNoteErrorCode::Damaged);
        // The text ends every note file a writer makes: anything after it
        // means a count or length before it was damaged.
        if (!AStream.atEnd())
            return fail(TNoteErrorCode::BytesAfterText,
                        {QString::number(AStream.pos()), QString::number(AStream.bytesAvailable())});
        return true;
    } catch (const std::exception &error) {
        return fail(TNoteErrorCode::DamagedAt, {QString::number(AStream.pos()), QString::fromUtf8(error.what())});
    }
}

QByteArray TDataSerializer::BuildNoteFile(IStickyData *AData, bool ADefault)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamHelper stream(buffer);
    stream.WriteSignature(Magic);
    stream.WriteSignature(WrittenTag);
    AData->GetAttr()->WriteToStream(buffer);
    AData->GetStickyBounds()->WriteToStream(buffer);
    if (!ADefault)
        AData->GetContents()->WriteToStream(buffer);
    return buffer.data();
}

bool TDataSerializer::WriteData(IStickyData *AData, bool ADefault)
{
    if (!AData->GetModified())
        return false;
    const QString name = GetNoteFile(AData, ADefault);
    if (name.isEmpty() || !QFileInfo(QFileInfo(name).absolutePath()).isDir())
        return false;
    // The previous file stays whole until the new one is complete, and data
    // that could not be saved stays modified so the next write tries again.
    if (!SaveAtomically(name, BuildNoteFile(AData, ADefault)))
        return false;
    AData->ClearModified();
    return true;
}

void TDataSerializer::DeleteData(IStickyData *AData, bool ANeedLog)
{
    const QString logName = GetLogFile();
    if (ANeedLog && !logName.isEmpty())
        TNoteLog::Append(logName, AData->GetContents()->Body(), QDateTime::currentDateTime(), QLocale());

    const QString lastName = GetLastFile();
    if (lastName.isEmpty())
        return;
    const QFileInfo lastInfo(lastName);
    const QString backupName = lastInfo.dir().filePath(lastInfo.completeBaseName() + QStringLiteral(".$$$"));

    // The note file goes only once its latest state is saved and a whole
    // copy of it is in "last.nvl", so its text is always in some file.
    bool moved = true;
    try {
        if (QFileInfo::exists(lastName)) {
            QFile::remove(backupName);
            QFile::copy(lastName, backupName);
        }
        const QString noteName = GetNoteFile(AData, false);
        const bool unsaved = AData->GetModified() && !WriteData(AData, false);
        if (unsaved)
            moved = false;
        else if (QFileInfo::exists(noteName))
            moved = CopyReplacing(noteName, lastName) && QFile::remove(noteName);
    } catch (const std::exception &) {
        moved = false;
    }

    if (QFileInfo::exists(backupName)) {
        if (!QFileInfo::exists(lastName))
            QFile::copy(backupName, lastName);
        QFile backup(backupName);
        if (!backup.remove())
            throw EFileError::FromSystem(backupName, backup.errorString());
    }
    if (!moved)
        throw EFileError(GetNoteFile(AData, false), TNoteErrorCode::NotSavedNorMoved);
}

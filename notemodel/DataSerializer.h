#pragma once

#include "notemodel/Contents.h"
#include "store/DataFolder.h"

#include <QByteArray>

class IStickyData;
class QIODevice;

// The data folder's operations and, on top of them, note files and the
// deletion log. Note files hold note contents, whose images are widgets, so
// this part belongs to the widgets library; the data folder alone is
// TDataFolder in the core library.
class TDataSerializer : public TDataFolder
{
public:
    // Fills AData from its note file ("default.nvl" and no contents when
    // ADefault); false when there is no data folder or file, the file is no
    // note file, a section fails to decode or bytes follow the text (values
    // read so far stay).
    // Throws when the file exists but cannot be loaded (also when it is no
    // regular file or larger than MaxNoteFileSize). Never writes.
    static bool ReadData(IStickyData *AData, const TContents::TContentsReadProc &AProc, bool ADefault);
    // The same decoding from a note file read from AStream's start as it is
    // decoded, so that no more than the note itself is held; on false,
    // AReason (when given) tells why.
    static bool ReadDataFrom(QIODevice &AStream, IStickyData *AData, const TContents::TContentsReadProc &AProc,
                             bool ADefault, QString *AReason = nullptr);
    // The same from a whole note file held in memory.
    static bool ReadDataFrom(const QByteArray &AFileImage, IStickyData *AData,
                             const TContents::TContentsReadProc &AProc, bool ADefault, QString *AReason = nullptr);
    // The version (1-5) a note file is tagged with, or 0 when it is no note
    // file; read from AStream's start, which it is left at.
    static int NoteFileVersion(QIODevice &AStream);
    static int NoteFileVersion(const QByteArray &AFileImage);
    // Saves modified data atomically and clears its modified state; false,
    // the data still modified, when it is not modified, there is no data
    // folder, or the file could not be saved (a read-only file is not
    // replaced). Errors while building the image propagate.
    static bool WriteData(IStickyData *AData, bool ADefault);
    // The complete note file for AData, as WriteData saves it.
    static QByteArray BuildNoteFile(IStickyData *AData, bool ADefault);
    // Removes the note's file and keeps it as "last.nvl", after appending its
    // text to the log when ANeedLog. Throws, leaving the note file in place,
    // when the note could not be saved or moved to "last.nvl".
    static void DeleteData(IStickyData *AData, bool ANeedLog);

private:
    // The full name of AData's note file; empty without a data folder.
    static QString GetNoteFile(IStickyData *AData, bool ADefault);
};

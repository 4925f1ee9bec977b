#pragma once

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// The per-user data folder shared with the notes application: where it is,
// the fixed file names in it, new note file names and picture-path
// conversion. Class-level operations only; every call recomputes the folder
// (nothing is cached). Reading and writing note files is TDataSerializer's
// (notemodel/DataSerializer.h), which adds it to these operations.
class TDataFolder
{
public:
    // The data folder "zeb/Notavell2" below the user's configuration folder,
    // created with its parents when missing (unless SetCreateFolder(false));
    // empty when it does not exist after the attempt. A relative
    // configuration folder counts from the process's first working directory.
    static QString GetDataPath();
    // Where the data folder is, whether it exists or not; nothing is created.
    static QString GetDataLocation();
    // Programs that only read (the command-line tool) turn creating the
    // data folder off.
    static void SetCreateFolder(bool ACreate) { FCreateFolder = ACreate; }
    // The data folder joined with a fixed file name, or empty when the folder
    // is not available. The files are neither created nor tested.
    static QString GetThemesFile();
    static QString GetIniFile();
    static QString GetLastFile();
    static QString GetLogFile();

    // True when APath starts with a folder separator or has a drive colon as
    // its second character; every other path, the empty one included, is
    // relative.
    static bool IsAbsolutePath(const QString &APath);
    // AFullPath relative to the data folder ("sub/pic.png", "../../pic.png"),
    // or unchanged when it is relative already, on another drive, or the data
    // folder is not available.
    static QString GetRelativePath(const QString &AFullPath);
    // An absolute ARelative unchanged. Otherwise (backslashes taken as
    // separators, as Windows writes them) makes the data folder the
    // process's working directory (a lasting side effect other code relies
    // on) and returns ARelative resolved against it; "" stays "". Throws when
    // the working directory cannot be changed.
    static QString GetAbsolutePath(const QString &ARelative);

    // Full paths of the note files ("*.nvl" directly in the data folder,
    // without "default.nvl" and "last.nvl"), in file-system order.
    static QStringList GetDataFiles();
    // Deletes "last.nvl" when it exists; throws when it cannot be deleted.
    static void DeleteLastFile();
    // A new note file name (digits + ".nvl", no folder) that no file in the
    // data folder has yet; waits 50-149 ms and retries while the name for the
    // current millisecond is taken. Empty when the folder is not available.
    static QString CreateFilename();
    // The note file name for a local time: milliseconds counted from
    // 1 January of year 1, followed by ".nvl".
    static QString FilenameAt(const QDateTime &ALocalTime);

    // Program start-up: seeds the generator of CreateFilename's waits from
    // the clock.
    static void Randomize();

    // The largest note file that is read. A note keeps its pictures as PNG
    // (or GIF) bytes: a full-resolution photograph takes 30 to 70 MB as PNG
    // at 24 megapixels and up to about 300 MB at 100 megapixels, so a note
    // holding a few of them fits; larger files are refused rather than
    // loaded into memory whole. What reading one note may spend beside its
    // bytes is TNoteBudget's.
    static constexpr qint64 MaxNoteFileSize = qint64(1024) * 1024 * 1024;

protected:
    // The data folder joined with AName, or empty without a data folder.
    static QString DataFileName(const QString &AName);

private:
    static inline QRandomGenerator FRandom;
    static inline bool FCreateFolder = true;
};

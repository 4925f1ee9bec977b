#pragma once

#include "model/ColorTheme.h"
#include "model/ColorThemesJSON.h"
#include "model/JsonReadError.h"
#include "store/FileIdentity.h"

#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// The program-wide registry of colour themes and the theme set's descriptive
// texts. All state exists once per process; every operation is class-level,
// every read returns a copy and every write stores a copy.
class TColorThemes
{
public:
    // Full path of the themes file read at start-up, or "(default)".
    static inline QString Filename;
    // True once a themes file was found and read at start-up.
    static inline bool Loaded = false;
    // What that file held when it was read, so that a change made to it
    // by another program is noticed before it is overwritten.
    static inline TFileIdentity FileIdentity;
    static inline QString Name;
    static inline QString Author;
    static inline QString Remarks;
    static inline QString CreateDate;
    static inline QString Copyright;

    static int Count() { return int(FItems.size()); }
    // A copy of the theme at AIndex; theme 0 for an index out of range. While
    // the registry is empty this is the first built-in theme, so a note that
    // takes its default colours from here always gets a usable theme.
    static TColorTheme Items(int AIndex);
    // Replaces the theme at AIndex; an index out of range changes nothing.
    static void SetItems(int AIndex, const TColorTheme &ATheme);
    // Replaces the first theme of the same (exact) name, or appends.
    static int Add(const TColorTheme &ATheme);
    static int IndexOf(const QString &AName);
    static void Remove(const QString &AName);
    static void Delete(int AIndex);
    // Puts ATheme at AIndex (clamped to 0..Count), whatever its name.
    static void Insert(int AIndex, const TColorTheme &ATheme);
    static void Clear() { FItems.clear(); }

    // The registry and its descriptive texts as theme-set JSON text, format
    // version "1.1" (ColorThemesJson.cpp); a null text when its texts alone
    // would take more than AMaxLength characters.
    static QString AsJSON(qsizetype AMaxLength = -1);
    // Replaces the theme list and the five descriptive texts from JSON text
    // and returns nothing; or returns why the text fails (with line and
    // column), leaving an empty theme list and the texts untouched. A file
    // without "version" is an old one: its colours are made opaque.
    // Filename and Loaded are not touched.
    static std::optional<TJsonReadError> ReadFromJSONChecked(const QString &AJson);
    // Replaces the theme list and the five descriptive texts with a parsed
    // set, as ReadFromJSONChecked does with a text that parses.
    static void AssignSet(TColorThemesJSON ASet);
    // The themes of a parsed set as the registry would hold them, leaving
    // the registry as it is.
    static QList<TColorTheme> ThemesOf(TColorThemesJSON ASet);
    // The same, reporting nothing.
    static void ReadFromJSON(const QString &AJson) { ReadFromJSONChecked(AJson); }
    // Why the data folder's "themes.json" could not be used at start-up:
    // unreadable, not a theme set (with line and column), or no theme. Empty
    // when it was used or is absent; the window shows it once up.
    static inline QString StartupError;
    // That file's path when it could not be used, so that a save does not
    // replace it unasked; empty otherwise.
    static inline QString StartupFailedFile;

    // Start-up filling: the data folder's theme set, else the built-in themes.
    static void Initialize();
    // Appends copies of the eight built-in themes.
    static void AddDefaultThemes();
    static const QList<TColorTheme> &DefaultThemes();
    // Releases the list and every text (program exit, and tests).
    static void Finalize();

    // The theme count, then every theme in list order.
    static void WriteToStream(QIODevice &AStream);
    // Replaces the list, reading into the existing entries in place; a count
    // below 1 leaves the list as it was.
    static void ReadFromStream(QIODevice &AStream, int AVer);

private:
    // Reads the data folder's "themes.json" when there is one, setting
    // Filename and Loaded; a file that cannot be used sets StartupError and
    // StartupFailedFile instead of stopping the program.
    static void LoadStartupFile();

    static inline QList<TColorTheme> FItems;
};

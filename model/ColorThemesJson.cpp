/*
 * Converts between the registry and the theme-set JSON shapes. AsJSON copies the texts and every
 * theme field by field into a TColorThemesJSON and hands it to the writer; ReadFromJSONChecked
 * parses through the reader, and on success AssignSet and ThemesOf rebuild the list through
 * TColorTheme::AssignJson. LoadStartupFile applies this to the data folder's file at start-up,
 * recording failures instead of throwing them.
 */
#include "model/ColorThemes.h"

#include "model/ThemeSetJsonReader.h"
#include "model/ThemeSetJsonWriter.h"
#include "store/DataFolder.h"
#include "store/ErrorText.h"
#include "store/ThemeSetFile.h"

#include <QFileInfo>

#include <stdexcept>

QString TColorThemes::AsJSON(qsizetype AMaxLength)
{
    TColorThemesJSON set;
    // A set written here always has a version, so reading it back never takes it for an old file.
    set.FVersion = QStringLiteral("1.1");
    set.FName = Name;
    set.FAuthor = Author;
    set.FCopyright = Copyright;
    set.FCreateDate = CreateDate;
    set.FRemarks = Remarks;
    set.FThemes.reserve(FItems.size());
    for (const TColorTheme &theme : std::as_const(FItems))
        set.FThemes.append({theme.FName, theme.FBody, theme.FBorder, theme.FButton, theme.FHover, theme.FText,
                            theme.FTitleText, theme.FLink, theme.FBackFile, theme.FBackOpacity});
    return TThemeSetJsonWriter::Write(set, AMaxLength);
}

std::optional<TJsonReadError> TColorThemes::ReadFromJSONChecked(const QString &AJson)
{
    TColorThemesJSON set;
    // On a parse error only the list is cleared; the five texts keep their values.
    if (auto error = TThemeSetJsonReader::Parse(AJson, set)) {
        FItems.clear();
        return error;
    }
    AssignSet(std::move(set));
    return std::nullopt;
}

void TColorThemes::AssignSet(TColorThemesJSON ASet)
{
    TColorThemesJSON &set = ASet;
    Name = set.FName;
    Author = set.FAuthor;
    Copyright = set.FCopyright;
    CreateDate = set.FCreateDate;
    Remarks = set.FRemarks;

    // AssignSet takes the set by value so that it can be moved on here.
    FItems = ThemesOf(std::move(set));
}

QList<TColorTheme> TColorThemes::ThemesOf(TColorThemesJSON ASet)
{
    // Files without a version come from before colours had alpha: every
    // colour of theirs is opaque.
    const bool oldFile = ASet.FVersion.isEmpty();
    QList<TColorTheme> themes(ASet.FThemes.size());
    for (qsizetype i = 0; i < ASet.FThemes.size(); ++i) {
        TColorThemeJSON &json = ASet.FThemes[i];
        if (oldFile)
            for (TAlphaColor *color : {&json.FBody, &json.FBorder, &json.FButton, &json.FHover, &json.FText,
                                       &json.FTitleText, &json.FLink})
                *color = (*color & 0x00FFFFFF) | 0xFF000000;
        themes[i].AssignJson(json);
    }
    return themes;
}

void TColorThemes::LoadStartupFile()
{
    const QString path = TDataFolder::GetThemesFile();
    // Only a missing file means "no theme set"; anything else standing there
    // (a folder, a FIFO) is reported by the reader.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    try {
        // ReadText may throw; Filename and Loaded are set only after it returns.
        const QString text = TThemeSetFile::ReadText(path, &FileIdentity);
        Filename = path;
        Loaded = true;
        // A parse error and a set without themes are both reported after the path; either way the
        // list is empty, and Initialize then adds the built-in themes.
        if (const auto error = ReadFromJSONChecked(text))
            StartupError = QStringLiteral("%1: %2").arg(path, error->ToString());
        else if (Count() < 1)
            StartupError = QStringLiteral("%1: %2").arg(path, TErrorText::Of(TThemeSetErrorCode::NoTheme));
    } catch (const std::exception &e) {
        // The exception's text is used as it stands, with no path added.
        StartupError = QString::fromUtf8(e.what());
    }
    // Any error recorded above also records the path, so that a later save does not replace that
    // file unasked.
    if (!StartupError.isEmpty())
        StartupFailedFile = path;
}

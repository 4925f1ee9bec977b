/*
 * Keeps the registry's theme list and the eight built-in themes. Items, SetItems and Delete
 * redirect or ignore an index out of range instead of failing, and Add and IndexOf take the first
 * theme whose name matches exactly. Initialize tries the start-up file and falls back to the
 * built-in themes; Finalize resets every static member to empty.
 */
#include "model/ColorThemes.h"

#include <algorithm>

namespace {

TColorTheme BuiltIn(const QString &AName, TAlphaColor ABody, TAlphaColor ABorder, TAlphaColor AButton,
                    TAlphaColor AHover, TAlphaColor AText, TAlphaColor ATitleText, TAlphaColor ALink)
{
    TColorTheme theme;
    theme.Create(AName, ABody, ABorder, AButton, AHover, AText, ATitleText, ALink);
    // Create sets the opacity to 0.5; built-in themes carry 0 instead.
    theme.FBackOpacity = 0;
    return theme;
}

} // namespace

const QList<TColorTheme> &TColorThemes::DefaultThemes()
{
    // Built once, on the first call. The colours are alpha first, so the last theme's body
    // 0xA0202020 is partly transparent.
    static const QList<TColorTheme> themes = {
        BuiltIn(QStringLiteral("ピンク"), 0xFFF8E8E8, 0xFFE7A9B1, 0xFFC65E6A, 0xFFAF3039, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        BuiltIn(QStringLiteral("緑"), 0xFFEEFFDD, 0xFFAADBA9, 0xFF57966B, 0xFF406F4F, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        BuiltIn(QStringLiteral("青"), 0xFFE8FFFF, 0xFF88CCFF, 0xFF6688FF, 0xFF444488, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        BuiltIn(QStringLiteral("黄色"), 0xFFFFFFCC, 0xFFFFEE67, 0xFFFFBB20, 0xFFDD7720, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        BuiltIn(QStringLiteral("紫"), 0xFFE0E0FF, 0xFF9080F2, 0xFF5C4581, 0xFF372A4E, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        BuiltIn(QStringLiteral("白"), 0xFFFFFFFF, 0xFF444444, 0xFF999999, 0xFFCCCCCC, 0xFF000000, 0xFFFFFFFF, 0xFF0F83FD),
        BuiltIn(QStringLiteral("黒"), 0xFF202020, 0xFF444444, 0xFF999999, 0xFFCCCCCC, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0F83FD),
        BuiltIn(QStringLiteral("黒 (透過)"), 0xA0202020, 0xFF444444, 0xFF999999, 0xFFCCCCCC, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0F83FD),
    };
    return themes;
}

TColorTheme TColorThemes::Items(int AIndex)
{
    // An empty registry answers with a built-in theme; a non-empty one answers theme 0 for any bad
    // index.
    if (FItems.isEmpty())
        return DefaultThemes().first();
    if (AIndex < 0 || AIndex >= Count())
        AIndex = 0;
    return FItems.at(AIndex);
}

void TColorThemes::SetItems(int AIndex, const TColorTheme &ATheme)
{
    if (AIndex >= 0 && AIndex < Count())
        FItems[AIndex] = ATheme;
}

int TColorThemes::Add(const TColorTheme &ATheme)
{
    // A theme whose name is already present replaces it and keeps its position.
    const int index = IndexOf(ATheme.FName);
    if (index >= 0) {
        FItems[index] = ATheme;
        return index;
    }
    FItems.append(ATheme);
    return Count() - 1;
}

int TColorThemes::IndexOf(const QString &AName)
{
    for (int i = 0; i < Count(); ++i)
        if (FItems.at(i).FName == AName)
            return i;
    return -1;
}

void TColorThemes::Remove(const QString &AName)
{
    // An absent name gives -1, which Delete ignores.
    Delete(IndexOf(AName));
}

void TColorThemes::Insert(int AIndex, const TColorTheme &ATheme)
{
    // Insert(-3, …) puts the theme first and Insert(100, …) appends it; duplicate names are kept.
    FItems.insert(std::clamp(AIndex, 0, Count()), ATheme);
}

void TColorThemes::Delete(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FItems.removeAt(AIndex);
}

void TColorThemes::AddDefaultThemes()
{
    // Appends even when themes of these names are already present.
    FItems.append(DefaultThemes());
}

void TColorThemes::Initialize()
{
    LoadStartupFile();
    // This also covers a start-up file that failed or held no theme: its list is empty, so
    // Filename becomes "(default)" while StartupFailedFile keeps the file's path.
    if (Count() < 1) {
        Filename = QStringLiteral("(default)");
        AddDefaultThemes();
    }
}

void TColorThemes::Finalize()
{
    FItems.clear();
    Filename.clear();
    Loaded = false;
    FileIdentity = {};
    Name.clear();
    Author.clear();
    Remarks.clear();
    CreateDate.clear();
    Copyright.clear();
    StartupError.clear();
    StartupFailedFile.clear();
}

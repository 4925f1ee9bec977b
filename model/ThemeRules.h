#pragma once

#include "model/ColorTheme.h"

#include <QString>


// The rules for themes and sets the designer makes.
namespace ThemeRules {

// Fills ATheme with a new theme's colours and AName; its picture and
// opacity stay as they are.
TColorTheme &InitNewTheme(TColorTheme &ATheme, const QString &AName);
// A picture given to a theme that had none starts at half opacity (where
// the designer's track stands for a theme without a picture) rather than
// at a stored 0, which shows no picture.
void StartPictureOpacity(const TColorTheme &ABefore, TColorTheme &AAfter);
// The creation date of a set made now: today in the locale's short date.
QString TodayCreateDate();

} // namespace ThemeRules

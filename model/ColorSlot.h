#pragma once

#include "model/ColorTheme.h"

#include <array>

// The seven colours of a theme as the designer's colour fields show them,
// in the fields' tab order. Title is the title bar and frame (FBorder).
enum class TColorSlot { Title, Body, TitleText, Text, ButtonNormal, ButtonHover, Link };

inline constexpr std::array<TColorSlot, 7> AllColorSlots = {
    TColorSlot::Title, TColorSlot::Body, TColorSlot::TitleText, TColorSlot::Text,
    TColorSlot::ButtonNormal, TColorSlot::ButtonHover, TColorSlot::Link,
};

// The theme's field that holds ASlot's colour.
constexpr TAlphaColor TColorTheme::*ColorField(TColorSlot ASlot)
{
    switch (ASlot) {
    case TColorSlot::Title: return &TColorTheme::FBorder;
    case TColorSlot::Body: return &TColorTheme::FBody;
    case TColorSlot::TitleText: return &TColorTheme::FTitleText;
    case TColorSlot::Text: return &TColorTheme::FText;
    case TColorSlot::ButtonNormal: return &TColorTheme::FButton;
    case TColorSlot::ButtonHover: return &TColorTheme::FHover;
    case TColorSlot::Link: break;
    }
    return &TColorTheme::FLink;
}

inline TAlphaColor ColorOf(const TColorTheme &ATheme, TColorSlot ASlot)
{
    return ATheme.*ColorField(ASlot);
}

inline void SetColorOf(TColorTheme &ATheme, TColorSlot ASlot, TAlphaColor AColor)
{
    ATheme.*ColorField(ASlot) = AColor;
}

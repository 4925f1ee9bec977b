#pragma once

#include "model/ColorThemes.h"

// The theme set's descriptive texts that the information panel edits.
enum class TMetadataField { Name, Author, Copyright, CreateDate, Remarks };

// The registry's text for AField.
inline QString &MetadataText(TMetadataField AField)
{
    switch (AField) {
    case TMetadataField::Name: return TColorThemes::Name;
    case TMetadataField::Author: return TColorThemes::Author;
    case TMetadataField::Copyright: return TColorThemes::Copyright;
    case TMetadataField::CreateDate: return TColorThemes::CreateDate;
    case TMetadataField::Remarks: break;
    }
    return TColorThemes::Remarks;
}

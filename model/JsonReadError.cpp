/*
 * Renders a read error as translated text, without or with its position.
 */
#include "model/JsonReadError.h"

#include "store/ErrorText.h"

QString TJsonReadError::Message() const
{
    return TErrorText::Of(Code, {Member});
}

QString TJsonReadError::ToString() const
{
    return TErrorText::Of(TThemeSetErrorCode::At, {QString::number(Line), QString::number(Column), Message()});
}

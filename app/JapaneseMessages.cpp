/*
 * Translates only texts whose context is TErrorText's, through its Japanese table; other contexts
 * get an empty answer.
 */
#include "app/JapaneseMessages.h"

#include "store/ErrorText.h"

QString TJapaneseMessages::translate(const char *AContext, const char *ASourceText, const char *, int) const
{
    if (QByteArrayView(AContext) != TErrorText::Context)
        return QString();
    return TErrorText::JapaneseOf(ASourceText);
}

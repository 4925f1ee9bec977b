/*
 * Packs one colour as hex text plus Qt colour data, and reads it back.
 */
#include "controls/ColorMime.h"

#include <QColor>
#include <QMimeData>

QMimeData *TColorMime::Create(TAlphaColor AColor)
{
    auto *data = new QMimeData;
    data->setText(TColorText::ToHex(AColor));
    data->setColorData(QColor::fromRgba(AColor));
    return data;
}

TColorText::TResult TColorMime::Read(const QMimeData *AData)
{
    if (!AData)
        return TColorText::Parse(QString());
    // Valid colour data wins over text; null data is parsed as empty text.
    if (AData->hasColor()) {
        const QColor color = qvariant_cast<QColor>(AData->colorData());
        if (color.isValid())
            return {true, color.rgba(), QString()};
    }
    return TColorText::Parse(AData->text());
}

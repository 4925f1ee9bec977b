/*
 * Wraps Fusion in a proxy that redraws line-edit frames, spin-box frames and check-box indicators.
 * All three use one shared rounded border: FieldBorder's colour, or the palette highlight when the
 * widget has focus. The combo popup hint is answered with zero. Every other element and hint goes
 * to Fusion unchanged.
 */
#include "platform/DarkFusionStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

// QProxyStyle takes ownership of the created Fusion style as its base.
TDarkFusionStyle::TDarkFusionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QColor TDarkFusionStyle::FieldBorder()
{
    // 5.1 : 1 against the window colour, 6 : 1 against the field colour.
    return QColor(0x9a, 0x9e, 0xa6);
}

int TDarkFusionStyle::styleHint(StyleHint AHint, const QStyleOption *AOption, const QWidget *AWidget,
                                QStyleHintReturn *AReturn) const
{
    // A list popup keeps the combo box's maxVisibleItems; Fusion's own popup
    // shows every row at once.
    if (AHint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(AHint, AOption, AWidget, AReturn);
}

void TDarkFusionStyle::drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                                     const QWidget *AWidget) const
{
    switch (AElement) {
    case PE_FrameLineEdit:
        DrawFieldBorder(AOption, APainter);
        return;
    case PE_IndicatorCheckBox:
        DrawCheckBox(AOption, APainter);
        return;
    default:
        QProxyStyle::drawPrimitive(AElement, AOption, APainter, AWidget);
    }
}

void TDarkFusionStyle::drawComplexControl(ComplexControl AControl, const QStyleOptionComplex *AOption,
                                          QPainter *APainter, const QWidget *AWidget) const
{
    // Fusion paints the whole control first, so the border drawn afterwards covers its frame; spin
    // boxes without a frame are left as Fusion drew them.
    QProxyStyle::drawComplexControl(AControl, AOption, APainter, AWidget);
    // The date editor's frame, drawn over Fusion's.
    if (AControl == CC_SpinBox)
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(AOption); spin && spin->frame)
            DrawFieldBorder(AOption, APainter);
}

void TDarkFusionStyle::DrawFieldBorder(const QStyleOption *AOption, QPainter *APainter) const
{
    const bool focused = AOption->state & State_HasFocus;
    APainter->save();
    APainter->setRenderHint(QPainter::Antialiasing);
    APainter->setBrush(Qt::NoBrush);
    APainter->setPen(QPen(focused ? AOption->palette.color(QPalette::Highlight) : FieldBorder(), 1));
    // The half-pixel inset centres the one-pixel antialiased stroke inside the rect, so it stays
    // crisp and is not clipped at the edges.
    APainter->drawRoundedRect(QRectF(AOption->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    APainter->restore();
}

void TDarkFusionStyle::DrawCheckBox(const QStyleOption *AOption, QPainter *APainter) const
{
    const QRectF box = QRectF(AOption->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = AOption->state & State_Enabled;
    const QPalette &palette = AOption->palette;
    APainter->save();
    APainter->setRenderHint(QPainter::Antialiasing);
    APainter->setBrush(palette.color(QPalette::Base));
    APainter->setPen(QPen(AOption->state & State_HasFocus ? palette.color(QPalette::Highlight) : FieldBorder(), 1));
    APainter->drawRoundedRect(box, 2, 2);
    // The mark takes the active or the disabled text colour by the enabled state, so a disabled
    // box shows the palette's disabled text colour.
    const QColor mark = palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    // The mark area sits three pixels inside the box: a 13-pixel rect gives a 12-wide box and a
    // 6-wide mark area.
    const QRectF inner = box.adjusted(3, 3, -3, -3);
    if (AOption->state & State_On) {
        QPainterPath tick;
        // The tick runs from the left middle down to 40 percent across the bottom, then up to the
        // top right corner.
        tick.moveTo(inner.left(), inner.center().y());
        tick.lineTo(inner.left() + inner.width() * 0.4, inner.bottom());
        tick.lineTo(inner.right(), inner.top());
        APainter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        APainter->setBrush(Qt::NoBrush);
        APainter->drawPath(tick);
    } else if (AOption->state & State_NoChange) {
        // A partly checked box gets a two-pixel bar across the middle of the mark area.
        APainter->fillRect(QRectF(inner.left(), inner.center().y() - 1, inner.width(), 2), mark);
    }
    APainter->restore();
}

#include "controls/ColorPanel.h"

#include "controls/Checkerboard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace {

constexpr int TrackWidth = 20;
constexpr int Gap = 8;
// Room around the parts for the markers, which reach past the parts' edges
// (the ring by its radius and pen, the track lines by 2 and their pen).
constexpr int MarkerRadius = 5;
constexpr int Margin = MarkerRadius + 2;
// The focus frame: two pixels wide, three pixels clear of its part, so it
// stays inside the margin and clear of the track lines.
constexpr int FocusGap = 3;
constexpr int FocusWidth = 2;
// Keyboard steps: saturation and brightness in hundredths, hue in degrees,
// alpha in its own levels; Shift and the Page keys take ten at a time.
constexpr int AreaSteps = 100;
constexpr int HueSteps = 360;
constexpr int LargeStep = 10;

double Fraction(int AOffset, int ALength)
{
    return ALength <= 1 ? 0.0 : std::clamp(double(AOffset) / (ALength - 1), 0.0, 1.0);
}

void PaintMarkerLine(QPainter &APainter, const QRect &ATrack, double AFraction)
{
    const int y = ATrack.top() + int(AFraction * (ATrack.height() - 1));
    APainter.setPen(QPen(Qt::black, 3));
    APainter.drawLine(ATrack.left() - 2, y, ATrack.right() + 2, y);
    APainter.setPen(QPen(Qt::white, 1));
    APainter.drawLine(ATrack.left() - 2, y, ATrack.right() + 2, y);
}

} // namespace

TColorPanel::TColorPanel(QWidget *AParent) : QWidget(AParent)
{
    setMinimumSize(96, 64);
    setFocusPolicy(Qt::StrongFocus);
}

void TColorPanel::SetColor(TAlphaColor AColor)
{
    if (AColor == FColor)
        return;
    FColor = AColor;
    const QColor color = QColor::fromRgba(AColor);
    // A grey has no hue of its own: keep the one the hue track shows.
    const double hue = color.hsvHueF() < 0 ? FHue : color.hsvHueF();
    FHue = hue;
    FSaturation = color.hsvSaturationF();
    FValue = color.valueF();
    FAlpha = qAlpha(AColor);
    update();
    Q_EMIT ColorChange();
}

QRect TColorPanel::ColorArea() const
{
    return QRect(Margin, Margin, std::max(1, width() - 2 * Margin - 2 * (TrackWidth + Gap)), std::max(1, height() - 2 * Margin));
}

QRect TColorPanel::HueTrack() const
{
    const QRect area = ColorArea();
    return QRect(area.right() + 1 + Gap, area.top(), TrackWidth, area.height());
}

QRect TColorPanel::AlphaTrack() const
{
    const QRect hue = HueTrack();
    return QRect(hue.right() + 1 + Gap, hue.top(), TrackWidth, hue.height());
}

QRect TColorPanel::PartRect(TPart APart) const
{
    switch (APart) {
    case TPart::Area:
        return ColorArea();
    case TPart::Hue:
        return HueTrack();
    case TPart::Alpha:
        return AlphaTrack();
    case TPart::None:
        break;
    }
    return QRect();
}

void TColorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = ColorArea();
    const QRect hue = HueTrack();
    const QRect alpha = AlphaTrack();

    // The focused part's frame, beneath the markers that may cross it.
    if (hasFocus() && FFocusPart != TPart::None) {
        const int out = FocusGap + FocusWidth;
        qDrawPlainRect(&painter, PartRect(FFocusPart).adjusted(-out, -out, out, out), palette().color(QPalette::Highlight),
                       FocusWidth);
    }

    // Colour area: the pure hue, whitened to the left, darkened downwards.
    painter.fillRect(area, QColor::fromHsvF(float(FHue), 1, 1));
    QLinearGradient white(area.topLeft(), area.topRight());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, white);
    QLinearGradient black(area.topLeft(), area.bottomLeft());
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, Qt::black);
    painter.fillRect(area, black);
    const QPoint mark(area.left() + int(FSaturation * (area.width() - 1)), area.top() + int((1 - FValue) * (area.height() - 1)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(mark, MarkerRadius, MarkerRadius);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(mark, MarkerRadius, MarkerRadius);
    painter.setRenderHint(QPainter::Antialiasing, false);

    QLinearGradient hues(hue.topLeft(), hue.bottomLeft());
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsvF(step == 6 ? 0.0f : step / 6.0f, 1, 1));
    painter.fillRect(hue, hues);
    PaintMarkerLine(painter, hue, FHue);

    // Alpha track: the colour from opaque at the top to clear at the bottom.
    PaintCheckerboard(painter, alpha);
    const QColor opaque = QColor::fromRgb(Color() | 0xFF000000u);
    QLinearGradient alphas(alpha.topLeft(), alpha.bottomLeft());
    alphas.setColorAt(0, opaque);
    alphas.setColorAt(1, QColor(opaque.red(), opaque.green(), opaque.blue(), 0));
    painter.fillRect(alpha, alphas);
    PaintMarkerLine(painter, alpha, 1 - FAlpha / 255.0);
}

void TColorPanel::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    // A press in the margin or a gap belongs to the nearest part, so the
    // ends are easy to hit.
    const QPoint pos = AEvent->position().toPoint();
    const int halfGap = Gap / 2;
    const QRect area = ColorArea().adjusted(-Margin, -Margin, halfGap, Margin);
    const QRect hue = HueTrack().adjusted(-halfGap, -Margin, halfGap, Margin);
    const QRect alpha = AlphaTrack().adjusted(-halfGap, -Margin, Margin, Margin);
    FDragging = area.contains(pos)    ? TPart::Area
                : hue.contains(pos)   ? TPart::Hue
                : alpha.contains(pos) ? TPart::Alpha
                                      : TPart::None;
    if (FDragging != TPart::None && FDragging != FFocusPart) {
        FFocusPart = FDragging;
        update();
    }
    Track(pos);
}

void TColorPanel::mouseMoveEvent(QMouseEvent *AEvent)
{
    Track(AEvent->position().toPoint());
}

void TColorPanel::mouseReleaseEvent(QMouseEvent *)
{
    FDragging = TPart::None;
}

void TColorPanel::keyPressEvent(QKeyEvent *AEvent)
{
    const int steps = AEvent->modifiers() & Qt::ShiftModifier ? LargeStep : 1;
    const bool onTrack = FFocusPart == TPart::Hue || FFocusPart == TPart::Alpha;
    bool moved = false;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        moved = Step(-steps, 0);
        break;
    case Qt::Key_Right:
        moved = Step(steps, 0);
        break;
    case Qt::Key_Up:
        moved = Step(0, -steps);
        break;
    case Qt::Key_Down:
        moved = Step(0, steps);
        break;
    case Qt::Key_PageUp:
        moved = onTrack && Step(0, -LargeStep);
        break;
    case Qt::Key_PageDown:
        moved = onTrack && Step(0, LargeStep);
        break;
    default:
        break;
    }
    if (!moved)
        QWidget::keyPressEvent(AEvent);
}

void TColorPanel::focusInEvent(QFocusEvent *AEvent)
{
    // Tab comes in at the first part, Shift+Tab at the last; the pointer
    // sets the part it presses.
    if (AEvent->reason() == Qt::TabFocusReason)
        FFocusPart = TPart::Area;
    else if (AEvent->reason() == Qt::BacktabFocusReason)
        FFocusPart = TPart::Alpha;
    QWidget::focusInEvent(AEvent);
    update();
}

void TColorPanel::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget::focusOutEvent(AEvent);
    update();
}

bool TColorPanel::focusNextPrevChild(bool ANext)
{
    // Tab and Shift+Tab walk the three parts before they leave the panel.
    const int part = int(FFocusPart) + (ANext ? 1 : -1);
    if (hasFocus() && part >= int(TPart::Area) && part <= int(TPart::Alpha)) {
        FFocusPart = TPart(part);
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(ANext);
}

bool TColorPanel::Step(int AAcross, int ADown)
{
    // Each move starts from the nearest whole step, so that keys land on
    // round values whatever the pointer left.
    const auto stepped = [](double AFraction, int ASteps, int AMove) {
        return std::clamp(int(std::lround(AFraction * ASteps)) + AMove, 0, ASteps) / double(ASteps);
    };
    switch (FFocusPart) {
    case TPart::Area:
        // Brightness grows upwards.
        Change(FHue, stepped(FSaturation, AreaSteps, AAcross), stepped(FValue, AreaSteps, -ADown), FAlpha);
        return true;
    case TPart::Hue: {
        if (AAcross != 0)
            return false;
        // The hue is a circle: past either end of the track it comes round.
        const int degrees = ((int(std::lround(FHue * HueSteps)) + ADown) % HueSteps + HueSteps) % HueSteps;
        Change(degrees / double(HueSteps), FSaturation, FValue, FAlpha);
        return true;
    }
    case TPart::Alpha:
        if (AAcross != 0)
            return false;
        // Opaque at the top.
        Change(FHue, FSaturation, FValue, std::clamp(FAlpha - ADown, 0, 255));
        return true;
    case TPart::None:
        break;
    }
    return false;
}

void TColorPanel::Track(const QPoint &APos)
{
    switch (FDragging) {
    case TPart::Area: {
        const QRect area = ColorArea();
        Change(FHue, Fraction(APos.x() - area.left(), area.width()), 1 - Fraction(APos.y() - area.top(), area.height()), FAlpha);
        break;
    }
    case TPart::Hue: {
        // The bottom end is red again; keep it at the top end's hue.
        const double hue = Fraction(APos.y() - HueTrack().top(), HueTrack().height());
        Change(hue >= 1 ? 0 : hue, FSaturation, FValue, FAlpha);
        break;
    }
    case TPart::Alpha:
        Change(FHue, FSaturation, FValue, int(std::lround(255 * (1 - Fraction(APos.y() - AlphaTrack().top(), AlphaTrack().height())))));
        break;
    case TPart::None:
        break;
    }
}

void TColorPanel::Change(double AHue, double ASaturation, double AValue, int AAlpha)
{
    const TAlphaColor before = FColor;
    FHue = AHue;
    FSaturation = ASaturation;
    FValue = AValue;
    FAlpha = AAlpha;
    const QColor rgb = QColor::fromHsvF(float(FHue), float(FSaturation), float(FValue));
    FColor = (TAlphaColor(FAlpha) << 24) | (rgb.rgb() & 0x00FFFFFFu);
    update();
    if (FColor != before)
        Q_EMIT ColorChange();
}

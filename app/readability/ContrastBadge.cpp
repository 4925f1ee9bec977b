#include "app/readability/ContrastBadge.h"

#include "colour/Contrast.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor PassColour(0x2E, 0x7D, 0x32);
const QColor FailColour(0xC6, 0x28, 0x28);
constexpr int Height = 16;
// The figure's room at either end: the ends are half circles, and text
// closer to them looks as if it touched the edge.
constexpr int Padding = 6;

} // namespace

TContrastBadge::TContrastBadge(QWidget *AParent) : QAbstractButton(AParent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Pressable only once a failing ratio is shown.
    setEnabled(false);
    QFont small = font();
    // Three quarters of the usual size, whichever unit the font is set in.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.75);
    else
        small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
    small.setBold(true);
    setFont(small);
    Changed();
}

void TContrastBadge::SetContrast(double ARatio, double AThreshold, bool AFixable)
{
    const QString ratio = Contrast::Format(ARatio);
    const bool passes = Contrast::Reaches(ARatio, AThreshold);
    const bool enabled = !passes && AFixable;
    if (enabled != isEnabled()) {
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setEnabled(enabled);
    }
    if (ratio == FRatio && passes == FPasses)
        return;
    FRatio = ratio;
    FPasses = passes;
    Changed();
}

void TContrastBadge::SetCaption(const QString &ACaption)
{
    FCaption = ACaption;
    Changed();
}

QString TContrastBadge::Shown() const
{
    // Only a failing ratio carries a mark, so that the badge stays narrow
    // enough for the space beside a label.
    const QString figure = FPasses ? FRatio : QStringLiteral("✕") + FRatio;
    return FCaption.isEmpty() ? figure : FCaption + u' ' + figure;
}

QSize TContrastBadge::sizeHint() const
{
    // The laid-out figure's width: measuring the text again would shape it
    // a second time on every change.
    return {int(std::ceil(FShownText.size().width())) + 2 * Padding, Height};
}

void TContrastBadge::Changed()
{
    FShownText.setText(Shown());
    FShownText.prepare(QTransform(), font());
    resize(sizeHint());
    update();
}

QColor TContrastBadge::Fill() const
{
    const QColor fill = FPasses ? PassColour : FailColour;
    return isEnabled() && underMouse() ? fill.lighter(125) : fill;
}

QPixmap TContrastBadge::Pill(const QColor &AFill) const
{
    const qreal scale = devicePixelRatioF();
    QPixmap pill(size() * scale);
    pill.setDevicePixelRatio(scale);
    pill.fill(Qt::transparent);
    QPainter painter(&pill);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Height / 2.0, Height / 2.0);
    return pill;
}

void TContrastBadge::paintEvent(QPaintEvent *)
{
    const QColor fill = Fill();
    if (FPill.isNull() || FPillFill != fill || FPill.deviceIndependentSize() != QSizeF(size())) {
        FPill = Pill(fill);
        FPillFill = fill;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, FPill);
    painter.setPen(Qt::white);
    painter.setFont(font());
    const QSizeF text = FShownText.size();
    painter.drawStaticText(QPointF((width() - text.width()) / 2, (height() - text.height()) / 2), FShownText);
}

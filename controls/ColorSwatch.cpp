/*
 * Paints the swatch and starts drags from it. The colour fills the inside over a checkerboard, a
 * frame goes around it and a pipette is drawn on top. A press records where it began, and
 * mouseMoveEvent measures from that point. A move with the left button held past the platform's
 * drag distance becomes a copy drag of the colour; shorter moves go to the button's own click
 * handling.
 */
#include "controls/ColorSwatch.h"

#include "controls/Checkerboard.h"
#include "controls/ColorMime.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(QWidget *AParent) : QAbstractButton(AParent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(sizeHint());
}

void TColorSwatch::SetColor(TAlphaColor AColor)
{
    if (AColor == FColor)
        return;
    FColor = AColor;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = rect().adjusted(1, 1, -1, -1);
    PaintCheckerboard(painter, box);
    painter.fillRect(box, QColor::fromRgba(FColor));
    painter.setPen(palette().color(isDown() || underMouse() ? QPalette::Highlight : QPalette::Mid));
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's size, so the
    // rectangle is shrunk by one to put the frame on the outermost pixels.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // A pipette from the lower left up to its bulb, light over dark so it
    // shows on any colour.
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF tip(box.left() + 3.5, box.bottom() - 2.5);
    const QPointF neck(box.right() - 5.5, box.top() + 5.5);
    const QPointF bulb(box.right() - 3.5, box.top() + 3.5);
    // The wide black pass goes first and the narrow white one over it. The bulb radii are then
    // 3.25 and 2.25, which leaves a one-pixel dark ring.
    for (const auto &[color, width] : {std::pair{QColor(Qt::black), 3.5}, std::pair{QColor(Qt::white), 1.5}}) {
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(tip, neck);
        painter.setBrush(color);
        painter.drawEllipse(bulb, width / 2 + 1.5, width / 2 + 1.5);
    }
}

void TColorSwatch::mousePressEvent(QMouseEvent *AEvent)
{
    FPressPos = AEvent->position().toPoint();
    QAbstractButton::mousePressEvent(AEvent);
}

void TColorSwatch::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!(AEvent->buttons() & Qt::LeftButton)
        || (AEvent->position().toPoint() - FPressPos).manhattanLength() < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(AEvent);
        return;
    }
    // A drag, not a click.
    setDown(false);
    auto *drag = new QDrag(this);
    drag->setMimeData(TColorMime::Create(FColor));
    QPixmap face(size());
    face.fill(QColor::fromRgba(FColor));
    drag->setPixmap(face);
    drag->exec(Qt::CopyAction);
}

/*
 * Picks a colour with the next click. Start filters all of the application's events, grabs the
 * mouse and keyboard and shows a cross cursor. A left press calls Pick, which reads the note's own
 * painting when the click is on the note and the screen otherwise. Stop then releases the grabs
 * and emits Finished before Picked or Unavailable. The press's release is still swallowed after
 * Stop, so the filter stays installed until that release arrives.
 */
#include "app/comfort/Eyedropper.h"

#include "platform/ScreenGrab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

TEyedropper::TEyedropper(QWidget &AWindow, QWidget &ANote) : QObject(&AWindow), FWindow(AWindow), FNote(&ANote)
{
}

TEyedropper::~TEyedropper()
{
    if (FActive)
        Stop();
}

void TEyedropper::Start()
{
    // A second Start would stack a second override cursor, and Stop restores only one.
    if (FActive)
        return;
    FActive = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    // Clicks outside the program come here too where the window system
    // allows it; inside the program the application filter sees them.
    FWindow.grabMouse();
    FWindow.grabKeyboard();
}

void TEyedropper::Cancel()
{
    if (FActive)
        Stop();
}

void TEyedropper::Stop()
{
    FActive = false;
    FWindow.releaseKeyboard();
    FWindow.releaseMouse();
    QApplication::restoreOverrideCursor();
    // While the release of a picking press is still awaited, the filter stays installed; the
    // release branch removes it.
    if (!FSwallowRelease)
        qApp->removeEventFilter(this);
    Q_EMIT Finished();
}

TAlphaColor TEyedropper::PaintedColor(QWidget &ANote, const QPoint &APos)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    // The region's corner lands on the target offset.
    ANote.render(&pixel, QPoint(), QRegion(QRect(APos, QSize(1, 1))), QWidget::DrawChildren);
    return pixel.pixelColor(0, 0).rgba();
}

void TEyedropper::Pick(const QPoint &AGlobalPos)
{
    std::optional<TAlphaColor> color;
    if (FNote && FNote->isVisible()) {
        const QPoint local = FNote->mapFromGlobal(AGlobalPos);
        // A point outside the note's rectangle falls through to reading the screen.
        if (FNote->rect().contains(local))
            color = PaintedColor(*FNote, local);
    }
    if (!color)
        color = TScreenGrab::ColorAt(AGlobalPos);
    // Stop comes before the signals, so Finished has already cleared the status line when an
    // Unavailable message is shown.
    Stop();
    if (color)
        Q_EMIT Picked(*color);
    else
        Q_EMIT Unavailable();
}

bool TEyedropper::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!FActive || !AWatched->isWidgetType())
            break;
        const auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // This is set before Pick or Stop runs, so Stop leaves the filter installed for the coming
        // release.
        FSwallowRelease = true;
        if (mouse->button() == Qt::LeftButton)
            Pick(mouse->globalPosition().toPoint());
        else
            Stop();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (FSwallowRelease && AWatched->isWidgetType()) {
            FSwallowRelease = false;
            if (!FActive)
                qApp->removeEventFilter(this);
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (FActive && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape) {
            // ShortcutOverride is accepted too, so no shortcut takes Escape first; only the
            // KeyPress stops picking.
            if (AEvent->type() == QEvent::KeyPress)
                Stop();
            AEvent->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

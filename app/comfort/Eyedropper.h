#pragma once

#include "store/AlphaColor.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Takes a colour with the pointer: after Start, the next left click anywhere
// in the program, or elsewhere on the screen where the window system lets
// the program have the pointer and read the screen, gives the colour there.
// A click on the preview note gives the colour the note paints there, its
// translucency included; anywhere else the opaque colour on the screen.
// Escape or the right button cancels. The click itself reaches nothing else.
class TEyedropper : public QObject
{
    Q_OBJECT

public:
    // AWindow takes the pointer while picking; ANote is the painted note.
    TEyedropper(QWidget &AWindow, QWidget &ANote);
    ~TEyedropper() override;

    bool IsActive() const { return FActive; }
    void Start();
    void Cancel();

    // The colour ANote paints at APos (its own coordinates), alpha
    // included: the note drawn alone over nothing.
    static TAlphaColor PaintedColor(QWidget &ANote, const QPoint &APos);

Q_SIGNALS:
    void Picked(TAlphaColor AColor);
    // The screen could not be read at the clicked point.
    void Unavailable();
    void Finished();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Pick(const QPoint &AGlobalPos);
    void Stop();

    QWidget &FWindow;
    QPointer<QWidget> FNote;
    bool FActive = false;
    // The release of the picking click is swallowed as well.
    bool FSwallowRelease = false;
};

#pragma once

#include "model/ColorTheme.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QFrame;
class TBackgroundImage;
class TBackgroundLoader;
class TGlyphPath;
class TImageControl;
class TRectangle;
class TSplitter;
class TStyledControl;
class TText;

// The preview sticky note: a styled panel behind it, four frame strips, a
// title bar with its text and three glyph buttons, and a body holding the
// background image, a picture strip with a sample photograph, a splitter and
// the client control (the sample-text memo). ApplyTheme paints it in a
// theme, as the notes application paints a note.
class TPreviewNote : public QWidget
{
    Q_OBJECT

public:
    explicit TPreviewNote(QWidget *AParent = nullptr);

    // Puts AControl into the body below the splitter, filling the rest.
    void SetClientControl(QWidget *AControl);

    // Paints the note in ATheme: every colour, and the theme's picture
    // (loaded only when its path changes) at the stored opacity.
    void ApplyTheme(const TColorTheme &ATheme);
    // The theme last applied.
    const TColorTheme &Theme() const { return FTheme; }

    // From now on the theme's picture is read on a worker thread, reduced
    // and fitted to the body there, and shown when it is ready: a theme
    // switch paints its colours at once, and a run of switches never waits
    // for pictures nobody looks at any more. Without it (a note painted
    // once, as the command-line tool and the gallery paint it) the picture
    // is read whole before ApplyTheme returns.
    void ReadPicturesInBackground();
    // Whether a picture asked of the worker thread is still to come.
    bool IsReadingPicture() const { return FPictureRequested; }

    QFrame *pnlBackDummy;
    TRectangle *rectBase;
    TRectangle *rectTitle;
    TText *textTitle;
    QWidget *layoutButtonBase;
    TStyledControl *btnMinimize;
    TStyledControl *btnFit;
    TStyledControl *btnClose;
    TRectangle *rectBodyBack;
    TBackgroundImage *imgBack;
    QWidget *layoutImageBack;
    TImageControl *imgSample;
    TSplitter *splitterImage;
    TRectangle *rectFrameTop;
    TRectangle *rectFrameBottom;
    TRectangle *rectFrameLeft;
    TRectangle *rectFrameRight;

Q_SIGNALS:
    // The theme's picture file is there but is no picture; it shows none.
    void PictureUnreadable(const QString &APath);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // The glyphs and the splitter come from their styles once applied.
    void btnCloseApplyStyleLookup(TStyledControl *ASender);
    void btnFitApplyStyleLookup(TStyledControl *ASender);
    void btnMinimizeApplyStyleLookup(TStyledControl *ASender);
    void splitterImageApplyStyleLookup(TStyledControl *ASender);
    void ApplyColors();
    void ShowBackImage(const QString &APath);
    // Asks the worker thread for the picture on show at the body's size,
    // unless that is what it was last asked for.
    void RequestPicture();
    void PictureLoaded(const QString &APath, QSize ABody, const QImage &AFitted);
    // The body's size as PlaceChildren lays it out for the note's size now.
    QSize BodySize() const;

    void PlaceChildren();
    void ResizeImageStrip(int ADelta);

    QWidget *FClient = nullptr;
    int FImageStripHeight = 105;
    TColorTheme FTheme;
    // The picture file on show, as an absolute path.
    QString FShownPicture;
    // Only in the background mode.
    TBackgroundLoader *FLoader = nullptr;
    // The body size the worker thread was last asked to fit the picture on
    // show to; none while no picture file is on show.
    std::optional<QSize> FRequestedBody;
    bool FPictureRequested = false;
    QPointer<TGlyphPath> pathClose;
    QPointer<TGlyphPath> pathFit;
    QPointer<TGlyphPath> pathMin;
    QPointer<TRectangle> FSplitterBackground;
    QPointer<TRectangle> FSplitterGrip;
};

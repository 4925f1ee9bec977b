#pragma once

#include "BenchConfigFolder.h"
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "controls/BackgroundImage.h"
#include "controls/ColorEdit.h"
#include "controls/PreviewNote.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "support/WindowPart.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWindow>

// The set-up the benchmarks of the designer's window share.

// The program as main() starts it, on an empty configuration folder of the
// run's own: made first in a benchmark's main, before any window.
class TBenchApplication
{
public:
    TBenchApplication(int &argc, char **argv) : FApplication(argc, argv) { TDarkStyle::Apply(FApplication); }

private:
    struct TUnits
    {
        TUnits()
        {
            UseEmptyConfigFolder();
            TProgramUnits::Initialize();
        }
        ~TUnits() { TProgramUnits::Finalize(); }
    };
    TUnits FUnits; // outlives the application
    TApplication FApplication;
};

// Shows AWindow and waits until the window system has exposed it.
inline void ShowExposed(TfrmMain &AWindow)
{
    AWindow.show();
    while (!AWindow.windowHandle() || !AWindow.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// Waits until the window's preview shows a picture, which the window reads
// in the background; false when none came within ten seconds.
inline bool AwaitPicture(TfrmMain &AWindow)
{
    const TImageControl *picture = WINDOW_PART(AWindow, layoutPreviewBase)->imgBack;
    if (picture->Bitmap().isNull()) {
        QEventLoop waiting;
        QObject::connect(picture, &TImageControl::BitmapChange, &waiting, &QEventLoop::quit);
        QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
        waiting.exec();
    }
    return !picture->Bitmap().isNull();
}

// Typing into the body colour field, two colours in turn, with APainted (a
// part of the window) painted after each change. Painting into a picture
// of its size paints every widget of it each time, whatever the window
// system does with exposures.
class TBodyColourChange
{
public:
    TBodyColourChange(TfrmMain &AWindow, QWidget *APainted, QStringList AColours = {"ffff0000", "ff00ff00"})
        : FBody(WINDOW_PART(AWindow, edtBody)), FPainted(APainted), FCanvas(APainted->size(), QImage::Format_ARGB32_Premultiplied),
          FColours(std::move(AColours))
    {
    }

    // Sets the colour of change AIndex and paints.
    void operator()(int AIndex)
    {
        FBody->setText(FColours[AIndex % 2]);
        Paint();
    }
    void Paint() { FPainted->render(&FCanvas); }
    // The last painting.
    const QImage &Canvas() const { return FCanvas; }

private:
    TColorEdit *FBody;
    QWidget *FPainted;
    QImage FCanvas;
    QStringList FColours;
};

// A photograph-sized picture of soft gradients; with ANoise under fine
// noise, which makes its JPEG about as hard to decode as a photograph's.
inline QImage Photograph(int AWidth, int AHeight, bool ANoise)
{
    QImage photo(AWidth, AHeight, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, AWidth, AHeight);
    gradient.setColorAt(0, QColor(40, 90, 170));
    gradient.setColorAt(0.5, QColor(250, 190, 140));
    gradient.setColorAt(1, QColor(40, 100, 30));
    painter.fillRect(photo.rect(), gradient);
    painter.end();
    if (!ANoise)
        return photo;
    QRandomGenerator random(5);
    for (int y = 0; y < AHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < AWidth; ++x)
            line[x] ^= random.generate() & 0x0F0F0F;
    }
    return photo;
}

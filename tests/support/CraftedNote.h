#pragma once

#include "controls/StickyImage.h"
#include "graphics/GIFFrameBudget.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "support/GIFBuilder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace TestSupport {

// A note file of about 1.3 KB holding eight GIFs whose frames declare
// 4096 x 4096 pixels with one pixel of data each. Header-only: it needs the
// widgets library, which the support library does not link.
inline QByteArray CraftedGIFNote()
{
    const qint64 limit = TGIFFrameBudget::Limit();
    TGIFFrameBudget::SetLimit(0); // nothing composed while it is built
    TNoteData note;
    for (int i = 0; i < 8; ++i) {
        QByteArray gif = HugeFramesGIF(5); // FramesPerLoop below
        QBuffer stream(&gif);
        stream.open(QIODevice::ReadOnly);
        note.GetContents()->NewImage()->TryLoadAnimationGIF(&stream);
    }
    TGIFFrameBudget::SetLimit(limit);
    return TDataSerializer::BuildNoteFile(&note, false);
}

// Plays the images of the crafted note until each that has a picture (the
// frame budget leaves the later ones without) has shown a new one at least
// as often as its GIF has frames (one loop); false when none has a picture
// or that takes more than a minute. Each pass of the event loop fires an
// animator's timer once at most, so looking after every pass sees every
// change.
inline bool PlayEveryFrame(const QList<TStickyImage *> &AImages)
{
    constexpr int FramesPerLoop = 5; // as CraftedGIFNote makes them
    QList<TStickyImage *> playing;
    QList<qint64> shown;
    for (TStickyImage *image : AImages) {
        if (!image->Bitmap().isNull()) {
            playing.append(image);
            shown.append(image->Bitmap().cacheKey());
        }
        image->SetAlwaysAnimate(true);
    }
    QList<int> changes(playing.size(), 0);
    const QDeadlineTimer deadline(60000);
    while (!playing.isEmpty() && *std::min_element(changes.begin(), changes.end()) < FramesPerLoop) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        for (qsizetype i = 0; i < playing.size(); ++i) {
            const qint64 key = playing[i]->Bitmap().cacheKey();
            if (key != shown[i]) {
                shown[i] = key;
                ++changes[i];
            }
        }
    }
    return !playing.isEmpty();
}

} // namespace TestSupport

#pragma once

#include "controls/StickyImage.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteBudget.h"
#include "notemodel/NoteData.h"
#include "support/GIFBuilder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace TestSupport {

// A note file of about 1.3 KB holding eight GIFs whose frames declare
// 4096 x 4096 pixels with one pixel of data each. Header-only: showing it
// needs the widgets library, which the support library does not link.
inline QByteArray CraftedGIFNote()
{
    TNoteData note;
    TNoteBudget nothingDecoded(0);
    for (int i = 0; i < 8; ++i) {
        QByteArray gif = HugeFramesGIF(5); // FramesPerLoop below
        QBuffer stream(&gif);
        stream.open(QIODevice::ReadOnly);
        note.GetContents()->NewImage()->LoadGIF(stream, nothingDecoded);
    }
    return TDataSerializer::BuildNoteFile(&note, false);
}

// The pictures of ANote shown as a note window shows them.
inline std::vector<std::unique_ptr<TStickyImage>> ShowPictures(IStickyData &ANote)
{
    std::vector<std::unique_ptr<TStickyImage>> shown;
    for (const TNotePicture *picture : ANote.GetContents()->Images()) {
        shown.push_back(std::make_unique<TStickyImage>());
        shown.back()->LoadPicture(*picture);
    }
    return shown;
}

// Plays the images of the crafted note until each that animates (the frame
// budget leaves the later ones still) has shown a new picture at least as
// often as its GIF has frames (one loop); false when none animates or that
// takes more than a minute. Each pass of the event loop fires an
// animator's timer once at most, so looking after every pass sees every
// change.
inline bool PlayEveryFrame(const std::vector<std::unique_ptr<TStickyImage>> &AImages)
{
    constexpr int FramesPerLoop = 5; // as CraftedGIFNote makes them
    QList<TStickyImage *> playing;
    QList<qint64> shown;
    for (const auto &image : AImages) {
        if (image->IsAnimatedGIF()) {
            playing.append(image.get());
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

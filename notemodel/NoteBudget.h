#pragma once

#include "graphics/GIFFrameBudget.h"

#include <QtGlobal>

// What reading one note may spend on its pictures beside the note's own
// bytes. A note file is held at most once: its text and the pictures that
// stay encoded are its bytes. Beside them the decoded pixels of all its
// pictures together, with each GIF's compressed data once more (an
// animation's working copy) and its frames' bookkeeping, take at most
// 512 MiB, and no more than keeps the note within 1 GiB with its file: a
// note file at the 1 GiB limit decodes nothing. A picture beyond the budget,
// and a GIF of more than MaxGIFFrames frames, keeps its bytes: it is shown
// as a placeholder and written back unchanged.
class TNoteBudget
{
public:
    static constexpr qint64 DecodedLimit = qint64(512) << 20;
    static constexpr qint64 NoteLimit = qint64(1) << 30;
    static constexpr int MaxGIFFrames = 10000;

    // ALimit bytes to spend.
    explicit TNoteBudget(qint64 ALimit) : FLeft(qMax<qint64>(ALimit, 0)) {}
    // The budget of a note whose file has AFileSize bytes.
    static TNoteBudget ForFile(qint64 AFileSize);

    // Takes ABytes when they fit, else takes nothing and says so.
    bool Take(qint64 ABytes);
    // Gives back bytes taken for a picture that was not decoded after all.
    void GiveBack(qint64 ABytes) { FLeft += ABytes; }
    qint64 Left() const { return FLeft; }

    // The bytes a GIF of ABytes compressed bytes and AFrames frames whose
    // first frame has AFirstPixels pixels takes.
    static qint64 GIFCost(qint64 ABytes, qint64 AFrames, qint64 AFirstPixels);

private:
    qint64 FLeft;
};

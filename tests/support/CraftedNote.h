#pragma once

#include "controls/StickyImage.h"
#include "graphics/GIFFrameBudget.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "support/GIFBuilder.h"

#include <QBuffer>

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
        QByteArray gif = HugeFramesGIF(5);
        QBuffer stream(&gif);
        stream.open(QIODevice::ReadOnly);
        note.GetContents()->NewImage()->TryLoadAnimationGIF(&stream);
    }
    TGIFFrameBudget::SetLimit(limit);
    return TDataSerializer::BuildNoteFile(&note, false);
}

} // namespace TestSupport

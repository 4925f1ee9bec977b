#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// Notes that cost much memory to read, as files of the sizes people (and
// crafted files) give them:
//   "png3", "png8"  three or eight 1-bit PNGs of 11000 x 11000 pixels
//                   (484 MB each decoded) in a note of about 2 MB;
//   "gif3m", "gif6m" one GIF of 3 or 6 million 1 x 1 frames (75 or 150 MB);
//   "gif1080p"      an ordinary 1920 x 1080 GIF of 400 frames (about 200 MB);
//   "text300mb"     text only, 150 million code units.
QStringList LargeNoteKinds();
// Writes the note of AKind to APath piece by piece; false when that fails.
bool WriteLargeNote(const QString &AKind, const QString &APath);

} // namespace TestSupport

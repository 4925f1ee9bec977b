#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;
class TNoteBudget;

// One picture attached to a note, as data: its file name, the style of the
// close button that shows with it, whether a GIF animates all the time, and
// the picture itself: a decoded still picture, a GIF (its bytes as stored,
// with the first frame decoded to show), or the stored bytes of a picture
// that is not decoded (no codec, damaged, beyond the note's budget). Whoever
// shows a note makes its own widgets from these. The stream form is the
// image record inside a note's contents.
class TNotePicture
{
public:
    QString Filename() const { return FFilename; }
    void SetFilename(const QString &AFilename) { FFilename = AFilename; }
    QString StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(const QString &AStyleLookup) { FStyleLookup = AStyleLookup; }
    bool AlwaysAnimate() const { return FAlwaysAnimate; }
    void SetAlwaysAnimate(bool AValue) { FAlwaysAnimate = AValue; }

    // The picture to show: the still picture or a GIF's first frame; null
    // when there is none or it stays encoded (a placeholder is shown).
    const QImage &Bitmap() const { return FBitmap; }
    // A still picture from now on; a GIF or kept bytes are dropped.
    void SetBitmap(const QImage &ABitmap);

    // True with GIF bytes holding at least one frame.
    bool IsAnimatedGIF() const { return !FGIF.isEmpty(); }
    // The GIF bytes as the note stores them (through their trailer); empty
    // without a GIF.
    const QByteArray &GIFData() const { return FGIF; }
    int FrameCount() const { return FFrames; }
    // The bitmap-form bytes of a still picture that is not decoded; else empty.
    const QByteArray &KeptPicture() const { return FKeptPicture; }

    // Reads a GIF at AStream's position, leaving the stream just after its
    // last byte (its trailer when complete). The first frame is decoded when
    // ABudget allows it and the GIF has at most TNoteBudget::MaxGIFFrames
    // frames. False, the picture unchanged, when no frame was read.
    bool LoadGIF(QIODevice &AStream, TNoteBudget &ABudget);
    // The picture as a GIF of AGIF's bytes showing AFirstFrame; false, the
    // picture unchanged, when AGIF holds no frame.
    bool SetGIF(const QByteArray &AGIF, const QImage &AFirstFrame);

    // A GIF is written so that it ends by itself (a trailer added when its
    // bytes lack one; one that still does not is written as its first frame);
    // kept bytes are written back as they were read.
    void WriteToStream(QIODevice &AStream) const;
    // Errors in the name, style and flag fields propagate; a broken picture
    // leaves no picture and raises nothing. A GIF that does not load clears
    // always-animate.
    void ReadFromStream(QIODevice &AStream, TNoteBudget &ABudget);

private:
    void Clear();
    void ReadStill(const QByteArray &AEncoded, TNoteBudget &ABudget);
    // AGIF's bytes as they end by themselves, given where its walk stopped;
    // empty when not even a trailer makes them.
    static QByteArray SelfEnding(QByteArray AGIF, int AFrames, bool AEndsAtTrailer);
    static QImage FirstFrame(const QByteArray &AGIF, qint64 AFirstImageEnd);

    QString FFilename;
    QString FStyleLookup;
    bool FAlwaysAnimate = false;
    QImage FBitmap;
    QByteArray FGIF;
    int FFrames = 0;
    QByteArray FKeptPicture;
};

// Decoding and composing every frame of a GIF to 32-bit pixels: our
// animator with its default LZW decoder against giflib (DGifSlurp plus
// palette expansion and disposal) and against Qt's QImageReader frame loop,
// on the same inputs in the same run. The inputs are encoded here with
// giflib's encoder, in the shapes real animations take: full-screen frames,
// frames that cover only what changed with the rest transparent, interlaced
// images, and frames disposed to the background or to what lay under them.
// Every composed frame is checked against both anchors before timing; the
// three decoders are timed in turns, by the processor time of this thread
// (all three decode on the calling thread).
#include "BenchConfigFolder.h"
#include "InTurns.h"
#include "graphics/GIFAnimator.h"
#include "graphics/GIFLZWDecoderFactory.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QImageReader>
#include <QList>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr int Repeats = 5; // rounds of the three decoders

// --- Inputs --------------------------------------------------------------

struct TInput
{
    const char *FName;
    QByteArray FBytes;
    qint64 FPixels = 0; // pixels of all composed frames together
};

int WriteToArray(GifFileType *AGif, const GifByteType *AData, int ASize)
{
    static_cast<QByteArray *>(AGif->UserData)->append(reinterpret_cast<const char *>(AData), ASize);
    return ASize;
}

// Where one image of a GIF lies on the screen and how it is drawn.
struct TFrameShape
{
    QRect FRect;
    int FDisposal = DISPOSE_DO_NOT;
    int FTransparent = NO_TRANSPARENT_COLOR;
    bool FInterlaced = false;
};

QList<TFrameShape> FullScreenFrames(int AWidth, int AHeight, int ACount)
{
    return QList<TFrameShape>(ACount, TFrameShape {QRect(0, 0, AWidth, AHeight)});
}

// Fills row AY (in the image's own coordinates) of image AFrame.
using TRowIndices = std::function<void(int AFrame, int AY, GifByteType *ARow)>;

// Encodes the images AFrames on a screen of ASize. An interlaced image's
// rows are stored in the order of its four passes.
QByteArray EncodeGIF(QSize ASize, const QList<TFrameShape> &AFrames, const QList<QRgb> &APalette,
                     const TRowIndices &AIndices)
{
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, WriteToArray, &error);
    EGifSetGifVersion(gif, true);
    GifColorType colors[256] = {};
    for (int i = 0; i < APalette.size(); ++i)
        colors[i] = {GifByteType(qRed(APalette[i])), GifByteType(qGreen(APalette[i])), GifByteType(qBlue(APalette[i]))};
    ColorMapObject *map = GifMakeMapObject(256, colors);
    EGifPutScreenDesc(gif, ASize.width(), ASize.height(), 8, 0, map);
    for (int frame = 0; frame < AFrames.size(); ++frame) {
        const TFrameShape &shape = AFrames[frame];
        if (AFrames.size() > 1 || shape.FTransparent != NO_TRANSPARENT_COLOR) {
            GraphicsControlBlock control {shape.FDisposal, false, 4, shape.FTransparent};
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        }
        const QRect &rect = shape.FRect;
        EGifPutImageDesc(gif, rect.x(), rect.y(), rect.width(), rect.height(), shape.FInterlaced, nullptr);
        std::vector<GifByteType> row(rect.width());
        const auto put = [&](int AY) {
            AIndices(frame, AY, row.data());
            EGifPutLine(gif, row.data(), rect.width());
        };
        if (shape.FInterlaced) {
            for (const auto &[first, step] : {std::pair {0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = first; y < rect.height(); y += step)
                    put(y);
        } else {
            for (int y = 0; y < rect.height(); ++y)
                put(y);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

// A 6 x 7 x 6 colour cube and smooth moving colour fields dithered onto it
// with an 8 x 8 ordered matrix: the noisy indices of a photograph.
QList<QRgb> CubePalette()
{
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 42, b * 51));
    return palette;
}

void PhotoRow(int AWidth, int AHeight, int AFrame, int AY, GifByteType *ARow)
{
    static const int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    const double t = AFrame * 0.05;
    for (int x = 0; x < AWidth; ++x) {
        const double u = double(x) / AWidth, v = double(AY) / AHeight;
        const double r = 0.5 + 0.5 * std::sin(6.0 * u + 3.0 * v + t);
        const double g = 0.5 + 0.5 * std::sin(4.0 * v - 5.0 * u * v + 2.0 * t);
        const double b = 0.5 + 0.5 * std::cos(9.0 * (u - 0.5) * (v - 0.3) + t);
        const double d = (bayer[AY & 7][x & 7] + 0.5) / 64.0;
        const int ri = std::min(5, int(r * 5 + d)), gi = std::min(6, int(g * 6 + d)), bi = std::min(5, int(b * 5 + d));
        ARow[x] = GifByteType(ri * 42 + gi * 6 + bi);
    }
}

// Flat shapes in 16 colours moving over a plain background.
void CartoonRow(int AWidth, int AFrame, int AY, GifByteType *ARow)
{
    std::memset(ARow, AY < 180 ? 1 : 2, AWidth);
    for (int shape = 0; shape < 6; ++shape) {
        const int cx = (shape * 97 + AFrame * (3 + shape)) % (AWidth + 80) - 40;
        const int cy = 40 + shape * 35;
        const int radius = 18 + shape * 4;
        const int dy = AY - cy;
        if (dy * dy > radius * radius)
            continue;
        const int half = int(std::sqrt(double(radius * radius - dy * dy)));
        for (int x = std::max(0, cx - half); x < std::min(AWidth, cx + half); ++x)
            ARow[x] = GifByteType(3 + shape * 2 + (x > cx ? 1 : 0));
    }
}

// A ball of radius ABallRadius bouncing over a screen of ASize: its centre
// in frame AFrame.
QPoint BallCentre(QSize ASize, int ABallRadius, int AFrame)
{
    const auto bounce = [](int APosition, int ASpan) {
        const int phase = APosition % (2 * ASpan);
        return phase < ASpan ? phase : 2 * ASpan - phase;
    };
    return {ABallRadius + bounce(AFrame * 7, ASize.width() - 2 * ABallRadius),
            ABallRadius + bounce(AFrame * 5, ASize.height() - 2 * ABallRadius)};
}

bool InBall(QPoint APoint, QPoint ACentre, int ARadius)
{
    const QPoint d = APoint - ACentre;
    return d.x() * d.x() + d.y() * d.y() < ARadius * ARadius;
}

QRect BallRect(QPoint ACentre, int ARadius)
{
    return QRect(ACentre.x() - ARadius, ACentre.y() - ARadius, 2 * ARadius, 2 * ARadius);
}

TInput Input(const char *AName, QSize ASize, const QList<TFrameShape> &AFrames, const QList<QRgb> &APalette,
             const TRowIndices &AIndices)
{
    return {AName, EncodeGIF(ASize, AFrames, APalette, AIndices), qint64(ASize.width()) * ASize.height() * AFrames.size()};
}

QList<TInput> Inputs()
{
    const QList<QRgb> cube = CubePalette();
    QList<QRgb> flat;
    for (int i = 0; i < 16; ++i)
        flat.append(qRgb((i * 67) & 255, (i * 131) & 255, (i * 29 + 90) & 255));
    QList<TInput> inputs;
    // Full-screen opaque frames, as a converted video or a single picture.
    inputs.append(Input("photo_480x270x120", {480, 270}, FullScreenFrames(480, 270, 120), cube,
                        [](int f, int y, GifByteType *row) { PhotoRow(480, 270, f, y, row); }));
    inputs.append(Input("photo_1920x1080", {1920, 1080}, FullScreenFrames(1920, 1080, 1), cube,
                        [](int f, int y, GifByteType *row) { PhotoRow(1920, 1080, f, y, row); }));
    QList<TFrameShape> interlaced = FullScreenFrames(1920, 1080, 1);
    interlaced[0].FInterlaced = true;
    inputs.append(Input("photo_1920x1080_interlaced", {1920, 1080}, interlaced, cube,
                        [](int f, int y, GifByteType *row) { PhotoRow(1920, 1080, f, y, row); }));
    inputs.append(Input("cartoon_480x270x120", {480, 270}, FullScreenFrames(480, 270, 120), flat,
                        [](int f, int y, GifByteType *row) { CartoonRow(480, f, y, row); }));

    // An optimised animation: a photograph, then per frame only the
    // rectangle where a ball moved, the rest of it transparent (index 255),
    // nothing disposed.
    {
        const QSize screen(480, 270);
        const int radius = 24;
        QList<TFrameShape> shapes = FullScreenFrames(480, 270, 1);
        for (int f = 1; f < 120; ++f) {
            const QRect rect = BallRect(BallCentre(screen, radius, f - 1), radius)
                               | BallRect(BallCentre(screen, radius, f), radius);
            shapes.append({rect, DISPOSE_DO_NOT, 255});
        }
        inputs.append(Input("delta_480x270x120_transparent_offsets", screen, shapes, cube,
                            [=](int f, int y, GifByteType *row) {
                                const QRect rect = shapes[f].FRect;
                                GifByteType background[480];
                                PhotoRow(480, 270, 0, rect.y() + y, background);
                                if (f == 0) {
                                    std::memcpy(row, background, 480);
                                    return;
                                }
                                const QPoint now = BallCentre(screen, radius, f);
                                const QPoint before = BallCentre(screen, radius, f - 1);
                                for (int x = 0; x < rect.width(); ++x) {
                                    const QPoint p(rect.x() + x, rect.y() + y);
                                    row[x] = InBall(p, now, radius) ? GifByteType(5 * 42 + (p.y() / 8 % 7) * 6)
                                             : InBall(p, before, radius) ? background[p.x()]
                                                                          : GifByteType(255);
                                }
                            }));
    }

    // A sticker: a ball on a transparent background (index 0), each frame
    // only the ball's square, interlaced, restored to the background after.
    {
        const QSize screen(240, 240);
        const int radius = 40;
        QList<TFrameShape> shapes;
        shapes.append({QRect(QPoint(0, 0), screen), DISPOSE_BACKGROUND, 0, true});
        for (int f = 1; f < 60; ++f)
            shapes.append({BallRect(BallCentre(screen, radius, f), radius), DISPOSE_BACKGROUND, 0, true});
        inputs.append(Input("sticker_240x240x60_disposal2_interlaced", screen, shapes, flat,
                            [=](int f, int y, GifByteType *row) {
                                const QRect rect = shapes[f].FRect;
                                const QPoint centre = BallCentre(screen, radius, f);
                                for (int x = 0; x < rect.width(); ++x) {
                                    const QPoint p(rect.x() + x, rect.y() + y);
                                    row[x] = InBall(p, centre, radius) ? GifByteType(1 + (p.x() + p.y() + f) / 6 % 15) : 0;
                                }
                            }));
    }

    // A cartoon scene with a label that moves over it: the label's frames
    // have transparent corners (index 0) and are restored to what lay
    // under them.
    {
        const QSize screen(480, 270);
        QList<TFrameShape> shapes = FullScreenFrames(480, 270, 1);
        for (int f = 1; f < 60; ++f)
            shapes.append({QRect((f * 13) % 360, 20 + (f * 11) % 190, 120, 60), DISPOSE_PREVIOUS, 0});
        inputs.append(Input("overlay_480x270x60_disposal3", screen, shapes, flat,
                            [=](int f, int y, GifByteType *row) {
                                if (f == 0) {
                                    CartoonRow(480, 0, y, row);
                                    return;
                                }
                                for (int x = 0; x < 120; ++x) {
                                    const int edgeX = std::min(x, 119 - x), edgeY = std::min(y, 59 - y);
                                    row[x] = edgeX + edgeY < 6 ? 0 : edgeX < 2 || edgeY < 2 ? 15 : GifByteType(13 + (x / 10 + f) % 2);
                                }
                            }));
    }
    return inputs;
}

// --- The three decoders ----------------------------------------------------

QList<QImage> DecodeOurs(const QByteArray &ABytes)
{
    QByteArray bytes = ABytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TGIFAnimator animator(nullptr);
    animator.LoadFromStream(&buffer);
    QList<QImage> frames;
    for (int i = 0; i < animator.Count(); ++i)
        frames.append(animator.Frames(i).FBitmap);
    return frames;
}

struct TReadState
{
    const QByteArray *FBytes;
    qsizetype FPos = 0;
};

int ReadFromArray(GifFileType *AGif, GifByteType *AData, int ASize)
{
    auto *state = static_cast<TReadState *>(AGif->UserData);
    const int n = int(std::min<qsizetype>(ASize, state->FBytes->size() - state->FPos));
    std::memcpy(AData, state->FBytes->constData() + state->FPos, n);
    state->FPos += n;
    return n;
}

// giflib's slurp, then each frame composed on a screen-sized canvas with
// its disposal, every composed frame kept as a picture of its own.
QList<QImage> DecodeGiflib(const QByteArray &ABytes)
{
    TReadState state {&ABytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&state, ReadFromArray, &error);
    QList<QImage> frames;
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return frames;
    }
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0);
    QImage saved;
    QRect previous;
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        const GifImageDesc &desc = image.ImageDesc;
        GraphicsControlBlock control {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, i, &control);
        if (previousDisposal == DISPOSE_BACKGROUND) {
            for (int y = previous.top(); y <= previous.bottom(); ++y)
                std::memset(canvas.scanLine(y) + previous.left() * 4, 0, previous.width() * 4);
        } else if (previousDisposal == DISPOSE_PREVIOUS && !saved.isNull()) {
            for (int y = 0; y < saved.height(); ++y)
                std::memcpy(canvas.scanLine(previous.top() + y) + previous.left() * 4, saved.constScanLine(y),
                            saved.width() * 4);
        }
        const QRect area = QRect(desc.Left, desc.Top, desc.Width, desc.Height) & canvas.rect();
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            saved = canvas.copy(area);
        const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        quint32 palette[256];
        for (int c = 0; c < 256; ++c) {
            const GifColorType color = map && c < map->ColorCount ? map->Colors[c] : GifColorType {0, 0, 0};
            palette[c] = 0xFF000000u | color.Red << 16 | color.Green << 8 | color.Blue;
        }
        const int transparent = control.TransparentColor;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const GifByteType *source = image.RasterBits + qsizetype(y - desc.Top) * desc.Width - desc.Left;
            quint32 *target = reinterpret_cast<quint32 *>(canvas.scanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                if (source[x] != transparent)
                    target[x] = palette[source[x]];
            }
        }
        frames.append(canvas); // the next change detaches a copy
        previous = area;
        previousDisposal = control.DisposalMode;
    }
    DGifCloseFile(gif, &error);
    return frames;
}

QList<QImage> DecodeQt(const QByteArray &ABytes)
{
    QByteArray bytes = ABytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        frames.append(frame);
    return frames;
}

// Fully transparent pixels look alike whatever colour they carry (Qt keeps
// white in them), so pictures are compared premultiplied.
bool SamePixels(const QList<QImage> &AOurs, const QList<QImage> &ATheirs)
{
    if (AOurs.size() != ATheirs.size())
        return false;
    for (qsizetype i = 0; i < AOurs.size(); ++i) {
        if (AOurs[i].convertToFormat(QImage::Format_ARGB32_Premultiplied)
            != ATheirs[i].convertToFormat(QImage::Format_ARGB32_Premultiplied))
            return false;
    }
    return true;
}

} // namespace

int main()
{
    UseEmptyConfigFolder();
    TGIFLZWDecoderFactory::Register();
    int status = 0;
    for (const TInput &input : Inputs()) {
        const QList<QImage> ours = DecodeOurs(input.FBytes);
        for (const auto &[anchor, frames] : {std::pair {"giflib", DecodeGiflib(input.FBytes)},
                                             std::pair {"Qt", DecodeQt(input.FBytes)}}) {
            if (!SamePixels(ours, frames)) {
                std::fprintf(stderr, "%s: our frames differ from %s's\n", input.FName, anchor);
                status = 1;
            }
        }
        const auto decode = [&](QList<QImage> (*ADecode)(const QByteArray &)) {
            return [&input, ADecode] { ADecode(input.FBytes); };
        };
        const auto times = NanosecondsInTurns<3>(Repeats, TClock::ThreadCpu,
                                                 {decode(DecodeOurs), decode(DecodeGiflib), decode(DecodeQt)});
        // Megapixels per second, best of the rounds.
        const auto speed = [&](const std::vector<double> &ATimes) { return input.FPixels / Best(ATimes) * 1e3; };
        const double oursSpeed = speed(times[0]), giflib = speed(times[1]), qt = speed(times[2]);
        std::printf("BENCH gif_%s_vs_giflib ours=%.1f anchor=%.1f unit=Mpx/s speed_ratio=%.2f\n", input.FName,
                    oursSpeed, giflib, oursSpeed / giflib);
        std::printf("BENCH gif_%s_vs_qt ours=%.1f anchor=%.1f unit=Mpx/s speed_ratio=%.2f\n", input.FName, oursSpeed,
                    qt, oursSpeed / qt);
        std::printf("     (%s: %lld bytes)\n", input.FName, (long long)input.FBytes.size());
        std::fflush(stdout);
    }
    return status;
}

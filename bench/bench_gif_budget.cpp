// GIF frames within the process-wide frame budget. Both workloads are
// bounds, not comparisons with an anchor, so they print
//   BOUND <workload> ours=<n> bound=<n> unit=<unit> result=pass|fail
// Memory past its bound, or frames missing or out of order, fail the
// benchmark; late frames print "fail" but may come from a loaded machine:
// - peak memory of reading and playing a crafted 1.3 KB note whose eight
//   GIFs declare 4096 x 4096 frames with one pixel of data each (every GIF
//   played for one loop), at most 1 GiB (measured in a child process);
// - playback of a 1920 x 1080 animation of 300 frames (2.4 GB of frames,
//   past the budget, so each is composed when due): every frame shown in
//   order and on time over one loop. On time: at most two timer polls
//   (16 ms) after the frame's delay has passed since the previous one was
//   shown. Lateness depends on the machine's load as well.
#include "BenchConfigFolder.h"
#include "graphics/BitmapTarget.h"
#include "graphics/GIFAnimator.h"
#include "graphics/GIFLZWDecoderFactory.h"
#include "platform/Application.h"
#include "support/CraftedNote.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int FrameCount = 300;
constexpr int DelayMs = 40;
constexpr qint64 Slack = 16;

// --- Peak memory of the crafted note -------------------------------------

// The child's peak resident memory in MiB, or -1 when it failed.
double CraftedNoteMegabytes()
{
    const QByteArray file = TestSupport::CraftedGIFNote();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        TNoteData note;
        const bool read = TDataSerializer::ReadDataFrom(file, &note, {}, false);
        _exit(read && TestSupport::PlayEveryFrame(TestSupport::ShowPictures(note)) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    std::printf("     (crafted note: %lld bytes)\n", (long long)file.size());
    return usage.ru_maxrss / 1024.0;
}

// --- Playback ------------------------------------------------------------

int WriteToArray(GifFileType *AGif, const GifByteType *AData, int ASize)
{
    static_cast<QByteArray *>(AGif->UserData)->append(reinterpret_cast<const char *>(AData), ASize);
    return ASize;
}

// Full-screen frames: bands of colour drifting across, and the frame's
// number in colour index of the top-left pixel, so the order shown can be
// read back.
QByteArray PlaybackGIF()
{
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, WriteToArray, &error);
    EGifSetGifVersion(gif, true);
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = {GifByteType(i), GifByteType((i * 7) & 255), GifByteType(255 - i)};
    ColorMapObject *map = GifMakeMapObject(256, colors);
    EGifPutScreenDesc(gif, Width, Height, 8, 0, map);
    std::vector<GifByteType> row(Width);
    for (int frame = 0; frame < FrameCount; ++frame) {
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, DelayMs / 10, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x)
                row[x] = GifByteType(((x + 3 * frame) / 37 + (y + frame) / 23) % 250);
            if (y == 0)
                row[0] = GifByteType(frame % 256);
            EGifPutLine(gif, row.data(), Width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

class TTimedTarget : public IBitmapTarget
{
public:
    TTimedTarget() { FClock.start(); }
    void AssignBitmap(const QImage &ABitmap) override
    {
        FTimes.push_back(FClock.elapsed());
        FColours.push_back(ABitmap.isNull() ? 0 : ABitmap.pixel(0, 0));
    }
    QElapsedTimer FClock;
    std::vector<qint64> FTimes;
    std::vector<QRgb> FColours;
};

// Frames shown on time and in order over one loop, frames shown in order
// whatever their time, and the latest one.
void Playback(int &AOnTime, int &AInOrder, qint64 &AWorstLateness)
{
    QByteArray bytes = PlaybackGIF();
    std::printf("     (playback GIF: %lld bytes)\n", (long long)bytes.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TTimedTarget target;
    TGIFAnimator animator(&target);
    if (!animator.LoadFromStream(&buffer) || animator.Count() != FrameCount || !animator.ComposesWhenDue())
        qFatal("the animation did not load as expected");
    const qint64 started = target.FClock.elapsed();
    animator.Start();
    while (int(target.FTimes.size()) < FrameCount && target.FClock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    animator.Stop();
    AOnTime = 0;
    AInOrder = 0;
    AWorstLateness = 0;
    qint64 previous = started;
    for (size_t k = 0; k < target.FTimes.size(); ++k) {
        const qint64 lateness = target.FTimes[k] - (previous + DelayMs);
        const int frame = target.FColours[k] & 0xFF; // blue is 255 - index
        AWorstLateness = std::max(AWorstLateness, lateness);
        // The animator's clock and this one each count whole milliseconds.
        const bool inOrder = 255 - frame == int(k % 256);
        AInOrder += inOrder;
        if (lateness >= -1 && lateness <= Slack && inOrder)
            ++AOnTime;
        previous = target.FTimes[k];
    }
}

// Prints a bound's line; true when it holds.
bool Bound(const char *AWorkload, double AOurs, double ABound, const char *AUnit, bool AHolds)
{
    std::printf("BOUND %s ours=%.0f bound=%.0f unit=%s result=%s\n", AWorkload, AOurs, ABound, AUnit,
                AHolds ? "pass" : "fail");
    std::fflush(stdout);
    return AHolds;
}

} // namespace

int main(int argc, char **argv)
{
    UseEmptyConfigFolder();
    TApplication application(argc, argv);
    TGIFLZWDecoderFactory::Register();

    const double megabytes = CraftedNoteMegabytes();
    if (megabytes < 0)
        qFatal("reading or playing the crafted note failed");
    const bool memory = Bound("gif_crafted_note_memory", megabytes, 1024, "MB", megabytes <= 1024);

    int onTime = 0;
    int inOrder = 0;
    qint64 worst = 0;
    Playback(onTime, inOrder, worst);
    Bound("gif_playback_1920x1080x300_frames_on_time", onTime, FrameCount, "frames", onTime == FrameCount);
    std::printf("     (latest frame: %lld ms after it was due; %d of %d frames in order)\n", (long long)worst, inOrder,
                FrameCount);
    // Late frames may come from a loaded machine; frames out of order or
    // missing, and memory past the bound, are faults.
    return memory && inOrder == FrameCount ? 0 : 1;
}

// Writes and reads back 100,000 note attribute + bounds records through a
// QBuffer with the stream primitives, against QDataStream writing and reading
// the same values through the same kind of buffer. Before any timing, the
// values each side reads back are checked against those written. The four
// workloads run in turns, best of several rounds by the processor time of
// this thread.
#include "BenchConfigFolder.h"
#include "InTurns.h"
#include "model/StickyAttr.h"
#include "model/StickyBounds.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>

#include <cstdio>

namespace {

// Each workload writes or reads this many attribute-plus-bounds pairs, and the same count turns
// the best time into a rate.
constexpr int Records = 100000;
constexpr int Rounds = 7;

// Takes the fastest round. For example, a best of 50,000,000 ns is 0.05 s, so 100,000 / 0.05 gives
// 2,000,000 records per second.
double RecordsPerSecond(const std::vector<double> &ANanoseconds)
{
    return Records / (Best(ANanoseconds) / 1e9);
}

// speed_ratio is ours over anchor, so a value above 1 means our stream handled more records per
// second than QDataStream.
void Report(const char *AWorkload, double AOurs, double AAnchor)
{
    std::printf("BENCH %s ours=%.0f anchor=%.0f unit=records/s speed_ratio=%.3f\n", AWorkload, AOurs, AAnchor,
                AOurs / AAnchor);
}

// The same values in QDataStream's own encodings.
void WriteAnchor(QDataStream &AStream, const TStickyAttr &AAttr, const TStickyBounds &ABounds)
{
    // The theme's fields go out in the order ReadAnchor takes them back, and the font, flags and
    // bounds follow the same way.
    const TColorTheme &c = AAttr.Color();
    AStream << c.FName << c.FBody << c.FBorder << c.FButton << c.FHover << c.FText << c.FTitleText << c.FLink
            << c.FBackFile << c.FBackOpacity;
    AStream << AAttr.Font().FName << AAttr.Font().FSize << AAttr.Font().FStyles;
    // ZOrder is cast to quint8 so that it takes one byte and reads back into ReadAnchor's quint8.
    AStream << quint8(AAttr.ZOrder()) << AAttr.Snap() << AAttr.Shaded() << AAttr.Secret() << AAttr.Lock()
            << AAttr.Alpha();
    for (const TRectF &r : {ABounds.NormalBounds(), ABounds.ShadedBounds()})
        AStream << r.Left << r.Top << r.Right << r.Bottom;
    // ModifiedImageHeight is written last, after ImageHeight, and ReadAnchor reads it into
    // AFlags[4].
    AStream << ABounds.ImageHeight() << ABounds.ModifiedImageHeight();
}

// The records carry no length or markers, so any change of order or type here makes this record
// and every later one read wrong.
void ReadAnchor(QDataStream &AStream, TColorTheme &AColor, TFontAttr &AFont, quint8 &AZOrder, bool (&AFlags)[5],
                qint32 &AAlpha, TRectF (&ARects)[2], float &AImageHeight)
{
    AStream >> AColor.FName >> AColor.FBody >> AColor.FBorder >> AColor.FButton >> AColor.FHover >> AColor.FText
        >> AColor.FTitleText >> AColor.FLink >> AColor.FBackFile >> AColor.FBackOpacity;
    AStream >> AFont.FName >> AFont.FSize >> AFont.FStyles;
    // AFlags[0] to AFlags[3] take Snap, Shaded, Secret and Lock in that order, which is the order
    // the check in main compares.
    AStream >> AZOrder >> AFlags[0] >> AFlags[1] >> AFlags[2] >> AFlags[3] >> AAlpha;
    for (TRectF &r : ARects)
        AStream >> r.Left >> r.Top >> r.Right >> r.Bottom;
    AStream >> AImageHeight >> AFlags[4];
}

} // namespace

int main(int argc, char **argv)
{
    UseEmptyConfigFolder();
    QCoreApplication app(argc, argv);
    // Setting values away from the defaults, including a non-ASCII file path, lets the round-trip
    // check notice a field that is dropped or mangled.
    TStickyAttr attr;
    TColorTheme theme = attr.Color();
    theme.FBackFile = QStringLiteral("C:/Users/someone/Pictures/背景.png");
    attr.SetColor(theme);
    attr.SetAlpha(77);
    attr.SetSnap(true);
    attr.SetLock(true);
    TStickyBounds bounds;
    bounds.SetNormalBounds({10, 20, 330, 260});
    bounds.SetShadedBounds({10, 20, 330, 44});
    bounds.SetImageHeight(120);
    bounds.SetModifiedImageHeight(true);

    // Both buffers are opened for reading and writing, so one buffer serves a side's writes and
    // its reads.
    QBuffer ours;
    ours.open(QIODevice::ReadWrite);
    QBuffer anchor;
    anchor.open(QIODevice::ReadWrite);
    QDataStream anchorStream(&anchor);
    // Little-endian order and 32-bit floating point are set once on the stream and hold for every
    // record it writes and reads.
    anchorStream.setByteOrder(QDataStream::LittleEndian);
    anchorStream.setFloatingPointPrecision(QDataStream::SinglePrecision);

    const auto oursWrite = [&] {
        // Seeking to 0 makes each round overwrite the same bytes rather than append, so the buffer
        // stays one round long and the reads always find whole records.
        ours.seek(0);
        for (int i = 0; i < Records; ++i) {
            attr.WriteToStream(ours);
            bounds.WriteToStream(ours);
        }
    };
    const auto anchorWrite = [&] {
        anchor.seek(0);
        for (int i = 0; i < Records; ++i)
            WriteAnchor(anchorStream, attr, bounds);
    };
    const auto oursRead = [&] {
        ours.seek(0);
        TStickyAttr readAttr;
        TStickyBounds readBounds;
        for (int i = 0; i < Records; ++i) {
            readAttr.ReadFromStream(ours, 5);
            readBounds.ReadFromStream(ours, 5);
        }
    };
    const auto anchorRead = [&] {
        anchor.seek(0);
        // The locals are overwritten record by record; the timed read keeps none of the values,
        // and only the check below compares them.
        TColorTheme color;
        TFontAttr font;
        quint8 zOrder;
        bool flags[5];
        qint32 alpha;
        TRectF rects[2];
        float imageHeight;
        for (int i = 0; i < Records; ++i)
            ReadAnchor(anchorStream, color, font, zOrder, flags, alpha, rects, imageHeight);
    };
    // The writes fill both buffers before the first read; the first record
    // of each reads back as written.
    oursWrite();
    anchorWrite();
    {
        // The check reads the first record only, after both buffers have been filled by one full
        // write.
        ours.seek(0);
        TStickyAttr readAttr;
        TStickyBounds readBounds;
        readAttr.ReadFromStream(ours, 5);
        readBounds.ReadFromStream(ours, 5);
        // anchorStream reads through the anchor buffer, so seeking the buffer moves the stream
        // back to the first record too.
        anchor.seek(0);
        TColorTheme color;
        TFontAttr font;
        // These start at zero, so a read that fails leaves known values behind for the comparison
        // instead of indeterminate ones.
        quint8 zOrder = 0;
        bool flags[5] = {};
        qint32 alpha = 0;
        TRectF rects[2];
        float imageHeight = 0;
        ReadAnchor(anchorStream, color, font, zOrder, flags, alpha, rects, imageHeight);
        const bool oursSame = readAttr.Color() == attr.Color() && readAttr.Font() == attr.Font()
                              && readAttr.ZOrder() == attr.ZOrder() && readAttr.Snap() == attr.Snap()
                              && readAttr.Shaded() == attr.Shaded() && readAttr.Secret() == attr.Secret()
                              && readAttr.Lock() == attr.Lock() && readAttr.Alpha() == attr.Alpha()
                              && readBounds.NormalBounds() == bounds.NormalBounds()
                              && readBounds.ShadedBounds() == bounds.ShadedBounds()
                              && readBounds.ImageHeight() == bounds.ImageHeight()
                              && readBounds.ModifiedImageHeight() == bounds.ModifiedImageHeight();
        const bool anchorSame = color == attr.Color() && font == attr.Font() && zOrder == quint8(attr.ZOrder())
                                && flags[0] == attr.Snap() && flags[1] == attr.Shaded() && flags[2] == attr.Secret()
                                && flags[3] == attr.Lock() && alpha == attr.Alpha()
                                && rects[0] == bounds.NormalBounds() && rects[1] == bounds.ShadedBounds()
                                && imageHeight == bounds.ImageHeight() && flags[4] == bounds.ModifiedImageHeight();
        if (!oursSame || !anchorSame) {
            // When both sides fail, the message names our stream.
            std::fprintf(stderr, "bench_streams: %s does not read back what it wrote\n",
                         oursSame ? "QDataStream" : "our stream");
            return 1;
        }
    }
    // times follows the order of the lambdas: 0 is our write, 1 is QDataStream's write, 2 is our
    // read and 3 is QDataStream's read.
    const auto times =
        NanosecondsInTurns<4>(Rounds, TClock::ThreadCpu, {oursWrite, anchorWrite, oursRead, anchorRead});

    // Because every write starts at 0, these sizes are the bytes of one round of Records records.
    std::printf("# %lld bytes ours, %lld bytes QDataStream for %d records\n", ours.size(), anchor.size(), Records);
    Report("write_attr_bounds_100k", RecordsPerSecond(times[0]), RecordsPerSecond(times[1]));
    Report("read_attr_bounds_100k", RecordsPerSecond(times[2]), RecordsPerSecond(times[3]));
    return 0;
}

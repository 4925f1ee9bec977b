// Reads back 1,000 note files of typical size (a few KB of text, one
// 256 x 256 PNG picture) from a data folder through ReadData, against
// reading the same files' bytes and decoding the same PNGs with Qt directly:
// the work no note reader can avoid. Both sides' results (the body and the
// picture) are checked before timing.
//
// Then destroys the 20,000 note images of a note's contents, against
// destroying as many plain Qt image widgets (a QLabel showing a picture).
// A note image is a label with child controls of its own (the close button,
// the caption overlay), so it costs more; what matters is that destroying
// takes time in proportion to their number, not to its square.
#include "BenchConfigFolder.h"
#include "controls/StickyImage.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "store/StreamHelper.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Files = 1000;
constexpr int Rounds = 5;

QByteArray PictureAsPng()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgba(x, y, (x * y) & 0xFF, 255) ^ (random.bounded(16) << 8));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

QString Body()
{
    QString text;
    for (int line = 0; line < 40; ++line)
        text += QStringLiteral("%1行目: 付箋のメモ本文 https://example.com/page/%1 some ASCII text too\r\n").arg(line);
    return text;
}

// One note file: attribute and bounds sections, then one static picture
// record and the body. Records where its PNG starts.
QByteArray NoteFile(const QByteArray &APng, qsizetype &APngOffset)
{
    TNoteData note;
    note.GetAttr()->SetAlpha(90);
    QByteArray bytes = TDataSerializer::BuildNoteFile(&note, true);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    TStreamHelper stream(buffer);
    stream.WriteInteger(1);
    stream.WriteString(QStringLiteral("スクリーンショット.png"));
    stream.WriteString(QStringLiteral("closebutton"));
    stream.WriteBoolean(false);
    stream.WriteBoolean(false);
    QImage decoded = QImage::fromData(APng);
    stream.WriteBitmap(decoded);
    stream.WriteString(Body());
    buffer.close();
    // WriteBitmap encodes again; find the PNG it wrote.
    APngOffset = bytes.indexOf(QByteArray("\x89PNG", 4));
    return bytes;
}

// Best files-per-second of each workload; the rounds alternate between the
// two so that a change in the machine's load hits both alike.
std::pair<double, double> FilesPerSecond(const std::function<void()> &AOurs, const std::function<void()> &AAnchor)
{
    qint64 best[2] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    for (int round = 0; round < Rounds; ++round) {
        int side = 0;
        for (const auto *work : {&AOurs, &AAnchor}) {
            QElapsedTimer timer;
            timer.start();
            (*work)();
            best[side] = qMin(best[side], timer.nsecsElapsed());
            ++side;
        }
    }
    return {Files / (double(best[0]) / 1e9), Files / (double(best[1]) / 1e9)};
}

// The contents section of a note with AImages empty still-picture records.
QByteArray ContentsWithImages(int AImages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TStreamHelper stream(buffer);
    stream.WriteInteger(AImages);
    for (int i = 0; i < AImages; ++i) {
        stream.WriteString(QString());
        stream.WriteString(QString());
        stream.WriteBoolean(false);
        stream.WriteBoolean(false);
        stream.WriteBitmap(QImage());
    }
    stream.WriteString(QStringLiteral("本文"));
    return bytes;
}

// Best images-per-second of destroying 20,000 note images read into a
// note's contents, and of destroying as many QLabels showing a picture; the
// two in turns, each made afresh before its timing.
bool DestroyingImages()
{
    constexpr int Images = 20000;
    const QByteArray bytes = ContentsWithImages(Images);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    double best[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int round = 0; round < Rounds; ++round) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        auto contents = std::make_unique<TContents>();
        contents->ReadFromStream(buffer, 5, nullptr);
        std::vector<std::unique_ptr<QLabel>> labels;
        for (int i = 0; i < Images; ++i) {
            labels.push_back(std::make_unique<QLabel>());
            labels.back()->setPixmap(picture);
        }
        if (contents->Images().size() != Images) {
            std::fprintf(stderr, "read %lld note images instead of %d\n", qlonglong(contents->Images().size()), Images);
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        contents.reset();
        best[0] = qMin(best[0], double(timer.nsecsElapsed()));
        timer.restart();
        labels.clear();
        best[1] = qMin(best[1], double(timer.nsecsElapsed()));
    }
    const double ours = Images / (best[0] / 1e9);
    const double anchor = Images / (best[1] / 1e9);
    std::printf("BENCH destroy_note_images_20000_vs_labels ours=%.0f anchor=%.0f unit=images/s speed_ratio=%.3f\n", ours,
                anchor, ours / anchor);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    UseEmptyConfigFolder();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    qsizetype pngOffset = 0;
    const QByteArray file = NoteFile(PictureAsPng(), pngOffset);
    const qint64 pngSize = qFromLittleEndian<qint64>(file.constData() + pngOffset - 8);
    const QDir folder(TDataSerializer::GetDataPath());
    QStringList names;
    for (int i = 0; i < Files; ++i) {
        names << QStringLiteral("%1.nvl").arg(638000000000000 + i);
        QFile out(folder.filePath(names.last()));
        out.open(QIODevice::WriteOnly);
        out.write(file);
    }

    // One file read both ways gives the body and the picture it was made of.
    {
        TNoteData note(names.first());
        const QImage expected = QImage::fromData(PictureAsPng());
        const QImage decoded = QImage::fromData(QByteArrayView(file).sliced(pngOffset, pngSize));
        if (!TDataSerializer::ReadData(&note, nullptr, false) || note.GetContents()->Body() != Body()
            || note.GetContents()->Images().size() != 1
            || note.GetContents()->Images().first()->Bitmap().convertToFormat(QImage::Format_ARGB32)
                   != expected.convertToFormat(QImage::Format_ARGB32)
            || decoded.convertToFormat(QImage::Format_ARGB32) != expected.convertToFormat(QImage::Format_ARGB32)) {
            std::fprintf(stderr, "a note file does not read back as written\n");
            return 1;
        }
    }

    int failures = 0;
    const auto readNotes = [&] {
        for (const QString &name : names) {
            TNoteData note(name);
            if (!TDataSerializer::ReadData(&note, nullptr, false))
                ++failures;
        }
    };
    const auto readBytesAndPictures = [&] {
        for (const QString &name : names) {
            QFile in(folder.filePath(name));
            in.open(QIODevice::ReadOnly);
            const QByteArray bytes = in.readAll();
            if (QImage::fromData(QByteArrayView(bytes).sliced(pngOffset, pngSize)).isNull())
                ++failures;
        }
    };
    const auto [ours, anchor] = FilesPerSecond(readNotes, readBytesAndPictures);
    std::printf("# note file %lld bytes (PNG %lld bytes), %d failed reads\n", qint64(file.size()), pngSize, failures);
    std::printf("BENCH read_note_files_1000 ours=%.1f anchor=%.1f unit=files/s speed_ratio=%.3f\n", ours, anchor,
                ours / anchor);
    const bool destroyed = DestroyingImages();
    return failures == 0 && destroyed ? 0 : 1;
}

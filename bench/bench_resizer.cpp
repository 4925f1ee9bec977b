// Bitmap resizer against Qt's own smooth scaling on the same images in the
// same run: a 4000 x 3000 photograph-sized bitmap shrunk to 1000 x 750 and
// the reverse enlargement. Speed is megapixels of the large side per second.
// Each side makes its destination picture in every run, as a caller of
// either does (QImage::scaled returns a new picture; SetBack sizes a new
// one for ResizeTo), so allocation is counted alike. Before timing, our
// picture is checked against Qt's: the two filters differ in detail, but
// their mean difference per channel stays within a level or two.
#include "BenchConfigFolder.h"
#include "InTurns.h"
#include "PictureDifference.h"
#include "graphics/BitmapResizer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

// Smooth gradients with some noise, so neither filter meets only flat areas.
QImage Picture(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, AWidth, AHeight);
    gradient.setColorAt(0, QColor(250, 200, 40));
    gradient.setColorAt(0.5, QColor(30, 120, 220, 200));
    gradient.setColorAt(1, QColor(200, 30, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(42);
    for (int y = 0; y < AHeight; y += 3) {
        quint32 *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < AWidth; x += 7)
            line[x] = random.generate() | 0xFF000000;
    }
    return image;
}

// Whether our resize of ASource to ASize differs from Qt's smooth scaling
// by at most MaxMeanDifference levels per channel on average.
bool CloseToQt(const QImage &ASource, QSize ASize, const char *AName)
{
    constexpr double MaxMeanDifference = 2.0;
    QImage ours(ASize, ASource.format());
    if (!TBitmapResizer::ResizeTo(ASource, ours))
        return false;
    const QImage qt =
        ASource.scaled(ASize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(ours.format());
    const auto [mean, largest] = PictureDifference(ours, qt);
    std::printf("     (%s: mean difference from Qt %.2f levels per channel, largest %d)\n", AName, mean, largest);
    if (mean > MaxMeanDifference)
        std::fprintf(stderr, "%s: our picture differs from Qt's by %.2f levels on average\n", AName, mean);
    return mean <= MaxMeanDifference;
}

// The best of several runs of each, taken in turns, by the wall clock: both
// sides may share the work among threads.
void Workload(const char *AName, const QImage &ASource, QSize ADestSize, qint64 APixels)
{
    const auto runOurs = [&] {
        QImage ours(ADestSize, ASource.format());
        if (!TBitmapResizer::ResizeTo(ASource, ours))
            qFatal("ResizeTo failed");
    };
    const auto runAnchor = [&] {
        const QImage anchor = ASource.scaled(ADestSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (anchor.isNull())
            qFatal("scaled failed");
    };
    if (!CloseToQt(ASource, ADestSize, AName))
        std::exit(1);
    runOurs(); // warm caches
    runAnchor();
    const auto times = NanosecondsInTurns<2>(15, TClock::Wall, {runOurs, runAnchor});
    const double oursRate = APixels / Best(times[0]) * 1e3;
    const double anchorRate = APixels / Best(times[1]) * 1e3;
    std::printf("BENCH %s ours=%.1f anchor=%.1f unit=Mpx/s speed_ratio=%.2f\n", AName, oursRate, anchorRate,
                oursRate / anchorRate);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    UseEmptyConfigFolder();
    QGuiApplication application(argc, argv); // QPainter on QImage wants the Gui module set up
    const QImage large = Picture(4000, 3000);
    const QImage small = Picture(1000, 750);
    Workload("resize_shrink_4000x3000_to_1000x750", large, QSize(1000, 750), 4000LL * 3000);
    Workload("resize_enlarge_1000x750_to_4000x3000", small, QSize(4000, 3000), 4000LL * 3000);
    return 0;
}

// The preview's background picture, 4000 x 3000 like a camera's photograph:
// - a colour change repainting the preview with the picture shown, against
//   the same change without a picture (the fitted picture is made once, so
//   the two should cost alike); microseconds per change on the thread's
//   processor clock, the median of many. Two windows show the two themes
//   and take the changes in turns, one each: a repaint takes a fraction of
//   a millisecond, and anything that slows the machine for longer falls on
//   both sides alike. The contrast readout is off on both sides: its own
//   cost with a picture is bench_readability's
//   readout_colour_change_with_picture;
// - selecting a theme whose picture is that photograph as a JPEG, until the
//   preview is painted, against decoding the file alone with QImageReader;
//   milliseconds, the best of several by the wall clock (the fit shares its
//   work among threads), the two sides in turns.
#include "BenchWindow.h"
#include "InTurns.h"
#include "app/readability/Readability.h"
#include "model/ColorThemes.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kChanges = 1500;
constexpr int kSelectRounds = 9;

void Print(const char *AWorkload, double AOurs, double AAnchor, const char *AUnit)
{
    std::printf("BENCH %s ours=%.1f anchor=%.1f unit=%s speed_ratio=%.3f\n", AWorkload, AOurs, AAnchor, AUnit,
                AAnchor / AOurs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication application(argc, argv);
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    if (!Photograph(4000, 3000, true).save(photo, "JPEG", 90))
        qFatal("cannot write %s", qPrintable(photo));
    constexpr int plainTheme = 0;
    constexpr int picturedTheme = 1;
    // The same theme but for the picture.
    TColorTheme withPicture = TColorThemes::Items(plainTheme);
    withPicture.FBackFile = photo;
    withPicture.FBackOpacity = 0.6f;
    TColorThemes::SetItems(picturedTheme, withPicture);

    TfrmMain window;
    TfrmMain plainWindow;
    for (TfrmMain *shown : {&window, &plainWindow}) {
        ShowExposed(*shown);
        shown->Readability().SetActive(false);
    }
    TBodyColourChange change(window, WINDOW_PART(window, layoutPreviewBase));
    TBodyColourChange plainChange(plainWindow, WINDOW_PART(plainWindow, layoutPreviewBase));
    const auto select = [&](int ATheme) {
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(ATheme);
        change.Paint();
    };
    const auto decode = [&] {
        if (QImageReader(photo).read().isNull())
            qFatal("cannot read %s", qPrintable(photo));
    };
    // Warms up both windows and the decoder.
    select(picturedTheme);
    WINDOW_PART(plainWindow, cmbbxThemes)->setCurrentIndex(plainTheme);
    for (int i = 0; i < 100; ++i) {
        change(i);
        plainChange(i);
    }
    decode();

    std::vector<double> pictured;
    std::vector<double> plain;
    // Which side goes first alternates: the first of a pair finds less of
    // its window's data in the processor's caches.
    for (int i = 0; i < kChanges; ++i) {
        const auto timePictured = [&] { pictured.push_back(Nanoseconds(TClock::ThreadCpu, [&] { change(i); })); };
        const auto timePlain = [&] { plain.push_back(Nanoseconds(TClock::ThreadCpu, [&] { plainChange(i); })); };
        if (i % 2 == 0) {
            timePictured();
            timePlain();
        } else {
            timePlain();
            timePictured();
        }
    }
    Print("preview_colour_change_with_4000x3000_background", Median(pictured) / 1000.0, Median(plain) / 1000.0, "us");

    std::vector<double> selecting;
    std::vector<double> decoding;
    for (int round = 0; round < kSelectRounds; ++round) {
        select(plainTheme);
        selecting.push_back(Nanoseconds(TClock::Wall, [&] { select(picturedTheme); }));
        decoding.push_back(Nanoseconds(TClock::Wall, decode));
    }
    Print("select_theme_with_4000x3000_jpeg_until_painted", Best(selecting) / 1e6, Best(decoding) / 1e6, "ms");
    return 0;
}

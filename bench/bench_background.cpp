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
// - selecting a theme whose picture is that photograph as a JPEG in the
//   window, until the preview is painted with it (the window reads it in the
//   background, reduced inside the codec), against decoding the file alone
//   with QImageReader;
// - the same picture read for the preview's body by the background loader
//   (off the user-interface thread, reduced inside the codec, then fitted)
//   until it is delivered and the preview painted with it, against decoding
//   the file alone.
// The last two in milliseconds, the best of several by the wall clock (the
// work runs on other threads), each side in turns with the decoding. Before
// timing, every side is checked: the colour change paints the body, the
// selected theme and the loader paint the picture into the preview, and
// the loader's fit stays within two levels per channel on average of the
// fit of the whole decoded picture.
#include "BenchWindow.h"
#include "InTurns.h"
#include "PictureDifference.h"
#include "app/readability/Readability.h"
#include "controls/BackgroundImage.h"
#include "controls/BackgroundLoader.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "graphics/BitmapResizer.h"
#include "model/ColorThemes.h"

#include <QEventLoop>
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

int Fail(const char *AWhat)
{
    std::fprintf(stderr, "bench_background: %s\n", AWhat);
    return 1;
}

// Whether APainted shows a picture in the background image's place: it
// differs from APlain (the same preview without one) there.
bool ShowsPicture(const QImage &APainted, const QImage &APlain, const TPreviewNote &ANote)
{
    const QRect area(ANote.imgBack->mapTo(&ANote, QPoint(0, 0)), ANote.imgBack->size());
    return APainted.copy(area) != APlain.copy(area);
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
    TPreviewNote *note = WINDOW_PART(window, layoutPreviewBase);
    // Selecting a theme until its picture, read in the background, is
    // painted.
    const auto select = [&](int ATheme) {
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(ATheme);
        if (ATheme == picturedTheme)
            AwaitPicture(window);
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
    // Each change shows in the body of both previews.
    const QPoint inBody = WINDOW_PART(window, layoutPreviewBase)->rectBodyBack->mapTo(WINDOW_PART(window, layoutPreviewBase), QPoint(300, 40));
    for (TBodyColourChange *changing : {&change, &plainChange}) {
        (*changing)(0);
        const QRgb first = changing->Canvas().pixel(inBody);
        (*changing)(1);
        if (changing->Canvas().pixel(inBody) == first)
            return Fail("a colour change does not show in the preview");
    }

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

    select(plainTheme);
    const QImage plainPreview = change.Canvas();
    select(picturedTheme);
    if (note->imgBack->Bitmap().isNull() || !ShowsPicture(change.Canvas(), plainPreview, *note))
        return Fail("selecting the theme does not paint its picture");
    std::vector<double> selecting;
    std::vector<double> decoding;
    for (int round = 0; round < kSelectRounds; ++round) {
        select(plainTheme);
        selecting.push_back(Nanoseconds(TClock::Wall, [&] { select(picturedTheme); }));
        decoding.push_back(Nanoseconds(TClock::Wall, decode));
    }
    Print("select_theme_with_4000x3000_jpeg_until_painted", Best(selecting) / 1e6, Best(decoding) / 1e6, "ms");

    // The loader, delivering into the pictured theme's preview whose picture
    // was taken away, as the window shows a picture it read.
    const QSize body = note->imgBack->size();
    TBackgroundLoader loader;
    QImage delivered;
    QEventLoop waiting;
    QObject::connect(&loader, &TBackgroundLoader::Loaded, [&](const QString &, QSize, const QImage &AFitted) {
        delivered = AFitted;
        waiting.quit();
    });
    const auto load = [&] {
        loader.Request(photo, body);
        waiting.exec();
        note->imgBack->SetBitmap(delivered);
        change.Paint();
    };
    const auto takeAway = [&] {
        note->imgBack->ClearBitmap();
        delivered = QImage();
        change.Paint();
    };
    select(picturedTheme);
    takeAway();
    const QImage withoutPicture = change.Canvas();
    load();
    QImage whole(TBackgroundImage::FittedSize(QSize(4000, 3000), body), QImage::Format_RGB32);
    if (delivered.size() != whole.size() || !TBitmapResizer::ResizeTo(QImageReader(photo).read(), whole))
        return Fail("the loader does not deliver the fitted picture");
    const auto [mean, largest] = PictureDifference(delivered, whole);
    std::printf("     (loader: %dx%d read at 1/%d, mean difference from the whole picture's fit %.2f levels, "
                "largest %d)\n",
                delivered.width(), delivered.height(), TBackgroundLoader::Reduction(QSize(4000, 3000), whole.size()),
                mean, largest);
    if (mean > 2 || !ShowsPicture(change.Canvas(), withoutPicture, *note))
        return Fail("the loader's picture is not the photograph's fit painted in the preview");
    std::vector<double> loading;
    decoding.clear();
    for (int round = 0; round < kSelectRounds; ++round) {
        takeAway();
        loading.push_back(Nanoseconds(TClock::Wall, load));
        decoding.push_back(Nanoseconds(TClock::Wall, decode));
    }
    Print("background_loader_4000x3000_jpeg_until_painted", Best(loading) / 1e6, Best(decoding) / 1e6, "ms");
    return 0;
}

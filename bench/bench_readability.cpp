// The live contrast readout: a change of the body colour (which moves the
// text, link and picture ratios) with the window's editing column painted,
// with the readout on against the same with it off; once without and once
// with a background picture. The readout works the picture's ratio out once
// per pass of the event loop: after each change, what it left for the
// event loop runs too, as the next pass would. Before timing, the badges
// (and the picture's) are checked to show when the readout is on and to be
// hidden when it is off. Microseconds per change, median of rounds timed in
// turns on the thread's processor clock.
#include "BenchWindow.h"
#include "InTurns.h"
#include "app/readability/ContrastBadge.h"
#include "app/readability/Readability.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRounds = 15;
constexpr int kChangesPerRound = 60;

// Whether the badges show exactly while the readout is on (the picture's
// only when there is a picture).
bool BadgesShown(TfrmMain &AWindow, bool APicture)
{
    TReadability &readability = AWindow.Readability();
    for (bool active : {false, true}) {
        readability.SetActive(active);
        QCoreApplication::processEvents();
        if (readability.Badge(TPaintedPair::Text)->isVisible() != active
            || readability.PictureBadge()->isVisible() != (active && APicture))
            return false;
    }
    return true;
}

bool Measure(TfrmMain &AWindow, const char *AWorkload, bool APicture)
{
    if (!BadgesShown(AWindow, APicture)) {
        std::fprintf(stderr, "bench_readability: the readout does not show as it should for %s\n", AWorkload);
        return false;
    }
    TBodyColourChange change(AWindow, WINDOW_PART(AWindow, layoutLeft), {"fff8e8e8", "ffe8f0f8"});
    const auto changes = [&](bool AReadout) {
        return [&, AReadout] {
            AWindow.Readability().SetActive(AReadout);
            for (int i = 0; i < kChangesPerRound; ++i) {
                change(i);
                QCoreApplication::sendPostedEvents(&AWindow.Readability(), QEvent::MetaCall);
            }
        };
    };
    PrintMedianPerOp(AWorkload, NanosecondsInTurns<2>(kRounds, TClock::ThreadCpu, {changes(true), changes(false)}),
                     kChangesPerRound);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication application(argc, argv);
    TfrmMain window;
    ShowExposed(window);
    if (!Measure(window, "readout_colour_change", false))
        return 1;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    Photograph(1600, 1200, false).save(path);
    WINDOW_PART(window, edtBackFile)->setText(path);
    if (!AwaitPicture(window)) {
        std::fprintf(stderr, "bench_readability: the preview does not show the picture\n");
        return 1;
    }
    QCoreApplication::processEvents();
    return Measure(window, "readout_colour_change_with_picture", true) ? 0 : 1;
}

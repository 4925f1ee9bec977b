// The live contrast readout: a change of the body colour (which moves the
// text, link and picture ratios) with the window's editing column painted,
// with the readout on against the same with it off; once without and once
// with a background picture. Microseconds per change, median of rounds
// timed in turns on the thread's processor clock.
#include "BenchWindow.h"
#include "InTurns.h"
#include "app/readability/Readability.h"

#include <QTemporaryDir>

namespace {

constexpr int kRounds = 15;
constexpr int kChangesPerRound = 60;

void Measure(TfrmMain &AWindow, const char *AWorkload)
{
    TBodyColourChange change(AWindow, WINDOW_PART(AWindow, layoutLeft), {"fff8e8e8", "ffe8f0f8"});
    const auto changes = [&](bool AReadout) {
        return [&, AReadout] {
            AWindow.Readability().SetActive(AReadout);
            for (int i = 0; i < kChangesPerRound; ++i)
                change(i);
        };
    };
    PrintMedianPerOp(AWorkload, NanosecondsInTurns<2>(kRounds, TClock::ThreadCpu, {changes(true), changes(false)}),
                     kChangesPerRound);
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication application(argc, argv);
    TfrmMain window;
    ShowExposed(window);
    Measure(window, "readout_colour_change");

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    Photograph(1600, 1200, false).save(path);
    WINDOW_PART(window, edtBackFile)->setText(path);
    QCoreApplication::processEvents();
    Measure(window, "readout_colour_change_with_picture");
    return 0;
}

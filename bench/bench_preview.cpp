// Typing into a colour field: one change of the body field, stored into the
// registry and repainted in the preview, against a bare repaint of the same
// preview widgets. Median of several rounds, the two taken in turns,
// microseconds per operation.
#include "BenchWindow.h"
#include "InTurns.h"

#include <cstdio>

namespace {

constexpr int kRounds = 9;
constexpr int kOpsPerRound = 200;

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication application(argc, argv);
    TfrmMain window;
    ShowExposed(window);
    TBodyColourChange change(window, WINDOW_PART(window, layoutPreviewBase));
    change(1); // warms up both paths

    const auto [ours, anchor] =
        MedianMicrosecondsPerOp(kRounds, kOpsPerRound, TClock::Wall, change, [&](int) { change.Paint(); });
    std::printf("BENCH preview_field_change ours=%.1f anchor=%.1f unit=us speed_ratio=%.3f\n", ours, anchor, anchor / ours);
    return 0;
}

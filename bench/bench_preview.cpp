// Typing into a colour field: one change of the body field, stored into the
// registry and repainted in the preview, against a bare repaint of the same
// preview widgets. Before timing, the painted body is checked to take each
// colour typed. Median of several rounds, the two taken in turns,
// microseconds per operation.
#include "BenchWindow.h"
#include "InTurns.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"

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
    TPreviewNote *note = WINDOW_PART(window, layoutPreviewBase);
    TBodyColourChange change(window, note);
    // A point of the body, where nothing else is painted over it.
    const QPoint body = note->rectBodyBack->mapTo(note, QPoint(300, 40));
    for (const auto &[index, colour] : {std::pair{0, 0xFFFF0000u}, std::pair{1, 0xFF00FF00u}}) {
        change(index); // also warms up both paths
        if (change.Canvas().pixel(body) != colour) {
            std::fprintf(stderr, "bench_preview: the body is painted %08x, not %08x\n", change.Canvas().pixel(body),
                         colour);
            return 1;
        }
    }

    const auto [ours, anchor] =
        MedianMicrosecondsPerOp(kRounds, kOpsPerRound, TClock::Wall, change, [&](int) { change.Paint(); });
    std::printf("BENCH preview_field_change ours=%.1f anchor=%.1f unit=us speed_ratio=%.3f\n", ours, anchor, anchor / ours);
    return 0;
}

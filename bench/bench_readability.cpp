// The live contrast readout: a change of the body colour (which moves the
// text, link and picture ratios) with the window's editing column painted,
// with the readout on against the same with it off; once without and once
// with a background picture. Microseconds per change, median of rounds
// timed in turns on the thread's processor clock.
#include "BenchConfigFolder.h"
#include "InTurns.h"
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "app/readability/Readability.h"
#include "controls/ColorEdit.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "ui_frmMain.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kRounds = 15;
constexpr int kChangesPerRound = 60;

void Measure(TfrmMain &AWindow, const char *AWorkload)
{
    QWidget *column = AWindow.UI().layoutLeft;
    TColorEdit *body = AWindow.UI().edtBody;
    QImage canvas(column->size(), QImage::Format_ARGB32_Premultiplied);
    const QStringList colours{"fff8e8e8", "ffe8f0f8"};
    const auto changes = [&](bool AReadout) {
        return [&, AReadout] {
            AWindow.Readability().SetActive(AReadout);
            for (int i = 0; i < kChangesPerRound; ++i) {
                body->setText(colours[i % 2]);
                column->render(&canvas);
            }
        };
    };
    const auto times = NanosecondsInTurns<2>(kRounds, TClock::ThreadCpu, {changes(true), changes(false)});
    const double ours = Median(times[0]) / 1000.0 / kChangesPerRound;
    const double anchor = Median(times[1]) / 1000.0 / kChangesPerRound;
    std::printf("BENCH %s ours=%.1f anchor=%.1f unit=us speed_ratio=%.3f\n", AWorkload, ours, anchor, anchor / ours);
}

} // namespace

int main(int argc, char **argv)
{
    UseEmptyConfigFolder();
    TProgramUnits::Initialize();
    {
        TApplication application(argc, argv);
        TDarkStyle::Apply(application);
        TfrmMain window;
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        Measure(window, "readout_colour_change");

        // A photograph-sized picture with soft gradients behind the note.
        QTemporaryDir folder;
        QImage photo(1600, 1200, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, photo.width(), photo.height());
        gradient.setColorAt(0, QColor(40, 90, 170));
        gradient.setColorAt(0.5, QColor(250, 190, 140));
        gradient.setColorAt(1, QColor(40, 100, 30));
        painter.fillRect(photo.rect(), gradient);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("photo.png"));
        photo.save(path);
        window.UI().edtBackFile->setText(path);
        QCoreApplication::processEvents();
        Measure(window, "readout_colour_change_with_picture");
    }
    TProgramUnits::Finalize();
    return 0;
}

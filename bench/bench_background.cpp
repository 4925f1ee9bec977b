// The preview's background picture, 4000 x 3000 like a camera's photograph:
// - a colour change repainting the preview with the picture shown, against
//   the same change without a picture (the fitted picture is made once, so
//   the two should cost alike);
// - selecting a theme whose picture is that photograph as a JPEG, until the
//   preview is painted, against decoding the file alone with QImageReader.
// Microseconds per operation (median) and milliseconds per selection (best).
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/PreviewNote.h"
#include "model/ColorThemes.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "ui_frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Soft gradients under fine noise: a JPEG about as hard to decode as a
// photograph's.
QImage Photograph(int AWidth, int AHeight)
{
    QImage photo(AWidth, AHeight, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, AWidth, AHeight);
    gradient.setColorAt(0, QColor(40, 90, 170));
    gradient.setColorAt(0.5, QColor(250, 190, 140));
    gradient.setColorAt(1, QColor(40, 100, 30));
    painter.fillRect(photo.rect(), gradient);
    painter.end();
    QRandomGenerator random(5);
    for (int y = 0; y < AHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < AWidth; ++x)
            line[x] ^= random.generate() & 0x0F0F0F;
    }
    return photo;
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

// Median over rounds of the mean time of AOps operations, in microseconds.
double MicrosecondsPerOp(int AOps, const std::function<void(int)> &AOperation)
{
    std::vector<double> rounds;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < AOps; ++i)
            AOperation(i);
        rounds.push_back(timer.nsecsElapsed() / 1000.0 / AOps);
    }
    return Median(rounds);
}

double BestMilliseconds(const std::function<void()> &APrepare, const std::function<void()> &AWork)
{
    double best = 1e30;
    for (int run = 0; run < 7; ++run) {
        APrepare();
        QElapsedTimer timer;
        timer.start();
        AWork();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void Print(const char *AWorkload, double AOurs, double AAnchor, const char *AUnit)
{
    std::printf("BENCH %s ours=%.1f anchor=%.1f unit=%s speed_ratio=%.3f\n", AWorkload, AOurs, AAnchor, AUnit,
                AAnchor / AOurs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TProgramUnits::Initialize();
    {
        TApplication application(argc, argv);
        TDarkStyle::Apply(application);
        const QString photo = QDir(config.path()).filePath("photo.jpg");
        if (!Photograph(4000, 3000).save(photo, "JPEG", 90))
            qFatal("cannot write %s", qPrintable(photo));
        TColorTheme withPicture = TColorThemes::Items(1);
        withPicture.FBackFile = photo;
        withPicture.FBackOpacity = 0.6f;
        TColorThemes::SetItems(1, withPicture);

        TfrmMain window;
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        QWidget *preview = window.UI().layoutPreviewBase;
        TColorEdit *body = window.UI().edtBody;
        QImage canvas(preview->size(), QImage::Format_ARGB32_Premultiplied);
        const QStringList colours{"ffff0000", "ff00ff00"};
        const auto colourChange = [&](int AIndex) {
            body->setText(colours[AIndex % 2]);
            preview->render(&canvas);
        };
        const auto select = [&](int AIndex) {
            window.UI().cmbbxThemes->setCurrentIndex(AIndex);
            preview->render(&canvas);
        };

        select(0);
        colourChange(1);
        const double plain = MicrosecondsPerOp(200, colourChange);
        select(1);
        colourChange(1);
        const double pictured = MicrosecondsPerOp(200, colourChange);
        Print("preview_colour_change_with_4000x3000_background", pictured, plain, "us");

        const double selecting = BestMilliseconds([&] { select(0); }, [&] { select(1); });
        const double decoding = BestMilliseconds([] {}, [&] {
            if (QImageReader(photo).read().isNull())
                qFatal("cannot read %s", qPrintable(photo));
        });
        Print("select_theme_with_4000x3000_jpeg_until_painted", selecting, decoding, "ms");
    }
    TProgramUnits::Finalize();
    return 0;
}

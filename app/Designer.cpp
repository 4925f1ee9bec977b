#include "app/Designer.h"

#include "app/JapaneseMessages.h"
#include "app/ProgramUnits.h"
#include "app/Recovery.h"
#include "app/frmMain.h"
#include "model/ColorThemes.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "platform/JapaneseTranslation.h"

int TDesigner::Run(int &argc, char **argv, const std::function<void(TfrmMain &)> &AOnShown)
{
    TApplication application(argc, argv);
    TJapaneseTranslation::Install(application);
    QCoreApplication::installTranslator(new TJapaneseMessages(&application));
    TDarkStyle::Apply(application);
    // The shared units start once the translations are in, so that a themes
    // file that cannot be read is reported in Japanese. Nothing in the data
    // folder may stop the designer: the units catch what they meet, and
    // whatever still escapes the start path is shown, not an abort.
    int status = 1;
    TApplication::Guarded([] { TProgramUnits::Initialize(); });
    if (const std::unique_ptr<TfrmMain> window = CreateMainWindow()) {
        TApplication::Guarded([&] {
            window->show();
            window->Recovery().Offer();
            if (AOnShown)
                AOnShown(*window);
        });
        status = application.exec();
    }
    TProgramUnits::Finalize();
    return status;
}

std::unique_ptr<TfrmMain> TDesigner::CreateMainWindow()
{
    std::unique_ptr<TfrmMain> window;
    TApplication::Guarded([&] { window = std::make_unique<TfrmMain>(); });
    // A themes file that could not be used was replaced by the built-in
    // themes; say which and why once the window is up.
    if (window && !TColorThemes::StartupError.isEmpty())
        TErrorDisplay::ShowQueued(QStringLiteral("テーマファイルを使えないため、組み込みのテーマで始めます。\n\n%1")
                                      .arg(TColorThemes::StartupError));
    return window;
}

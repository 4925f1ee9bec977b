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

#include <QLocale>

int TDesigner::Run(int &argc, char **argv, const std::function<void(TfrmMain &)> &AOnShown)
{
    TApplication application(argc, argv);
    // Questions are titled with the program's name and version, not its
    // file name. On X11 Qt also appends this name to every window title
    // that does not already end with it, the caption's version text.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Notavell2 Color Designer\u3000Version ")
                                               + TApplication::GetVersion());
    // Dates read Japanese like every other text, whatever the session's locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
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

#include "app/Designer.h"

#include "app/JapaneseMessages.h"
#include "app/ProgramUnits.h"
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
    // file that cannot be read is reported in Japanese.
    TProgramUnits::Initialize();
    int status = 0;
    {
        TfrmMain window;
        window.show();
        // A themes file that could not be read was replaced by the built-in
        // themes; say why once the window is up.
        if (!TColorThemes::StartupError.isEmpty())
            QMetaObject::invokeMethod(
                &window,
                [] {
                    TErrorDisplay::Show(QStringLiteral("テーマファイルを読み込めないため、組み込みのテーマで始めます。\n")
                                        + TColorThemes::StartupError);
                },
                Qt::QueuedConnection);
        if (AOnShown)
            AOnShown(window);
        status = application.exec();
    }
    TProgramUnits::Finalize();
    return status;
}

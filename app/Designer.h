#pragma once

#include <functional>
#include <memory>

class TfrmMain;

// The designer program: program-wide units, the application object with
// its dark style, and the main window until it is closed.
class TDesigner
{
public:
    // AOnShown runs once the main window is shown, before the event loop.
    static int Run(int &argc, char **argv, const std::function<void(TfrmMain &)> &AOnShown = {});
    // The main window, with what went wrong at start queued for the error
    // display; null only when the window itself could not be built (the
    // reason is shown).
    static std::unique_ptr<TfrmMain> CreateMainWindow();
};

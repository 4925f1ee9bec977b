#pragma once

#include <QObject>
#include <QString>

class TfrmMain;

// Keeps the user's work from being lost unasked: before the window closes
// or another set is opened, and before a save replaces the themes file that
// could not be read at start.
class TUnsavedChanges : public QObject
{
public:
    explicit TUnsavedChanges(TfrmMain &AWindow);

    // True when the set being edited may be given up: nothing is unsaved,
    // or the user saved it or chose not to. False when the user cancelled
    // or the save did not happen.
    bool MayDiscard();
    // True when a save may replace APath. The themes file that failed to
    // load at start is replaced only after the user agreed, once.
    bool MayReplace(const QString &APath);

private:
    TfrmMain &FWindow;
    bool FFailedFileAgreed = false;
};

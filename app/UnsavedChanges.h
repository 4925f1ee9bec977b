#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TThemeSetDocument;

// Keeps the user's work from being lost unasked: before the window closes
// or another set is opened, and before a save replaces the themes file that
// could not be read at start.
class TUnsavedChanges : public QObject
{
public:
    // ASave saves the set as the user asks, true when it was saved; AWindow
    // parents the questions.
    TUnsavedChanges(TThemeSetDocument &ADocument, QWidget &AWindow, std::function<bool()> ASave);

    // True when the set being edited may be given up: nothing is unsaved,
    // or the user saved it or chose not to. False when the user cancelled
    // or the save did not happen.
    bool MayDiscard();
    // True when a save may replace APath. The themes file that failed to
    // load at start is replaced only after the user agreed, once.
    bool MayReplace(const QString &APath);

private:
    TThemeSetDocument &FDocument;
    QWidget &FWindow;
    std::function<bool()> FSave;
    bool FFailedFileAgreed = false;
};

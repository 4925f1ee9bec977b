#pragma once

#include <QObject>
#include <QString>

class QMainWindow;
class QStatusBar;

// A status line at the foot of the window for short messages (why a pasted
// text is no colour, what the eyedropper waits for). The window grows by
// its height, so every other part keeps its place.
class TStatusLine : public QObject
{
public:
    // How long a message stays.
    static constexpr int ShowMilliseconds = 10000;

    explicit TStatusLine(QMainWindow &AWindow);

    void Show(const QString &AMessage);
    void Clear();
    QString Text() const;

private:
    QStatusBar *FBar;
};

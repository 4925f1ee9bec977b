#include "app/comfort/StatusLine.h"

#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

TStatusLine::TStatusLine(QMainWindow &AWindow) : QObject(&AWindow), FBar(AWindow.statusBar())
{
    FBar->setObjectName(QStringLiteral("statusLine"));
    FBar->setSizeGripEnabled(false);
    // The window sets no minimum size of its own for the bar: nothing else
    // of it has one, and platforms without size hints (offscreen, for the
    // command-line tool's previews) would warn about it.
    AWindow.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    AWindow.resize(AWindow.width(), AWindow.height() + FBar->sizeHint().height());
}

void TStatusLine::Show(const QString &AMessage)
{
    FBar->showMessage(AMessage, ShowMilliseconds);
}

void TStatusLine::Clear()
{
    FBar->clearMessage();
}

QString TStatusLine::Text() const
{
    return FBar->currentMessage();
}

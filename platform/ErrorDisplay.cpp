/*
 * Sends error messages to the function SetDisplay set, or else to a critical message box over the
 * active window.
 */
#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QMessageBox>

void TErrorDisplay::Show(const QString &AMessage)
{
    if (FShow) {
        FShow(AMessage);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("エラー"), AMessage);
}

void TErrorDisplay::ShowQueued(const QString &AMessage)
{
    // AMessage is captured by value, so it outlives the caller.
    QMetaObject::invokeMethod(qApp, [AMessage] { Show(AMessage); }, Qt::QueuedConnection);
}

void TErrorDisplay::SetDisplay(TShowFunc AShow)
{
    FShow = std::move(AShow);
}

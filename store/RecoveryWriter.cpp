#include "store/RecoveryWriter.h"

#include "store/RecoveryStore.h"

#include <algorithm>
#include <exception>

TRecoveryWriter::TRecoveryWriter(TRecoveryStore &AStore, TTextFunc AText, TTextFunc AFile,
                                 std::chrono::milliseconds AInterval, QObject *AParent)
    : QObject(AParent), FStore(AStore), FText(std::move(AText)), FFile(std::move(AFile)), FInterval(AInterval)
{
    FTimer.setSingleShot(true);
    // A coarse timer may fire a little early, closer to the last write
    // than the interval allows.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TRecoveryWriter::WriteCopy);
}

void TRecoveryWriter::Edited()
{
    if (FTimer.isActive())
        return;
    // Right after the event that edited (further edits of the same event
    // join it), or once the interval since the last write has passed.
    const qint64 wait = FSinceWrite.isValid() ? FInterval.count() - FSinceWrite.elapsed() : 0;
    FTimer.start(int(std::clamp<qint64>(wait, 0, FInterval.count())));
}

bool TRecoveryWriter::Discard()
{
    FTimer.stop();
    return FStore.Remove();
}

void TRecoveryWriter::WriteCopy()
{
    // Runs from the event loop: nothing may escape.
    QString problem;
    // A failed write counts too: a full disk is not tried on every edit.
    FSinceWrite.start();
    try {
        FStore.Write(FText(), FFile());
        FFailing = false;
        return;
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!FFailing && OnFailed)
        OnFailed(problem);
    FFailing = true;
}

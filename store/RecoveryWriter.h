#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

class TRecoveryStore;

// Keeps a designer's recovery copy up to date while its set has unsaved
// edits: the copy is written within AInterval of the last edit, and no more
// often than once per AInterval however fast the edits come, so a run of
// typing costs one write a second.
class TRecoveryWriter : public QObject
{
    Q_OBJECT

public:
    using TTextFunc = std::function<QString()>;

    // AText gives the whole set as theme-set JSON text and AFile the file it
    // belongs to, both asked when the copy is written.
    TRecoveryWriter(TRecoveryStore &AStore, TTextFunc AText, TTextFunc AFile,
                    std::chrono::milliseconds AInterval = std::chrono::seconds(1), QObject *AParent = nullptr);

    // The set was edited and differs from its file: a write is due.
    void Edited();
    // The set no longer has unsaved edits (saved, edits dropped, undone to
    // the saved state, a clean exit): no write is due and the copy is
    // deleted. False when the copy stays because it cannot be deleted.
    bool Discard();
    bool IsPending() const { return FTimer.isActive(); }

    // A write failed: "<copy>: <reason>". Said once, until a write succeeds
    // again; the next edit tries again.
    std::function<void(const QString &AMessage)> OnFailed;

private:
    void WriteCopy();

    TRecoveryStore &FStore;
    TTextFunc FText;
    TTextFunc FFile;
    std::chrono::milliseconds FInterval;
    QTimer FTimer;
    // Time since the last write, or the last attempt; invalid before the
    // first.
    QElapsedTimer FSinceWrite;
    bool FFailing = false;
};

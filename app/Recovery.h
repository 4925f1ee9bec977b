#pragma once

#include "store/RecoveryStore.h"
#include "store/RecoveryWriter.h"

#include <QObject>

#include <optional>

class QUndoStack;
class QWidget;
class TThemeSetDocument;

// Keeps unsaved edits safe from a crash or a kill: while the set has
// unsaved edits, a recovery copy of it is kept in the designer's state
// folder, and removed once the set is saved, its edits are given up or the
// designer ends in order. At start, the copies that designers which ended
// otherwise left are offered back.
class TRecovery : public QObject
{
public:
    // AWindow parents the questions.
    TRecovery(TThemeSetDocument &ADocument, QWidget &AWindow);
    ~TRecovery() override;

    // At start, before any edit: offers the edits of designers that ended
    // before saving them, each copy that differs from its file: 復元 opens
    // its file and applies the edits over it as one step, 破棄 deletes the
    // copy. A copy that cannot
    // be read is reported and set aside; one that matches its file is
    // deleted unasked. One set is restored per start; further copies wait
    // for the next.
    void Offer();

    TRecoveryStore &Store() { return FStore; }

private:
    void FollowHistory();
    // The copy at APath; a copy that cannot be read or holds no theme set
    // is set aside and reported, and nothing is returned.
    std::optional<TRecoveryCopy> ReadCopy(const QString &APath);
    void Restore(const TRecoveryCopy &ACopy);

    TThemeSetDocument &FDocument;
    // The document's history, asked directly: it reports its end while the
    // document is already being taken down.
    QUndoStack &FHistory;
    QWidget &FWindow;
    TRecoveryStore FStore;
    TRecoveryWriter FWriter;
};

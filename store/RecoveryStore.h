#pragma once

#include "store/RecoveryCopy.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class QLockFile;

// The designer's recovery copies: while a set has unsaved edits, each
// running designer keeps one copy of it in its own state folder, so that
// the edits outlast a crash or a kill. Each copy has a lock file beside it
// that its designer holds while it runs; a copy whose lock is free belongs
// to a designer that ended without removing it, and is offered at the next
// start. Two designers therefore never take each other's live copy.
//
// A copy is one line of JSON (the file, the time, the size and a hash of
// the set's text) followed by the set's text in UTF-8.
class TRecoveryStore
{
public:
    // The largest copy that is read: the largest theme-set file and the
    // first line.
    static constexpr qint64 MaxHeaderSize = 64 * 1024;

    // "zeb/Notavell2ColorDesigner" in $XDG_STATE_HOME, or in
    // ~/.local/state when that is unset or not absolute. Never the notes
    // application's data folder.
    static QString DefaultFolder();

    // The bytes of a copy: the first line, then the text.
    static QByteArray Encode(const TRecoveryCopy &ACopy);
    // The copy ABytes hold; nothing when they are not a whole copy (cut
    // short, changed, or not a copy at all).
    static std::optional<TRecoveryCopy> Decode(const QByteArray &ABytes);

    // A store for one designer. Nothing is created until the first Write.
    explicit TRecoveryStore(const QString &AFolder = DefaultFolder());
    // Frees the locks; this designer's copy stays, to be offered next time,
    // unless Remove was called.
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore &) = delete;
    TRecoveryStore &operator=(const TRecoveryStore &) = delete;

    QString Folder() const { return FFolder; }
    // This designer's own copy (process id and a random part in its name),
    // whether or not it exists yet.
    QString CopyPath() const { return FCopyPath; }

    // Replaces this designer's copy atomically with AText, the file it
    // belongs to and the current time. Throws EFileError with the reason
    // when it cannot be written; the previous copy then stays.
    void Write(const QString &AText, const QString &AFile);
    // Deletes this designer's copy (after a save, when edits are dropped,
    // at a clean exit). False when it stays because it cannot be deleted.
    bool Remove();

    // The copies of designers that no longer run, oldest first. This store
    // holds their locks from now on, so a designer starting at the same time
    // does not offer them too; Discard, SetAside or the end of the store
    // lets them go. Lock files that designers left without a copy are
    // deleted on the way.
    QStringList Offerable();
    // The content of ACopy, one of Offerable(). A copy that cannot be read
    // or is damaged is set aside (see SetAside) and nothing is returned;
    // AProblem then receives "<where it now lies>: <reason>".
    std::optional<TRecoveryCopy> Read(const QString &ACopy, QString *AProblem = nullptr);
    // Deletes ACopy and lets its lock go. False when it cannot be deleted.
    bool Discard(const QString &ACopy);
    // Renames ACopy so that it is offered no more but stays for the user to
    // look at ("….damaged"), and lets its lock go. The new path, or empty
    // when it cannot be renamed.
    QString SetAside(const QString &ACopy);

private:
    void Release(const QString &ACopy);
    void RemoveAbandonedLocks();

    QString FFolder;
    QString FCopyPath;
    std::unique_ptr<QLockFile> FLock;
    // The locks of the copies this store offered, by copy path.
    std::map<QString, std::unique_ptr<QLockFile>> FClaims;
};

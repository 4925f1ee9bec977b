#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

// The designer's questions to the user: whether to save changes before
// they would be lost, whether to go on with a step that replaces a file,
// and what to do with edits a crash left or a file another program changed.
// Tests put their own answers in place of the dialogs.
class TQuestion
{
public:
    enum class TSaveAnswer { Save, DontSave, Cancel };

    using TSaveChangesFunc = std::function<TSaveAnswer(QWidget *AParent)>;
    using TConfirmFunc = std::function<bool(QWidget *AParent, const QString &AText)>;
    using TRestoreFunc = std::function<bool(QWidget *AParent, const QString &AFile, const QDateTime &ASaved)>;
    using TFileFunc = std::function<bool(QWidget *AParent, const QString &AFile)>;

    // 変更を保存しますか? with 保存 / 保存しない / キャンセル.
    static TSaveAnswer SaveChanges(QWidget *AParent);
    // AText with 置き換える / キャンセル; true to go on.
    static bool ConfirmReplace(QWidget *AParent, const QString &AText);
    // Edits of AFile (empty for a set never saved), last kept at ASaved,
    // were not saved before the designer ended: 復元 (the default, true) or
    // 破棄. Only a button answers, as either choice is lasting.
    static bool RestoreRecovery(QWidget *AParent, const QString &AFile, const QDateTime &ASaved);
    // Another program changed AFile while it has unsaved edits here:
    // 再読み込み (true: the edits are lost) or 自分の変更を残す (the
    // default).
    static bool ReloadChangedFile(QWidget *AParent, const QString &AFile);
    // AFile changed on disk since it was opened or saved here: 上書き (true)
    // or キャンセル (the default).
    static bool OverwriteChangedFile(QWidget *AParent, const QString &AFile);

    // Replace the dialogs; an empty function restores them.
    static void SetSaveChanges(TSaveChangesFunc AAsk) { FSaveChanges = std::move(AAsk); }
    static void SetConfirmReplace(TConfirmFunc AAsk) { FConfirmReplace = std::move(AAsk); }
    static void SetRestoreRecovery(TRestoreFunc AAsk) { FRestoreRecovery = std::move(AAsk); }
    static void SetReloadChangedFile(TFileFunc AAsk) { FReloadChangedFile = std::move(AAsk); }
    static void SetOverwriteChangedFile(TFileFunc AAsk) { FOverwriteChangedFile = std::move(AAsk); }

private:
    static inline TSaveChangesFunc FSaveChanges;
    static inline TConfirmFunc FConfirmReplace;
    static inline TRestoreFunc FRestoreRecovery;
    static inline TFileFunc FReloadChangedFile;
    static inline TFileFunc FOverwriteChangedFile;
};

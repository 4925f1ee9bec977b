#pragma once

#include <QString>

#include <functional>

class QWidget;

// The designer's questions to the user: whether to save changes before
// they would be lost, and whether to go on with a step that replaces a
// file. Tests put their own answers in place of the dialogs.
class TQuestion
{
public:
    enum class TSaveAnswer { Save, DontSave, Cancel };

    using TSaveChangesFunc = std::function<TSaveAnswer(QWidget *AParent)>;
    using TConfirmFunc = std::function<bool(QWidget *AParent, const QString &AText)>;

    // 変更を保存しますか? with 保存 / 保存しない / キャンセル.
    static TSaveAnswer SaveChanges(QWidget *AParent);
    // AText with 置き換える / キャンセル; true to go on.
    static bool ConfirmReplace(QWidget *AParent, const QString &AText);

    // Replace the dialogs; an empty function restores them.
    static void SetSaveChanges(TSaveChangesFunc AAsk) { FSaveChanges = std::move(AAsk); }
    static void SetConfirmReplace(TConfirmFunc AAsk) { FConfirmReplace = std::move(AAsk); }

private:
    static inline TSaveChangesFunc FSaveChanges;
    static inline TConfirmFunc FConfirmReplace;
};

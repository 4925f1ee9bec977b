/*
 * Guards work from being lost. MayDiscard asks only when the history is not clean and runs the
 * given save on Save. MayReplace asks before overwriting the themes file that failed at start.
 */
#include "app/UnsavedChanges.h"

#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "platform/Question.h"
#include "store/RegularFile.h"

TUnsavedChanges::TUnsavedChanges(TThemeSetDocument &ADocument, QWidget &AWindow, std::function<bool()> ASave)
    : QObject(&ADocument), FDocument(ADocument), FWindow(AWindow), FSave(std::move(ASave))
{
}

bool TUnsavedChanges::MayDiscard()
{
    if (FDocument.IsClean())
        return true;
    switch (TQuestion::SaveChanges(&FWindow)) {
    case TQuestion::TSaveAnswer::Save:
        // The save callback's result decides: a cancelled or failed save keeps the set.
        return FSave();
    case TQuestion::TSaveAnswer::DontSave:
        return true;
    case TQuestion::TSaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TUnsavedChanges::MayReplace(const QString &APath)
{
    const QString failed = TColorThemes::StartupFailedFile;
    // After one agreement no save asks again this session; a refusal leaves the flag false, so the
    // next save asks again.
    if (FFailedFileAgreed || failed.isEmpty() || !TRegularFile::SameFile(APath, failed))
        return true;
    FFailedFileAgreed = TQuestion::ConfirmReplace(
        &FWindow, QStringLiteral("「%1」は起動時に読み込めなかったファイルです。\n"
                                 "保存すると、このファイルの内容は置き換えられます。置き換えますか?")
                      .arg(APath));
    return FFailedFileAgreed;
}

#include "app/FileCommands.h"

#include "app/UnsavedChanges.h"
#include "document/ThemeSetDocument.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/Question.h"
#include "store/DataFolder.h"

#include <QFileInfo>
#include <QWidget>

TFileCommands::TFileCommands(TThemeSetDocument &ADocument, QWidget &AWindow)
    : QObject(&AWindow), FDocument(ADocument), FWindow(AWindow),
      FUnsavedChanges(new TUnsavedChanges(ADocument, AWindow, [this] { return Save(); }))
{
}

void TFileCommands::PrepareFileDialog(TFileDialog &ADialog)
{
    QString name = ADialog.FileName();
    if (name.isEmpty())
        name = TDataFolder::GetThemesFile();
    ADialog.SetFileName(name);
    ADialog.SetInitialDir(name.isEmpty() ? QStringLiteral("/") : QFileInfo(name).absolutePath() + u'/');
}

void TFileCommands::Open()
{
    if (!MayDiscard())
        return;
    PrepareFileDialog(dlgOpen);
    // A file that does not load is reported here, with the set left as it
    // was: nothing is thrown back into the button's signal.
    if (dlgOpen.Execute(&FWindow))
        TApplication::Guarded([&] { LoadThemeSet(dlgOpen.FileName()); });
}

void TFileCommands::LoadThemeSet(const QString &APath)
{
    FDocument.Open(APath);
    Q_EMIT ThemeSetFileUsed(APath);
}

void TFileCommands::OpenAsked(const QString &APath)
{
    if (MayDiscard())
        TApplication::Guarded([&] { LoadThemeSet(APath); });
}

bool TFileCommands::SaveThemeSet()
{
    // The set is saved where it came from: the file last opened or saved,
    // never the notes application's own set unless that is the open file.
    if (!FDocument.FilePath().isEmpty())
        dlgSave.SetFileName(FDocument.FilePath());
    PrepareFileDialog(dlgSave);
    if (!dlgSave.Execute(&FWindow))
        return false;
    return WriteTo(dlgSave.FileName());
}

bool TFileCommands::Save()
{
    const QString path = FDocument.FilePath();
    return path.isEmpty() ? SaveThemeSet() : WriteTo(path);
}

bool TFileCommands::WriteTo(const QString &APath)
{
    if (!FUnsavedChanges->MayReplace(APath))
        return false;
    // Another program or another designer changed the file since it was
    // read or written here: overwriting it loses that change.
    if (FDocument.ChangedOnDisk(APath) && !TQuestion::OverwriteChangedFile(&FWindow, APath))
        return false;
    try {
        FDocument.SaveAs(APath);
    } catch (const std::exception &e) {
        TErrorDisplay::Show(QString::fromUtf8(e.what()));
        return false;
    }
    Q_EMIT ThemeSetFileUsed(APath);
    return true;
}

bool TFileCommands::MayDiscard()
{
    return FUnsavedChanges->MayDiscard();
}

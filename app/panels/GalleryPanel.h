#pragma once

#include "model/ColorTheme.h"
#include "platform/FileDialog.h"

#include <QObject>

class QListView;
class QPushButton;
class TGalleryModel;
class TThemeSetDocument;

// The gallery as a view of the document: every theme as a small painted
// note with its name, in set order. Clicking or the arrow keys select;
// drag and drop or Alt+Up / Alt+Down move the selected theme; Ctrl+D
// duplicates it and Delete deletes it. Its buttons duplicate, import the
// themes of another set, add a dark or light variant right after the
// selected theme, and derive the selected theme's colours from its body.
// Each is one undo step.
class TGalleryPanel : public QObject
{
public:
    struct TControls
    {
        QListView *lstGallery;
        QPushButton *btnDuplicate;
        QPushButton *btnImport;
        QPushButton *btnDarkVariant;
        QPushButton *btnLightVariant;
        QPushButton *btnFromBody;
    };

    TGalleryPanel(TThemeSetDocument &ADocument, const TControls &AControls);

    TGalleryModel &Model() const { return *FModel; }
    TFileDialog &ImportDialog() { return dlgImport; }

    void Duplicate();
    // Asks for a theme-set file and adds its themes; an error is shown.
    void Import();
    void AddDarkVariant();
    void AddLightVariant();
    void DeriveFromBody();
    // Moves the selected theme ADelta places.
    void MoveSelected(int ADelta);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    using TMakeVariant = TColorTheme (*)(const TColorTheme &);
    using TNameVariant = QString (*)(const QString &, const QStringList &);
    void AddVariant(TMakeVariant AMake, TNameVariant AName, const QString &AText);
    // The selection and the buttons follow the document's selected theme.
    void ShowCurrent();

    TThemeSetDocument &FDocument;
    TControls FControls;
    TGalleryModel *FModel;
    TFileDialog dlgImport{TFileDialog::TKind::Open, QStringLiteral("Json|*.json"), QStringLiteral(".json")};
};

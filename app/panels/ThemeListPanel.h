#pragma once

#include <QObject>

class QComboBox;
class QToolButton;
class TThemeSetDocument;

// The theme list with its rename, add and delete buttons, as a view of the
// document: one row per theme in set order, the selected theme's row
// current. Choosing a row selects that theme.
class TThemeListPanel : public QObject
{
public:
    struct TControls
    {
        QComboBox *cmbbxThemes;
        QToolButton *btnEditName;
        QToolButton *btnAdd;
        QToolButton *btnDelete;
    };

    TThemeListPanel(TThemeSetDocument &ADocument, const TControls &AControls);

    void btnAddClick();
    void btnEditNameClick();
    void btnDeleteClick();

private:
    void FillThemeList();
    void cmbbxThemesChange();

    TThemeSetDocument &FDocument;
    TControls FControls;
};

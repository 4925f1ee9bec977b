#pragma once

#include "document/MetadataField.h"

#include <QObject>

#include <array>
#include <utility>

class QDateEdit;
class QLineEdit;
class TCreateDateField;
class TThemeSetDocument;

// The information panel as a view of the document: the set's name,
// author, copyright, creation date and remarks, each stored as it is typed.
class TThemeSetInfoPanel : public QObject
{
public:
    struct TControls
    {
        QLineEdit *edtName;
        QLineEdit *edtAuthor;
        QLineEdit *edtCopyright;
        QDateEdit *edtCreated;
        QLineEdit *edtRemarks;
    };

    TThemeSetInfoPanel(TThemeSetDocument &ADocument, const TControls &AControls);

    void ShowThemeSetInfo();

private:
    // The four text fields with the texts they edit.
    std::array<std::pair<QLineEdit *, TMetadataField>, 4> TextFields() const;

    TThemeSetDocument &FDocument;
    TControls FControls;
    TCreateDateField *FCreateDate;
    // Above 0 while the fields are filled from the document.
    int FShowing = 0;
};

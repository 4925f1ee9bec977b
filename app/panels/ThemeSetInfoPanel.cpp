#include "app/panels/ThemeSetInfoPanel.h"

#include "app/CreateDateField.h"
#include "document/ThemeSetDocument.h"
#include "model/CreateDate.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QScopeGuard>

TThemeSetInfoPanel::TThemeSetInfoPanel(TThemeSetDocument &ADocument, const TControls &AControls)
    : QObject(AControls.edtName), FDocument(ADocument), FControls(AControls)
{
    // The locale's short date with a four-digit year, whatever format the
    // date editor picked when it was made.
    FControls.edtCreated->setDisplayFormat(TCreateDate::DisplayFormat(QLocale()));
    // "field = field": clang before 16 cannot capture a structured binding.
    for (const auto &[edit, field] : TextFields())
        connect(edit, &QLineEdit::textChanged, this, [this, field = field](const QString &AText) {
            if (FShowing == 0)
                FDocument.SetMetadata(field, AText);
        });
    FCreateDate = new TCreateDateField(FControls.edtCreated);
    connect(FControls.edtCreated, &QDateEdit::dateChanged, this, [this] {
        if (FShowing == 0)
            FDocument.SetMetadata(TMetadataField::CreateDate, FCreateDate->Text());
    });
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, &TThemeSetInfoPanel::ShowThemeSetInfo);
    connect(&FDocument, &TThemeSetDocument::MetadataChanged, this, &TThemeSetInfoPanel::ShowThemeSetInfo);
    ShowThemeSetInfo();
}

std::array<std::pair<QLineEdit *, TMetadataField>, 4> TThemeSetInfoPanel::TextFields() const
{
    return {{{FControls.edtName, TMetadataField::Name},
             {FControls.edtAuthor, TMetadataField::Author},
             {FControls.edtCopyright, TMetadataField::Copyright},
             {FControls.edtRemarks, TMetadataField::Remarks}}};
}

void TThemeSetInfoPanel::ShowThemeSetInfo()
{
    ++FShowing;
    const auto done = qScopeGuard([this] { --FShowing; });
    // A field's text is set only when it differs, so the cursor of the
    // field being typed in stays where it is.
    for (const auto &[edit, field] : TextFields())
        if (edit->text() != FDocument.Metadata(field))
            edit->setText(FDocument.Metadata(field));
    if (FCreateDate->Text() != FDocument.Metadata(TMetadataField::CreateDate))
        FCreateDate->Show(FDocument.Metadata(TMetadataField::CreateDate));
}

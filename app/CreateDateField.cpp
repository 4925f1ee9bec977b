#include "app/CreateDateField.h"

#include "model/CreateDate.h"

#include <QDateEdit>

TCreateDateField::TCreateDateField(QDateEdit *AEdit) : QObject(AEdit), FEdit(AEdit)
{
    connect(FEdit, &QDateEdit::dateChanged, this, &TCreateDateField::DateChanged);
}

void TCreateDateField::Show(const QString &AText)
{
    const QDate today = QDate::currentDate();
    const QDate date = AText.isEmpty() ? today : TCreateDate::Parse(AText, QLocale(), today);
    if (date.isValid()) {
        FEdit->setSpecialValueText(QString());
        FEdit->clearMinimumDate();
        FEdit->setDate(date);
        return;
    }
    // The editor shows its special text at its minimum date; the minimum is
    // yesterday, so the first step up picks today.
    const QDate shown = today.addDays(-1);
    FEdit->setSpecialValueText(AText);
    FEdit->setMinimumDate(shown);
    FEdit->setDate(shown);
}

QString TCreateDateField::Text() const
{
    return ShowsText() ? FEdit->specialValueText() : FEdit->text();
}

bool TCreateDateField::ShowsText() const
{
    return !FEdit->specialValueText().isEmpty() && FEdit->date() == FEdit->minimumDate();
}

void TCreateDateField::DateChanged()
{
    // A date was picked: the editor is an ordinary date editor again.
    if (!FEdit->specialValueText().isEmpty() && !ShowsText()) {
        FEdit->setSpecialValueText(QString());
        FEdit->clearMinimumDate();
    }
}

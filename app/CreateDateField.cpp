#include "app/CreateDateField.h"

#include "model/CreateDate.h"

#include <QDateEdit>
#include <QKeyEvent>

TCreateDateField::TCreateDateField(QDateEdit *AEdit) : QObject(AEdit), FEdit(AEdit)
{
    connect(FEdit, &QDateEdit::dateChanged, this, &TCreateDateField::DateChanged);
    FEdit->installEventFilter(this);
}

bool TCreateDateField::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Tab leaves the field as it leaves any other, instead of walking
    // through the day, month and year; the arrow keys move between those.
    if (AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            MoveFocus(key == Qt::Key_Tab);
            return true;
        }
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TCreateDateField::MoveFocus(bool ANext)
{
    QWidget *widget = FEdit;
    do {
        widget = ANext ? widget->nextInFocusChain() : widget->previousInFocusChain();
    } while (widget != FEdit && (FEdit->isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus) ||
                                 !widget->isVisible() || !widget->isEnabled() || widget->focusProxy()));
    widget->setFocus(ANext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TCreateDateField::Show(const QString &AText)
{
    const QDate today = QDate::currentDate();
    QDate date = AText.isEmpty() ? today : TCreateDate::Parse(AText, QLocale(), today);
    // Files saved while the designer followed the session's locale hold
    // their dates in its form.
    if (!date.isValid())
        date = TCreateDate::Parse(AText, QLocale::system(), today);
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

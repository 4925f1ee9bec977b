#pragma once

#include <QObject>
#include <QString>

class QDateEdit;

// The information panel's creation date. A stored text that is not a date
// this editor can read is shown and kept as that text until the user picks
// a date, instead of silently becoming today.
class TCreateDateField : public QObject
{
public:
    explicit TCreateDateField(QDateEdit *AEdit);

    // Shows a stored creation date: its date when it parses in the
    // program's locale or in the session's (which older files were saved
    // in), today when it is empty, the text itself otherwise.
    void Show(const QString &AText);
    // What the field holds, as the text to store.
    QString Text() const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Gives the focus to the next (or previous) control of the Tab order.
    void MoveFocus(bool ANext);

    void DateChanged();
    bool ShowsText() const;

    QDateEdit *FEdit;
};

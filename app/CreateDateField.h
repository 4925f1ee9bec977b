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

    // Shows a stored creation date: its date when it parses, today when it
    // is empty, the text itself otherwise.
    void Show(const QString &AText);
    // What the field holds, as the text to store.
    QString Text() const;

private:
    void DateChanged();
    bool ShowsText() const;

    QDateEdit *FEdit;
};

#pragma once

#include <QLineEdit>

class QToolButton;

// A line edit with small buttons embedded at its right end. The buttons
// never take the focus and show the arrow cursor.
class TButtonEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TButtonEdit(QWidget *AParent = nullptr);

    // Adds a button of ASize at the right end, left of earlier buttons. The
    // default is narrow enough that a colour field's eight digits fit whole
    // beside it.
    QToolButton *AddButton(const QString &AText, QSize ASize = QSize(16, 18));

    // Spin buttons stacked as in a spin box, up above down, in ASize.
    struct TSpinButtons
    {
        QToolButton *Up;
        QToolButton *Down;
    };
    TSpinButtons AddSpinButtons(QSize ASize = QSize(20, 18));

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    static QToolButton *NewButton(QWidget *AParent, QSize ASize);
    void PlaceButtons();

    // A button, or the pair of spin buttons, each a slot at the right end.
    QList<QWidget *> FSlots;
};

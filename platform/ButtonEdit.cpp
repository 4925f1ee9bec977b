#include "platform/ButtonEdit.h"

#include <QApplication>
#include <QToolButton>

TButtonEdit::TButtonEdit(QWidget *AParent) : QLineEdit(AParent)
{
}

QToolButton *TButtonEdit::AddButton(const QString &AText, QSize ASize)
{
    QToolButton *button = NewButton(this, ASize);
    button->setText(AText);
    FSlots.append(button);
    PlaceButtons();
    return button;
}

TButtonEdit::TSpinButtons TButtonEdit::AddSpinButtons(QSize ASize)
{
    auto *pair = new QWidget(this);
    pair->setFixedSize(ASize);
    const int upHeight = ASize.height() / 2;
    TSpinButtons buttons{NewButton(pair, QSize(ASize.width(), upHeight)),
                         NewButton(pair, QSize(ASize.width(), ASize.height() - upHeight))};
    buttons.Up->setArrowType(Qt::UpArrow);
    buttons.Down->setArrowType(Qt::DownArrow);
    buttons.Down->move(0, upHeight);
    FSlots.append(pair);
    PlaceButtons();
    return buttons;
}

QToolButton *TButtonEdit::NewButton(QWidget *AParent, QSize ASize)
{
    auto *button = new QToolButton(AParent);
    // The application font of buttons, not the edit's own face.
    button->setFont(QApplication::font("QToolButton"));
    button->setFixedSize(ASize);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

void TButtonEdit::resizeEvent(QResizeEvent *AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    PlaceButtons();
}

void TButtonEdit::PlaceButtons()
{
    int right = width() - 2;
    for (QWidget *slot : std::as_const(FSlots)) {
        right -= slot->width();
        slot->move(right, (height() - slot->height()) / 2);
    }
    setTextMargins(0, 0, width() - 2 - right, 0);
}

#include "platform/ButtonEdit.h"

#include <QApplication>
#include <QToolButton>

namespace {

// Between the buttons and the field's right edge.
constexpr int EdgeGap = 2;
// Between the text's room and the buttons, beyond the line edit's own
// inner margin, so that neither the text nor the cursor at its end
// touches them.
constexpr int TextGap = 2;

} // namespace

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
    int right = width() - EdgeGap;
    for (QWidget *slot : std::as_const(FSlots)) {
        right -= slot->width();
        slot->move(right, (height() - slot->height()) / 2);
    }
    // The text, and the cursor at its end, stop short of the buttons
    // rather than running into them.
    setTextMargins(0, 0, FSlots.isEmpty() ? 0 : width() - EdgeGap - right + TextGap, 0);
}

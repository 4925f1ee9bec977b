/*
 * Parses the text through TColorText after each edit by the user and on Return. Each parse emits
 * the reason, which is empty for a colour, and a colour is also sent through ColorTyped. SetColor
 * writes the hex form only when the current text does not already parse to that colour.
 */
#include "controls/ColorTextEdit.h"

#include "model/ColorText.h"

#include <QKeyEvent>

TColorTextEdit::TColorTextEdit(QWidget *AParent) : QLineEdit(AParent)
{
    setPlaceholderText(QStringLiteral("#AARRGGBB"));
    setToolTip(QStringLiteral("色を入力するか貼り付けます: #AARRGGBB (8 桁はいつも ARGB 順)、#RRGGBB、#RGB、"
                              "rgb(r, g, b)、rgba(r, g, b, a)、色の名前"));
    // textEdited fires only on edits by the user, not on setText, so SetColor never triggers
    // Check.
    connect(this, &QLineEdit::textEdited, this, &TColorTextEdit::Check);
    connect(this, &QLineEdit::returnPressed, this, &TColorTextEdit::Check);
}

void TColorTextEdit::SetColor(TAlphaColor AColor)
{
    const TColorText::TResult shown = TColorText::Parse(text());
    if (shown.Ok && shown.Color == AColor)
        return;
    setText(TColorText::ToHex(AColor));
    // The text is now a colour, so any reason still shown is cleared.
    Q_EMIT ReasonChange(QString());
}

bool TColorTextEdit::event(QEvent *AEvent)
{
    // ShortcutOverride arrives before a shortcut or the default button can take the key. Accepting
    // it keeps Enter here as an ordinary key press.
    if (AEvent->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        // A text that is no colour keeps Enter, which shows the reason
        // again; a colour lets it through to take that colour.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !TColorText::Parse(text()).Reason.isEmpty()) {
            AEvent->accept();
            return true;
        }
    }
    return QLineEdit::event(AEvent);
}

void TColorTextEdit::Check()
{
    const TColorText::TResult result = TColorText::Parse(text());
    // The reason is emitted on success too, so an empty reason replaces an earlier one.
    Q_EMIT ReasonChange(result.Reason);
    if (result.Ok)
        Q_EMIT ColorTyped(result.Color);
}

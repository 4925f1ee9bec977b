/*
 * Gives every colour field whole-colour copy and paste. An event filter on each field catches
 * Ctrl+Shift+C, Ctrl+Shift+V and the platform's paste key, and an entry registered with the
 * fields' menu adds the same commands. Copy puts the colour on the clipboard through TColorMime
 * and shows its hex text. Paste reads a colour back and sets it through the fields as one named
 * step. The plain paste key and the menu's own paste try a colour first, then fall back to the
 * field's text paste.
 */
#include "app/comfort/ColorClipboard.h"

#include "app/ColorFieldMenu.h"
#include "app/comfort/StatusLine.h"
#include "app/panels/ColorFields.h"
#include "controls/ColorEdit.h"
#include "controls/ColorMime.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

const QKeySequence CopyKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QKeySequence PasteKey(Qt::CTRL | Qt::SHIFT | Qt::Key_V);

bool Matches(const QKeyEvent *AEvent, const QKeySequence &AKey)
{
    // The whole key combination must be equal, so Ctrl+Shift+C matches neither Ctrl+C nor
    // Ctrl+Alt+Shift+C.
    return QKeySequence(AEvent->keyCombination()) == AKey;
}

} // namespace

TColorClipboard::TColorClipboard(TColorFields &AFields, TStatusLine &AStatus)
    : QObject(&AFields), FFields(AFields), FStatus(AStatus)
{
    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = FFields.Edit(slot);
        edit->installEventFilter(this);
        edit->setToolTip(QStringLiteral("色は ARGB 順の 8 桁 (AARRGGBB) です。\n"
                                        "Ctrl+Shift+C: #AARRGGBB としてコピー\n"
                                        "Ctrl+Shift+V: 貼り付け (#AARRGGBB、AARRGGBB、#RRGGBB、#RGB、rgb()、rgba()、色の名前)\n"
                                        "8 桁はいつも ARGB 順で、CSS の #RRGGBBAA とは読みません。"));
    }
    FFields.Menu().AddEntry([this](QMenu &AMenu, TColorEdit &AEdit) { AddEntries(AMenu, AEdit); });
}

void TColorClipboard::AddEntries(QMenu &AMenu, TColorEdit &AEdit)
{
    // Qt's own paste takes a colour whole, as Ctrl+V does.
    for (QAction *action : AMenu.actions()) {
        if (action->objectName() != QLatin1String("edit-paste"))
            continue;
        // The standard paste is reconnected so that a readable colour replaces the whole field;
        // anything else falls back to edit->paste().
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, &AEdit, [this, edit = &AEdit] {
            if (!Paste(*edit, false))
                edit->paste();
        });
    }
    QAction *copy = AMenu.addAction(QStringLiteral("色をコピー (#AARRGGBB)"), &AEdit, [this, edit = &AEdit] { Copy(*edit); });
    copy->setShortcut(CopyKey);
    QAction *paste = AMenu.addAction(QStringLiteral("色を貼り付け"), &AEdit, [this, edit = &AEdit] { Paste(*edit, true); });
    paste->setShortcut(PasteKey);
    const QMimeData *held = QApplication::clipboard()->mimeData();
    // Enabled for any text or colour data, even text that may not parse; Paste then names the
    // reason in the status line.
    paste->setEnabled(held && (held->hasText() || held->hasColor()));
}

void TColorClipboard::Copy(TColorEdit &AEdit)
{
    QApplication::clipboard()->setMimeData(TColorMime::Create(AEdit.Color()));
    FStatus.Show(QStringLiteral("%1 をコピーしました").arg(TColorText::ToHex(AEdit.Color())));
}

bool TColorClipboard::Paste(TColorEdit &AEdit, bool AReport)
{
    const TColorText::TResult result = TColorMime::Read(QApplication::clipboard()->mimeData());
    if (!result.Ok) {
        // Only the explicit colour paste reports; the silent form is the attempt made before an
        // ordinary text paste.
        if (AReport)
            FStatus.Show(QStringLiteral("貼り付けられません: %1").arg(result.Reason));
        return false;
    }
    FFields.SetColor(AEdit, result.Color, QStringLiteral("色の貼り付け"));
    return true;
}

bool TColorClipboard::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    auto *edit = qobject_cast<TColorEdit *>(AWatched);
    if (!edit || (AEvent->type() != QEvent::KeyPress && AEvent->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    const bool copy = Matches(key, CopyKey);
    const bool paste = Matches(key, PasteKey);
    const bool plainPaste = key->matches(QKeySequence::Paste);
    if (!copy && !paste && !plainPaste)
        return QObject::eventFilter(AWatched, AEvent);
    // The field takes these keys before any window shortcut does.
    if (AEvent->type() == QEvent::ShortcutOverride) {
        // Accepting ShortcutOverride claims the key for the field, so it comes back as a KeyPress
        // here rather than firing a window shortcut.
        AEvent->accept();
        return true;
    }
    if (copy)
        Copy(*edit);
    else if (paste)
        Paste(*edit, true);
    else if (!Paste(*edit, false))
        return false; // Other text: the field's own paste.
    return true;
}

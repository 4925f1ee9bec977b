/*
 * Lets every colour field take a colour by drag and drop. The constructor turns dragging and
 * dropping on for each field and filters that field's events. The filter reads the dragged data as
 * a colour and accepts it as a copy, or refuses it. On a drop, it hands the colour to the fields
 * as one history step, or shows on the status line why the data is not a colour.
 */
#include "app/comfort/ColorDragDrop.h"

#include "app/comfort/StatusLine.h"
#include "app/panels/ColorFields.h"
#include "controls/ColorEdit.h"
#include "controls/ColorMime.h"

#include <QDropEvent>

TColorDragDrop::TColorDragDrop(TColorFields &AFields, TStatusLine &AStatus)
    : QObject(&AFields), FFields(AFields), FStatus(AStatus)
{
    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = FFields.Edit(slot);
        edit->setDragEnabled(true);
        edit->setAcceptDrops(true);
        edit->installEventFilter(this);
    }
}

bool TColorDragDrop::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    auto *edit = qobject_cast<TColorEdit *>(AWatched);
    const QEvent::Type type = AEvent->type();
    if (!edit || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(AWatched, AEvent);
    auto *drop = static_cast<QDropEvent *>(AEvent);
    const TColorText::TResult result = TColorMime::Read(drop->mimeData());
    if (type == QEvent::Drop) {
        if (result.Ok)
            FFields.SetColor(*edit, result.Color, QStringLiteral("色のドロップ"));
        else
            FStatus.Show(QStringLiteral("ドロップできません: %1").arg(result.Reason));
    }
    if (result.Ok) {
        // A copy: a move would take the digits out of the field dragged from.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
    } else {
        drop->ignore();
    }
    // The event is consumed even when it is refused, so the field's own drop handling never
    // inserts a text that is not a colour.
    return true;
}

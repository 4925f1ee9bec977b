#pragma once

#include <QObject>

class TStatusLine;
class TColorFields;

// Colours dragged onto the colour fields: the selected digits of another
// field (dragged as text), a field's swatch, or a colour text from another
// program. A drop is one step of the edit history and copies (the field
// dragged from keeps its colour); a text that is no colour is refused while
// dragging and the status line says why when it is dropped.
class TColorDragDrop : public QObject
{
public:
    TColorDragDrop(TColorFields &AFields, TStatusLine &AStatus);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TColorFields &FFields;
    TStatusLine &FStatus;
};

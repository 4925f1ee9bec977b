#pragma once

#include <QObject>

class QMenu;
class TColorEdit;
class TStatusLine;
class TColorFields;

// A colour field's colour through the clipboard, alpha included: "色をコピー"
// puts "#aarrggbb" there, "色を貼り付け" takes a colour in any form
// TColorText reads. Both are in the field's context menu and on
// Ctrl+Shift+C and Ctrl+Shift+V; a plain Ctrl+V (and the menu's own paste)
// of a text that is a colour takes the whole colour too, other text is
// pasted as before. Ctrl+C still copies the selected digits. A paste is one
// step of the edit history; a text that is no colour changes nothing and
// the status line says why.
class TColorClipboard : public QObject
{
public:
    TColorClipboard(TColorFields &AFields, TStatusLine &AStatus);

    void Copy(TColorEdit &AEdit);
    // True when the clipboard held a colour; otherwise, with AReport, the
    // status line says why not.
    bool Paste(TColorEdit &AEdit, bool AReport);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void AddEntries(QMenu &AMenu, TColorEdit &AEdit);

    TColorFields &FFields;
    TStatusLine &FStatus;
};

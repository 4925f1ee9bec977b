#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QIODevice;
class QTextDocument;
class TNotePicture;

// What a note shows: its body text and the pictures attached to it, with
// change tracking. The body lives here until a text control's document is
// attached and in that document afterwards. The pictures are data, owned
// here; whoever shows the note makes the widgets that show them and takes a
// picture out with RemoveImage when its widget is closed. The stream form is
// the last section of a note file.
class TContents
{
public:
    using TContentsReadProc = std::function<void(TNotePicture *AImage)>;

    TContents();
    // Forgets the text document without touching it and destroys the pictures.
    ~TContents();
    TContents(const TContents &) = delete;
    TContents &operator=(const TContents &) = delete;

    bool Modified() const { return FModified; }
    QTextDocument *Memo() const;
    // The attached document's text, else the text held here. Line breaks,
    // no-break spaces and line separators come back as stored.
    QString Body() const;
    const QList<TNotePicture *> &Images() const { return FImages; }
    bool HasImage() const { return !FImages.isEmpty(); }

    // From now on Body reads, and reading a stream writes, the text of
    // AMemo (a memo control's document; none detaches). Nothing is copied
    // either way.
    void AssignMemo(QTextDocument *AMemo);
    // A new empty picture, appended to the list.
    TNotePicture *NewImage();
    // Takes AImage out of the list and destroys it; nothing for a picture
    // the list does not hold.
    void RemoveImage(TNotePicture *AImage);
    // Destroys every picture and empties the held body; the attached
    // document's text stays.
    void Clear();
    void ClearModified() { FModified = false; }
    // For the owner, for instance when the user edits the attached text.
    void SetModifiled() { FModified = true; }

    void WriteToStream(QIODevice &AStream) const;
    // Reads into fresh contents: the pictures listed before are destroyed.
    // AProc, when given, receives each picture after it was read. The
    // pictures' decoding shares the budget of a note whose file has
    // AStream's size (TNoteBudget). A negative image count raises, as do
    // the other stream errors; pictures read so far stay listed.
    bool ReadFromStream(QIODevice &AStream, int AVer, const TContentsReadProc &AProc);

private:
    void StoreBody(const QString &AText);

    bool FModified = false;
    QString FBody;
    // Not owned; forgotten by itself should the document be destroyed first.
    QPointer<QTextDocument> FMemo;
    // The text last stored into the document, and the document's raw text
    // right after: Body returns the former while the latter is unchanged.
    QString FMemoStored;
    QString FMemoShown;
    // Joins the document's lines when its text was edited.
    QString FLineBreak = QStringLiteral("\n");
    QList<TNotePicture *> FImages;
};

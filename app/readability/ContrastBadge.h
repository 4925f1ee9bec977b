#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QStaticText>

#include <map>

// A small pill that shows a contrast ratio: on green when it reaches its
// threshold, on red with a cross when it does not. A caption may stand
// before the figure. It can be pressed only while it is marked as fixable.
class TContrastBadge : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TContrastBadge(QWidget *AParent = nullptr);

    // Shows ARatio against AThreshold; AFixable makes a failing badge
    // pressable.
    void SetContrast(double ARatio, double AThreshold, bool AFixable);
    void SetCaption(const QString &ACaption);

    bool Passes() const { return FPasses; }
    // The text the badge shows, for example "✕3.11" or "文字 17.69".
    QString Shown() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    // The figure alone, with its mark: "✕3.11".
    QString Figure() const;
    // Text laid out once for the badge's font, with its advance.
    struct TLaidOut
    {
        QStaticText Text;
        qreal Advance = 0;
    };
    // AChar laid out once. A figure is drawn from its characters, so that a
    // new ratio on every edit shapes no text again: shaping was most of
    // what the readout cost an edit.
    const TLaidOut &Character(QChar AChar);
    void LayOut(TLaidOut &AText, const QString &AString) const;
    void Changed();
    QColor Fill() const;
    // The pill drawn once for its size and colour: drawing its rounded
    // outline is the costly part of a repaint, and neither changes while
    // the figure changes with the colours being edited.
    QPixmap Pill(const QColor &AFill) const;
    // The figure on its pill, drawn once for each text, fill and size: the
    // window's column is painted again with every edit of a colour, and
    // most badges show the same figure as before.
    QPixmap Picture();

    QString FCaption;
    QString FRatio;
    bool FPasses = true;
    // The caption and a space laid out once; the figure's characters once
    // each.
    TLaidOut FCaptionText;
    std::map<char16_t, TLaidOut> FCharacters;
    // The shown text's size, the caption, a space and the figure.
    QSizeF FTextSize;
    QPixmap FPill;
    QColor FPillFill;
    QPixmap FPicture;
};

#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QStaticText>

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

private:
    void Changed();
    QColor Fill() const;
    // The pill drawn once for its size and colour: drawing its rounded
    // outline is the costly part of a repaint, and neither changes while
    // the figure changes with the colours being edited.
    QPixmap Pill(const QColor &AFill) const;

    QString FCaption;
    QString FRatio;
    bool FPasses = true;
    // The figure laid out once for each text it shows.
    QStaticText FShownText;
    QPixmap FPill;
    QColor FPillFill;
};

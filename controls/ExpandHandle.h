#pragma once

#include <QAbstractButton>

// The narrow handle at the window's right edge that opens the information
// panel: a slim button with a right arrow, whose area that takes clicks is
// larger than what it shows (4 pixels more left and right, 12 above and
// below), so it is easy to hit.
class TExpandHandle : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QSize VisibleSize{6, 22};
    static constexpr QMargins TouchMargins{4, 12, 4, 12};

    explicit TExpandHandle(QWidget *AParent = nullptr);

    QSize sizeHint() const override;
    // The part that is drawn, centred in the touch area.
    QRect VisibleRect() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
};

#pragma once

#include <QAbstractButton>

// The narrow handle between the editing column and the information panel
// that opens and closes the panel: a slim button with an arrow pointing
// where the panel goes, whose area that takes clicks is larger than what it
// shows (4 pixels more left and right, 12 above and below), so it is easy to
// hit. It takes the keyboard focus like any button (Space presses it) and
// shows a focus frame.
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
    // Open: the arrow points left, to close the panel.
    void SetOpen(bool AOpen);
    bool IsOpen() const { return FOpen; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    bool FOpen = false;
};

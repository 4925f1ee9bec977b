#pragma once

#include <QWidget>

class QFontMetrics;

// Shows a file path on as many lines as the label's height holds. A path
// longer than that loses characters in the middle, marked by an ellipsis,
// so its start and its file name stay readable; the full path is the
// tooltip.
class TPathLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TPathLabel(QWidget *AParent = nullptr);

    QString text() const { return FText; }
    void setText(const QString &AText);

    // The lines shown for AText in AMaxLines lines of AWidth pixels.
    static QStringList Lines(const QString &AText, const QFontMetrics &AMetrics, int AWidth, int AMaxLines);
    // The lines shown now.
    QStringList ShownLines() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QString FText;
};

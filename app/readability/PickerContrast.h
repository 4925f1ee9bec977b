#pragma once

#include "colour/PaintedPair.h"

#include <QWidget>

class QLabel;
class TContrastBadge;

// The contrast of the pairs a colour takes part in, shown inside the picker
// overlay while a colour is being chosen: one captioned badge per pair,
// stacked under a heading.
class TPickerContrast : public QWidget
{
    Q_OBJECT

public:
    explicit TPickerContrast(QWidget *AParent = nullptr);

    void ShowPairs(const QList<TPairContrast> &APairs);
    // The badges' texts, top to bottom, for tests.
    QStringList Shown() const;

private:
    QLabel *FHeading;
    QList<TContrastBadge *> FBadges;
};

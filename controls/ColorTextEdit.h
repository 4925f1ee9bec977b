#pragma once

#include "store/AlphaColor.h"

#include <QLineEdit>

// A field where a colour is typed or pasted in any form TColorText reads
// (#AARRGGBB, #RRGGBB, rgb(), rgba(), names). Each edit that reads as a
// colour is reported at once; each edit reports the reason a text is no
// colour, or an empty reason when it is one. While the text is no colour,
// Enter stays in the field and shows the reason again; on a colour it goes
// on to the default button, which takes the colour.
class TColorTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TColorTextEdit(QWidget *AParent = nullptr);

    // Shows AColor as "#aarrggbb" unless the text already means it, so a
    // text being typed is not rewritten under the cursor.
    void SetColor(TAlphaColor AColor);

Q_SIGNALS:
    void ColorTyped(TAlphaColor AColor);
    void ReasonChange(const QString &AReason);

protected:
    bool event(QEvent *AEvent) override;

private:
    void Check();
};

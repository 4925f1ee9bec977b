#pragma once

#include "model/ColorTheme.h"

#include <QDialog>

class QImage;

// Shows a theme proposed from the background picture before it is applied:
// the preview note painted in it and the contrast of its five pairs, with
// "適用" and "キャンセル".
class TPictureThemeDialog : public QDialog
{
    Q_OBJECT

public:
    TPictureThemeDialog(const QImage &APreview, const TColorTheme &AProposal, QWidget *AParent = nullptr);

    const TColorTheme &Proposal() const { return FProposal; }

private:
    TColorTheme FProposal;
};

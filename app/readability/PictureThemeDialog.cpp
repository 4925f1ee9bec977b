/*
 * Builds the proposal dialog in one column: an explanation, the preview picture, a row of
 * captioned badges and the buttons. It keeps a copy of the proposal for the caller to read after
 * it is accepted, and applies nothing itself.
 */
#include "app/readability/PictureThemeDialog.h"

#include "app/readability/ContrastBadge.h"
#include "app/readability/PairTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TPictureThemeDialog::TPictureThemeDialog(const QImage &APreview, const TColorTheme &AProposal, QWidget *AParent)
    : QDialog(AParent), FProposal(AProposal)
{
    setObjectName(QStringLiteral("dlgPictureTheme"));
    setWindowTitle(QStringLiteral("画像から配色"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("背景画像の色から作った配色です。適用すると今のテーマの色が置き換わります（元に戻せます）。"),
                                 this));
    auto *preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("imgProposal"));
    preview->setPixmap(QPixmap::fromImage(APreview));
    layout->addWidget(preview, 0, Qt::AlignHCenter);

    auto *badges = new QHBoxLayout;
    for (const TPairContrast &pair : PaintedPair::MeasureAll(AProposal)) {
        auto *badge = new TContrastBadge(this);
        badge->SetCaption(PairTexts::Caption(pair.Pair));
        // Not fixable, since the dialog only reports the proposal's ratios.
        badge->SetContrast(pair.Ratio, pair.Threshold, false);
        // Fixed to its hint, so the layout cannot stretch the pill beyond its text.
        badge->setFixedSize(badge->sizeHint());
        badges->addWidget(badge);
    }
    layout->addLayout(badges);

    auto *buttons = new QDialogButtonBox(this);
    // Accept and Reject roles tie the two buttons to accepted and rejected, which close the
    // dialog.
    buttons->addButton(QStringLiteral("適用(&A)"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnApply"));
    buttons->addButton(QStringLiteral("キャンセル(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

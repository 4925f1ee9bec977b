/*
 * Stacks one captioned contrast badge per pair below a fixed-height heading and reuses the badges
 * from call to call.
 */
#include "app/readability/PickerContrast.h"

#include "app/readability/ContrastBadge.h"
#include "app/readability/PairTexts.h"

#include <QLabel>

namespace {

constexpr int HeadingHeight = 17;
constexpr int Spacing = 4;

} // namespace

TPickerContrast::TPickerContrast(QWidget *AParent) : QWidget(AParent), FHeading(new QLabel(this))
{
    setObjectName(QStringLiteral("pickerContrast"));
    FHeading->setText(QStringLiteral("コントラスト比"));
    FHeading->setAlignment(Qt::AlignCenter);
}

void TPickerContrast::ShowPairs(const QList<TPairContrast> &APairs)
{
    // Badges are only ever added; spare ones are hidden below, so a colour with fewer pairs reuses
    // the earlier ones.
    while (FBadges.size() < APairs.size())
        FBadges << new TContrastBadge(this);
    int y = HeadingHeight + Spacing;
    for (qsizetype i = 0; i < FBadges.size(); ++i) {
        TContrastBadge *badge = FBadges[i];
        badge->setVisible(i < APairs.size());
        if (i >= APairs.size())
            continue;
        badge->SetCaption(PairTexts::Caption(APairs[i].Pair));
        // Not fixable: the picker's badges only report.
        badge->SetContrast(APairs[i].Ratio, APairs[i].Threshold, false);
        // Centred horizontally and stacked; with badges 16 high, the first sits at y 21 (17 + 4)
        // and the second at 41.
        badge->move((width() - badge->width()) / 2, y);
        y += badge->height() + Spacing;
    }
    FHeading->setGeometry(0, 0, width(), HeadingHeight);
    // With no pairs the whole panel hides, heading included.
    setVisible(!APairs.isEmpty());
}

QStringList TPickerContrast::Shown() const
{
    QStringList shown;
    for (const TContrastBadge *badge : FBadges)
        if (badge->isVisibleTo(this))
            shown << badge->Shown();
    return shown;
}

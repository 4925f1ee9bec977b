/*
 * Maps the painted pairs and colour visions to the words the designer shows, and builds a badge's
 * tooltip from them. Each switch covers every enumerator; the empty string after it is reached
 * only for a value outside the enum.
 */
#include "app/readability/PairTexts.h"

#include "colour/Contrast.h"

namespace PairTexts {

QString Caption(TPaintedPair APair)
{
    switch (APair) {
    case TPaintedPair::Text:
        return QStringLiteral("文字");
    case TPaintedPair::Link:
        return QStringLiteral("リンク");
    case TPaintedPair::TitleText:
        return QStringLiteral("タイトル文字");
    case TPaintedPair::Button:
        return QStringLiteral("ボタン");
    case TPaintedPair::Hover:
        return QStringLiteral("ホバー");
    }
    return QString();
}

QString ForegroundName(TPaintedPair APair)
{
    switch (APair) {
    case TPaintedPair::Text:
        return QStringLiteral("文字色");
    case TPaintedPair::Link:
        return QStringLiteral("リンク色");
    case TPaintedPair::TitleText:
        return QStringLiteral("タイトル文字色");
    case TPaintedPair::Button:
        return QStringLiteral("ボタン通常");
    case TPaintedPair::Hover:
        return QStringLiteral("ボタンホバー");
    }
    return QString();
}

QString SurfaceName(TPaintedPair APair)
{
    // Text and link sit on the background colour; the other three pairs sit on the title colour.
    return APair == TPaintedPair::Text || APair == TPaintedPair::Link ? QStringLiteral("背景色")
                                                                      : QStringLiteral("タイトル色");
}

QString VisionName(TColorVision AVision)
{
    switch (AVision) {
    case TColorVision::Normal:
        return QStringLiteral("通常の色覚");
    case TColorVision::Protanopia:
        return QStringLiteral("1型色覚 (P)");
    case TColorVision::Deuteranopia:
        return QStringLiteral("2型色覚 (D)");
    case TColorVision::Tritanopia:
        return QStringLiteral("3型色覚 (T)");
    case TColorVision::Achromatopsia:
        return QStringLiteral("全色盲");
    }
    return QString();
}

QString ToolTip(TPaintedPair APair, double ARatio, TColorVision AVision, bool AFixable)
{
    // The threshold is printed with one decimal, for example 4.5, while the ratio uses
    // Contrast::Format, the same text the badge shows.
    QString text = QStringLiteral("%1と%2のコントラスト比 %3 : 1（基準 %4 : 1 以上）")
                       .arg(ForegroundName(APair), SurfaceName(APair), Contrast::Format(ARatio),
                            QString::number(PaintedPair::Threshold(APair), 'f', 1));
    // The simulation note appears only for a vision other than normal, since only then was the
    // ratio measured on simulated colours.
    if (AVision != TColorVision::Normal)
        text += QStringLiteral("\n%1のシミュレーションでの値です").arg(VisionName(AVision));
    // The click hint follows the same rule that makes a badge pressable: the ratio fails and
    // AFixable is set.
    if (!Contrast::Reaches(ARatio, PaintedPair::Threshold(APair)) && AFixable)
        text += QStringLiteral("\nクリックすると明るさだけを変えて読みやすい色に直します");
    return text;
}

} // namespace PairTexts

#pragma once

#include "colour/ColorVision.h"
#include "colour/PaintedPair.h"

#include <QString>

// The designer's Japanese words for the painted pairs and colour visions.
namespace PairTexts {

// A short name for a badge: "文字", "リンク", "タイトル文字", "ボタン", "ホバー".
QString Caption(TPaintedPair APair);
// The colour field that paints the pair's foreground, and its surface, by
// their labels: "文字色", "背景色", ...
QString ForegroundName(TPaintedPair APair);
QString SurfaceName(TPaintedPair APair);
// The entry of the colour-vision switch: "通常の色覚", "1型色覚 (P)", ...
QString VisionName(TColorVision AVision);
// What a badge explains when the pointer rests on it.
QString ToolTip(TPaintedPair APair, double ARatio, TColorVision AVision, bool AFixable);

} // namespace PairTexts

/*
 * Draws each theme tile and gives its size. sizeHint allows the picture size plus padding and one
 * text row. paint fills the highlight when the tile is selected and centres the model's picture at
 * the top. It overlays the badge on the picture's corner when FailsRole is true, then centres the
 * elided name below and adds a focus frame. The badge image and the prepared names live in mutable
 * members so the const paint can reuse them between tiles.
 */
#include "controls/ThemeTileDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int Padding = 4;
constexpr int BadgeSize = 14;
// Room around the badge's square for its edge.
constexpr int BadgeMargin = 1;

// The red badge with a white cross, its circle in a square of BadgeSize
// at ABadge, its antialiased edge reaching half a pixel beyond.
void PaintBadge(QPainter &APainter, const QRect &ABadge)
{
    // Antialiasing is why the badge image gets BadgeMargin of room around the circle's square.
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(Qt::white, 1));
    APainter.setBrush(QColor(0xD0, 0x20, 0x20));
    APainter.drawEllipse(ABadge);
    APainter.setPen(QPen(Qt::white, 2));
    // With ABadge at (1, 1) and size 14 the cross spans 5 to 11 once the inclusive corners get
    // their extra pixel, centred on the circle's centre at 8.
    const QRect cross = ABadge.adjusted(4, 4, -4, -4);
    APainter.drawLine(cross.topLeft(), cross.bottomRight() + QPoint(1, 1));
    APainter.drawLine(cross.topRight() + QPoint(1, 0), cross.bottomLeft() + QPoint(0, 1));
}

} // namespace

TThemeTileDelegate::TThemeTileDelegate(QSize APictureSize, QObject *AParent)
    : QStyledItemDelegate(AParent), FPictureSize(APictureSize)
{
}

const QImage &TThemeTileDelegate::Badge(qreal ARatio) const
{
    // Painted once per pixel ratio and drawn as a picture: every tile that
    // does not read shows it.
    if (FBadge.isNull() || FBadge.devicePixelRatio() != ARatio) {
        const int side = BadgeSize + 2 * BadgeMargin;
        // At a ratio of 1.5 the 16-pixel side becomes a 24 x 24 image, which setDevicePixelRatio
        // draws back at 16 logical pixels.
        FBadge = QImage(QSizeF(side * ARatio, side * ARatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        FBadge.setDevicePixelRatio(ARatio);
        FBadge.fill(Qt::transparent);
        QPainter painter(&FBadge);
        PaintBadge(painter, QRect(BadgeMargin, BadgeMargin, BadgeSize, BadgeSize));
    }
    return FBadge;
}

const QStaticText &TThemeTileDelegate::Name(const QString &AName, const QFont &AFont, int AWidth) const
{
    // Laid out once per name: the names in sight are painted again with
    // every tile that changes.
    if (AFont != FNamesFont || AWidth != FNamesWidth) {
        FNames.clear();
        FNamesFont = AFont;
        FNamesWidth = AWidth;
    }
    // The key is the full name, not its elided text.
    if (QStaticText *known = FNames.object(AName))
        return *known;
    auto *name = new QStaticText(QFontMetrics(AFont).elidedText(AName, Qt::ElideRight, AWidth));
    name->setTextFormat(Qt::PlainText);
    name->prepare(QTransform(), AFont);
    // The cache takes ownership; with cost 1 and a maximum of 1000 the newest entry is not evicted
    // on insert.
    FNames.insert(AName, name);
    return *name;
}

QSize TThemeTileDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &) const
{
    // One Padding above the picture, one between picture and name, one below: a 100 x 80 picture
    // with a font 16 high gives 108 x 108.
    return {FPictureSize.width() + 2 * Padding, FPictureSize.height() + 3 * Padding + AOption.fontMetrics.height()};
}

void TThemeTileDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const QRect cell = AOption.rect;
    const bool selected = AOption.state & QStyle::State_Selected;
    const QPalette &palette = AOption.palette;
    if (selected)
        APainter->fillRect(cell, palette.brush(QPalette::Highlight));

    const QImage picture = AIndex.data(Qt::DecorationRole).value<QImage>();
    const QRect pictureRect(cell.x() + (cell.width() - picture.width()) / 2, cell.y() + Padding, picture.width(),
                            picture.height());
    APainter->drawImage(pictureRect.topLeft(), picture);
    if (AIndex.data(FailsRole).toBool()) {
        const QImage &badge = Badge(APainter->device()->devicePixelRatio());
        // A picture at (10, 4) of width 100 has right() 109, so the image lands at (97, 0) and the
        // circle covers x 98 to 111 and y 1 to 14: 3 pixels above the picture and 2 past its right
        // edge.
        APainter->drawImage(QPoint(pictureRect.right() - BadgeSize + 3 - BadgeMargin, pictureRect.top() - 3 - BadgeMargin),
                            badge);
    }

    // The row follows the picture actually drawn, not FPictureSize, and keeps Padding on both
    // sides.
    const QRect nameRect(cell.x() + Padding, pictureRect.bottom() + 1 + Padding, cell.width() - 2 * Padding,
                         AOption.fontMetrics.height());
    const QStaticText &name = Name(AIndex.data(Qt::DisplayRole).toString(), AOption.font, nameRect.width());
    const QSizeF nameSize = name.size();
    APainter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // A name shorter than the row, or elided, is centred both ways in it.
    APainter->drawStaticText(QPointF(nameRect.x() + (nameRect.width() - nameSize.width()) / 2,
                                     nameRect.y() + (nameRect.height() - nameSize.height()) / 2),
                             name);

    if (AOption.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption base is copied (state, palette, direction), since the view item's
        // own fields have no place in a focus option.
        focus.QStyleOption::operator=(AOption);
        focus.rect = cell.adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget *widget = AOption.widget;
        (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, APainter, widget);
    }
}

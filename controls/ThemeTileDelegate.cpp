#include "controls/ThemeTileDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int Padding = 4;
constexpr int BadgeSize = 14;

void PaintBadge(QPainter &APainter, const QRect &APicture)
{
    const QRect badge(APicture.right() - BadgeSize + 3, APicture.top() - 3, BadgeSize, BadgeSize);
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(Qt::white, 1));
    APainter.setBrush(QColor(0xD0, 0x20, 0x20));
    APainter.drawEllipse(badge);
    APainter.setPen(QPen(Qt::white, 2));
    const QRect cross = badge.adjusted(4, 4, -4, -4);
    APainter.drawLine(cross.topLeft(), cross.bottomRight() + QPoint(1, 1));
    APainter.drawLine(cross.topRight() + QPoint(1, 0), cross.bottomLeft() + QPoint(0, 1));
    APainter.restore();
}

} // namespace

TThemeTileDelegate::TThemeTileDelegate(QSize APictureSize, QObject *AParent)
    : QStyledItemDelegate(AParent), FPictureSize(APictureSize)
{
}

QSize TThemeTileDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &) const
{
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
    if (AIndex.data(FailsRole).toBool())
        PaintBadge(*APainter, pictureRect);

    const QRect nameRect(cell.x() + Padding, pictureRect.bottom() + 1 + Padding, cell.width() - 2 * Padding,
                         AOption.fontMetrics.height());
    const QString name =
        AOption.fontMetrics.elidedText(AIndex.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameRect.width());
    APainter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    APainter->drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter, name);

    if (AOption.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(AOption);
        focus.rect = cell.adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget *widget = AOption.widget;
        (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, APainter, widget);
    }
}

#include "controls/GalleryView.h"

TGalleryView::TGalleryView(QWidget *AParent) : QListView(AParent)
{
    setUniformItemSizes(true);
}

void TGalleryView::dataChanged(const QModelIndex &ATopLeft, const QModelIndex &ABottomRight, const QList<int> &ARoles)
{
    // Items of one size keep their places: the item view's own handling
    // repaints the changed items, without a new layout.
    QAbstractItemView::dataChanged(ATopLeft, ABottomRight, ARoles);
}

#pragma once

#include <QListView>

// A list view whose items all have one size (the gallery's tiles): a change
// of an item's data repaints that item alone. QListView itself lays every
// item out again and repaints the whole view on any change of data, since
// an item's size might have changed with it.
class TGalleryView : public QListView
{
    Q_OBJECT

public:
    explicit TGalleryView(QWidget *AParent = nullptr);

protected:
    void dataChanged(const QModelIndex &ATopLeft, const QModelIndex &ABottomRight,
                     const QList<int> &ARoles = QList<int>()) override;
};

#pragma once

#include <QCache>
#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QStyledItemDelegate>

// Draws a gallery tile: the theme's note picture (Qt::DecorationRole, a
// QImage), its name under it (Qt::DisplayRole, elided to the tile) and a
// red ✕ badge on the picture when one of its painted pairs does not read
// (FailsRole). A selected tile sits on the highlight colour; the picture is
// never tinted, so its colours stay true.
class TThemeTileDelegate : public QStyledItemDelegate
{
public:
    static constexpr int FailsRole = Qt::UserRole + 1;

    TThemeTileDelegate(QSize APictureSize, QObject *AParent);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;

private:
    const QImage &Badge(qreal ARatio) const;
    // AName elided to AWidth in AFont, centred on its own size.
    const QStaticText &Name(const QString &AName, const QFont &AFont, int AWidth) const;

    QSize FPictureSize;
    mutable QImage FBadge;
    // The names drawn lately, for FNamesFont and FNamesWidth.
    mutable QCache<QString, QStaticText> FNames{1000};
    mutable QFont FNamesFont;
    mutable int FNamesWidth = 0;
};

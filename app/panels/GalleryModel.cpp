/*
 * Presents the document's themes as list rows and keeps FTiles, one optional painted tile per
 * theme, aligned with them: each document signal changes the matching rows and cache entries
 * together. Tiles are painted lazily in Tile when data asks for the picture, the fails flag or the
 * tooltip, and a theme change only empties that theme's entry. moveRows turns a view's drop into a
 * document move.
 */
#include "app/panels/GalleryModel.h"

#include "colour/PaintedPair.h"
#include "controls/ThemeTileDelegate.h"
#include "document/ThemeSetDocument.h"

#include <algorithm>

TGalleryModel::TGalleryModel(TThemeSetDocument &ADocument, QSize ATileSize, QObject *AParent)
    : QAbstractListModel(AParent), FDocument(ADocument), FRenderer(ATileSize), FTiles(ADocument.Count())
{
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, [this] {
        beginResetModel();
        FTiles = QList<std::optional<TTile>>(FDocument.Count());
        endResetModel();
    });
    connect(&FDocument, &TThemeSetDocument::ThemeChanged, this, [this](int AIndex) {
        // Only the cached tile is dropped; the next data call paints it again.
        FTiles[AIndex].reset();
        Q_EMIT dataChanged(index(AIndex), index(AIndex));
    });
    connect(&FDocument, &TThemeSetDocument::ThemeInserted, this, [this](int AIndex) {
        beginInsertRows({}, AIndex, AIndex);
        FTiles.insert(AIndex, std::nullopt);
        endInsertRows();
    });
    connect(&FDocument, &TThemeSetDocument::ThemeRemoved, this, [this](int AIndex) {
        beginRemoveRows({}, AIndex, AIndex);
        FTiles.remove(AIndex);
        endRemoveRows();
    });
    connect(&FDocument, &TThemeSetDocument::ThemeMoved, this, [this](int AFrom, int ATo) {
        // The row goes before the row now at the destination: one further
        // on when moving down.
        beginMoveRows({}, AFrom, AFrom, {}, ATo > AFrom ? ATo + 1 : ATo);
        // With AFrom 1 and ATo 3, Qt is told destination 4 while QList::move puts the tile at
        // index 3; both give the same final order.
        FTiles.move(AFrom, ATo);
        endMoveRows();
    });
}

int TGalleryModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FTiles.size());
}

const TGalleryModel::TTile &TGalleryModel::Tile(int ARow) const
{
    // FTiles is mutable so that a const data call can fill the cache; ARow must be a valid row.
    std::optional<TTile> &tile = FTiles[ARow];
    if (!tile) {
        const TColorTheme theme = FDocument.Theme(ARow);
        const QList<TPairContrast> pairs = PaintedPair::MeasureAll(theme);
        // Fails is true when at least one measured pair does not pass.
        tile = TTile{FRenderer.Render(theme), std::any_of(pairs.begin(), pairs.end(), [](const TPairContrast &APair) {
                         return !APair.Passes();
                     })};
    }
    return *tile;
}

QVariant TGalleryModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid))
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
        return FDocument.Theme(AIndex.row()).FName;
    case Qt::ToolTipRole: {
        const QString name = FDocument.Theme(AIndex.row()).FName;
        return Tile(AIndex.row()).Fails ? QStringLiteral("%1\n読みにくい色の組み合わせがあります").arg(name) : name;
    }
    case Qt::DecorationRole:
        return Tile(AIndex.row()).Picture;
    case TThemeTileDelegate::FailsRole:
        return Tile(AIndex.row()).Fails;
    default:
        return {};
    }
}

Qt::ItemFlags TGalleryModel::flags(const QModelIndex &AIndex) const
{
    // Drops land between tiles, never on one.
    if (!AIndex.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

Qt::DropActions TGalleryModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool TGalleryModel::moveRows(const QModelIndex &ASourceParent, int ASourceRow, int ACount,
                             const QModelIndex &ADestinationParent, int ADestinationChild)
{
    // Only single top-level rows move.
    if (ASourceParent.isValid() || ADestinationParent.isValid() || ACount != 1)
        return false;
    // ADestinationChild is the row the theme goes before.
    const int to = std::min(ADestinationChild > ASourceRow ? ADestinationChild - 1 : ADestinationChild,
                            FDocument.Count() - 1);
    // Source 1 dropped before row 4 gives to 3; source 3 dropped before row 1 gives to 1. FTiles
    // is not touched here; the rows change only in the ThemeMoved handler.
    FDocument.MoveTheme(ASourceRow, to);
    return true;
}

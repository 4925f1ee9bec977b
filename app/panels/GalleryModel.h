#pragma once

#include "controls/ThemeTileRenderer.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>

#include <optional>

class TThemeSetDocument;

// The themes of the document as gallery tiles, one row per theme in set
// order: the name, the note picture and whether a painted pair fails. A
// picture is painted when a view first asks for it and kept until its theme
// changes, so a large set opens with only the tiles in sight painted and an
// edit paints only its own tile again. Moving a row (drag and drop) moves
// the theme in the document.
class TGalleryModel : public QAbstractListModel
{
public:
    TGalleryModel(TThemeSetDocument &ADocument, QSize ATileSize, QObject *AParent);

    int rowCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    Qt::DropActions supportedDropActions() const override;
    bool moveRows(const QModelIndex &ASourceParent, int ASourceRow, int ACount, const QModelIndex &ADestinationParent,
                  int ADestinationChild) override;

private:
    struct TTile
    {
        QImage Picture;
        bool Fails = false;
    };
    const TTile &Tile(int ARow) const;

    TThemeSetDocument &FDocument;
    mutable TThemeTileRenderer FRenderer;
    // Index-aligned with the document's themes; empty until painted.
    mutable QList<std::optional<TTile>> FTiles;
};

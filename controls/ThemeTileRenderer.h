#pragma once

#include "model/ColorTheme.h"

#include <QImage>
#include <QSize>

#include <memory>

class TPreviewNote;

// Paints themes as small notes for a gallery: one preview note, offscreen,
// painted in each theme as the preview paints it, then scaled down to the
// tile size.
class TThemeTileRenderer
{
public:
    explicit TThemeTileRenderer(QSize ATileSize);
    ~TThemeTileRenderer();

    QSize TileSize() const { return FTileSize; }
    QImage Render(const TColorTheme &ATheme);

private:
    std::unique_ptr<TPreviewNote> FNote;
    QImage FCanvas;
    QSize FTileSize;
};

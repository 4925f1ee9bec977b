#pragma once

#include "model/ColorSlot.h"
#include "model/ColorTheme.h"

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QPainter;
class TPreviewNote;

// Paints themes as small notes for a gallery. The preview note is painted
// once per part, offscreen, and scaled down to the tile size: the parts no
// theme changes (the panel behind the note, the sample photograph), one
// coverage per colour (all the note paints in that colour, painted white on
// nothing) and one per background picture. A tile lays those parts over
// each other in the note's painting order, each coverage tinted with the
// theme's colour and the picture at the theme's opacity: the preview's own
// painting, without painting a note and laying out its text per theme.
class TThemeTileRenderer
{
public:
    explicit TThemeTileRenderer(QSize ATileSize);
    ~TThemeTileRenderer();

    // The note's size scaled into the size asked for, aspect ratio kept.
    QSize TileSize() const { return FTileSize; }
    QImage Render(const TColorTheme &ATheme);

private:
    // A part of the note at tile scale, cut to where it paints anything;
    // empty where it paints nothing.
    struct TPart
    {
        QImage Picture;
        QPoint Origin;
    };

    // Makes the note and paints the parts every tile shares, once.
    void Prepare();
    // The note painted in ATheme, scaled to the tile; the panel and the
    // photograph only when asked for.
    TPart Paint(const TColorTheme &ATheme, bool APanel, bool APhoto);
    TPart BackPicture(const QString &APath);
    static void Draw(QPainter &ATile, const TPart &APart);
    // Paints AColor where ACoverage covers, as the note paints that colour:
    // its alpha times the coverage's.
    static void Tint(QPainter &ATile, const TPart &ACoverage, TAlphaColor AColor);

    std::unique_ptr<TPreviewNote> FNote;
    QSize FTileSize;
    TPart FPanel;
    TPart FPhoto;
    // By slot, in AllColorSlots order; the hover colour's stays empty.
    std::array<TPart, AllColorSlots.size()> FCoverages;
    // When a file was last written, and its size.
    struct TFileStamp
    {
        QDateTime Modified;
        qint64 Size = 0;
        bool operator==(const TFileStamp &) const = default;
    };
    struct TBackPicture
    {
        TPart Part;
        TFileStamp Stamp;
    };
    // The background pictures lately shown, at full opacity, by absolute
    // path: a file is read once while it stays as it was.
    QCache<QString, TBackPicture> FBackPictures{256};
};

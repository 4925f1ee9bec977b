#include "controls/ThemeTileRenderer.h"

#include "controls/PreviewNote.h"
#include "controls/SampleMemo.h"
#include "controls/URLMemo.h"
#include "platform/ImageControl.h"
#include "store/DataFolder.h"

#include <QFileInfo>
#include <QFrame>
#include <QPainter>

namespace {

// The preview note's size in the window.
constexpr QSize NoteSize(353, 289);

// The colours the note paints above the sample photograph, in its painting
// order: the title bar with the frame and the splitter, the text, the
// links, the title text, and the glyphs with the splitter's grip. The body
// lies below the background picture, and the hover colour shows only under
// the pointer.
constexpr std::array AbovePhoto = {TColorSlot::Title, TColorSlot::Text, TColorSlot::Link, TColorSlot::TitleText,
                                   TColorSlot::ButtonNormal};

// The smallest rectangle holding every pixel of AImage that is not
// transparent.
QRect PaintedBounds(const QImage &AImage)
{
    QRect bounds;
    for (int y = 0; y < AImage.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(AImage.constScanLine(y));
        for (int x = 0; x < AImage.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// APremultiplied (every channel) times AAlpha / 255, rounded.
QRgb Multiplied(QRgb APremultiplied, uint AAlpha)
{
    const auto channel = [AAlpha](uint AChannel) {
        const uint product = AChannel * AAlpha + 128;
        return (product + (product >> 8)) >> 8;
    };
    return qRgba(channel(qRed(APremultiplied)), channel(qGreen(APremultiplied)), channel(qBlue(APremultiplied)),
                 channel(qAlpha(APremultiplied)));
}

} // namespace

TThemeTileRenderer::TThemeTileRenderer(QSize ATileSize) : FTileSize(NoteSize.scaled(ATileSize, Qt::KeepAspectRatio))
{
}

TThemeTileRenderer::~TThemeTileRenderer() = default;

TThemeTileRenderer::TPart TThemeTileRenderer::Paint(const TColorTheme &ATheme, bool APanel, bool APhoto)
{
    FNote->ApplyTheme(ATheme);
    FNote->pnlBackDummy->setVisible(APanel);
    FNote->imgSample->setVisible(APhoto);
    QImage note(NoteSize, QImage::Format_ARGB32_Premultiplied);
    note.fill(Qt::transparent);
    // The window behind the note belongs to the panel.
    FNote->render(&note, {}, {}, APanel ? QWidget::DrawWindowBackground | QWidget::DrawChildren : QWidget::DrawChildren);
    const QImage scaled = note.scaled(FTileSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect bounds = PaintedBounds(scaled);
    if (bounds.isEmpty())
        return {};
    return {scaled.copy(bounds), bounds.topLeft()};
}

void TThemeTileRenderer::Prepare()
{
    // The note is made with the first tile, not with the window: a gallery
    // that is never shown costs nothing at start.
    if (FNote)
        return;
    FNote = std::make_unique<TPreviewNote>();
    FNote->SetClientControl(CreateSampleMemo(FNote.get()));
    FNote->resize(NoteSize);
    // Never shown: polishing now applies the glyph styles before the first
    // theme.
    FNote->ensurePolished();
    // A theme of transparent colours without a picture paints nothing.
    const TColorTheme nothing;
    FPanel = Paint(nothing, true, false);
    FPhoto = Paint(nothing, false, true);
    const auto coverage = [this](TColorSlot ASlot) {
        TColorTheme white;
        SetColorOf(white, ASlot, 0xFFFFFFFF);
        FCoverages[size_t(ASlot)] = Paint(white, false, false);
    };
    coverage(TColorSlot::Body);
    for (TColorSlot slot : AbovePhoto)
        coverage(slot);
}

TThemeTileRenderer::TPart TThemeTileRenderer::BackPicture(const QString &APath)
{
    // A file written again since it was read is read again; so is one that
    // was missing or no picture, once it has changed.
    const QFileInfo file(APath);
    const TFileStamp stamp{file.lastModified(), file.size()};
    if (const TBackPicture *known = FBackPictures.object(APath); known && known->Stamp == stamp)
        return known->Part;
    // The note reads a picture only when its path changes: showing none
    // first makes it read the file as it is now.
    FNote->ApplyTheme(TColorTheme());
    TColorTheme picture;
    picture.FBackFile = APath;
    picture.FBackOpacity = 1;
    const TPart part = Paint(picture, false, false);
    FBackPictures.insert(APath, new TBackPicture{part, stamp});
    return part;
}

void TThemeTileRenderer::Draw(QPainter &ATile, const TPart &APart)
{
    if (!APart.Picture.isNull())
        ATile.drawImage(APart.Origin, APart.Picture);
}

void TThemeTileRenderer::Tint(QPainter &ATile, const TPart &ACoverage, TAlphaColor AColor)
{
    if (ACoverage.Picture.isNull() || qAlpha(AColor) == 0)
        return;
    const QRgb colour = qPremultiply(AColor);
    const QImage &coverage = ACoverage.Picture;
    QImage tinted(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    const int width = tinted.width();
    for (int y = 0; y < tinted.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(coverage.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Most of a part is covered fully or not at all.
            const uint alpha = qAlpha(from[x]);
            to[x] = alpha == 255 ? colour : alpha == 0 ? 0 : Multiplied(colour, alpha);
        }
    }
    ATile.drawImage(ACoverage.Origin, tinted);
}

QImage TThemeTileRenderer::Render(const TColorTheme &ATheme)
{
    Prepare();
    QImage tile(FTileSize, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    const auto tint = [&](TColorSlot ASlot) { Tint(painter, FCoverages[size_t(ASlot)], ColorOf(ATheme, ASlot)); };
    Draw(painter, FPanel);
    tint(TColorSlot::Body);
    // As the preview: an opacity of 0 shows no picture.
    if (ATheme.FBackOpacity > 0 && !ATheme.FBackFile.isEmpty()) {
        painter.setOpacity(ATheme.FBackOpacity);
        Draw(painter, BackPicture(TDataFolder::GetAbsolutePath(ATheme.FBackFile)));
        painter.setOpacity(1);
    }
    Draw(painter, FPhoto);
    for (TColorSlot slot : AbovePhoto)
        tint(slot);
    return tile;
}

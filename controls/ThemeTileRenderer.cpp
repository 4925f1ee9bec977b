#include "controls/ThemeTileRenderer.h"

#include "controls/PreviewNote.h"
#include "controls/SampleMemo.h"
#include "controls/URLMemo.h"

namespace {

// The preview note's size in the window.
constexpr QSize NoteSize(353, 289);

} // namespace

TThemeTileRenderer::TThemeTileRenderer(QSize ATileSize)
    : FNote(std::make_unique<TPreviewNote>()), FCanvas(NoteSize, QImage::Format_ARGB32_Premultiplied),
      FTileSize(ATileSize)
{
    FNote->SetClientControl(CreateSampleMemo(FNote.get()));
    FNote->resize(NoteSize);
    // Never shown: polishing now applies the glyph styles before the first
    // theme.
    FNote->ensurePolished();
}

TThemeTileRenderer::~TThemeTileRenderer() = default;

QImage TThemeTileRenderer::Render(const TColorTheme &ATheme)
{
    FNote->ApplyTheme(ATheme);
    FCanvas.fill(Qt::transparent);
    FNote->render(&FCanvas);
    return FCanvas.scaled(FTileSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

/*
 * Keeps the preview note painted in the document's shown theme. It repaints when the selection
 * changes, when the set is replaced and when the selected theme is edited. Pictures the note
 * cannot read are reported as queued error messages.
 */
#include "app/panels/PreviewPanel.h"

#include "controls/PreviewNote.h"
#include "document/ThemeSetDocument.h"
#include "platform/ErrorDisplay.h"

TPreviewPanel::TPreviewPanel(TThemeSetDocument &ADocument, TPreviewNote &APreview)
    : QObject(&APreview), FDocument(ADocument), FPreview(APreview)
{
    // Theme switches and edits paint at once; the picture follows.
    FPreview.ReadPicturesInBackground();
    connect(&FDocument, &TThemeSetDocument::CurrentChanged, this, &TPreviewPanel::UpdatePreview);
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, &TPreviewPanel::UpdatePreview);
    connect(&FDocument, &TThemeSetDocument::ThemeChanged, this, [this](int AIndex) {
        // Edits to other themes are ignored, since the note paints only the current one.
        if (AIndex == FDocument.Current())
            UpdatePreview();
    });
    connect(&FPreview, &TPreviewNote::PictureUnreadable, this, [](const QString &APath) {
        TErrorDisplay::ShowQueued(QStringLiteral("%1: 画像として読み込めません").arg(APath));
    });
    UpdatePreview();
}

void TPreviewPanel::UpdatePreview()
{
    FPreview.ApplyTheme(FDocument.ShownTheme());
}

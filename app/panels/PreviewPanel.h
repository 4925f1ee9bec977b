#pragma once

#include <QObject>

class TPreviewNote;
class TThemeSetDocument;

// The preview note as a view of the document: it shows the selected theme
// (a new theme's colours when none is selected) and follows every edit. Its
// picture is read in the background and shows once it is ready.
class TPreviewPanel : public QObject
{
public:
    TPreviewPanel(TThemeSetDocument &ADocument, TPreviewNote &APreview);

    // Paints the selected theme again.
    void UpdatePreview();

private:
    TThemeSetDocument &FDocument;
    TPreviewNote &FPreview;
};

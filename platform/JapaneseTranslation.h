#pragma once

class QCoreApplication;

// Qt's own texts in Japanese: file dialogs, the context menus of text
// fields, dialog buttons and the date editor speak Japanese whatever the
// user's locale, like every text of the designer's own.
class TJapaneseTranslation
{
public:
    // Installs Qt's Japanese catalogue into AApplication. False when the
    // catalogue is not installed on this machine; Qt's texts then stay
    // English and the program goes on.
    static bool Install(QCoreApplication &AApplication);
};

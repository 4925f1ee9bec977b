#include "platform/JapaneseTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool TJapaneseTranslation::Install(QCoreApplication &AApplication)
{
    // Owned by the application, so it lives exactly as long as the texts it
    // translates.
    auto *qtTexts = new QTranslator(&AApplication);
    if (!qtTexts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    return QCoreApplication::installTranslator(qtTexts);
}

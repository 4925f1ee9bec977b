/*
 * Finds the designer's INI settings file in the writable configuration folder and opens it through
 * QSettings.
 */
#include "store/DesignerSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString TDesignerSettings::FileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/zeb/Notavell2ColorDesigner.ini");
}

std::unique_ptr<QSettings> TDesignerSettings::Open(const QString &AFileName)
{
    const QFileInfo info(AFileName);
    // A missing path passes, so QSettings may create the file.
    if (info.exists() && !info.isFile())
        return nullptr;
    return std::make_unique<QSettings>(AFileName, QSettings::IniFormat);
}

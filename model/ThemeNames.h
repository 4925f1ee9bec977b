#pragma once

#include <QString>
#include <QStringList>

// Names for themes the designer or the tool makes. The registry finds a
// theme by its exact name, so a made name must not be taken already.
namespace ThemeNames {

// ABase when no name in ATaken is ABase, else the first free of
// "ABase (2)", "ABase (3)", ...
QString Unique(const QString &ABase, const QStringList &ATaken);

// The name of a new theme: "未設定", or the first free "未設定 (n)".
QString NewTheme(const QStringList &ATaken);

// The name of a dark or light variant of the theme named AName:
// "AName (ダーク)" or "AName (ライト)", made unique among ATaken.
QString DarkVariant(const QString &AName, const QStringList &ATaken);
QString LightVariant(const QString &AName, const QStringList &ATaken);

} // namespace ThemeNames

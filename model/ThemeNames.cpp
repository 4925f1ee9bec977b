#include "model/ThemeNames.h"

namespace ThemeNames {

QString Unique(const QString &ABase, const QStringList &ATaken)
{
    QString name = ABase;
    for (int number = 2; ATaken.contains(name); ++number)
        // One pass over the pattern: a "%2" in the name itself stays as it is.
        name = QStringLiteral("%1 (%2)").arg(ABase, QString::number(number));
    return name;
}

QString NewTheme(const QStringList &ATaken)
{
    return Unique(QStringLiteral("未設定"), ATaken);
}

QString DarkVariant(const QString &AName, const QStringList &ATaken)
{
    return Unique(AName + QStringLiteral(" (ダーク)"), ATaken);
}

QString LightVariant(const QString &AName, const QStringList &ATaken)
{
    return Unique(AName + QStringLiteral(" (ライト)"), ATaken);
}

} // namespace ThemeNames

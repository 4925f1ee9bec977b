/*
 * Converts creation dates between text and QDate. DisplayFormat widens the locale's short-date
 * year to four digits. Parse tries three readings in turn: a two-digit year mapped to the century
 * nearest AToday, then the four-digit display format, then an ISO date.
 */
#include "model/CreateDate.h"

#include <QRegularExpression>

QString TCreateDate::DisplayFormat(const QLocale &ALocale)
{
    QString format = ALocale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression years(QStringLiteral("y+"));
    // Every run of 'y' becomes "yyyy", so "M/d/yy" turns into "M/d/yyyy" and a format that already
    // has "yyyy" is unchanged.
    format.replace(years, QStringLiteral("yyyy"));
    return format;
}

QDate TCreateDate::Parse(const QString &AText, const QLocale &ALocale, const QDate &AToday)
{
    const QString shortFormat = ALocale.dateFormat(QLocale::ShortFormat);
    // The two-digit reading is only tried for locales whose own short format lacks a four-digit
    // year.
    if (!shortFormat.contains(QLatin1String("yyyy"))) {
        const QDate twoDigits = ALocale.toDate(AText, shortFormat);
        if (twoDigits.isValid()) {
            const int century = AToday.year() - AToday.year() % 100;
            int nearest = century + twoDigits.year() % 100;
            // The year moves by a century when that brings it closer to today. With today in 2024,
            // "99" gives 2099, and 1999 is nearer, so 1999. "30" stays 2030.
            for (const int candidate : {nearest - 100, nearest + 100})
                if (std::abs(candidate - AToday.year()) < std::abs(nearest - AToday.year()))
                    nearest = candidate;
            return QDate(nearest, twoDigits.month(), twoDigits.day());
        }
    }
    const QDate fourDigits = ALocale.toDate(AText, DisplayFormat(ALocale));
    if (fourDigits.isValid())
        return fourDigits;
    return QDate::fromString(AText, Qt::ISODate);
}

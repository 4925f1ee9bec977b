/*
 * Turns colour text into a TAlphaColor, or into a reason in Japanese for the user, and back into
 * text. Parse trims the text and tries the forms in a fixed order: a leading '#' or all-hex text
 * goes to ParseHex, an rgb()/rgba() call goes to ParseFunction, which splits the arguments and
 * checks each channel and the alpha, and a plain run of letters goes to QColor as a name. Every
 * helper returns through Success or Failure, so a failed result carries Color 0 and a reason, and
 * a successful one an empty reason.
 */
#include "model/ColorText.h"

#include <QColor>
#include <QRegularExpression>

#include <cctype>
#include <cmath>

namespace {

using TResult = TColorText::TResult;

TResult Success(TAlphaColor AColor)
{
    return {true, AColor, QString()};
}

TResult Failure(const QString &AReason)
{
    return {false, 0, AReason};
}

// The text inside a reason, shortened so the status line stays one line.
QString Quoted(const QString &AText)
{
    constexpr int Longest = 24;
    // A 30-character text shows its first 24 characters followed by "…".
    const QString shown = AText.size() > Longest ? AText.left(Longest) + QStringLiteral("…") : AText;
    return QStringLiteral("「%1」").arg(shown);
}

bool IsHexDigits(const QString &AText)
{
    // Code points above 0x7F are refused before isxdigit sees them, so full-width digits fail. An
    // empty text passes, and "#" alone then fails below as 0 digits.
    for (const QChar c : AText)
        if (c.unicode() > 0x7F || !std::isxdigit(c.unicode()))
            return false;
    return true;
}

TResult ParseHex(const QString &ADigits, bool AHasHash)
{
    if (!IsHexDigits(ADigits))
        return Failure(QStringLiteral("16進数でない文字があります: %1").arg(Quoted(ADigits)));
    // Only 8, 6 or 3 digits can succeed, so the value of a longer text is never used.
    const TAlphaColor value = ADigits.toUInt(nullptr, 16);
    switch (ADigits.size()) {
    case 8:
        return Success(value);
    case 6:
        // Six or three digits need the '#': "#FF0000" gives 0xFFFF0000, while "FF0000" alone is
        // refused.
        if (AHasHash)
            return Success(0xFF000000u | value);
        break;
    case 3:
        if (AHasHash) {
            // Each digit is doubled: "#F80" gives r=0xF, g=0x8, b=0, which becomes 0xFFFF8800.
            const TAlphaColor r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
            return Success(0xFF000000u | (r * 0x11) << 16 | (g * 0x11) << 8 | b * 0x11);
        }
        break;
    default:
        break;
    }
    return Failure(QStringLiteral("16進数は #AARRGGBB か AARRGGBB の 8 桁、#RRGGBB の 6 桁、#RGB の 3 桁です (%1 桁)")
                       .arg(ADigits.size()));
}

// A number of a functional form, or NaN.
double Number(const QString &AText)
{
    // Only unsigned decimals match; "-1", "1e3" or empty text give NaN, and NaN fails every range
    // test that follows.
    static const QRegularExpression decimal(QStringLiteral("^[+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return decimal.match(AText).hasMatch() ? AText.toDouble() : std::nan("");
}

// Red, green or blue: a whole number from 0 to 255.
bool ParseChannel(const QString &AText, TAlphaColor &AValue)
{
    const double value = Number(AText);
    // The negated test also refuses NaN; "255.0" passes because it equals its floor.
    if (!(value >= 0 && value <= 255) || value != std::floor(value))
        return false;
    AValue = TAlphaColor(value);
    return true;
}

// Alpha: a percentage; a fraction from 0 to 1 (so 1 is opaque); or a whole
// number from 2 to 255.
bool ParseAlpha(const QString &AText, TAlphaColor &AValue)
{
    const bool percent = AText.endsWith(u'%');
    const QString number = percent ? AText.chopped(1) : AText;
    const double value = Number(number);
    double alpha = 0;
    // "50%" gives 127.5, rounded to 128; "0.5" also gives 128; "1" and "1.0" give 255; "128" stays
    // 128; "2.5" gives 637.5 and fails the range test; NaN reaches the final return false.
    if (percent)
        alpha = value / 100 * 255;
    else if (number.contains(u'.') || value <= 1)
        alpha = value * 255;
    else if (value == std::floor(value))
        alpha = value;
    else
        return false;
    if (!(alpha >= 0 && alpha <= 255))
        return false;
    AValue = TAlphaColor(std::lround(alpha));
    return true;
}

TResult ParseFunction(const QString &AName, const QString &AArguments)
{
    // "r, g, b[, a]" or the CSS form "r g b[ / a]".
    QStringList parts;
    // Any comma selects comma splitting, so "1 2, 3" yields the channel "1 2", which fails.
    if (AArguments.contains(u',')) {
        parts = AArguments.split(u',');
    } else {
        QString channels = AArguments;
        QString alpha;
        if (const int slash = AArguments.indexOf(u'/'); slash >= 0) {
            channels = AArguments.left(slash);
            alpha = AArguments.mid(slash + 1).trimmed();
        }
        parts = channels.split(u' ', Qt::SkipEmptyParts);
        if (!alpha.isNull())
            parts.append(alpha);
    }
    for (QString &part : parts)
        part = part.trimmed();
    // rgb(1,2) is refused here with the count 2.
    if (parts.size() != 3 && parts.size() != 4)
        return Failure(QStringLiteral("%1() には赤・緑・青と不透明度の 3 つか 4 つの値が要ります (%2 つ)")
                           .arg(AName)
                           .arg(parts.size()));
    TAlphaColor channels[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseChannel(parts.at(i), channels[i]))
            return Failure(QStringLiteral("赤・緑・青は 0 から 255 までの整数です: %1").arg(Quoted(parts.at(i))));
    // With three values the colour is opaque.
    TAlphaColor alpha = 255;
    if (parts.size() == 4 && !ParseAlpha(parts.at(3), alpha))
        return Failure(QStringLiteral("不透明度は 0～1、0～255 か 0%～100% です: %1").arg(Quoted(parts.at(3))));
    // rgb(255, 128, 0) packs to 0xFFFF8000.
    return Success(alpha << 24 | channels[0] << 16 | channels[1] << 8 | channels[2]);
}

} // namespace

TColorText::TResult TColorText::Parse(const QString &AText)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return Failure(QStringLiteral("色のテキストが空です"));
    // A '#' always means hex, so "#red" fails as hex rather than being tried as a name.
    if (text.startsWith(u'#'))
        return ParseHex(text.mid(1), true);
    // Letters-only text made of a–f, such as "bad", is tried as hex here and never reaches QColor.
    if (IsHexDigits(text))
        return ParseHex(text, false);

    // The greedy capture takes everything between the first '(' and the last ')'; the name is
    // lowered only for the messages.
    static const QRegularExpression function(QStringLiteral("^(rgba?)\\s*\\((.*)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = function.match(text); match.hasMatch())
        return ParseFunction(match.captured(1).toLower(), match.captured(2));

    // Only names go to QColor: it would read "#RRGGBBAA"-like texts its own
    // way.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    if (name.match(text).hasMatch()) {
        const QColor color = QColor::fromString(text);
        if (color.isValid())
            return Success(color.rgba());
    }
    return Failure(QStringLiteral("色として読めません: %1 (#AARRGGBB、rgb()、rgba() か色の名前)").arg(Quoted(text)));
}

QString TColorText::ToHex(TAlphaColor AColor)
{
    return u'#' + AlphaColorText(AColor);
}

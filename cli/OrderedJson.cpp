/*
 * Builds JSON objects whose members keep the order they were added in, and writes them indented. A
 * member holds ready JSON text, a nested object, a list of objects, or a text still to be escaped.
 * Write walks the members and emits pieces through a sink, so output can go out in parts. The
 * static helpers make the scalar JSON texts that Add takes.
 */
#include "OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cmath>

TOrderedJson &TOrderedJson::Add(const QString &AName, const QString &AJsonText)
{
    FMembers.append({AName, AJsonText});
    return *this;
}

TOrderedJson &TOrderedJson::Add(const QString &AName, const TOrderedJson &AObject)
{
    FMembers.append({AName, AObject});
    return *this;
}

TOrderedJson &TOrderedJson::Add(const QString &AName, const QList<TOrderedJson> &AObjects)
{
    FMembers.append({AName, AObjects});
    return *this;
}

TOrderedJson &TOrderedJson::AddText(const QString &AName, const QString &AText)
{
    FMembers.append({AName, TText{AText}});
    return *this;
}

QString TOrderedJson::ToString(int AIndent) const
{
    QString text;
    Write([&text](const QString &APiece) { text += APiece; }, AIndent);
    return text;
}

void TOrderedJson::Write(const TSink &AOut, int AIndent) const
{
    if (FMembers.isEmpty()) {
        AOut(QStringLiteral("{}"));
        return;
    }
    // Members go at AIndent + 2, objects of a list at AIndent + 4, and the closing brace back at
    // AIndent.
    const QString inner(AIndent + 2, u' ');
    AOut(QStringLiteral("{\n"));
    for (qsizetype i = 0; i < FMembers.size(); ++i) {
        const auto &[name, value] = FMembers.at(i);
        AOut(inner + String(name) + QStringLiteral(": "));
        if (const auto *scalar = std::get_if<QString>(&value)) {
            AOut(*scalar);
        } else if (const auto *object = std::get_if<TOrderedJson>(&value)) {
            object->Write(AOut, AIndent + 2);
        } else if (const auto *text = std::get_if<TText>(&value)) {
            WriteText(AOut, text->FText);
        } else {
            const auto &objects = std::get<QList<TOrderedJson>>(value);
            // An empty list prints [] and skips the loop; otherwise each object gets its own line
            // and the last is followed by a line holding ] at member indent.
            AOut(objects.isEmpty() ? QStringLiteral("[]") : QStringLiteral("[\n"));
            for (qsizetype j = 0; j < objects.size(); ++j) {
                AOut(QString(AIndent + 4, u' '));
                objects.at(j).Write(AOut, AIndent + 4);
                AOut(j + 1 < objects.size() ? QStringLiteral(",\n") : u'\n' + inner + u']');
            }
        }
        AOut(i + 1 < FMembers.size() ? QStringLiteral(",\n") : QStringLiteral("\n"));
    }
    AOut(QString(AIndent, u' ') + u'}');
}

void TOrderedJson::WriteText(const TSink &AOut, const QString &AText)
{
    // Escaped a unit at a time (surrogate pairs together), so pieces give
    // the same text as the whole would.
    constexpr qsizetype Piece = 64 * 1024;
    AOut(QStringLiteral("\""));
    for (qsizetype at = 0; at < AText.size();) {
        qsizetype length = qMin(Piece, AText.size() - at);
        // A piece ending on a high surrogate is shortened by one so the pair is escaped together;
        // a pair at 65535 and 65536 makes the first piece 65535 units.
        if (at + length < AText.size() && AText.at(at + length - 1).isHighSurrogate())
            --length;
        const QString escaped = String(AText.mid(at, length));
        // String returns the piece quoted; the quotes are cut so that the pieces join into one
        // string literal.
        AOut(escaped.mid(1, escaped.size() - 2));
        at += length;
    }
    AOut(QStringLiteral("\""));
}

QString TOrderedJson::String(const QString &AValue)
{
    // Qt's writer does the escaping; the array brackets are cut off.
    const QByteArray text = QJsonDocument(QJsonArray{AValue}).toJson(QJsonDocument::Compact);
    // Compact output of a one-element array is ["x"]; cutting the first and last byte keeps "x"
    // with its quotes.
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QString TOrderedJson::Bool(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

QString TOrderedJson::Integer(qint64 AValue)
{
    return QString::number(AValue);
}

QString TOrderedJson::Single(float AValue)
{
    // JSON has no NaN or infinity, so those become null.
    if (!std::isfinite(AValue))
        return QStringLiteral("null");
    char text[32];
    // to_chars with no format gives the shortest text that reads back as the same float, so 0.1f
    // prints as 0.1.
    const auto result = std::to_chars(text, text + sizeof text, AValue);
    return QString::fromLatin1(text, result.ptr - text);
}

QString TOrderedJson::Array(const QStringList &AJsonTexts)
{
    return u'[' + AJsonTexts.join(QStringLiteral(", ")) + u']';
}

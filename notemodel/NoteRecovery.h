#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TNoteData;

// Salvages what can be read of a damaged note file: the sections in order
// as far as they decode, the images one by one, and the body text. The text
// is looked for in the whole file, so it is found even when a count or a
// record before it is damaged, its length is, or the file was cut inside it.
class TNoteRecovery
{
public:
    // Text found in a file: its code units and whether the file ends
    // before the length stored in front of it.
    struct TFoundText
    {
        QString FText;
        bool FTruncated = false;
    };

    // Reads AFile into ANote as far as it goes.
    TNoteRecovery(const QByteArray &AFile, TNoteData &ANote);

    int Version() const { return FVersion; }
    bool HasAttributes() const { return FHasAttributes; }
    bool HasBounds() const { return FHasBounds; }
    // The body text, when one was found.
    const std::optional<TFoundText> &Body() const { return FBody; }
    // What could not be read, one entry per part, with its byte position.
    QStringList Skipped() const { return FSkipped; }

    // The text that ends AFile, as a note's text does, looked for from AFrom
    // on: the longest run of code units, one at least, that read as text (no control
    // characters but tab and line ends, surrogates in pairs) up to the end
    // of the file, after a 64-bit length that a string can have (its upper
    // half zero but for one damaged byte). The length may differ from the
    // run: it was damaged, or the file was cut inside the text
    // (FTruncated: the length runs past the end).
    static std::optional<TFoundText> FindText(const QByteArray &AFile, qint64 AFrom);

private:
    void ReadContents(class QBuffer &ABuffer, TNoteData &ANote);

    int FVersion = 0;
    bool FHasAttributes = false;
    bool FHasBounds = false;
    std::optional<TFoundText> FBody;
    // A string read after the image records that does not end the file.
    std::optional<QString> FReadBody;
    QStringList FSkipped;
};

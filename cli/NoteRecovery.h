#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TNoteData;

// Salvages what can be read of a damaged note file: the sections in order
// as far as they decode, the images one by one, and the body text. The text
// is the file's last string, so it is found from the end even when a record
// before it is damaged.
class TNoteRecovery
{
public:
    // Reads AFile into ANote as far as it goes.
    TNoteRecovery(const QByteArray &AFile, TNoteData &ANote);

    int Version() const { return FVersion; }
    bool HasAttributes() const { return FHasAttributes; }
    bool HasBounds() const { return FHasBounds; }
    // The body text, when one was found.
    std::optional<QString> Body() const { return FBody; }
    // What could not be read, one entry per part, with its byte position.
    QStringList Skipped() const { return FSkipped; }

    // The last string of AFile, looked for from the end: a 64-bit count n
    // followed by exactly n UTF-16 code units up to the end of the file,
    // starting at AFrom or later. The longest such string wins.
    static std::optional<QString> LastString(const QByteArray &AFile, qint64 AFrom);

private:
    void ReadContents(class QBuffer &ABuffer, TNoteData &ANote);

    int FVersion = 0;
    bool FHasAttributes = false;
    bool FHasBounds = false;
    std::optional<QString> FBody;
    QStringList FSkipped;
};

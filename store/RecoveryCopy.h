#pragma once

#include <QDateTime>
#include <QString>

// What a recovery copy holds: a theme set with unsaved edits, as the
// designer had it when the copy was written.
struct TRecoveryCopy
{
    // The theme-set file the edits belong to; empty for a set never saved.
    QString FFile;
    // When the copy was written (UTC).
    QDateTime FSaved;
    // The whole set as theme-set JSON text.
    QString FText;

    bool operator==(const TRecoveryCopy &) const = default;
};

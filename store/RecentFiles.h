#pragma once

#include "store/DesignerSettings.h"

#include <QString>
#include <QStringList>

// The theme-set files opened or saved last, newest first, kept in the
// designer's settings file so they outlast the program. Each operation
// reads the file again, so two designer windows do not undo each other's
// entries.
class TRecentFiles
{
public:
    static constexpr int MaxCount = 8;

    explicit TRecentFiles(const QString &ASettingsFile = TDesignerSettings::FileName());

    // The list as stored: absolute paths, at most MaxCount, no repeats.
    QStringList Files() const;
    // Puts APath first (moving it up when already listed) and drops the
    // oldest beyond MaxCount. False when the settings file cannot be
    // written; the list then lasts only for this run.
    bool Add(const QString &APath);
    bool Remove(const QString &APath);

private:
    bool Store(const QStringList &AFiles);

    QString FSettingsFile;
    // The list of this run, used once the settings file could not hold it.
    QStringList FFallback;
    bool FUnwritable = false;
};

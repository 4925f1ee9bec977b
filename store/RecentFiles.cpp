/*
 * Keeps the recent-file list as an INI array of paths, opening the settings file afresh on every
 * call. Once a write fails, reads return the in-memory copy of the last stored list until a later
 * write succeeds.
 */
#include "store/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString Group = QStringLiteral("RecentFiles");
const QString Key = QStringLiteral("File");

QString Normalised(const QString &APath)
{
    return QDir::cleanPath(QFileInfo(APath).absoluteFilePath());
}

} // namespace

TRecentFiles::TRecentFiles(const QString &ASettingsFile) : FSettingsFile(ASettingsFile)
{
}

QStringList TRecentFiles::Files() const
{
    const auto settings = TDesignerSettings::Open(FSettingsFile);
    if (!settings || FUnwritable)
        return FFallback;
    // The file may have been edited by hand: the count is bounded and
    // blanks and repeats are skipped.
    const int size = settings->beginReadArray(Group);
    QStringList files;
    // A hand-edited size of 100 still reads only the first MaxCount entries.
    for (int i = 0; i < std::min(size, MaxCount); ++i) {
        settings->setArrayIndex(i);
        const QString path = settings->value(Key).toString();
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    settings->endArray();
    return files;
}

bool TRecentFiles::Add(const QString &APath)
{
    const QString path = Normalised(APath);
    QStringList files = Files();
    files.removeAll(path);
    files.prepend(path);
    return Store(files.mid(0, MaxCount));
}

bool TRecentFiles::Remove(const QString &APath)
{
    QStringList files = Files();
    files.removeAll(APath);
    // Both forms go, since a hand-edited file may hold a path as written rather than normalised.
    files.removeAll(Normalised(APath));
    return Store(files);
}

bool TRecentFiles::Store(const QStringList &AFiles)
{
    FFallback = AFiles;
    const auto settings = TDesignerSettings::Open(FSettingsFile);
    FUnwritable = !settings;
    if (FUnwritable)
        return false;
    // Clearing the group first drops entries beyond the new size left by a longer list.
    settings->remove(Group);
    settings->beginWriteArray(Group, int(AFiles.size()));
    for (int i = 0; i < AFiles.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(Key, AFiles.at(i));
    }
    settings->endArray();
    settings->sync();
    // Write failures surface only through status after sync.
    FUnwritable = settings->status() != QSettings::NoError;
    return !FUnwritable;
}

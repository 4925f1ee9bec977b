/*
 * Finds the per-user data folder and builds paths in it: fixed file names, the list of note files,
 * time-based names for new notes, and picture paths converted between absolute and folder-relative
 * forms. Each operation starts from GetDataPath, which recomputes the location and may create the
 * folder. When no folder exists, an operation returns its input or an empty result. Path splitting
 * uses local helpers whose separator and case rules follow the platform, and GetAbsolutePath moves
 * the process's working directory as it resolves.
 */
#include "store/DataFolder.h"

#include "store/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

namespace {

#ifdef Q_OS_WIN
// Windows paths are compared without regard to letter case and take either
// separator.
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
bool IsSeparator(QChar AChar) { return AChar == u'\\' || AChar == u'/'; }
#else
// On a case-sensitive file system two spellings name two folders, so
// comparing without case would produce paths leading elsewhere.
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
bool IsSeparator(QChar AChar) { return AChar == u'/'; }
#endif

// The native separator, used for every path this code joins.
const QChar Separator = QDir::separator();

// "C:" for a path with a drive letter, else empty.
QString DrivePart(const QString &APath)
{
    // "C:\x" gives "C:", while "/x" and "x" give an empty string.
    return APath.size() >= 2 && APath.at(1) == u':' ? APath.left(2) : QString();
}

// The folder components of APath (everything before the last separator).
QStringList FolderComponents(const QString &APath)
{
    // The trailing file name is dropped first, so "/a/b.png" gives "" and "a". A leading separator
    // or two separators in a row give an empty component.
    qsizetype end = APath.size();
    while (end > 0 && !IsSeparator(APath.at(end - 1)))
        --end;
    QStringList components;
    QString current;
    for (qsizetype i = 0; i < end; ++i) {
        if (IsSeparator(APath.at(i))) {
            components << current;
            current.clear();
        } else {
            current += APath.at(i);
        }
    }
    return components;
}

QString FileNamePart(const QString &APath)
{
    qsizetype start = APath.size();
    while (start > 0 && !IsSeparator(APath.at(start - 1)))
        --start;
    return APath.mid(start);
}

} // namespace

QString TDataFolder::GetDataLocation()
{
    // A relative configuration folder (or none) is taken from the working
    // directory the process had at the first call: GetAbsolutePath moves the
    // working directory, and the data folder must not move with it.
    static const QString startDirectory = QDir::currentPath();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // An absolute configuration folder passes through absoluteFilePath unchanged, and a relative
    // one is resolved against startDirectory.
    return QDir::toNativeSeparators(QDir(startDirectory).absoluteFilePath(QDir(base).filePath(QStringLiteral("zeb/Notavell2"))));
}

QString TDataFolder::GetDataPath()
{
    const QString path = GetDataLocation();
    // A failed mkpath is not reported here. It shows up as the empty result below.
    if (FCreateFolder && !QFileInfo(path).isDir())
        QDir().mkpath(path);
    return QFileInfo(path).isDir() ? path : QString();
}

QString TDataFolder::DataFileName(const QString &AName)
{
    const QString folder = GetDataPath();
    return folder.isEmpty() ? QString() : folder + Separator + AName;
}

QString TDataFolder::GetThemesFile() { return DataFileName(QStringLiteral("themes.json")); }
QString TDataFolder::GetIniFile() { return DataFileName(QStringLiteral("notavell2.ini")); }
QString TDataFolder::GetLastFile() { return DataFileName(QStringLiteral("last.nvl")); }
QString TDataFolder::GetLogFile() { return DataFileName(QStringLiteral("NotavellLog.txt")); }

bool TDataFolder::IsAbsolutePath(const QString &APath)
{
    return !APath.isEmpty() && (IsSeparator(APath.at(0)) || (APath.size() >= 2 && APath.at(1) == u':'));
}

QString TDataFolder::GetRelativePath(const QString &AFullPath)
{
    if (!IsAbsolutePath(AFullPath))
        return AFullPath;
    const QString folder = GetDataPath();
    if (folder.isEmpty())
        return AFullPath;
    const QString base = folder + Separator;
    // Paths without a drive letter both give an empty drive part, so they compare equal and go on.
    if (DrivePart(base).compare(DrivePart(AFullPath), Qt::CaseInsensitive) != 0)
        return AFullPath;

    // base ends with a separator, so every component of the data folder is kept. For the folder
    // "/h/u/.config/zeb/Notavell2" and the target "/h/u/pics/a.png", the first three components
    // ("", "h", "u") match, which gives "../../../pics/a.png".
    const QStringList baseParts = FolderComponents(base);
    const QStringList targetParts = FolderComponents(AFullPath);
    qsizetype common = 0;
    while (common < baseParts.size() && common < targetParts.size()
           && baseParts.at(common).compare(targetParts.at(common), PathCase) == 0)
        ++common;

    QString result;
    for (qsizetype i = common; i < baseParts.size(); ++i)
        result += QStringLiteral("..") + Separator;
    for (qsizetype i = common; i < targetParts.size(); ++i)
        result += targetParts.at(i) + Separator;
    return result + FileNamePart(AFullPath);
}

QString TDataFolder::GetAbsolutePath(const QString &ARelative)
{
    if (IsAbsolutePath(ARelative))
        return ARelative;
    // Without a data folder there is nothing sound to resolve against.
    const QString folder = GetDataPath();
    if (folder.isEmpty())
        return ARelative;
    // The error is built from the errno that the failed change left behind.
    if (!QDir::setCurrent(folder + Separator))
        throw EFileError::FromSystem(folder, errno);
    // An empty path returns only after the working directory has already moved.
    if (ARelative.isEmpty())
        return ARelative;
    // Paths written on Windows ("sub\\pic.png") name the same file here.
    QString relative = ARelative;
    // Only on platforms where a backslash is not a separator, since on Windows it already is one.
    if (!IsSeparator(u'\\'))
        relative.replace(u'\\', u'/');
    // cleanPath removes "." and "..": "sub/../pic.png" resolves to pic.png directly in the data
    // folder.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(relative)));
}

QStringList TDataFolder::GetDataFiles()
{
    QStringList files;
    const QString folder = GetDataPath();
    if (folder.isEmpty())
        return files;
    const QDir dir(folder);
    // Hidden and system files are listed too, so a note file with those attributes still appears.
    const QStringList names = dir.entryList({QStringLiteral("*.nvl")},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names)
        if (name != QLatin1String("default.nvl") && name != QLatin1String("last.nvl"))
            files << folder + Separator + name;
    return files;
}

void TDataFolder::DeleteLastFile()
{
    const QString path = GetLastFile();
    // A missing file, or no data folder, is not an error.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.remove())
        throw EFileError::FromSystem(path, file.errorString());
}

QString TDataFolder::FilenameAt(const QDateTime &ALocalTime)
{
    // Day 1 is 1 January of year 1, so midnight on that day gives 1 x 86,400,000 = "86400000.nvl".
    static const qint64 firstDay = QDate(1, 1, 1).toJulianDay();
    const qint64 day = ALocalTime.date().toJulianDay() - firstDay + 1;
    const qint64 milliseconds = day * 86'400'000 + ALocalTime.time().msecsSinceStartOfDay();
    return QString::number(milliseconds) + QStringLiteral(".nvl");
}

QString TDataFolder::CreateFilename()
{
    const QString folder = GetDataPath();
    if (folder.isEmpty())
        return QString();
    // Names only repeat within one millisecond. bounded(100) gives 0-99, so each wait lasts 50-149
    // ms before the clock is read again.
    for (;;) {
        const QString name = FilenameAt(QDateTime::currentDateTime());
        if (!QFileInfo::exists(folder + Separator + name))
            return name;
        QThread::msleep(50 + FRandom.bounded(100));
    }
}

void TDataFolder::Randomize()
{
    // Only the low 32 bits of the current millisecond count seed the generator.
    FRandom.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

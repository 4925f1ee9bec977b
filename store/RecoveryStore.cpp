/*
 * Keeps recovery copies of unsaved theme sets in a per-user state folder, one copy per store
 * object, named by process id and a random number. Each copy has a QLockFile, taken before the
 * copy is first written and held until Remove, so a copy whose lock can be taken belongs to a
 * designer that has ended. Offerable claims such copies by keeping their locks in FClaims, and
 * Discard or SetAside lets a claim go. A copy is a compact JSON header line, with the text's size
 * and hash, then the set's UTF-8 text.
 */
#include "store/RecoveryStore.h"

#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>

namespace {

const QString CopySuffix = QStringLiteral(".recovery");
const QString LockSuffix = QStringLiteral(".lock");
const QString FormatName = QStringLiteral("Notavell2ColorDesigner recovery copy");
constexpr int FormatVersion = 1;


QString TextHash(const QByteArray &AText)
{
    return QString::fromLatin1(QCryptographicHash::hash(AText, QCryptographicHash::Blake2b_256).toHex());
}

// A lock held for as long as its designer runs. Its age says nothing: only
// a lock whose process has ended is free.
std::unique_ptr<QLockFile> TryLock(const QString &ACopy)
{
    auto lock = std::make_unique<QLockFile>(ACopy + LockSuffix);
    // Age never makes the lock free, and tryLock(0) tries once without waiting; null means someone
    // else holds it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// Creates AFolder, readable by the user alone, when it is missing.
void MakeFolder(const QString &AFolder)
{
    const QFileInfo info(AFolder);
    if (info.isDir())
        return;
    if (info.exists())
        throw EFileError(AFolder, TFileErrorCode::NotAFolder);
    if (!QDir().mkpath(AFolder))
        throw EFileError(AFolder, TFileErrorCode::FolderNotCreated);
    // Only the last folder gets owner-only permissions; parents made by mkpath keep the defaults.
    QFile::setPermissions(AFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

QString TRecoveryStore::DefaultFolder()
{
    // Qt 6.4 has no standard location for state: the base-directory rules
    // are applied here (a relative value is ignored).
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset, empty or relative value falls back to ~/.local/state.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/zeb/Notavell2ColorDesigner");
}

QByteArray TRecoveryStore::Encode(const TRecoveryCopy &ACopy)
{
    const QByteArray text = ACopy.FText.toUtf8();
    const QJsonObject header{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("file"), ACopy.FFile},
        {QStringLiteral("saved"), ACopy.FSaved.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("size"), text.size()},
        {QStringLiteral("hash"), TextHash(text)},
    };
    // Compact JSON escapes any newline inside strings, so the first newline of the bytes always
    // ends the header.
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + text;
}

std::optional<TRecoveryCopy> TRecoveryStore::Decode(const QByteArray &ABytes)
{
    const qsizetype lineEnd = ABytes.indexOf('\n');
    // MaxHeaderSize bounds the header; bytes with no newline at all are no copy.
    if (lineEnd < 0 || lineEnd > MaxHeaderSize)
        return std::nullopt;
    // Text that is not a JSON object yields an empty object, which the format check below refuses.
    const QJsonObject header = QJsonDocument::fromJson(ABytes.first(lineEnd)).object();
    const QByteArray text = ABytes.sliced(lineEnd + 1);
    TRecoveryCopy copy;
    copy.FFile = header.value(QStringLiteral("file")).toString();
    copy.FSaved = QDateTime::fromString(header.value(QStringLiteral("saved")).toString(), Qt::ISODateWithMs);
    // Every field must check out: a missing size reads as -1, never a real length, and the size
    // and hash together refuse a truncated or altered text.
    if (header.value(QStringLiteral("format")).toString() != FormatName
        || header.value(QStringLiteral("version")).toInt() != FormatVersion
        || !header.value(QStringLiteral("file")).isString() || !copy.FSaved.isValid()
        || header.value(QStringLiteral("size")).toInteger(-1) != text.size()
        || header.value(QStringLiteral("hash")).toString() != TextHash(text))
        return std::nullopt;
    copy.FText = QString::fromUtf8(text);
    return copy;
}

// The random part keeps the name apart from an old copy left by an ended process with the same id.
TRecoveryStore::TRecoveryStore(const QString &AFolder)
    : FFolder(QDir(AFolder).absolutePath()),
      FCopyPath(QStringLiteral("%1/%2-%3%4")
                    .arg(FFolder)
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
                    .arg(CopySuffix))
{
}

TRecoveryStore::~TRecoveryStore() = default;

void TRecoveryStore::Write(const QString &AText, const QString &AFile)
{
    const TRecoveryCopy copy{AFile, QDateTime::currentDateTimeUtc(), AText};
    const QByteArray bytes = Encode(copy);
    // A copy that would not be read back is not written.
    if (bytes.size() > TThemeSetFile::MaxFileSize + MaxHeaderSize)
        throw TRegularFile::TooLarge(FCopyPath, TThemeSetFile::MaxFileSize);
    MakeFolder(FFolder);
    // The lock comes before the copy, so no other designer ever sees this
    // copy without it.
    if (!FLock) {
        FLock = TryLock(FCopyPath);
        if (!FLock)
            throw EFileError(FCopyPath + LockSuffix, TFileErrorCode::LockNotCreated);
    }
    TRegularFile::Replace(FCopyPath, bytes);
}

bool TRecoveryStore::Remove()
{
    // A missing copy counts as removed; the lock is kept while a copy remains, so no other
    // designer can claim it.
    if (QFileInfo::exists(FCopyPath) && !QFile::remove(FCopyPath))
        return false;
    FLock.reset();
    return true;
}

QStringList TRecoveryStore::Offerable()
{
    QStringList offered;
    const QFileInfoList copies = QDir(FFolder).entryInfoList({QLatin1Char('*') + CopySuffix},
                                                             QDir::Files | QDir::NoSymLinks,
                                                             QDir::Time | QDir::Reversed);
    for (const QFileInfo &info : copies) {
        const QString copy = info.absoluteFilePath();
        // A held claim keeps the lock, so the same copy is offered once and to one designer.
        if (copy == FCopyPath || FClaims.count(copy))
            continue;
        std::unique_ptr<QLockFile> lock = TryLock(copy);
        // Its designer may have removed it while the lock was taken.
        if (lock && QFileInfo::exists(copy)) {
            FClaims.emplace(copy, std::move(lock));
            offered << copy;
        }
    }
    RemoveAbandonedLocks();
    return offered;
}

std::optional<TRecoveryCopy> TRecoveryStore::Read(const QString &ACopy, QString *AProblem)
{
    TErrorCode reason = TFileErrorCode::RecoveryCopyDamaged;
    QStringList args;
    try {
        // Any read error or failed check ends the same way: the copy is set aside under a damaged
        // name.
        if (std::optional<TRecoveryCopy> copy = Decode(TRegularFile::Read(ACopy, TThemeSetFile::MaxFileSize + MaxHeaderSize)))
            return copy;
    } catch (const EFileError &e) {
        reason = e.Code();
        args = e.Args();
    }
    const QString keptAs = SetAside(ACopy);
    if (AProblem)
        *AProblem = QString::fromUtf8(EFileError(keptAs.isEmpty() ? ACopy : keptAs, reason, args).what());
    return std::nullopt;
}

bool TRecoveryStore::Discard(const QString &ACopy)
{
    // A copy that is already gone counts as discarded; the claim is let go either way.
    const bool removed = QFile::remove(ACopy) || !QFileInfo::exists(ACopy);
    Release(ACopy);
    return removed;
}

QString TRecoveryStore::SetAside(const QString &ACopy)
{
    // "123-ab.recovery" becomes "123-ab.damaged", then "123-ab-2.damaged" and on when that name
    // exists.
    const QString base = ACopy.endsWith(CopySuffix) ? ACopy.chopped(CopySuffix.size()) : ACopy;
    // A name that no copy set aside before has taken.
    QString kept = base + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(kept) && n <= 1000; ++n)
        kept = base + QStringLiteral("-%1.damaged").arg(n);
    // When the rename fails the copy stays and the returned name is empty.
    if (!QFile::rename(ACopy, kept))
        kept.clear();
    Release(ACopy);
    return kept;
}

void TRecoveryStore::Release(const QString &ACopy)
{
    FClaims.erase(ACopy);
}

void TRecoveryStore::RemoveAbandonedLocks()
{
    const QFileInfoList locks = QDir(FFolder).entryInfoList({QLatin1Char('*') + CopySuffix + LockSuffix},
                                                            QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &info : locks) {
        // A lock with no copy beside it is freed only when its process has ended; a live
        // designer's lock taken before its first write stays.
        const QString copy = info.absoluteFilePath().chopped(LockSuffix.size());
        // Taking a free lock and letting it go deletes its file.
        if (!QFileInfo::exists(copy))
            TryLock(copy);
    }
}

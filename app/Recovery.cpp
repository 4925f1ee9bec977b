#include "app/Recovery.h"

#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "model/ThemeSetJsonReader.h"
#include "platform/ErrorDisplay.h"
#include "platform/Question.h"
#include "store/ThemeSetFile.h"

#include <QUndoStack>
#include <QWidget>

#include <exception>
#include <optional>

namespace {

// The set AJson holds, without its format version, which says nothing of
// the themes; nothing when it is no theme set.
std::optional<TColorThemesJSON> ComparableSet(const QString &AJson)
{
    TColorThemesJSON set;
    if (TThemeSetJsonReader::Parse(AJson, set))
        return std::nullopt;
    set.FVersion.clear();
    return set;
}

// Whether AFile still holds the set ASet: a copy of it has nothing to
// bring back. A file that is gone or unreadable holds nothing.
bool FileHolds(const QString &AFile, const TColorThemesJSON &ASet)
{
    if (AFile.isEmpty())
        return false;
    try {
        return ComparableSet(TThemeSetFile::ReadText(AFile)) == ASet;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

TRecovery::TRecovery(TThemeSetDocument &ADocument, QWidget &AWindow)
    : QObject(&AWindow), FDocument(ADocument), FHistory(ADocument.History()), FWindow(AWindow),
      FWriter(FStore, [] { return TColorThemes::AsJSON(); }, [this] { return FDocument.FilePath(); })
{
    FWriter.OnFailed = [](const QString &AMessage) {
        TErrorDisplay::Show(QStringLiteral("復元用のコピーを保存できません。\n\n%1").arg(AMessage));
    };
    connect(&FHistory, &QUndoStack::indexChanged, this, &TRecovery::FollowHistory);
    connect(&FHistory, &QUndoStack::cleanChanged, this, &TRecovery::FollowHistory);
}

TRecovery::~TRecovery()
{
    // The window goes only once its edits were saved or given up.
    FWriter.Discard();
}

void TRecovery::FollowHistory()
{
    if (FHistory.isClean())
        FWriter.Discard();
    else
        FWriter.Edited();
}

void TRecovery::Offer()
{
    bool restored = false;
    for (const QString &path : FStore.Offerable()) {
        const std::optional<TRecoveryCopy> copy = ReadCopy(path);
        if (!copy)
            continue;
        if (FileHolds(copy->FFile, *ComparableSet(copy->FText))) {
            FStore.Discard(path);
            continue;
        }
        if (restored)
            continue;
        if (TQuestion::RestoreRecovery(&FWindow, copy->FFile, copy->FSaved.toLocalTime())) {
            Restore(*copy);
            restored = true;
        }
        FStore.Discard(path);
    }
}

std::optional<TRecoveryCopy> TRecovery::ReadCopy(const QString &APath)
{
    QString problem;
    std::optional<TRecoveryCopy> copy = FStore.Read(APath, &problem);
    if (copy && !ComparableSet(copy->FText)) {
        const QString keptAs = FStore.SetAside(APath);
        problem = QStringLiteral("%1: テーマセットとして読めません").arg(keptAs.isEmpty() ? APath : keptAs);
        copy.reset();
    }
    if (!copy)
        TErrorDisplay::Show(
            QStringLiteral("前回保存されなかった変更のコピーを読めないため、使わずに残しました。\n\n%1").arg(problem));
    return copy;
}

void TRecovery::Restore(const TRecoveryCopy &ACopy)
{
    try {
        if (ACopy.FFile.isEmpty())
            FDocument.Reset(QString());
        else
            FDocument.Open(ACopy.FFile);
    } catch (const std::exception &e) {
        // The edits still come back, over the set being shown, which then
        // belongs to no file: a save asks where they go.
        TErrorDisplay::Show(QString::fromUtf8(e.what()));
        FDocument.Reset(QString());
    }
    FDocument.ReplaceSet(ACopy.FText, QStringLiteral("前回保存されなかった変更の復元"));
}

#include "platform/FileDialog.h"

#include "platform/Question.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImageReader>
#include <QRegularExpression>
#include <QTreeView>

namespace {

// The columns of the dialog's file list that hold the size and the
// modification date.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

// The file list's sizes and modification dates in the program's locale:
// Qt's file model writes them in the system's, which may be another
// language than the rest of the dialog.
class TLocaleDetails : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &AIndex, int ARole) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && ARole == Qt::DisplayRole) {
            const QModelIndex file = mapToSource(AIndex);
            if (AIndex.column() == SizeColumn && !files->isDir(file))
                return QLocale().formattedDataSize(files->size(file));
            if (AIndex.column() == DateColumn)
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(AIndex, ARole);
    }
};

// Qt's file dialog, asking in the designer's words before a save replaces
// a file. The dialog stays open when the user declines, so that another
// name can be chosen.
class TReplaceAskingDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && files.size() == 1) {
            const QFileInfo target(files.constFirst());
            if (target.exists() && !target.isDir()
                && !TQuestion::ConfirmReplace(
                    this, QStringLiteral("「%1」は既にあります。\n置き換えますか?").arg(target.fileName())))
                return;
        }
        QFileDialog::accept();
    }
};

} // namespace

TFileDialog::TFileDialog(TKind AKind, const QString &AFilter, const QString &ADefaultExt)
    : FKind(AKind), FFilter(AFilter), FDefaultExt(ADefaultExt)
{
}

QString TFileDialog::ImageFilter()
{
    // The usual kinds first, in the order people look for them, then the
    // rest of what this Qt reads.
    QStringList suffixes;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *usual : {"png", "jpg", "jpeg", "gif", "bmp"})
        if (formats.contains(usual))
            suffixes << QString::fromLatin1(usual);
    for (const QByteArray &format : formats)
        if (!suffixes.contains(QString::fromLatin1(format)))
            suffixes << QString::fromLatin1(format);
    QStringList patterns;
    for (const QString &suffix : std::as_const(suffixes))
        patterns << QStringLiteral("*.") + suffix;
    return QStringLiteral("画像ファイル (%1)|%2|PNG (*.png)|*.png|Jpeg (*.jpg)|*.jpg|すべてのファイル (*)|*")
        .arg(patterns.join(u' '), patterns.join(u';'));
}

QList<std::pair<QString, QStringList>> TFileDialog::Entries() const
{
    const QStringList parts = FFilter.split(u'|');
    QList<std::pair<QString, QStringList>> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts)});
    return entries;
}

QString TFileDialog::ListedName(const QString &AName, const QStringList &APatterns)
{
    // A name that already shows its patterns, "PNG (*.png)", keeps them in
    // one place: Qt takes the patterns from the name's last parentheses.
    const QString suffix = QStringLiteral(" (%1)").arg(APatterns.join(u' '));
    return AName.endsWith(suffix) ? AName : AName + suffix;
}

QString TFileDialog::NameFilter() const
{
    // "Json|*.json|txt|*.txt" becomes "Json (*.json);;txt (*.txt)".
    QStringList listed;
    for (const auto &[name, patterns] : Entries())
        listed << ListedName(name, patterns);
    return listed.join(QStringLiteral(";;"));
}

QString TFileDialog::FilterListing(const QString &AFileName) const
{
    const QString name = QFileInfo(AFileName).fileName();
    for (const auto &[filterName, patterns] : Entries())
        for (const QString &pattern : patterns)
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(name)
                    .hasMatch())
                return filterName;
    return QString();
}

bool TFileDialog::Execute(QWidget *AParent)
{
    const QString chosen = FChooser ? FChooser(*this) : RunQtDialog(AParent);
    if (chosen.isEmpty())
        return false;
    FFileName = QFileInfo(chosen).absoluteFilePath();
    return true;
}

QString TFileDialog::RunQtDialog(QWidget *AParent) const
{
    TReplaceAskingDialog dialog(AParent);
    // Qt's own dialog rather than the desktop's: it speaks the window's
    // language and shows dates as the window does. It asks its replace
    // question in the designer's words, not in Qt's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setProxyModel(new TLocaleDetails(&dialog));
    // Qt sizes the date column for a short English date.
    if (auto *list = dialog.findChild<QTreeView *>())
        list->header()->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    dialog.setAcceptMode(FKind == TKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(FKind == TKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(NameFilter());
    for (const auto &[name, patterns] : Entries())
        if (name == FSelectedFilter)
            dialog.selectNameFilter(ListedName(name, patterns));
    dialog.setDefaultSuffix(QString(FDefaultExt).remove(0, FDefaultExt.startsWith(u'.') ? 1 : 0));
    if (!FInitialDir.isEmpty())
        dialog.setDirectory(FInitialDir);
    if (!FFileName.isEmpty())
        dialog.selectFile(QFileInfo(FFileName).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

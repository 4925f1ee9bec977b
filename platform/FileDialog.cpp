#include "platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TFileDialog::TFileDialog(TKind AKind, const QString &AFilter, const QString &ADefaultExt)
    : FKind(AKind), FFilter(AFilter), FDefaultExt(ADefaultExt)
{
}

QString TFileDialog::NameFilter() const
{
    // "Json|*.json|txt|*.txt" becomes "Json (*.json);;txt (*.txt)". A name
    // that already shows its patterns, "PNG (*.png)|*.png", keeps them in
    // one place: Qt takes the patterns from the name's last parentheses.
    const QStringList parts = FFilter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        const QString suffix = QStringLiteral(" (%1)").arg(patterns);
        entries << (parts[i].endsWith(suffix) ? parts[i] : parts[i] + suffix);
    }
    return entries.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute(QWidget *AParent)
{
    QString chosen;
    if (FChooser) {
        chosen = FChooser(*this);
    } else {
        QFileDialog dialog(AParent);
        dialog.setAcceptMode(FKind == TKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(FKind == TKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(NameFilter());
        dialog.setDefaultSuffix(QString(FDefaultExt).remove(0, FDefaultExt.startsWith(u'.') ? 1 : 0));
        // Saving replaces an existing file without a question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!FInitialDir.isEmpty())
            dialog.setDirectory(FInitialDir);
        if (!FFileName.isEmpty())
            dialog.selectFile(QFileInfo(FFileName).fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return false;
    FFileName = QFileInfo(chosen).absoluteFilePath();
    return true;
}

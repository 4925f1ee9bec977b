/*
 * Asks the designer's questions in Japanese as warning boxes titled with the application's display
 * name. Each public method first hands its question to the replacement function set through its
 * setter, if there is one, and builds a box only otherwise. The two-answer questions go through
 * Ask, which turns a TTwoWay into buttons, a default and an escape button. SaveChanges builds its
 * own three-button box. Paths are shown with the platform's separators.
 */
#include "platform/Question.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A question with two answers; true for AYes.
struct TTwoWay
{
    QString Text;
    QString Informative = {};
    QString Yes;
    QString No;
    bool YesIsDefault = false;
    // Escape and the window's close button answer No; otherwise only a
    // button answers.
    bool EscapeIsNo = true;
};

// Returns true only when the Yes button was clicked.
bool Ask(QWidget *AParent, const TTwoWay &AQuestion)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), AQuestion.Text,
                    QMessageBox::NoButton, AParent);
    box.setInformativeText(AQuestion.Informative);
    QPushButton *yes = box.addButton(AQuestion.Yes, QMessageBox::AcceptRole);
    // With RejectRole, No is the button that Escape presses. With DestructiveRole it is not a
    // reject button, so Escape finds no button to press.
    QPushButton *no = box.addButton(AQuestion.No, AQuestion.EscapeIsNo ? QMessageBox::RejectRole
                                                                         : QMessageBox::DestructiveRole);
    // The default button is the one that Enter presses.
    box.setDefaultButton(AQuestion.YesIsDefault ? yes : no);
    if (AQuestion.EscapeIsNo)
        box.setEscapeButton(no);
    box.exec();
    // Any way of closing the box other than clicking Yes returns false.
    return box.clickedButton() == yes;
}

// On Windows "C:/notes/a.png" is shown as "C:\notes\a.png".
QString Shown(const QString &AFile)
{
    return QDir::toNativeSeparators(AFile);
}

} // namespace

TQuestion::TSaveAnswer TQuestion::SaveChanges(QWidget *AParent)
{
    // A replacement function answers without any box being shown.
    if (FSaveChanges)
        return FSaveChanges(AParent);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QStringLiteral("変更を保存しますか?"), QMessageBox::NoButton, AParent);
    box.setInformativeText(QStringLiteral("保存しないと、最後に開いてから、または保存してからの変更は失われます。"));
    QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    // Enter saves, while Escape and the window's close button press キャンセル, which loses nothing.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return TSaveAnswer::Save;
    // Any result other than the two named buttons, Escape included, counts as Cancel.
    return box.clickedButton() == dontSave ? TSaveAnswer::DontSave : TSaveAnswer::Cancel;
}

bool TQuestion::ConfirmReplace(QWidget *AParent, const QString &AText)
{
    if (FConfirmReplace)
        return FConfirmReplace(AParent, AText);
    // TTwoWay's defaults apply: キャンセル is the default button and Escape answers false.
    return Ask(AParent, {.Text = AText, .Yes = QStringLiteral("置き換える"), .No = QStringLiteral("キャンセル")});
}

bool TQuestion::RestoreRecovery(QWidget *AParent, const QString &AFile, const QDateTime &ASaved)
{
    if (FRestoreRecovery)
        return FRestoreRecovery(AParent, AFile, ASaved);
    // A set that has never been saved has no path, so a fixed label is shown in its place.
    const QString file = AFile.isEmpty() ? QStringLiteral("(名前のない配色セット)") : Shown(AFile);
    // The time is converted to local time and shown with a four-digit year and seconds.
    return Ask(AParent, {.Text = QStringLiteral("前回保存されなかった変更があります。復元しますか？"),
                         .Informative = QStringLiteral("ファイル: %1\n最後の変更: %2\n\n破棄すると、これらの変更は失われます。")
                                            .arg(file, ASaved.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))),
                         .Yes = QStringLiteral("復元"),
                         .No = QStringLiteral("破棄"),
                         .YesIsDefault = true,
                         .EscapeIsNo = false});
}

bool TQuestion::ReloadChangedFile(QWidget *AParent, const QString &AFile)
{
    if (FReloadChangedFile)
        return FReloadChangedFile(AParent, AFile);
    // By TTwoWay's defaults, keeping one's own changes is the default answer and the answer to
    // Escape.
    return Ask(AParent, {.Text = QStringLiteral("「%1」が他のプログラムで変更されました。").arg(Shown(AFile)),
                         .Informative = QStringLiteral("再読み込みすると、保存していない変更は失われます。"),
                         .Yes = QStringLiteral("再読み込み"),
                         .No = QStringLiteral("自分の変更を残す")});
}

bool TQuestion::OverwriteChangedFile(QWidget *AParent, const QString &AFile)
{
    if (FOverwriteChangedFile)
        return FOverwriteChangedFile(AParent, AFile);
    // As with the other file questions, Escape and Enter both answer キャンセル (false).
    return Ask(AParent, {.Text = QStringLiteral("「%1」は、開いた後または保存した後に他のプログラムで変更されています。上書きしますか？")
                                     .arg(Shown(AFile)),
                         .Informative = QStringLiteral("上書きすると、他のプログラムによる変更は失われます。"),
                         .Yes = QStringLiteral("上書き"),
                         .No = QStringLiteral("キャンセル")});
}

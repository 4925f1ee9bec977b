#include "platform/Question.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

TQuestion::TSaveAnswer TQuestion::SaveChanges(QWidget *AParent)
{
    if (FSaveChanges)
        return FSaveChanges(AParent);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QStringLiteral("変更を保存しますか?"), QMessageBox::NoButton, AParent);
    box.setInformativeText(QStringLiteral("保存しないと、最後に開いてから、または保存してからの変更は失われます。"));
    QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return TSaveAnswer::Save;
    return box.clickedButton() == dontSave ? TSaveAnswer::DontSave : TSaveAnswer::Cancel;
}

bool TQuestion::ConfirmReplace(QWidget *AParent, const QString &AText)
{
    if (FConfirmReplace)
        return FConfirmReplace(AParent, AText);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), AText, QMessageBox::NoButton,
                    AParent);
    QPushButton *replace = box.addButton(QStringLiteral("置き換える"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
}

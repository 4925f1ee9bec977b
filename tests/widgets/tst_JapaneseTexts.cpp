#include "platform/ErrorDisplay.h"
#include "platform/JapaneseTranslation.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Qt's own texts (dialog buttons, file dialogs, context menus) speak
// Japanese like the designer's own, whatever the locale of the session.
class tst_JapaneseTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::English);
        QVERIFY(TJapaneseTranslation::Install(*qApp));
    }

    void standardButtons()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    }

    void lineEditContextMenu()
    {
        QLineEdit edit(QStringLiteral("fff8e8e8"));
        edit.selectAll();
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text().section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("コピー(&C)")), qPrintable(texts.join(u',')));
        QVERIFY(texts.contains(QStringLiteral("貼り付け(&P)")));
        QVERIFY(texts.contains(QStringLiteral("すべてを選択")));
        menu->adjustSize();
        TestSupport::SaveRendered(menu->grab().toImage(), "contextmenu-lineedit.png");
    }

    void fileDialog()
    {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath(), QStringLiteral("PNG (*.png);;Jpeg (*.jpg)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.resize(640, 400);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TestSupport::SaveRendered(dialog.grab().toImage(), "filedialog.png");
        const auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("開く(&O)"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    }

    void errorDialogTitle()
    {
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            title = box->windowTitle();
            TestSupport::SaveRendered(box->grab().toImage(), "errordialog.png");
            box->close();
        });
        TErrorDisplay::Show(QStringLiteral("themes.json: 読み込めません"));
        QCOMPARE(title, QStringLiteral("エラー"));
    }
};

QTEST_MAIN(tst_JapaneseTexts)
#include "tst_JapaneseTexts.moc"

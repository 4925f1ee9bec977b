/*
 * Drives each TQuestion prompt through a real QMessageBox: it records the button texts, presses
 * Enter or Escape, and checks what the call returns. TAsk wraps each call so that data rows can
 * carry different questions. A zero-delay timer inspects the box once ask() has entered the box's
 * modal loop. When the key leaves the box open, the timer answers it with the second button.
 */
#include "platform/Question.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using TAsk = std::function<bool()>;
// Lets QTest store a TAsk in a data column.
Q_DECLARE_METATYPE(TAsk)

// The questions about a file or edits that would be lost, as the user
// meets them: their buttons, and what Enter and Escape answer. Enter never
// destroys data; Escape never discards edits a crash left.
class tst_Question : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data()
    {
        QTest::addColumn<TAsk>("ask");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("key");
        // -1: the key answers nothing and the question stays.
        QTest::addColumn<int>("answer");
        const QDateTime saved(QDate(2024, 5, 1), QTime(9, 30));
        // The saved time is captured by value, so the lambda outlives the local.
        const TAsk restore = [saved] { return TQuestion::RestoreRecovery(nullptr, "/data/themes.json", saved); };
        const TAsk reload = [] { return TQuestion::ReloadChangedFile(nullptr, "/data/themes.json"); };
        const TAsk overwrite = [] { return TQuestion::OverwriteChangedFile(nullptr, "/data/themes.json"); };
        const TAsk replace = [] { return TQuestion::ConfirmReplace(nullptr, "x.json を置き換えますか?"); };
        const QStringList restoreButtons{"復元", "破棄"};
        const QStringList reloadButtons{"再読み込み", "自分の変更を残す"};
        const QStringList overwriteButtons{"上書き", "キャンセル"};
        // For restore, Enter returns true, while Escape leaves the box open and the timer's
        // fallback click answers it.
        QTest::newRow("restore, Enter") << restore << restoreButtons << int(Qt::Key_Return) << 1;
        QTest::newRow("restore, Escape") << restore << restoreButtons << int(Qt::Key_Escape) << -1;
        // For reload and overwrite, both keys give false.
        QTest::newRow("reload, Enter") << reload << reloadButtons << int(Qt::Key_Return) << 0;
        QTest::newRow("reload, Escape") << reload << reloadButtons << int(Qt::Key_Escape) << 0;
        QTest::newRow("overwrite, Enter") << overwrite << overwriteButtons << int(Qt::Key_Return) << 0;
        QTest::newRow("overwrite, Escape") << overwrite << overwriteButtons << int(Qt::Key_Escape) << 0;
        // Only Enter is tried for replace.
        QTest::newRow("replace, Enter") << replace << QStringList{"置き換える", "キャンセル"} << int(Qt::Key_Return) << 0;
    }

    void keys()
    {
        QFETCH(TAsk, ask);
        QFETCH(QStringList, buttons);
        QFETCH(int, key);
        QFETCH(int, answer);
        QStringList shown;
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            for (QAbstractButton *button : box->buttons())
                shown << button->text();
            TestSupport::SaveRendered(box->grab().toImage(),
                                      QStringLiteral("question-%1.png").arg(QTest::currentDataTag()).replace(", ", "-"));
            QTest::keyClick(box, Qt::Key(key));
            // keyClick delivers the key at once, so a key that answers has already hidden the box
            // by the time of this check.
            stayed = box->isVisible();
            // A question only a button answers: the second one (破棄).
            if (stayed)
                box->buttons().at(1)->click();
        });
        // Blocks until the box is answered, by key or by the fallback click.
        const bool result = ask();
        QCOMPARE(shown, buttons);
        // The box stays open exactly in the rows whose answer is -1.
        QCOMPARE(stayed, answer == -1);
        if (answer != -1)
            QCOMPARE(int(result), answer);
    }
};

QTEST_MAIN(tst_Question)
#include "tst_Question.moc"

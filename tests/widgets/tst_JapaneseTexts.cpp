/*
 * Checks that every text the designer shows a user comes out in Japanese while the session locale
 * is English: Qt's own dialog buttons, file dialog and context menu, and the messages of the
 * theme-set reader, the themes file store, startup and the shared error codes. initTestCase
 * installs both translators once, before any test builds a widget or formats a message. Expected
 * messages are compared whole, with their line and column numbers. The error-code test instead
 * checks loosely, through ReadsJapanese, that each formatted text is not empty and has no English
 * word.
 */
#include "app/JapaneseMessages.h"
#include "model/ColorThemes.h"
#include "model/ThemeSetJsonReader.h"
#include "platform/ErrorDisplay.h"
#include "platform/JapaneseTranslation.h"
#include "store/DataFolder.h"
#include "store/ErrorText.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What a message says besides file paths and quoted names: no English
// word may be left in it (acronyms such as JSON aside).
bool ReadsJapanese(QString AMessage)
{
    // Quoted names and a leading path up to ": " are cut first, so "/tmp/x: フォルダーです" is judged
    // only on "フォルダーです".
    AMessage.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|/[^:]*: ")));
    // Any run of three or more lowercase ASCII letters counts as English; uppercase acronyms and
    // digits pass.
    return !AMessage.contains(QRegularExpression(QStringLiteral("[a-z]{3,}")));
}

// Runs the action and returns its std::exception message decoded as UTF-8. It returns an empty
// string when nothing is thrown, so a comparison with an expected message then fails.
QString ErrorOf(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

// Qt's own texts (dialog buttons, file dialogs, context menus) speak
// Japanese like the designer's own, whatever the locale of the session, and
// so do the messages of the units the designer shares with the
// command-line tool.
class tst_JapaneseTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // An English default locale shows that the Japanese texts do not follow the session's
        // locale.
        QLocale::setDefault(QLocale::English);
        QVERIFY(TJapaneseTranslation::Install(*qApp));
        // Parented to qApp, the message translator lives as long as the application.
        QCoreApplication::installTranslator(new TJapaneseMessages(qApp));
    }

    void themeSetErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Columns are 1-based and point at the offending character. In {"themes": 5} the 5 is
        // character 12. In the unterminated row the text has 11 characters, so column 12 is just
        // past its end.
        QTest::newRow("empty") << "" << "1 行 1 桁目: テキストが空です";
        QTest::newRow("themes not an array") << "{\"themes\": 5}" << "1 行 12 桁目: \"themes\" は配列でなければなりません";
        QTest::newRow("colour out of range") << "{\"themes\": [{\"body\": -1}]}"
                                             << "1 行 22 桁目: \"body\" は 0 から 4294967295 までの整数でなければなりません";
        QTest::newRow("unterminated") << "{\"name\": \"a" << "1 行 12 桁目: 文字列が閉じていません";
    }

    void themeSetErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        TColorThemesJSON parsed;
        // Every row is invalid input, so the test requires Parse to report an error.
        const auto error = TThemeSetJsonReader::Parse(text, parsed);
        QVERIFY(error);
        QCOMPARE(error->ToString(), message);
    }

    void fileErrors()
    {
        // The temporary folder's own path is a directory. Both reading and writing it must fail,
        // and writing must refuse to replace it.
        QTemporaryDir folder;
        const QString readError = ErrorOf([&] { TThemeSetFile::ReadText(folder.path()); });
        QCOMPARE(readError, folder.path() + QStringLiteral(": フォルダーです"));
        const QString writeError = ErrorOf([&] { TThemeSetFile::Write(folder.path(), QStringLiteral("{}")); });
        QCOMPARE(writeError, folder.path() + QStringLiteral(": フォルダーです。置き換えません"));
        // A name inside the fresh, empty folder is never created, so reading it reports a missing
        // file.
        const QString missing = ErrorOf([&] { TThemeSetFile::ReadText(folder.filePath(QStringLiteral("none.json"))); });
        QCOMPARE(missing, folder.filePath(QStringLiteral("none.json")) + QStringLiteral(": ファイルまたはフォルダーがありません"));
    }

    // A themes file the designer cannot start with is reported in Japanese,
    // an empty set as much as one that does not parse.
    void startupError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no theme") << QByteArray("{\"themes\": []}") << "テーマがひとつもありません";
        QTest::newRow("not JSON") << QByteArray("themes") << "1 行 1 桁目: 文書全体が JSON オブジェクトではありません";
    }

    void startupError()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = TDataFolder::GetThemesFile();
        QVERIFY(TestSupport::WriteBytes(path, bytes));
        // Initialize reads the file just written at the data folder's themes path. The file is
        // removed before comparing, so a failed comparison leaves no file behind.
        TColorThemes::Initialize();
        QFile::remove(path);
        QCOMPARE(TColorThemes::StartupError, path + QStringLiteral(": ") + reason);
    }

    // Every error code of every area has its Japanese: the designer shows no
    // English sentence of the shared units. The system's own reasons are
    // shown as the system words them.
    void everyCodeTranslated_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("code");
        const auto addArea = [](int AArea, int ACount) {
            for (int code = 0; code < ACount; ++code)
                QTest::addRow("area %d code %d", AArea, code) << AArea << code;
        };
        // File codes stop before System, whose reason is worded by the system and not translated.
        addArea(0, int(TFileErrorCode::System));
        addArea(1, int(TThemeSetErrorCode::Count));
        addArea(2, int(TNoteErrorCode::Count));
    }

    void everyCodeTranslated()
    {
        QFETCH(int, area);
        QFETCH(int, code);
        const TErrorCode codes[] = {TFileErrorCode(code), TThemeSetErrorCode(code), TNoteErrorCode(code)};
        // Each placeholder is filled with "64". Digits are not letters, so only untranslated words
        // can fail ReadsJapanese.
        const QString japanese = TErrorText::Of(codes[area], {QStringLiteral("64"), QStringLiteral("64"), QStringLiteral("64")});
        QVERIFY2(!japanese.isEmpty() && ReadsJapanese(japanese), qPrintable(japanese));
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
        // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes
        // it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text().section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("コピー(&C)")), qPrintable(texts.join(u',')));
        QVERIFY(texts.contains(QStringLiteral("貼り付け(&P)")));
        QVERIFY(texts.contains(QStringLiteral("すべてを選択")));
        // The menu is sized before grabbing, so the saved image shows every entry.
        menu->adjustSize();
        TestSupport::SaveRendered(menu->grab().toImage(), "contextmenu-lineedit.png");
    }

    void fileDialog()
    {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath(), QStringLiteral("PNG (*.png);;Jpeg (*.jpg)"));
        // Qt's own dialog is needed for the translated buttons and for findChild to find its
        // button box.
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
        // A zero-delay timer fires from the event loop that runs while Show's dialog is modal. It
        // reads the title and closes the box, so Show can return.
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

/*
 * Runs the test object inside the designer's real program start, TDesigner::Run, which hands it
 * the main window it built. Before that, main forces the C locale and writes a theme file into the
 * test's configuration folder, so the start reads a creation date stored in the C format. The
 * checks cover three things: the application display name as the title of questions, the creation
 * date and calendar month shown in Japanese while the stored string is kept, and the size and date
 * columns of the file dialog in Japanese. Modal dialogs are inspected from zero-delay timers that
 * fire inside their own event loops.
 */
#include "app/Designer.h"
#include "platform/Question.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// The creation date of the theme set in the data folder, as a session in
// the C locale saved it before the designer wrote Japanese dates.
const QDate Created(2026, 3, 4);
// The same day as Created, written into themes.json by main and compared against
// TColorThemes::CreateDate.
const char *const CreatedInC = "4 Mar 2026";

} // namespace

// The designer as its program start sets it up, in a session whose locale
// is C: the program's name on its questions, Japanese dates in the window
// and in Qt's dialogs.
class tst_ProgramStart : public QObject
{
    Q_OBJECT

public:
    // Holds only a reference; the window stays alive because the tests run inside the callback
    // that Run hands it to.
    explicit tst_ProgramStart(TfrmMain &AWindow) : FWindow(AWindow) {}

private Q_SLOTS:
    // Guards the environment that main sets up: a session that is not in the C locale fails the
    // whole run at once.
    void initTestCase() { QCOMPARE(QLocale::system().name(), QStringLiteral("C")); }

    void questionsTitledWithTheProgramsName()
    {
        // The expected name joins its two parts with an ideographic space (U+3000).
        const QString name = QStringLiteral("Notavell2 Color Designer\u3000Version 1.1.0");
        QCOMPARE(QGuiApplication::applicationDisplayName(), name);
        QString title;
        // ConfirmReplace blocks in the box's own event loop, and this timer fires inside it; with
        // no modal widget the title stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                title = box->windowTitle();
                box->close();
            }
        });
        TQuestion::ConfirmReplace(&FWindow, QStringLiteral("置き換えますか?"));
        QCOMPARE(title, name);
    }

    void creationDateJapanese()
    {
        QDateEdit *edit = WINDOW_PART(FWindow, edtCreated);
        QCOMPARE(edit->date(), Created);
        // The date appears as year/month/day with slashes and zero padding.
        QCOMPARE(edit->text(), QStringLiteral("2026/03/04"));
        // Kept as it was stored until the user picks another date.
        QCOMPARE(TColorThemes::CreateDate, QString::fromLatin1(CreatedInC));
        QCalendarWidget *calendar = edit->calendarWidget();
        calendar->setSelectedDate(Created);
        calendar->resize(calendar->sizeHint());
        // Qt's month button is found by its internal object name; findChild returns null when no
        // such child exists, which the next line checks.
        const auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("3月"));
        TestSupport::SaveRendered(calendar->grab().toImage(), "calendar-in-c-locale.png");
    }

    void fileDialogDetailsJapanese()
    {
        // The folder and its file are removed when the test ends.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("themes.json"));
        // Two bytes of content give the size column something to show.
        QVERIFY(TestSupport::WriteBytes(file, "{}"));
        const QDateTime modified(Created, QTime(10, 5));
        {
            // The QFile is closed at the end of the block, before the dialog lists the folder.
            QFile touched(file);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        TFileDialog dialog(TFileDialog::TKind::Open, QStringLiteral("Json|*.json"), QStringLiteral(".json"));
        dialog.SetInitialDir(folder.path());
        QStringList shown;
        // Execute blocks in the dialog's event loop; this timer inspects the dialog from inside
        // that loop.
        QTimer::singleShot(0, [&] {
            auto *qtDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!qtDialog)
                return;
            auto *list = qtDialog->findChild<QTreeView *>();
            if (list) {
                const QAbstractItemModel *files = list->model();
                // Searches the listed rows again on each call, because the dialog's model may fill
                // in only after the dialog opens.
                const auto row = [&] {
                    const QModelIndex root = list->rootIndex();
                    for (int i = 0; i < files->rowCount(root); ++i)
                        if (files->index(i, 0, root).data().toString() == QStringLiteral("themes.json"))
                            return files->index(i, 0, root);
                    return QModelIndex();
                };
                // Columns 1 and 3 of the detail view are size and modification date; when the row
                // never appears, shown stays empty and the comparison below fails.
                if (QTest::qWaitFor([&] { return row().isValid(); }))
                    for (const int column : {1, 3})
                        shown << row().siblingAtColumn(column).data().toString();
                qtDialog->resize(720, 400);
                TestSupport::SaveRendered(qtDialog->grab().toImage(), "filedialog-in-c-locale.png");
            }
            // The dialog is rejected even when no tree view was found, so Execute returns.
            qtDialog->reject();
        });
        dialog.Execute(&FWindow);
        // Size with its unit and date with time, both as the dialog shows them in Japanese.
        QCOMPARE(shown, QStringList({"2 バイト", "2026/03/04 10:05"}));
    }

private:
    TfrmMain &FWindow;
};

int main(int argc, char **argv)
{
    // A session in the C locale, whose own dates are English.
    qunsetenv("LC_ALL");
    // With LC_ALL and LC_TIME cleared, LANG alone decides the locale, so it becomes C.
    qunsetenv("LC_TIME");
    qputenv("LANG", "C");
    // The test's own configuration folder, which CTest names.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString dataFolder = config + QStringLiteral("/zeb/Notavell2");
    // A failure to create the folder or to write the file also ends with status 1 without running
    // any test.
    if (config.isEmpty() || !QDir().mkpath(dataFolder)
        || !TestSupport::WriteBytes(dataFolder + QStringLiteral("/themes.json"),
                                    QByteArray("{\"createdate\": \"") + CreatedInC + "\", \"themes\": [{\"name\": \"a\"}]}"))
        return 1;
    // Stays 1 if Run never calls the callback.
    int status = 1;
    TDesigner::Run(argc, argv, [&](TfrmMain &AWindow) {
        tst_ProgramStart test(AWindow);
        status = QTest::qExec(&test, argc, argv);
        // Quitting is posted rather than done at once, so Run's event loop ends after the tests
        // and main returns their status.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return status;
}
#include "tst_ProgramStart.moc"

/*
 * Runs the themes tool's contrast command on sample theme files and checks its standard output,
 * standard error and exit status. Each output line gives a theme name, a colour pair, the contrast
 * ratio to two decimals, and PASS or FAIL. The status is 0 when every printed pair passes and 1
 * when any fails. Command-line mistakes exit with 2. A file or theme choice that cannot be served
 * exits with 1. In both error cases nothing is written to standard output.
 */
#include "support/TestSupport.h"

#include <QTest>

// notavell2-themes contrast: one line per theme and pair, and the exit
// status. The ratios are worked out by hand (see tst_ColourScience for the
// cases): for example 0000ee on white is 1.05 / (0.0722 * 0.85499 + 0.05).
class tst_ContrastTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        const QString set = TestSupport::DataPath("json/contrast.json");
        // All five pairs pass. 21.00 is the highest contrast ratio there is, black against white.
        const QString readable = "読める\ttext\t21.00\tPASS\n"
                                 "読める\tlink\t9.39\tPASS\n"
                                 "読める\ttitletext\t21.00\tPASS\n"
                                 "読める\tbutton\t21.00\tPASS\n"
                                 "読める\thover\t11.54\tPASS\n";
        // A half-white body: 5.3172 over a black desktop. A transparent
        // title bar: 777777 reaches 4.6894 over black, 4.4781 over white; white
        // glyphs vanish on white. The tab in the name becomes a space.
        const QString translucent = "半透明 タブ\ttext\t5.31\tPASS\n"
                                    "半透明 タブ\tlink\t2.63\tFAIL\n"
                                    "半透明 タブ\ttitletext\t4.47\tFAIL\n"
                                    "半透明 タブ\tbutton\t1.00\tFAIL\n"
                                    "半透明 タブ\thover\t4.47\tPASS\n";
        // Across all themes, a single failing pair in any theme makes the status 1.
        QTest::newRow("every theme") << QStringList{"contrast", set} << 1 << readable + translucent;
        QTest::newRow("passing theme by name") << QStringList{"contrast", set, "--theme", "読める"} << 0 << readable;
        // --index counts from 0, so 1 picks the second theme in the file.
        QTest::newRow("failing theme by index") << QStringList{"contrast", set, "--index", "1"} << 1 << translucent;
        // Colours an older file left out are opaque black: red on black 5.252.
        QTest::newRow("older file") << QStringList{"contrast", TestSupport::DataPath("json/old-file.json"), "--index", "0"}
                                    << 0
                                    << QString("赤\ttext\t5.25\tPASS\n赤\tlink\t5.25\tPASS\n赤\ttitletext\t15.30\tPASS\n"
                                               "赤\tbutton\t15.30\tPASS\n赤\thover\t15.30\tPASS\n");
    }

    // Standard error stays empty even when pairs fail. Failing contrast is reported only through
    // FAIL lines and the status.
    void lines()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(args);
        QCOMPARE(run.OutText(), out);
        QCOMPARE(run.Status, status);
        QCOMPARE(run.Err, QByteArray());
    }

    // Status 2 marks rows where the command line itself is wrong. Status 1 marks a well-formed
    // command whose file or chosen theme cannot be used.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString set = TestSupport::DataPath("json/contrast.json");
        QTest::newRow("no file") << QStringList{"contrast"} << 2 << "contrast: no file given";
        QTest::newRow("two files") << QStringList{"contrast", set, set} << 2 << "only one input file";
        QTest::newRow("name and index") << QStringList{"contrast", set, "--theme", "x", "--index", "0"} << 2
                                        << "choose one of --theme and --index";
        QTest::newRow("negative index") << QStringList{"contrast", set, "--index", "-1"} << 2 << "--index needs";
        QTest::newRow("missing value") << QStringList{"contrast", set, "--theme"} << 2 << "--theme needs a value";
        QTest::newRow("unknown option") << QStringList{"contrast", set, "--all"} << 2 << "unknown option --all";
        QTest::newRow("index past the end") << QStringList{"contrast", set, "--index", "2"} << 1
                                            << "the set has no theme 2";
        QTest::newRow("unknown name") << QStringList{"contrast", set, "--theme", "緑"} << 1
                                      << "the set has no theme named \"緑\"";
        // A malformed colour is reported by its line and column in the JSON file.
        QTest::newRow("not a theme set") << QStringList{"contrast", TestSupport::DataPath("json/bad-colour.json")} << 1
                                         << "line 4, column 27";
        QTest::newRow("empty set") << QStringList{"contrast", TestSupport::DataPath("json/empty-themes.json")} << 1
                                   << "the set holds no theme";
        QTest::newRow("missing file") << QStringList{"contrast", "/nonexistent/x.json"} << 1 << "cannot read";
    }

    // Messages are matched as substrings of standard error. If the check fails, the raw error
    // bytes are printed.
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(args);
        QCOMPARE(run.Status, status);
        QCOMPARE(run.Out, QByteArray());
        QVERIFY2(run.ErrText().contains(message), run.Err.constData());
    }
};

QTEST_GUILESS_MAIN(tst_ContrastTool)
#include "tst_ContrastTool.moc"

/*
 * Runs the themes tool's "variant" command as a child process through TestSupport and checks its
 * standard output, error text and exit status. For each success, the test reads the source set and
 * the written set back through the static TColorThemes. The written set must begin with the source
 * themes unchanged and end with exactly the expected appended names. For each failure, standard
 * output must be empty, the status 1 or 2, the error text must contain the expected message, and
 * no output file may exist.
 */
#include "model/ColorThemes.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The themes of a theme-set file, or of its bytes.
QList<TColorTheme> ThemesOf(const QString &AJson)
{
    // Loads into the static TColorThemes list, so the themes are copied out at once, before a
    // later call loads a different set into it.
    TColorThemes::ReadFromJSON(AJson);
    QList<TColorTheme> themes;
    for (int i = 0; i < TColorThemes::Count(); ++i)
        themes << TColorThemes::Items(i);
    return themes;
}

QStringList NamesOf(const QList<TColorTheme> &AThemes)
{
    QStringList names;
    for (const TColorTheme &theme : AThemes)
        names << theme.FName;
    return names;
}

} // namespace

// notavell2-themes variant: the set written with the variants appended, one
// line per variant, and the exit status. The set holds "A", "A (ダーク)"
// and "B<tab>タブ", so that names clash.
class tst_VariantTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void variants_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("appended");
        // The expected output shows the tab in "B<tab>タブ" as a space, while the appended name
        // keeps the tab. "A" would become "A (ダーク)", which the set already holds, so its variant
        // is expected as "A (ダーク) (2)".
        QTest::newRow("every theme dark")
            << QStringList{"--dark", "--all"}
            << "A\tA (ダーク) (2)\tPASS\nA (ダーク)\tA (ダーク) (ダーク)\tPASS\nB タブ\tB タブ (ダーク)\tPASS\n"
            << QStringList{"A (ダーク) (2)", "A (ダーク) (ダーク)", "B\tタブ (ダーク)"};
        QTest::newRow("light by name") << QStringList{"--light", "--theme", "B\tタブ"}
                                       << "B タブ\tB タブ (ライト)\tPASS\n" << QStringList{"B\tタブ (ライト)"};
        // Indices count from 0, so index 1 is "A (ダーク)".
        QTest::newRow("dark by index") << QStringList{"--index", "1", "--dark"}
                                       << "A (ダーク)\tA (ダーク) (ダーク)\tPASS\n"
                                       << QStringList{"A (ダーク) (ダーク)"};
        // With no --theme, --index or --all, only the first theme gets a variant.
        QTest::newRow("first theme") << QStringList{"--light"} << "A\tA (ライト)\tPASS\n" << QStringList{"A (ライト)"};
    }

    void variants()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        QFETCH(QStringList, appended);
        const QString set = TestSupport::DataPath("json/variants.json");
        QTemporaryDir dir;
        const QString output = dir.filePath("out.json");
        // -o names a file in a fresh temporary folder, so each row writes its output anew.
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(QStringList{"variant", set, "-o", output} + args);
        QCOMPARE(run.ErrText(), QString());
        QCOMPARE(run.OutText(), out);
        QCOMPARE(run.Status, 0);

        const QList<TColorTheme> source = ThemesOf(TThemeSetFile::ReadText(set));
        const QList<TColorTheme> written = ThemesOf(TThemeSetFile::ReadText(output));
        // The source themes must come first and compare equal, so the tool only appends.
        QCOMPARE(written.mid(0, source.size()), source);
        QCOMPARE(NamesOf(written.mid(source.size())), appended);
        // Name is left by the last ThemesOf, which read the written file, so the set's name must
        // carry over into the output.
        QCOMPARE(TColorThemes::Name, QStringLiteral("variants"));
    }

    // With "-o -" the set is the output; the lines are left out.
    void toStandardOutput()
    {
        const QString set = TestSupport::DataPath("json/variants.json");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"variant", set, "--dark", "-o", "-"});
        QCOMPARE(run.Status, 0);
        // The set is written as UTF-8 with a byte order mark before the opening brace; those three
        // bytes are cut off before parsing.
        QVERIFY(run.Out.startsWith("\xEF\xBB\xBF{"));
        // With no theme option only the first theme gets a variant, named as in the --all row.
        QCOMPARE(NamesOf(ThemesOf(QString::fromUtf8(run.Out.mid(3)))).last(), QStringLiteral("A (ダーク) (2)"));
        // A dash after -o must not be taken as a file name in the working folder.
        QVERIFY(!QFileInfo::exists("-"));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString set = TestSupport::DataPath("json/variants.json");
        // Rows with status 2 fail on the arguments alone; rows with status 1 fail while reading
        // the set or looking up the theme.
        QTest::newRow("no file") << QStringList{"--dark", "-o", "OUT"} << 2 << "variant: no file given";
        QTest::newRow("no band") << QStringList{set, "-o", "OUT"} << 2 << "variant: choose one of --dark and --light";
        QTest::newRow("both bands") << QStringList{set, "--dark", "--light", "-o", "OUT"} << 2
                                    << "choose one of --dark and --light";
        QTest::newRow("no output") << QStringList{set, "--dark"} << 2 << "variant: -o OUT is needed";
        QTest::newRow("all and index") << QStringList{set, "--dark", "--all", "--index", "0", "-o", "OUT"} << 2
                                       << "choose one of --theme, --index and --all";
        QTest::newRow("bad index") << QStringList{set, "--dark", "--index", "x", "-o", "OUT"} << 2
                                   << "--index needs a number from 0";
        // The set holds three themes, so the last valid index is 2.
        QTest::newRow("index past the end") << QStringList{set, "--dark", "--index", "3", "-o", "OUT"} << 1
                                            << "variant: the set has no theme 3";
        QTest::newRow("unknown name") << QStringList{set, "--light", "--theme", "C", "-o", "OUT"} << 1
                                      << "the set has no theme named \"C\"";
        // The message must give the place in the file where reading failed.
        QTest::newRow("not a theme set") << QStringList{TestSupport::DataPath("json/bad-colour.json"), "--dark", "-o", "OUT"}
                                         << 1 << "line 4, column 27";
        QTest::newRow("empty set") << QStringList{TestSupport::DataPath("json/empty-themes.json"), "--dark", "-o", "OUT"}
                                   << 1 << "the set holds no theme";
        QTest::newRow("missing file") << QStringList{"/nonexistent/x.json", "--dark", "-o", "OUT"} << 1 << "cannot read";
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString output = dir.filePath("out.json");
        // Each OUT becomes a path inside the fresh temporary folder, so the check below shows that
        // no file was left behind.
        args.replaceInStrings(QStringLiteral("OUT"), output);
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(QStringList{"variant"} + args);
        QCOMPARE(run.Status, status);
        // Nothing may reach standard output on failure, not even a partial line.
        QCOMPARE(run.Out, QByteArray());
        // Prints the full error text when the expected message is not in it.
        QVERIFY2(run.ErrText().contains(message), run.Err.constData());
        QVERIFY(!QFileInfo::exists(output));
    }
};

QTEST_GUILESS_MAIN(tst_VariantTool)
#include "tst_VariantTool.moc"

/*
 * Runs the themes command-line tool as a child process through TestSupport::RunThemesTool, then
 * checks its exit status, standard output, standard error and the files it leaves behind. Fixtures
 * come from the data folder through TestSupport::DataPath or are written into temporary folders by
 * each test. Each data-driven slot reads the rows of its _data partner. OddFileRows feeds the same
 * odd kinds of file to the input and the output checks. Tests that need root, /dev/full or a small
 * mountable file system skip themselves where these are missing.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tool's lines on standard error, without Qt's note about a missing
// runtime folder that windowed commands may print first.
QStringList ErrorLines(const TestSupport::TToolRun &ARun)
{
    // Splitting with SkipEmptyParts drops the empty piece after the final newline, so one message
    // gives exactly one element.
    QStringList lines = ARun.ErrText().split(u'\n', Qt::SkipEmptyParts);
    // The filter matches by prefix alone, so any tool line that itself began with this text would
    // vanish too.
    lines.removeIf([](const QString &ALine) { return ALine.startsWith(QLatin1String("QStandardPaths:")); });
    return lines;
}

// QVERIFY and QCOMPARE return from this helper only, not from the calling slot, so after a failed
// open or a short write the failure is recorded but the caller goes on.
void Save(const QString &APath, const QByteArray &ABytes)
{
    QFile file(APath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a partial write as well as the -1 of a
    // failed one.
    QCOMPARE(file.write(ABytes), ABytes.size());
}

// A theme set named ASetName whose one theme shows the picture "pic.png"
// of the data folder.
QByteArray SetWithPicture(const char *ASetName)
{
    // ASetName is pasted in unescaped, so it must hold no quote or backslash. The body 4294967295
    // is 0xFFFFFFFF, opaque white, and the text 4278190080 is 0xFF000000, opaque black.
    return QByteArray(R"({"version":"1.1","name":")") + ASetName
           + R"(","themes":[{"name":"t","body":4294967295,"text":4278190080,"backfile":"pic.png","backopacity":0.5}]})";
}

QByteArray Fixture(const QString &AName)
{
    // A missing or unreadable fixture yields an empty array, so the caller fails on its own
    // comparison rather than here.
    QFile file(TestSupport::DataPath(AName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows of each odd kind of file for each of ACommands: the command, the
// kind and the words its refusal must contain.
void OddFileRows(std::initializer_list<const char *> ACommands)
{
    // Each row carries a kind in the form TestSupport::MakeOddFile takes it, and the reason text
    // the tool must print for that kind.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Rows form the cross product of commands and kinds: four commands and N odd kinds give 4×N
    // rows, named like "check <kind>".
    for (const char *command : ACommands)
        for (const TestSupport::TOddFile &odd : TestSupport::OddFiles())
            QTest::addRow("%s %s", command, odd.Kind) << command << odd.Kind << odd.Reason;
}

} // namespace

// The command-line tool, run as a separate process on small fixtures.
class tst_ThemesTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // check goes on past a failing file and reports every argument in order on standard output. A
    // bad file among them sets the status to 1, while the files after it are still reported.
    void check()
    {
        const QString pink = TestSupport::DataPath("json/pink-theme.json");
        const QString old = TestSupport::DataPath("json/old-file.json");
        const QString bad = TestSupport::DataPath("json/bad-colour.json");
        const QString empty = TestSupport::DataPath("json/empty-themes.json");

        // One theme is counted in the singular and two in the plural; a set without a name prints
        // as empty quotes.
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"check", pink, old});
        QCOMPARE(run.Status, 0);
        QCOMPARE(QString::fromUtf8(run.Out),
                 pink + ": 1 theme, set \"\"\n" + old + ": 2 themes, set \"古いセット\"\n");

        // Line and column point into the fixture. An empty theme list still loads, and an
        // unreadable path gets the system's error text after "cannot read: ".
        run = TestSupport::RunThemesTool({"check", bad, pink, empty, "/nonexistent/x.json"});
        QCOMPARE(run.Status, 1);
        QCOMPARE(QString::fromUtf8(run.Out),
                 bad + ": line 4, column 27: \"body\" must be an integer from 0 to 4294967295\n" + pink
                     + ": 1 theme, set \"\"\n" + empty + ": 0 themes, set \"空\"\n"
                     + "/nonexistent/x.json: cannot read: No such file or directory\n");
    }

    void format()
    {
        // The golden file fixes the layout: a UTF-8 byte-order mark, four-space indents and CRLF
        // line ends, including a CRLF at the very end.
        const QByteArray expected = Fixture("json/old-file.formatted.json");
        QVERIFY(expected.startsWith("\xEF\xBB\xBF{\r\n    \"version\": \"1.1\",\r\n"));
        QVERIFY(expected.endsWith("}\r\n"));

        // Without -o the result goes to standard output, and nothing may appear on standard error.
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"format", TestSupport::DataPath("json/old-file.json")});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, expected);
        QCOMPARE(run.Err, QByteArray());

        // Formatting is stable, and -o writes the same bytes.
        QTemporaryDir dir;
        const QString out = dir.filePath("out.json");
        // Feeding the golden file back in must reproduce it byte for byte, which shows that
        // formatting a formatted file changes nothing.
        run = TestSupport::RunThemesTool({"format", "-o", out, TestSupport::DataPath("json/old-file.formatted.json")});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, QByteArray());
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);

        // A file that does not load: its reason, no output, no file.
        const QString notWritten = dir.filePath("never.json");
        // Here -o comes after the input rather than before it, so both orders are accepted.
        run = TestSupport::RunThemesTool({"format", TestSupport::DataPath("json/bad-colour.json"), "-o", notWritten});
        QCOMPARE(run.Status, 1);
        QCOMPARE(run.Out, QByteArray());
        QVERIFY(run.Err.contains("line 4, column 27: \"body\" must be an integer"));
        // The load fails before any output is opened, so the target path is never created.
        QVERIFY(!QFile::exists(notWritten));

        // The folder does not exist, so the write fails, and the message begins with the path that
        // could not be written.
        run = TestSupport::RunThemesTool({"format", TestSupport::DataPath("json/pink-theme.json"), "-o", "/nonexistent/out.json"});
        QCOMPARE(run.Status, 1);
        QVERIFY(run.Err.startsWith("/nonexistent/out.json: "));
    }

    // Lines of the golden file above that the old-file rules decide, worked
    // out by hand from old-file.json. That file has no "version", so every
    // colour's alpha byte becomes $FF before a missing link would get its
    // blue default.
    void formattedOldFileValues_data()
    {
        // Each row names a theme by its index in the formatted list and gives one whole member
        // line there, without its indent.
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("line");
        QTest::newRow("body $00FF0000 made opaque: $FFFF0000") << 0 << QStringLiteral("\"body\": 4294901760,");
        QTest::newRow("opaque border $FF00FF00 kept") << 0 << QStringLiteral("\"border\": 4278255360,");
        QTest::newRow("missing colour: $FF000000") << 0 << QStringLiteral("\"hover\": 4278190080,");
        QTest::newRow("missing link: black, not blue") << 0 << QStringLiteral("\"link\": 4278190080,");
        QTest::newRow("backslash escaped") << 0 << QStringLiteral("\"backfile\": \"pics\\\\赤.png\",");
        QTest::newRow("0.3 as a 32-bit float, 15 digits") << 0 << QStringLiteral("\"backopacity\": 0.300000011920929");
        QTest::newRow("body 255 made opaque: $FF0000FF") << 1 << QStringLiteral("\"body\": 4278190335,");
        QTest::newRow("link 65280 made opaque: $FF00FF00") << 1 << QStringLiteral("\"link\": 4278255360,");
        QTest::newRow("missing opacity") << 1 << QStringLiteral("\"backopacity\": 0");
    }

    void formattedOldFileValues()
    {
        QFETCH(int, theme);
        QFETCH(QString, line);
        // The text after the themes array opener is split at each theme's opening-brace line,
        // giving one string per theme. That text starts with such a line, so SkipEmptyParts drops
        // the empty lead piece and element 0 is the first theme.
        const QStringList themes = QString::fromUtf8(Fixture("json/old-file.formatted.json"))
                                       .section(QStringLiteral("\"themes\": [\r\n"), 1)
                                       .split(QStringLiteral("        {\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(themes.size(), 2);
        // The twelve-space indent and the CRLF are added so that only a whole line at member depth
        // matches, not a piece of some other value.
        QVERIFY2(themes.at(theme).contains(QStringLiteral("            ") + line + QStringLiteral("\r\n")),
                 qPrintable(themes.at(theme)));
    }

    void oddInputs_data()
    {
        OddFileRows({"check", "format", "note", "preview"});
    }

    // Every reader of a file argument answers at once with one line.
    void oddInputs()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString odd = dir.filePath("odd");
        // A false result from MakeOddFile fails the row before the tool runs.
        QVERIFY(TestSupport::MakeOddFile(odd, kind));
        QStringList args{command, odd};
        // preview needs an output name to get as far as reading. The later check that out.png was
        // never made shows the refusal came before any writing.
        if (command == "preview")
            args << "-o" << dir.filePath("out.png");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(args);
        QCOMPARE(run.Status, 1);
        // check reports on standard output, the others on standard error.
        const QStringList lines = command == "check" ? run.OutText().split(u'\n', Qt::SkipEmptyParts) : ErrorLines(run);
        // Exactly one line is allowed, so no second message and no partial result may follow the
        // refusal.
        QCOMPARE(lines, QStringList{odd + ": cannot read: " + reason});
        QVERIFY(!QFileInfo::exists(dir.filePath("out.png")));
    }

    void oddOutputs_data()
    {
        OddFileRows({"format", "preview"});
    }

    // A device, FIFO, socket or folder is never replaced by a regular file.
    void oddOutputs()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString odd = dir.filePath("odd");
        QVERIFY(TestSupport::MakeOddFile(odd, kind));
        const TestSupport::TToolRun run =
            TestSupport::RunThemesTool({command, TestSupport::DataPath("json/pink-theme.json"), "-o", odd});
        QCOMPARE(run.Status, 1);
        // The refusal names the path and its reason, and says the path is left alone.
        QCOMPARE(ErrorLines(run), QStringList{odd + ": " + reason + "; it is not replaced"});
        // Afterwards the path must still not be a regular file.
        QCOMPARE(QFileInfo(odd).isFile(), false);
    }

    // A link is written through, to the file it leads to; one that leads
    // nowhere stays a link.
    void outputLinks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        for (const char *command : {"format", "preview"}) {
            // An empty reason marks the success case. The link is itself named "odd", so a target
            // of "odd" makes it point at itself, a loop.
            QTest::addRow("%s, link to a file", command) << command << "file" << QString();
            QTest::addRow("%s, link loop", command) << command << "odd" << "Too many levels of symbolic links";
            QTest::addRow("%s, link to nothing", command) << command << "missing" << "No such file or directory";
        }
    }

    void outputLinks()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString link = dir.filePath("odd");
        // The target is stored as given, so a relative target resolves inside the temporary folder
        // beside the link. For "file" the link dangles until Save below creates the file.
        QVERIFY(QFile::link(target, link));
        if (target == "file")
            Save(dir.filePath("file"), "old");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(
            {command, TestSupport::DataPath("json/pink-theme.json"), "-o", link});
        // Whatever the outcome, the link itself must survive: the tool writes through it instead
        // of replacing it with a file.
        QVERIFY(QFileInfo(link).isSymLink());
        if (reason.isEmpty()) {
            QCOMPARE(run.Status, 0);
            // A size above the three bytes of "old" shows the target received the new content.
            QVERIFY(QFileInfo(dir.filePath("file")).size() > 3);
            return;
        }
        QCOMPARE(run.Status, 1);
        QCOMPARE(ErrorLines(run), QStringList{link + ": " + reason + "; it is not replaced"});
        // A dangling link must not bring its missing target into being.
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    }

    // The replaced file stays its owner's, with its permission bits.
    void outputKeepsOwnerAndMode()
    {
        // Handing a file to another user with chown needs root, so other runs skip.
        if (::geteuid() != 0)
            QSKIP("only root may hand a file to another user");
        QTemporaryDir dir;
        const QString out = dir.filePath("out.json");
        Save(out, "old");
        // The file is given uid and gid 65534, not root's 0, so a tool running as root that
        // recreated the file would show up in the owner check.
        constexpr uid_t Nobody = 65534;
        QVERIFY(::chown(QFile::encodeName(out).constData(), Nobody, Nobody) == 0);
        QVERIFY(::chmod(QFile::encodeName(out).constData(), 0640) == 0);
        const TestSupport::TToolRun run =
            TestSupport::RunThemesTool({"format", TestSupport::DataPath("json/pink-theme.json"), "-o", out});
        QCOMPARE(run.Status, 0);
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(out).constData(), &status), 0);
        QCOMPARE(status.st_uid, Nobody);
        QCOMPARE(status.st_gid, gid_t(Nobody));
        // Only the permission and special bits are compared; the mask drops the file-type bits of
        // st_mode.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QVERIFY(QFileInfo(out).size() > 3);
    }

    // What the reading takes leniently is named, and the file still checks.
    void checkWarnsOfLenientReading_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QString>("warning");
        QTest::newRow("bytes that are no UTF-8") << QByteArray("\"name\":\"a\xff\"") << "bytes that are no UTF-8";
        // The second name differs only in case yet counts as given again. Column 58 follows from
        // the one-line file: the prefix written below takes 46 characters and "name":"a", takes
        // 11, so "NAME" starts at 58.
        QTest::newRow("member given twice") << QByteArray(R"("name":"a","NAME":"b")")
                                            << "line 1, column 58: \"NAME\" is given again; the last one counts";
        QTest::newRow("half of a surrogate pair") << QByteArray(R"("name":"\ud800")") << "half of a surrogate pair";
        QTest::newRow("opacity outside 0 to 1") << QByteArray(R"("name":"a","backopacity":2)")
                                                << "\"backopacity\" 2 is outside 0 to 1; it is kept";
    }

    void checkWarnsOfLenientReading()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        // Each fragment is spliced in after an opaque body, making a one-line file whose single
        // theme loads despite the leniency.
        Save(dir.filePath("set.json"), R"({"version":"1.1","themes":[{"body":4294967295,)" + theme + "}]}");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"check", dir.filePath("set.json")});
        // Warnings leave the status at 0 and appear on standard output as a second line after the
        // summary line.
        QCOMPARE(run.Status, 0);
        const QStringList lines = run.OutText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(1).startsWith(dir.filePath("set.json") + ": warning: ") && lines.at(1).contains(warning),
                 qPrintable(run.OutText()));
    }

    // A name that would retitle and clear the terminal is printed with its
    // control characters shown as escapes.
    void controlCharactersShownEscaped_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("printed");
        // The tab inside the name comes out as a space in both rows, so the only tabs in
        // contrast's line are its own separators around "text".
        QTest::newRow("check: set name") << "check" << "1 theme, set \"\\e]0;owned\\x07\\e[2J x\\x85\"";
        QTest::newRow("contrast: theme name") << "contrast" << "\\e]0;owned\\x07\\e[2J x\\x85\ttext\t";
    }

    void controlCharactersShownEscaped()
    {
        QFETCH(QString, command);
        QFETCH(QString, printed);
        QTemporaryDir dir;
        const QByteArray name = R"(\u001b]0;owned\u0007\u001b[2J\tx\u0085)";
        Save(dir.filePath("set.json"), R"({"version":"1.1","name":")" + name + R"(","themes":[{"name":")" + name
                                           + R"(","body":4294967295,"text":4278190080}]})");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({command, dir.filePath("set.json")});
        QVERIFY2(run.OutText().contains(printed), qPrintable(run.OutText()));
        // Besides showing the escaped form, the output must contain none of the raw bytes: ESC,
        // BEL, or U+0085 in its two-byte UTF-8 form.
        QVERIFY(!run.Out.contains('\x1b') && !run.Out.contains('\x07') && !run.Out.contains("\xc2\x85"));
    }

    // "-o -" is standard output; a write error there says why.
    void formatToStandardOutput()
    {
        const QString pink = TestSupport::DataPath("json/pink-theme.json");
        const TestSupport::TToolRun plain = TestSupport::RunThemesTool({"format", pink});
        const TestSupport::TToolRun dash = TestSupport::RunThemesTool({"format", pink, "-o", "-"});
        QCOMPARE(dash.Status, 0);
        QCOMPARE(dash.Out, plain.Out);
        // A literal "-" must never turn into a file of that name in the working folder.
        QVERIFY(!QFileInfo::exists("-"));

        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        // Standard output is pointed at /dev/full, where every write fails for lack of space, so
        // the tool has to notice the failed write and report it.
        const TestSupport::TToolRun full = TestSupport::RunThemesTool({"format", pink}, QString(), "/dev/full");
        QCOMPARE(full.Status, 1);
        QCOMPARE(full.ErrText(), QStringLiteral("format: cannot write to standard output: No space left on device\n"));
    }

    void fullDisk()
    {
        // An empty path means no small file system could be set up. Otherwise KeptFile lies on one
        // where the new content runs out of space.
        TestSupport::TFullDisk disk;
        if (disk.Path().isEmpty())
            QSKIP("no small file system can be mounted here");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(
            {"format", TestSupport::DataPath("json/old-file.json"), "-o", disk.KeptFile()});
        QCOMPARE(run.Status, 1);
        QCOMPARE(run.ErrText(), disk.KeptFile() + ": No space left on device\n");
        QFile kept(disk.KeptFile());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old content survives intact, so a failed write leaves the earlier file as it was.
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    void relativePaths_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("printed");
        // check echoes each path as it was given, with or without ./, rather than making it
        // absolute.
        QTest::newRow("check") << QStringList{"check", "set.json", "./set.json"} << 0 << QString()
                               << "set.json: 1 theme, set \"here\"\n./set.json: 1 theme, set \"here\"\n";
        QTest::newRow("format -o") << QStringList{"format", "set.json", "-o", "out.json"} << 0 << "out.json" << QString();
        // The set's black link on white fails; its text passes.
        QTest::newRow("contrast") << QStringList{"contrast", "set.json"} << 1 << QString() << "t\ttext\t21.00\tPASS";
        QTest::newRow("preview -o") << QStringList{"preview", "set.json", "-o", "out.png"} << 0 << "out.png" << QString();
        // Here the options sit before the file and the output goes to a subfolder. Both folders
        // get a "sub", so a write in the wrong place would succeed and be caught.
        QTest::newRow("preview --all -o") << QStringList{"preview", "--all", "-o", "sub/out.png", "set.json"} << 0
                                          << "sub/out.png" << QString();
    }

    // Relative file arguments name files of the folder the tool was started
    // in, also once showing a theme's relative picture has made the data
    // folder the working directory (where a decoy of the same name waits).
    void relativePaths()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, written);
        QFETCH(QString, printed);
        // The data folder holds a decoy set.json and a pic.png, so a tool that had moved into it
        // would read or write the wrong files there.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zeb/Notavell2";
        QVERIFY(QDir().mkpath(data + "/sub"));
        QImage(4, 3, QImage::Format_RGB32).save(data + "/pic.png");
        Save(data + "/set.json", SetWithPicture("decoy"));
        QTemporaryDir start;
        QVERIFY(QDir(start.path()).mkdir("sub"));
        Save(start.filePath("set.json"), SetWithPicture("here"));

        // The tool starts in the temporary folder, so relative arguments must resolve against it.
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(args, start.path());
        QCOMPARE(run.Status, status);
        QVERIFY2(run.OutText().contains(printed), qPrintable(run.OutText()));
        if (!written.isEmpty()) {
            // The output must land in the starting folder and must not appear in the data folder.
            QVERIFY(QFileInfo(start.filePath(written)).size() > 0);
            QVERIFY(!QFileInfo::exists(data + "/" + written));
        }
    }

    // The reading commands need no display: where no platform can be loaded
    // they print what they print anywhere else.
    void withoutDisplayPlatform_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString pink = TestSupport::DataPath("json/pink-theme.json");
        QTest::newRow("check") << QStringList{"check", pink};
        QTest::newRow("format") << QStringList{"format", pink};
        QTest::newRow("contrast") << QStringList{"contrast", pink};
    }

    void withoutDisplayPlatform()
    {
        QFETCH(QStringList, args);
        const TestSupport::TToolRun usual = TestSupport::RunThemesTool(args);
        // The old value is put back by the scope guard on every exit, including the early return
        // of a failing QCOMPARE, so later tests see the usual platform.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const auto restore = qScopeGuard([&] { qputenv("QT_QPA_PLATFORM", platform); });
        // With an unknown platform name, any attempt to load a display platform fails. The reading
        // commands must still print the same bytes, with the same status and a silent standard
        // error.
        qputenv("QT_QPA_PLATFORM", "no-such-platform");
        const TestSupport::TToolRun bare = TestSupport::RunThemesTool(args);
        QVERIFY(!bare.Out.isEmpty());
        QCOMPARE(bare.Out, usual.Out);
        QCOMPARE(bare.Err, QByteArray());
        QCOMPARE(bare.Status, usual.Status);
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: notavell2-themes COMMAND";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "notavell2-themes 1.1.0\n";
        // With no arguments the usage text appears as in --help, but with status 2, so it is
        // looked for on standard error.
        QTest::newRow("no arguments") << QStringList{} << 2 << "Usage: notavell2-themes COMMAND";
        QTest::newRow("unknown command") << QStringList{"paint"} << 2 << "unknown command \"paint\"";
        QTest::newRow("check without files") << QStringList{"check"} << 2 << "check: no file given";
        QTest::newRow("check unknown option") << QStringList{"check", "-x", "a"} << 2 << "unknown option -x";
        QTest::newRow("format without file") << QStringList{"format"} << 2 << "format: no file given";
        // A trailing -o with no value and an -o with an empty value are both refused.
        QTest::newRow("format -o without value") << QStringList{"format", "a", "-o"} << 2 << "-o needs";
        QTest::newRow("format -o empty") << QStringList{"format", "a", "-o", ""} << 2 << "-o needs a file name";
        QTest::newRow("format two inputs") << QStringList{"format", "a", "b"} << 2 << "only one input";
        QTest::newRow("option given twice") << QStringList{"format", "a", "-o", "x", "-o", "y"} << 2 << "-o is given twice";
        QTest::newRow("notes with a file") << QStringList{"notes", "a"} << 2 << "notes: takes no arguments";
    }

    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        TestSupport::TToolRun run = TestSupport::RunThemesTool(args);
        QCOMPARE(run.Status, status);
        // Help and version go to standard output, complaints to standard error.
        const QByteArray &text = status == 0 ? run.Out : run.Err;
        // The raw text doubles as the failure message, so a mismatch shows everything the tool
        // printed.
        QVERIFY2(QString::fromUtf8(text).contains(message), text.constData());
    }
};

// The slots run without a GUI application object; each tool run happens in its own process.
QTEST_GUILESS_MAIN(tst_ThemesTool)
#include "tst_ThemesTool.moc"

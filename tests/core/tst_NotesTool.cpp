/*
 * Runs the themes tool as a child process through TestSupport::RunThemesTool and checks its note
 * and notes commands against note files this test builds. NoteFile writes a version-5 note field
 * by field with TStreamHelper, and Save puts it in the tool's data folder. Each test then compares
 * the tool's exit status, standard output and standard error. init empties the data folder before
 * every test, so files written by one test never reach the next. Expected outputs come from JSON
 * files under tests/data/notes, with the note's path filled in.
 */
#include "model/StickyAttr.h"
#include "model/StickyBounds.h"
#include "store/StreamHelper.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString DataFolder()
{
    // The folder the tool lists notes from and reads themes.json from. init wipes and recreates
    // it, and noNotes removes it to test a missing folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zeb/Notavell2";
}

// A version-5 note file: the theme "ピンク" with its own stored colours, one
// 3 x 2 static picture and a two-line body.
QByteArray NoteFile(const QString &ABody)
{
    TColorTheme theme;
    theme.Create(QStringLiteral("ピンク"), 0xFF010203, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005,
                 0xFF000006, 0xFF000007);
    TFontAttr font;
    font.Create(QStringLiteral("メイリオ"), 11, TFontAttr::fsItalic | TFontAttr::fsStrikeOut);
    TStickyAttr attr(theme, font, TZOrder::Bottom, true, false, true, false);
    attr.SetAlpha(80);
    TStickyBounds bounds;
    bounds.SetNormalBounds(TRectF{10.5f, 20, 330.5f, 260});
    bounds.SetShadedBounds(TRectF{10.5f, 20, 330.5f, 48});
    bounds.SetImageHeight(0.3f);

    // The order of these writes is the file layout. recoverDamagedNote finds its damage points by
    // searching this output for the picture name and the PNG signature, so moving a field changes
    // which record those rows hit.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamHelper stream(buffer);
    stream.WriteSignature(QStringLiteral("notavellv5"));
    attr.WriteToStream(buffer);
    bounds.WriteToStream(buffer);
    // A single image record follows. Its count is the four bytes just before the name record,
    // which recoverDamagedNote damages at imageName - 4.
    stream.WriteInteger(1);
    stream.WriteString(QStringLiteral("写真.png"));
    stream.WriteString(QStringLiteral("closebutton"));
    stream.WriteBoolean(false);
    stream.WriteBoolean(false);
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0xFF336699);
    stream.WriteBitmap(picture);
    // The body is written last, so a cut or damaged tail touches only the text and its length.
    stream.WriteString(ABody);
    return buffer.data();
}

void Save(const QString &APath, const QByteArray &ABytes)
{
    QFile file(APath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

// An expected output under tests/data/notes, for the note file APath.
QString Expected(const QString &AName, const QString &APath)
{
    QFile file(TestSupport::DataPath("notes/" + AName));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Expected files hold @FILE@ where the tool prints the note's path, which differs from machine
    // to machine. A missing expected file gives an empty string, which noteAsJson rejects before
    // comparing.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("@FILE@"), APath);
}

} // namespace

// The tool's note commands, run as a separate process.
class tst_NotesTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Runs before every test function and every data row, so each starts from an empty but
        // existing data folder.
        QDir(DataFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(DataFolder()));
    }

    void noteAsJson()
    {
        const QString path = DataFolder() + "/1.nvl";
        // The body mixes CRLF, a double quote and non-ASCII text, so the comparison covers how the
        // tool escapes each in JSON.
        Save(path, NoteFile(QStringLiteral("一行目\r\n\"二行目\"")));
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", path});
        QCOMPARE(run.Status, 0);
        const QString expected = Expected("note-v5.json", path);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(run.OutText(), expected);
    }

    void noteTakesRegistryTheme()
    {
        // With a theme set in the data folder, the note shows its theme as
        // the notes application would: the registry's current colours.
        QVERIFY(QFile::copy(TestSupport::DataPath("json/pink-theme.json"), DataFolder() + "/themes.json"));
        const QString path = DataFolder() + "/2.nvl";
        Save(path, NoteFile(QStringLiteral("x")));
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", path});
        QCOMPARE(run.Status, 0);
        // The checked colour is not one of those NoteFile stores in the note, so it can only come
        // from the themes.json copied into the data folder.
        QVERIFY2(run.OutText().contains(QStringLiteral("\"body\": \"fff8e8e8\"")), qPrintable(run.OutText()));
    }

    // A relative note file is found in the folder the tool was started in,
    // not in the data folder (which holds a decoy of the same name) that a
    // theme's relative picture may make the working directory.
    void relativeNoteFile()
    {
        QFile theme(TestSupport::DataPath("json/pink-theme.json"));
        QVERIFY(theme.open(QIODevice::ReadOnly));
        Save(DataFolder() + "/themes.json", theme.readAll().replace("\"backfile\": \"\"", "\"backfile\": \"pic.png\""));
        QVERIFY(QImage(4, 3, QImage::Format_RGB32).save(DataFolder() + "/pic.png"));
        // The decoy differs from the real note only in its body, so the printed body tells which
        // n.nvl the tool opened.
        Save(DataFolder() + "/n.nvl", NoteFile(QStringLiteral("decoy")));
        QTemporaryDir start;
        Save(start.filePath("n.nvl"), NoteFile(QStringLiteral("here")));
        // The second argument starts the tool in the temporary folder, the folder the relative
        // name must be resolved against.
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", "n.nvl"}, start.path());
        QCOMPARE(run.Status, 0);
        QVERIFY2(run.OutText().contains(QStringLiteral("\"body\": \"here\"")), qPrintable(run.OutText()));
    }

    void defaultNote()
    {
        const QString path = DataFolder() + "/3.nvl";
        Save(path, NoteFile(QStringLiteral("x")));
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", "--default", path});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.OutText(), Expected("note-v5-default.json", path));
    }

    void unreadableNote_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("foreign file") << QByteArray("hello") << "not a note file (no \"notavell\" signature)";
        // The reason shows the two bytes after "notavell" in hex: 'v' is 0x76 and '6' is 0x36.
        QTest::newRow("tag v6") << QByteArray("notavellv6") << "unknown note file version (tag \"76 36\")";
        // The first 60 bytes keep the signature, so the reader gets past the version check and
        // fails inside the records.
        QTest::newRow("cut short") << NoteFile(QStringLiteral("x")).left(60) << "damaged note file at byte";
    }

    void unreadableNote()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = DataFolder() + "/bad.nvl";
        Save(path, bytes);
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", path});
        // An unreadable note gives status 1 with nothing on standard output. A missing file also
        // gives 1, while a missing path argument gives 2, the usage error.
        QCOMPARE(run.Status, 1);
        QCOMPARE(run.OutText(), QString());
        QVERIFY2(run.ErrText().contains(path + ": " + reason), qPrintable(run.ErrText()));
        QCOMPARE(TestSupport::RunThemesTool({"note", DataFolder() + "/missing.nvl"}).Status, 1);
        QCOMPARE(TestSupport::RunThemesTool({"note"}).Status, 2);
    }

    // A note damaged at any record or in its text's length still gives up
    // its text, and says what was skipped; only losing the text loses it.
    void recoverDamagedNote_data()
    {
        const QString body = QStringLiteral("一行目\r\n二行目");
        const QByteArray note = NoteFile(body);
        const QString name = QStringLiteral("写真.png");
        // Each offset is where a record begins. The name and the text are each preceded by eight
        // bytes, the PNG data by eight more, and the image count lies four bytes before the name
        // record.
        const qint64 imageName = note.indexOf(QByteArray(reinterpret_cast<const char *>(name.utf16()), 2 * name.size())) - 8;
        const qint64 picture = note.indexOf("\x89PNG") - 8;
        const qint64 text = note.size() - 8 - 2 * body.size();
        const auto damaged = [&](qint64 AAt, const QByteArray &ABytes) { return QByteArray(note).replace(AAt, ABytes.size(), ABytes); };
        // Eight bytes written over the start of a record, so what is read there no longer forms
        // that record; each row expects the matching record to be listed as skipped.
        const QByteArray huge("\0\0\0\0\0\0\0\x40", 8);

        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("skipped");
        QTest::newRow("signature") << damaged(0, "NOTAVELL") << body << "header at byte 0";
        QTest::newRow("attributes") << damaged(10, huge) << body << "attributes at byte 10";
        QTest::newRow("image count") << damaged(imageName - 4, "\xff\xff\xff\x7f") << body << "images at byte";
        QTest::newRow("image record") << damaged(imageName, huge) << body << "image 1 of 1 and the rest at byte";
        QTest::newRow("picture") << damaged(picture, huge) << body << "picture of image 1 at byte";
        // Only the last byte of the text's length is changed. Recovery still finds the whole body
        // and reports nothing skipped.
        QTest::newRow("text length") << damaged(text + 7, "\x40") << body << QString();
        // Cutting at text + 4 leaves half of the length and none of the body, so the body prints
        // as null.
        QTest::newRow("text cut away") << note.left(text + 4) << QString() << "text: none found in the file";
    }

    void recoverDamagedNote()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, body);
        QFETCH(QString, skipped);
        const QString path = DataFolder() + "/damaged.nvl";
        Save(path, bytes);
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", "--recover", path});
        // Even a recovery that finds the whole body exits with 1. An intact note read with
        // --recover exits with 0, as recoverIntactNote checks.
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.ErrText().contains("printed what could be read"), qPrintable(run.ErrText()));
        const QString out = run.OutText();
        // The body is expected JSON-escaped, with its CRLF as \r\n. Only the start of the first
        // skipped entry is compared, because the rows give just the text up to the byte number.
        const QString expectedBody = body.isEmpty() ? QStringLiteral("\"body\": null") : "\"body\": \"一行目\\r\\n二行目\"";
        QVERIFY2(out.contains(expectedBody), qPrintable(out));
        QVERIFY2(out.contains(skipped.isEmpty() ? QStringLiteral("\"skipped\": []") : "\"skipped\": [\"" + skipped), qPrintable(out));
    }

    void recoverIntactNote()
    {
        const QString path = DataFolder() + "/1.nvl";
        Save(path, NoteFile(QStringLiteral("一行目\r\n\"二行目\"")));
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"note", "--recover", path});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.OutText(), Expected("note-v5.json", path));
        // --recover together with --default is refused as a usage error, status 2.
        QCOMPARE(TestSupport::RunThemesTool({"note", "--recover", "--default", path}).Status, 2);
    }

    // Reading notes needs no display: a platform that cannot be loaded
    // does not matter.
    void runsWithoutDisplayPlatform_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        QTest::newRow("note") << QStringList{"note", DataFolder() + "/1.nvl"} << "\"body\": \"text\"";
        QTest::newRow("note --recover") << QStringList{"note", "--recover", DataFolder() + "/1.nvl"} << "\"body\": \"text\"";
        QTest::newRow("notes") << QStringList{"notes"} << "1.nvl\ttext";
    }

    void runsWithoutDisplayPlatform()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        Save(DataFolder() + "/1.nvl", NoteFile(QStringLiteral("text")));
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // The tool inherits this environment, so a tool that tried to load a display platform
        // would fail on this name that does not exist.
        qputenv("QT_QPA_PLATFORM", "no-such-platform");
        const TestSupport::TToolRun run = TestSupport::RunThemesTool(args);
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // the bogus value in place for later tests.
        qputenv("QT_QPA_PLATFORM", platform);
        QCOMPARE(run.Status, 0);
        QVERIFY2(run.OutText().contains(printed), qPrintable(run.OutText()));
        // Empty standard error also shows that no warning about the platform was printed.
        QCOMPARE(run.ErrText(), QString());
    }

    void listsNotes()
    {
        Save(DataFolder() + "/100.nvl", NoteFile(QStringLiteral("最初の行\r\n次の行")));
        Save(DataFolder() + "/200.nvl", NoteFile(QString()));
        Save(DataFolder() + "/300.nvl", QByteArray("broken"));
        // This body holds terminal escape sequences and a tab. The expected line shows them
        // printed as \e and \x07 escapes, with the tab as a space, and only the first line.
        Save(DataFolder() + "/500.nvl", NoteFile(QStringLiteral("\x1b]0;owned\x07\x1b[2J\tx\r\nrest")));
        // default.nvl sits in the folder but must not appear in the listing.
        Save(DataFolder() + "/default.nvl", NoteFile(QStringLiteral("not listed")));
        QVERIFY(TestSupport::MakeOddFile(DataFolder() + "/400.nvl", "fifo"));
        TestSupport::TToolRun run = TestSupport::RunThemesTool({"notes"});
        // An unreadable file makes the status 1, while the readable notes are still listed.
        QCOMPARE(run.Status, 1);
        QStringList lines = run.OutText().split(u'\n', Qt::SkipEmptyParts);
        // Sorted so the check does not depend on the order in which the tool walks the folder.
        lines.sort();
        // Each line is the file name, a tab, and the first line of the body. 200.nvl has an empty
        // body, so its line ends at the tab.
        QCOMPARE(lines, QStringList({"100.nvl\t最初の行", "200.nvl\t", "500.nvl\t\\e]0;owned\\x07\\e[2J x"}));
        QVERIFY2(run.ErrText().contains(QStringLiteral("300.nvl: not a note file")), qPrintable(run.ErrText()));
        QVERIFY2(run.ErrText().contains(QStringLiteral("400.nvl: cannot read: it is a FIFO, not a regular file")),
                 qPrintable(run.ErrText()));
    }

    // With no note to list, the user learns which folder was looked in.
    void noNotes_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty folder") << true << "notes: no notes in %1\n";
        QTest::newRow("no folder") << false << "notes: no notes: the data folder %1 does not exist\n";
    }

    void noNotes()
    {
        QFETCH(bool, folderExists);
        QFETCH(QString, message);
        // init has just created the folder, so this row removes it again.
        if (!folderExists)
            QVERIFY(QDir(DataFolder()).removeRecursively());
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"notes"});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.OutText(), QString());
        // The folder is printed with native separators, so on Windows its slashes appear as
        // backslashes.
        QCOMPARE(run.ErrText(), message.arg(QDir::toNativeSeparators(DataFolder())));
        // Listing must neither create a missing folder nor remove an empty one.
        QCOMPARE(QFileInfo::exists(DataFolder()), folderExists);
    }
};

QTEST_GUILESS_MAIN(tst_NotesTool)
#include "tst_NotesTool.moc"

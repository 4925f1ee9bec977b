/*
 * Runs the notavell2-themes executable from the test's own folder and checks its preview
 * subcommand. The checks cover the size of the rendered PNG and the colour of one body pixel, the
 * sheet of all themes, colour-vision simulations, where relative output lands, and the exit status
 * for each kind of failure. Tool starts the process itself and returns only its exit code.
 * TestSupport::RunThemesTool is used where standard error or the start folder matters. PngChunk
 * and LargePng build a small PNG whose header declares a picture far larger than its data.
 */
#include "colour/ColorVision.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

int Tool(const QStringList &AArgs)
{
    // Returns -1 when the tool runs past 60 seconds or crashes, a value that matches no expected
    // status here.
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/notavell2-themes", AArgs);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// The PNG chunk of type AType holding AData, with its CRC-32.
QByteArray PngChunk(const QByteArray &AType, const QByteArray &AData)
{
    // Bitwise CRC-32 over the chunk type and data, as PNG defines it: the reflected polynomial
    // 0xEDB88320, an all-ones start value and an inverted result.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : AType + AData) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    QByteArray chunk;
    // Each word becomes big-endian by printing it as eight hex digits and turning the hex back
    // into bytes: a length of 13 gives 0000000d, the bytes 00 00 00 0d. The first four bytes hold
    // the length, the last four the CRC.
    for (const quint32 word : {quint32(AData.size()), ~crc})
        chunk += QByteArray::fromHex(QByteArray::number(word, 16).rightJustified(8, '0'));
    // A PNG chunk is its length, type and data, then the CRC.
    return chunk.left(4) + AType + AData + chunk.mid(4);
}

// A PNG declaring AWidth x AHeight pixels of 8-bit RGBA, with one row of data.
QByteArray LargePng(quint32 AWidth, quint32 AHeight)
{
    // Width, then height, each as four big-endian bytes, begin the IHDR data.
    const QByteArray size = QByteArray::fromHex(QByteArray::number(AWidth, 16).rightJustified(8, '0')
                                                + QByteArray::number(AHeight, 16).rightJustified(8, '0'));
    // After the size, IHDR gives bit depth 8, colour type 6 (RGBA) and zero compression, filter
    // and interlace methods. IDAT holds one row: a filter byte, then four zero bytes per pixel, so
    // 120001 bytes for a width of 30000. qCompress puts a four-byte length before its zlib stream,
    // and mid(4) drops it.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", size + QByteArray::fromHex("0806000000"))
           + PngChunk("IDAT", qCompress(QByteArray(1 + 4 * AWidth, 0)).mid(4)) + PngChunk("IEND", QByteArray());
}

} // namespace

// The preview subcommand renders the designer's own preview note.
class tst_PreviewTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneTheme_data()
    {
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<QRgb>("body");
        QTest::newRow("first by default") << QStringList{} << QRgb(0xFFFF0000);
        QTest::newRow("by index") << QStringList{"--index", "1"} << QRgb(0xFF0000FF);
        QTest::newRow("by name") << QStringList{"--theme", "青"} << QRgb(0xFF0000FF);
    }

    void oneTheme()
    {
        QFETCH(QStringList, choice);
        QFETCH(QRgb, body);
        QTemporaryDir dir;
        const QString out = dir.filePath("note.png");
        // The theme choice is appended after -o. With no choice, the first theme of old-file.json
        // is drawn.
        QCOMPARE(Tool(QStringList{"preview", TestSupport::DataPath("json/old-file.json"), "-o", out} + choice), 0);
        const QImage picture(out);
        QCOMPARE(picture.size(), QSize(353, 289));
        // Pixel (300, 60) lies in the note body, so its colour tells which theme was drawn. Index
        // 1 and the name 青 pick the same theme.
        QCOMPARE(picture.pixel(300, 60), body);
    }

    // A relative output names a file in the folder the tool was started in,
    // also when showing a theme's relative picture moves the working
    // directory to the data folder.
    void relativeOutputStaysInStartFolder()
    {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zeb/Notavell2";
        QVERIFY(QDir().mkpath(data));
        QTemporaryDir dir;
        const TestSupport::TToolRun run =
            TestSupport::RunThemesTool({"preview", TestSupport::DataPath("json/old-file.json"), "-o", "x.png"}, dir.path());
        QCOMPARE(run.Status, 0);
        QVERIFY(QFileInfo::exists(dir.filePath("x.png")));
        // Finding no x.png in the data folder shows the relative name was resolved against the
        // start folder, not against a later working directory.
        QVERIFY(!QFileInfo::exists(data + "/x.png"));
    }

    // Commands that only read leave a missing data folder missing.
    void readingCreatesNoDataFolder()
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The whole zeb folder is removed, so any folder a command creates under it, not only the
        // data folder, fails the last check.
        QDir(config + "/zeb").removeRecursively();
        QTemporaryDir dir;
        for (const QStringList &args : {QStringList{"notes"}, QStringList{"check", TestSupport::DataPath("json/pink-theme.json")},
                                        QStringList{"preview", TestSupport::DataPath("json/old-file.json"), "-o", dir.filePath("p.png")}})
            QCOMPARE(TestSupport::RunThemesTool(args).Status, 0);
        QVERIFY(!QFileInfo::exists(config + "/zeb"));
    }

    // The picture as a viewer with a colour-vision deficiency sees it: the
    // red body as the simulation gives it.
    void simulated_data()
    {
        QTest::addColumn<QString>("vision");
        // One row per simulated vision, named after it. Normal is left out, and failures checks
        // that the tool rejects "normal" with status 2.
        for (TColorVision vision : ColorVision::All())
            if (vision != TColorVision::Normal)
                QTest::newRow(qPrintable(ColorVision::Name(vision))) << ColorVision::Name(vision);
    }

    void simulated()
    {
        QFETCH(QString, vision);
        QTemporaryDir dir;
        const QString out = dir.filePath("note.png");
        QCOMPARE(Tool({"preview", TestSupport::DataPath("json/old-file.json"), "--simulate", vision, "-o", out}), 0);
        const QImage picture(out);
        QCOMPARE(picture.size(), QSize(353, 289));
        // The expected colour is ColorVision::Simulate applied to the first theme's red body
        // colour, 0xFFFF0000, as oneTheme's first row reads it.
        QCOMPARE(picture.pixel(300, 60), QRgb(ColorVision::Simulate(TAlphaColor(0xFFFF0000), *ColorVision::FromName(vision))));
        TestSupport::SaveRendered(picture, QStringLiteral("preview-tool-%1.png").arg(vision));
    }

    void sheetOfAllThemes()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("sheet.png");
        QCOMPARE(Tool({"preview", TestSupport::DataPath("json/old-file.json"), "--all", "-o", out}), 0);
        const QImage sheet(out);
        // Two themes side by side, each with a label above it.
        QVERIFY(sheet.width() > 2 * 353 && sheet.width() < 3 * 353);
        // These bounds allow only one row of two notes: wider than two notes but narrower than
        // three, and taller than one note plus 20 pixels of label but shorter than two notes.
        QVERIFY(sheet.height() > 289 + 20 && sheet.height() < 2 * 289);
        TestSupport::SaveRendered(sheet, "preview-tool-sheet.png");
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        const QString set = TestSupport::DataPath("json/old-file.json");
        // Status 2 is for command-line misuse, such as no -o, two ways of choosing a theme, a
        // negative index or an unknown simulation. Status 1 is for a well-formed request that
        // fails, such as index 2 in a two-theme set or an output folder that does not exist.
        QTest::newRow("no output") << QStringList{"preview", set} << 2;
        QTest::newRow("two choices") << QStringList{"preview", set, "--all", "--index", "0", "-o", "x.png"} << 2;
        QTest::newRow("bad index") << QStringList{"preview", set, "--index", "-1", "-o", "x.png"} << 2;
        QTest::newRow("index past the end") << QStringList{"preview", set, "--index", "2", "-o", "x.png"} << 1;
        QTest::newRow("unknown name") << QStringList{"preview", set, "--theme", "緑", "-o", "x.png"} << 1;
        QTest::newRow("not a theme set") << QStringList{"preview", TestSupport::DataPath("json/bad-colour.json"), "-o", "x.png"} << 1;
        QTest::newRow("empty set") << QStringList{"preview", TestSupport::DataPath("json/empty-themes.json"), "-o", "x.png"} << 1;
        QTest::newRow("unknown simulation") << QStringList{"preview", set, "--simulate", "normal", "-o", "x.png"} << 2;
        QTest::newRow("unwritable output") << QStringList{"preview", set, "-o", "/nonexistent/dir/x.png"} << 1;
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QCOMPARE(Tool(args), status);
    }

    // A background picture that cannot be shown is told in one English
    // line with its path and the reason, whatever kind of file it is.
    void pictureProblems_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Each odd file kind TestSupport can make brings its own expected reason. pictureProblems
        // builds the three further kinds itself.
        for (const TestSupport::TOddFile &odd : TestSupport::OddFiles())
            QTest::newRow(odd.Kind) << odd.Kind << odd.Reason;
        QTest::newRow("link loop") << "link loop" << "Too many levels of symbolic links";
        QTest::newRow("no picture") << "no picture" << "not a picture that can be read (";
        QTest::newRow("too large") << "too large" << "the picture is 30000 x 30000 pixels, more than the";
    }

    void pictureProblems()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString picture = dir.filePath("back.png");
        if (kind == "link loop") {
            // A link pointing to itself cannot be resolved, which the system reports as too many
            // levels of symbolic links.
            QVERIFY(QFile::link(picture, picture));
        } else if (kind == "no picture") {
            QVERIFY(TestSupport::WriteBytes(picture, "not an image"));
        } else if (kind == "too large") {
            // A valid PNG whose header declares 30000 x 30000 pixels though it holds one row, so
            // the size is refused from the header alone.
            QVERIFY(TestSupport::WriteBytes(picture, LargePng(30000, 30000)));
        } else {
            QVERIFY(TestSupport::MakeOddFile(picture, kind));
        }
        const QString set = dir.filePath("set.json");
        // The single theme uses the odd file's absolute path as its background, with backopacity
        // 1.
        QVERIFY(TestSupport::WriteBytes(set, QStringLiteral("{\"version\":\"1.1\",\"themes\":[{\"name\":\"a\",\"backfile\":\"%1\","
                                                            "\"backopacity\":1}]}").arg(picture).toUtf8()));
        const TestSupport::TToolRun run = TestSupport::RunThemesTool({"preview", set, "-o", dir.filePath("out.png")});
        QCOMPARE(run.Status, 1);
        const QStringList lines = run.ErrText().split(u'\n', Qt::SkipEmptyParts);
        // Exactly one line is expected on standard error, starting with the picture's path, a
        // colon and the reason.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(picture + ": " + reason), qPrintable(run.ErrText()));
    }
};

QTEST_GUILESS_MAIN(tst_PreviewTool)
#include "tst_PreviewTool.moc"

/*
 * Tests the theme set's JSON: the text that TColorThemes::AsJSON writes (CR LF line ends, escapes,
 * opacity digits), reading with ReadFromJSONChecked, which gives a message, line and column, and
 * with ReadFromJSON, the file bytes of TThemeSetFile, and startup loading through Initialize.
 * TColorThemes holds global state: the theme list plus five descriptive texts. So init calls
 * Finalize before each test, and the tests rely on it leaving no themes and empty texts. The
 * reading tests first load the default themes and set marker texts, so each row shows what a read
 * replaced, cleared or kept.
 */
#include "model/ColorThemes.h"
#include "model/ColorThemesJSON.h"
#include "model/ThemeSetJsonWriter.h"
#include "store/DataFolder.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The layout text with LF line ends turned into the CR LF that AsJSON writes.
QString Crlf(const char *AText)
{
    // Lets expected layouts be spelt with plain \n.
    return QString::fromUtf8(AText).replace(u'\n', QStringLiteral("\r\n"));
}

// The first theme's fields in a compact, comparable form.
QString FirstTheme()
{
    // Gives rows that expect no theme a value to compare.
    if (TColorThemes::Count() == 0)
        return QStringLiteral("none");
    const TColorTheme t = TColorThemes::Items(0);
    // Colours print as eight zero-padded hex digits (0xFF0F83FD gives ff0f83fd). An empty
    // FBackFile leaves two spaces before the opacity, which prints through double as 0.25 or 0.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(t.FName)
        .arg(t.FBody, 8, 16, QChar(u'0'))
        .arg(t.FBorder, 8, 16, QChar(u'0'))
        .arg(t.FButton, 8, 16, QChar(u'0'))
        .arg(t.FHover, 8, 16, QChar(u'0'))
        .arg(t.FText, 8, 16, QChar(u'0'))
        .arg(t.FTitleText, 8, 16, QChar(u'0'))
        .arg(t.FLink, 8, 16, QChar(u'0'))
        .arg(t.FBackFile)
        .arg(double(t.FBackOpacity));
}

// Sets all five to one marker, so Texts() afterwards shows which ones a read replaced.
void SetTexts(const QString &AValue)
{
    TColorThemes::Name = AValue;
    TColorThemes::Author = AValue;
    TColorThemes::Copyright = AValue;
    TColorThemes::CreateDate = AValue;
    TColorThemes::Remarks = AValue;
}

QString Texts()
{
    // Joins in the order of the texts column; "||||" means all five are empty.
    return QStringList({TColorThemes::Name, TColorThemes::Author, TColorThemes::Copyright, TColorThemes::CreateDate,
                        TColorThemes::Remarks})
        .join(u'|');
}

} // namespace

class tst_ThemeSetJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TColorThemes::Finalize(); }

    void pinkThemeText()
    {
        // The first built-in theme must give exactly the bytes stored in the data file.
        TColorThemes::Add(TColorThemes::DefaultThemes().first());
        // Byte for byte as the notes application writes it (CR LF, no final line end).
        QFile expected(TestSupport::DataPath("json/pink-theme.json"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(TColorThemes::AsJSON().toUtf8(), expected.readAll());
    }

    void emptyRegistryAndTwoThemes()
    {
        TColorThemes::Name = "set";
        // With no themes, the array is written as [] on one line, and version 1.1 comes first.
        QCOMPARE(TColorThemes::AsJSON(), Crlf("{\n"
                                               "    \"version\": \"1.1\",\n"
                                               "    \"name\": \"set\",\n"
                                               "    \"author\": \"\",\n"
                                               "    \"copyright\": \"\",\n"
                                               "    \"createdate\": \"\",\n"
                                               "    \"remarks\": \"\",\n"
                                               "    \"themes\": []\n"
                                               "}"));
        TColorTheme a;
        // Colours are written as unsigned decimals, so 0xFFFFFFFF shows as 4294967295.
        a.Create("a", 0, 1, 2, 3, 4, 5, 0xFFFFFFFF);
        // The backslash is doubled in the JSON.
        a.FBackFile = "pics\\a.png";
        TColorThemes::Add(a);
        // Reusing a keeps its colours, which is why b's body is 0. Only b gets opacity 1, while a
        // shows the 0.5 it was given by Create or by default.
        a.FName = "b";
        a.FBackOpacity = 1;
        TColorThemes::Add(a);
        const QString text = TColorThemes::AsJSON();
        QVERIFY(text.contains(Crlf("\n"
                                   "            \"link\": 4294967295,\n"
                                   "            \"backfile\": \"pics\\\\a.png\",\n"
                                   "            \"backopacity\": 0.5\n"
                                   "        },\n"
                                   "        {\n"
                                   "            \"name\": \"b\",\n"
                                   "            \"body\": 0,")));
        // A whole opacity is written with no fraction.
        QVERIFY(text.endsWith(Crlf("\"backopacity\": 1\n        }\n    ]\n}")));
    }

    void escapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("quote and backslash") << "a\"b\\c" << "\"a\\\"b\\\\c\"";
        QTest::newRow("named controls") << "\b\t\n\f\r" << "\"\\b\\t\\n\\f\\r\"";
        QTest::newRow("other controls") << QString(QChar(0x01)) + QChar(0x1F) + QChar(0x0B) << "\"\\u0001\\u001F\\u000B\"";
        // These three are escaped although JSON allows them raw.
        QTest::newRow("line separators") << QString(QChar(0x85)) + QChar(0x2028) + QChar(0x2029) << "\"\\u0085\\u2028\\u2029\"";
        // DEL, no-break space, the slash, the apostrophe and non-ASCII text are written as they
        // are.
        QTest::newRow("kept as they are") << "日本語 ' / \u007F \u00A0" << "\"日本語 ' / \u007F \u00A0\"";
    }

    void escapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        TColorThemes::Remarks = text;
        const QString json = TColorThemes::AsJSON();
        // The trailing ",\r\n" holds because remarks is not the last member.
        QVERIFY2(json.contains("\"remarks\": " + written + ",\r\n"), qPrintable(json));
        TColorThemes::Remarks.clear();
        // A false result means the read succeeded.
        QVERIFY(!TColorThemes::ReadFromJSONChecked(json));
        QCOMPARE(TColorThemes::Remarks, text);
    }

    void opacityText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("0.5") << 0.5f << "0.5";
        QTest::newRow("1") << 1.0f << "1";
        // The float widens to double and prints with 15 significant digits.
        QTest::newRow("0.3") << 0.3f << "0.300000011920929";
        QTest::newRow("-0.75") << -0.75f << "-0.75";
        // Still fixed at 0.0001, while 0.00001 on the next row switches to an exponent.
        QTest::newRow("0.0001 stays fixed") << 0.0001f << "0.0000999999974737875";
        QTest::newRow("below 0.00001 uses exponent") << 0.00001f << "9.99999974737875E-6";
        QTest::newRow("2^-20") << std::ldexp(1.0f, -20) << "9.5367431640625E-7";
        QTest::newRow("2^-40") << std::ldexp(1.0f, -40) << "9.09494701772928E-13";
        QTest::newRow("123456") << 123456.0f << "123456";
        QTest::newRow("2^50 uses exponent") << std::ldexp(1.0f, 50) << "1.12589990684262E15";
        // 2^40 has 13 integer digits and stays fixed; 2^50 has 16 and is written with an exponent.
        QTest::newRow("2^40 fixed") << std::ldexp(1.0f, 40) << "1099511627776";
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << "3.40282346638529E38";
        // Not representable in JSON: written as 0 so a saved file still loads.
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << "0";
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "0";
    }

    void opacityText()
    {
        QFETCH(float, value);
        QFETCH(QString, written);
        QCOMPARE(TThemeSetJsonWriter::FormatOpacity(value), written);
        if (!std::isfinite(value))
            return;
        // Written text reads back as the same float.
        TColorTheme theme;
        theme.FName = "t";
        theme.FBackOpacity = value;
        TColorThemes::Add(theme);
        // Fifteen significant digits are enough for every finite float to read back unchanged.
        QVERIFY(!TColorThemes::ReadFromJSONChecked(TColorThemes::AsJSON()));
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, value);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("texts"); // name|author|copyright|createdate|remarks
        const QString pinkNew = "{\"version\":\"1.1\",\"themes\":[{\"name\":\"p\",\"body\":16711680}]}";
        // A versioned file keeps colours as given. The missing link reads as 0 and then becomes
        // ff0f83fd.
        QTest::newRow("version keeps alpha, link 0 becomes blue")
            << pinkNew << 1 << "p 00ff0000 00000000 00000000 00000000 00000000 00000000 ff0f83fd  0" << "||||";
        // With no version, 0xFF is put in the alpha byte of each colour: 16711680 (00ff0000)
        // becomes ffff0000. A missing link ends up ff000000, not ff0f83fd.
        QTest::newRow("old file makes colours opaque, missing link black")
            << "{\"themes\":[{\"name\":\"p\",\"body\":16711680}]}" << 1
            << "p ffff0000 ff000000 ff000000 ff000000 ff000000 ff000000 ff000000  0" << "||||";
        QTest::newRow("empty version is an old file")
            << "{\"version\":\"\",\"themes\":[{\"body\":1}]}" << 1
            << " ff000001 ff000000 ff000000 ff000000 ff000000 ff000000 ff000000  0" << "||||";
        // Version "2" is read the same way as "1.1": link 255 stays 000000ff.
        QTest::newRow("version 2 like 1.1")
            << "{\"version\":\"2\",\"themes\":[{\"body\":16711680,\"link\":255}]}" << 1
            << " 00ff0000 00000000 00000000 00000000 00000000 00000000 000000ff  0" << "||||";
        // Member names match in any case.
        QTest::newRow("capital member names")
            << "{\"VERSION\":\"1.1\",\"Author\":\"A\",\"Themes\":[{\"NAME\":\"c\",\"Body\":1,\"BORDER\":2,\"bUtToN\":3,"
               "\"Hover\":4,\"TEXT\":5,\"TitleText\":6,\"LINK\":7,\"BackFile\":\"x.png\",\"BACKOPACITY\":0.25}],"
               "\"REMARKS\":\"R\"}"
            << 1 << "c 00000001 00000002 00000003 00000004 00000005 00000006 00000007 x.png 0.25" << "|A|||R";
        QTest::newRow("descriptive texts")
            << "{\"version\":\"1.1\",\"name\":\"\\u6625\",\"author\":\"a\\\"b\",\"copyright\":\"(c)\","
               "\"createdate\":\"2026/12/12\",\"remarks\":\"r1\\r\\nr2\",\"themes\":[]}"
            << 0 << "none" << "春|a\"b|(c)|2026/12/12|r1\r\nr2";
        QTest::newRow("unknown members skipped")
            << "{\"extra\":{\"a\":[1,{\"b\":null},true,false,\"s\"]},\"themes\":[{\"name\":\"u\",\"x\":[[]],"
               "\"link\":1}],\"version\":\"1.1\",\"more\":-1.5e3}"
            << 1 << "u 00000000 00000000 00000000 00000000 00000000 00000000 00000001  0" << "||||";
        // Null counts as absent. Here version is null, so the colours get an alpha of ff.
        QTest::newRow("null members are empty")
            << "{\"version\":null,\"name\":null,\"themes\":[{\"name\":null,\"body\":null,\"backfile\":null,"
               "\"backopacity\":null}]}"
            << 1 << " ff000000 ff000000 ff000000 ff000000 ff000000 ff000000 ff000000  0" << "||||";
        QTest::newRow("null themes") << "{\"version\":\"1.1\",\"themes\":null}" << 0 << "none" << "||||";
        QTest::newRow("empty themes") << "{\"version\":\"1.1\",\"themes\":[]}" << 0 << "none" << "||||";
        QTest::newRow("no themes member") << "{}" << 0 << "none" << "||||";
        // Numbers in exponent form are accepted when they are whole: 4.294967295E9 gives ffffffff
        // and 1.0e1 gives 0000000a. Link -0 counts as 0 and becomes ff0f83fd.
        QTest::newRow("integral colour in exponent form")
            << "{\"version\":\"1\",\"themes\":[{\"body\":4.294967295E9,\"border\":1.0e1,\"link\":-0}]}" << 1
            << " ffffffff 0000000a 00000000 00000000 00000000 00000000 ff0f83fd  0" << "||||";
        // "Name" matches "name" with case ignored, and the later value wins.
        QTest::newRow("last of duplicate members wins")
            << "{\"version\":\"1\",\"themes\":[{\"name\":\"a\",\"Name\":\"b\",\"link\":1}]}" << 1
            << "b 00000000 00000000 00000000 00000000 00000000 00000000 00000001  0" << "||||";
        QTest::newRow("escaped member name")
            << "{\"version\":\"1\",\"themes\":[{\"n\\u0061me\":\"e\\/\\u65E5\",\"link\":1}]}" << 1
            << "e/日 00000000 00000000 00000000 00000000 00000000 00000000 00000001  0" << "||||";
        // A leading byte-order mark is skipped, and CR counts as whitespace.
        QTest::newRow("byte-order mark and any whitespace")
            << "\uFEFF \r\n\t{\r\"version\" :\n\"1\" , \"themes\" : [ { \"link\" : 1 } ] }\r\n" << 1
            << " 00000000 00000000 00000000 00000000 00000000 00000000 00000001  0" << "||||";
        // All three themes are kept; the first, {}, gets the defaults.
        QTest::newRow("duplicate and empty names stay") << "{\"version\":\"1\",\"themes\":[{},{},{\"name\":\"\"}]}"
                                                         << 3
                                                         << " 00000000 00000000 00000000 00000000 00000000 00000000 ff0f83fd  0" << "||||";
        // This double underflows to 0 as a float and is accepted, not reported out of range.
        QTest::newRow("smallest double opacity is 0 as a float")
            << "{\"version\":\"1\",\"themes\":[{\"backopacity\":4.9e-324}]}" << 1
            << " 00000000 00000000 00000000 00000000 00000000 00000000 ff0f83fd  0" << "||||";
    }

    void reading()
    {
        QFETCH(QString, json);
        QFETCH(int, count);
        QFETCH(QString, first);
        // The read must replace the default themes. The texts column shows that texts missing from
        // the JSON end up empty, not "old".
        TColorThemes::AddDefaultThemes();
        SetTexts("old");
        const auto error = TColorThemes::ReadFromJSONChecked(json);
        QVERIFY2(!error, error ? qPrintable(error->ToString()) : "");
        QCOMPARE(TColorThemes::Count(), count);
        QCOMPARE(FirstTheme(), first);
        QTEST(Texts(), "texts");
    }

    void failures_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("empty text") << "" << "the text is empty" << 1 << 1;
        QTest::newRow("only spaces") << "  \r\n " << "the text is empty" << 2 << 2;
        QTest::newRow("not JSON") << "themes" << "the document must be an object" << 1 << 1;
        QTest::newRow("array root") << "[]" << "the document must be an object" << 1 << 1;
        // The text is 22 characters long, so column 23 lies just past its end.
        QTest::newRow("cut off") << "{\"themes\":[{\"name\":\"a\"" << "unexpected end of text" << 1 << 23;
        QTest::newRow("unterminated string") << "{\"name\":\"abc" << "unterminated string" << 1 << 13;
        QTest::newRow("missing comma on line 3")
            << "{\n  \"name\": \"a\"\n  \"author\": \"b\"\n}" << "expected ',' or '}'" << 3 << 3;
        QTest::newRow("CR line ends count") << "{\r\r\n\r\"name\" 1}" << "expected ':'" << 4 << 8;
        QTest::newRow("trailing comma") << "{\"name\":\"a\",}" << "expected a member name" << 1 << 13;
        QTest::newRow("text after document") << "{} {}" << "unexpected text after the end of the document" << 1 << 4;
        QTest::newRow("raw line break in string") << "{\"name\":\"a\nb\"}" << "control character in string" << 1 << 11;
        QTest::newRow("bad escape") << "{\"name\":\"\\x\"}" << "invalid escape sequence" << 1 << 11;
        QTest::newRow("short unicode escape") << "{\"name\":\"\\u12\"}" << "invalid escape sequence" << 1 << 11;
        // The 0 is taken as a complete number, so the 1 at column 7 is seen as a stray.
        QTest::newRow("leading zero") << "{\"x\":01}" << "expected ',' or '}'" << 1 << 7;
        // Column 8 is the '}' that follows the dot.
        QTest::newRow("bare fraction") << "{\"x\":1.}" << "invalid number" << 1 << 8;
        QTest::newRow("plus sign") << "{\"x\":+1}" << "invalid value" << 1 << 6;
        // Column 9 is the '}' where the literal stops matching null.
        QTest::newRow("bad literal") << "{\"x\":nul}" << "invalid value" << 1 << 9;
        QTest::newRow("name is a number") << "{\"name\":1}" << "\"name\" must be a string" << 1 << 9;
        QTest::newRow("version is a number") << "{\"version\":1.1}" << "\"version\" must be a string" << 1 << 12;
        QTest::newRow("themes is an object") << "{\"themes\":{}}" << "\"themes\" must be an array" << 1 << 11;
        QTest::newRow("theme is a string") << "{\"themes\":[\"a\"]}" << "each theme must be an object" << 1 << 12;
        QTest::newRow("theme is null") << "{\"themes\":[null]}" << "each theme must be an object" << 1 << 12;
        // Type errors point at the value, not at the member name.
        QTest::newRow("colour as string")
            << "{\"themes\":[{\"body\":\"1\"}]}" << "\"body\" must be an integer from 0 to 4294967295" << 1 << 20;
        QTest::newRow("colour above 32 bits")
            << "{\"themes\":[{\"link\":4294967296}]}" << "\"link\" must be an integer from 0 to 4294967295" << 1 << 20;
        QTest::newRow("colour with 30 digits")
            << "{\"themes\":[{\"text\":123456789012345678901234567890}]}"
            << "\"text\" must be an integer from 0 to 4294967295" << 1 << 20;
        QTest::newRow("negative colour")
            << "{\"themes\":[{\"hover\":-1}]}" << "\"hover\" must be an integer from 0 to 4294967295" << 1 << 21;
        QTest::newRow("fraction in colour")
            << "{\"themes\":[{\"border\":1.5}]}" << "\"border\" must be an integer from 0 to 4294967295" << 1 << 22;
        QTest::newRow("colour true")
            << "{\"themes\":[{\"button\":true}]}" << "\"button\" must be an integer from 0 to 4294967295" << 1 << 22;
        QTest::newRow("opacity as string")
            << "{\"themes\":[{\"backopacity\":\"1\"}]}" << "\"backopacity\" must be a number" << 1 << 27;
        // The number fits a double but not a float, so the member check rejects it. The next row
        // fails earlier, in the number parser.
        QTest::newRow("opacity beyond float")
            << "{\"themes\":[{\"backopacity\":3.5e38}]}" << "\"backopacity\" is out of range" << 1 << 27;
        QTest::newRow("opacity beyond double")
            << "{\"themes\":[{\"backopacity\":-1e400}]}" << "number out of range" << 1 << 27;
        // The parser checks numbers in every member, known or not. 2e-324 is refused here, while
        // 4.9e-324 is accepted in the reading rows.
        QTest::newRow("number below double in unknown member")
            << "{\"x\":[0, 2e-324]}" << "number out of range" << 1 << 10;
        // The prefix takes five columns, so the first '[' is at column 6 and column 518 is the
        // 513th.
        QTest::newRow("deep nesting in unknown member")
            << "{\"x\":" + QString(600, u'[') + QString(600, u']') + "}" << "nesting too deep" << 1 << 518;
    }

    void failures()
    {
        QFETCH(QString, json);
        QFETCH(QString, message);
        QFETCH(int, line);
        QFETCH(int, column);
        TColorThemes::AddDefaultThemes();
        SetTexts("kept");
        const auto error = TColorThemes::ReadFromJSONChecked(json);
        QVERIFY(error);
        QCOMPARE(error->Message(), message);
        QCOMPARE(error->Line, line);
        QCOMPARE(error->Column, column);
        // A failed read still clears the themes, but leaves the texts as they were.
        QCOMPARE(TColorThemes::Count(), 0);
        QCOMPARE(Texts(), QStringLiteral("kept|kept|kept|kept|kept"));

        // The swallowing form does the same, silently.
        TColorThemes::AddDefaultThemes();
        // Returns nothing; the only visible effect is the same clearing.
        TColorThemes::ReadFromJSON(json);
        QCOMPARE(TColorThemes::Count(), 0);
        QCOMPARE(Texts(), QStringLiteral("kept|kept|kept|kept|kept"));
    }

    void largestOpacityReadsBack()
    {
        // The largest float, written with 15 digits, is slightly above it
        // and must still read as that float.
        QVERIFY(!TColorThemes::ReadFromJSONChecked("{\"themes\":[{\"backopacity\":3.40282346638529E38}]}"));
        // The 15-digit text is slightly above the largest float and must still read back as that
        // float.
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, std::numeric_limits<float>::max());
    }

    void roundTrip()
    {
        TColorThemes::Name = "テーマ集 \"引用\"";
        TColorThemes::Author = "作者\\名";
        TColorThemes::Copyright = "(c) 2026";
        TColorThemes::CreateDate = "2026/12/11";
        TColorThemes::Remarks = "一行目\r\n二行目\t/";
        TColorTheme a;
        // A's link is 0. After the round trip it reads back as 0xFF0F83FD.
        a.Create("桜", 0x00FF0000, 0x80112233, 0xFFFFFFFF, 0, 1, 0x7FFFFFFF, 0);
        a.FBackFile = "C:\\Users\\名前\\背景.png";
        a.FBackOpacity = 0.3f;
        TColorTheme b = a;
        b.FName = "桜";  // a duplicate name stays a second theme
        b.FLink = 0x000000FF;
        b.FBackFile = "../pics/b.gif";
        b.FBackOpacity = 1e-7f;
        TColorThemes::Add(a);
        TColorThemes::Add(TColorThemes::DefaultThemes().at(7));
        // Add returns the new theme's index; SetItems replaces that theme with b, so b is third.
        TColorThemes::SetItems(TColorThemes::Add(TColorThemes::DefaultThemes().at(0)), b);
        const QList<TColorTheme> before = {TColorThemes::Items(0), TColorThemes::Items(1), TColorThemes::Items(2)};
        const QString beforeTexts = Texts();

        const QString json = TColorThemes::AsJSON();
        QVERIFY(json.contains("\"name\": \"桜\""));
        // Empties the registry, so the counts below come from the read alone.
        TColorThemes::Finalize();
        QVERIFY(!TColorThemes::ReadFromJSONChecked(json));
        QCOMPARE(TColorThemes::Count(), 3);
        QCOMPARE(Texts(), beforeTexts);
        TColorTheme expected = before.at(0);
        expected.FLink = 0xFF0F83FD;
        QCOMPARE(TColorThemes::Items(0), expected);
        QCOMPARE(TColorThemes::Items(1), before.at(1));
        QCOMPARE(TColorThemes::Items(2), before.at(2));
        QString rewritten = json;
        // 4279206909 equals 0xFF0F83FD. So after the read, the link rule is the only change in the
        // rewritten text.
        rewritten.replace("\"link\": 0,", "\"link\": 4279206909,");
        QCOMPARE(TColorThemes::AsJSON(), rewritten);
    }

    void assignJsonLinkRule_data()
    {
        QTest::addColumn<TAlphaColor>("link");
        QTest::addColumn<TAlphaColor>("expected");
        // Only a link of exactly 0 is replaced; the next two rows are not 0 and stay.
        QTest::newRow("0 becomes blue") << TAlphaColor(0) << TAlphaColor(0xFF0F83FD);
        QTest::newRow("transparent blue stays") << TAlphaColor(0x000000FF) << TAlphaColor(0x000000FF);
        QTest::newRow("opaque black stays") << TAlphaColor(0xFF000000) << TAlphaColor(0xFF000000);
    }

    void assignJsonLinkRule()
    {
        QFETCH(TAlphaColor, link);
        QFETCH(TAlphaColor, expected);
        // Order of the fields: name, seven colours, background file, opacity.
        const TColorThemeJSON json{"n", 1, 2, 3, 4, 5, 6, link, "f.png", 0.75f};
        TColorTheme theme;
        theme.AssignJson(json);
        QCOMPARE(theme.FName, QStringLiteral("n"));
        QCOMPARE(theme.FTitleText, TAlphaColor(6));
        QCOMPARE(theme.FLink, expected);
        QCOMPARE(theme.FBackFile, QStringLiteral("f.png"));
        QCOMPARE(theme.FBackOpacity, 0.75f);
    }

    void fileBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Encode puts the UTF-8 byte-order mark first and adds a final CR LF when the text lacks a
        // line end.
        QTest::newRow("CR LF text") << "{\r\n}" << QByteArray("\xEF\xBB\xBF{\r\n}\r\n");
        QTest::newRow("LF and CR become CR LF") << "a\nb\rc\r\n" << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\nc\r\n");
        QTest::newRow("empty lines kept") << "a\n\n" << QByteArray("\xEF\xBB\xBF" "a\r\n\r\n");
        QTest::newRow("UTF-8") << "桜" << QByteArray("\xEF\xBB\xBF\xE6\xA1\x9C\r\n");
        // Empty text gets the mark but no line end.
        QTest::newRow("empty") << "" << QByteArray("\xEF\xBB\xBF");
    }

    void fileBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TThemeSetFile::Encode(text), bytes);
    }

    void fileWriteAndRead()
    {
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("write.json");
        TColorThemes::AddDefaultThemes();
        TThemeSetFile::Write(path, TColorThemes::AsJSON());
        const QString text = TThemeSetFile::ReadText(path);
        // ReadText drops the mark, but the CR LF that Encode added stays.
        QCOMPARE(text, TColorThemes::AsJSON() + "\r\n");

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TThemeSetFile::Write("/nonexistent-folder/x.json", text));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TThemeSetFile::ReadText("/nonexistent-folder/x.json"));
    }

    void startupWithoutFile()
    {
        // No themes file exists here, because the load tests remove theirs right after Initialize.
        TColorThemes::Initialize();
        QCOMPARE(TColorThemes::Count(), 8);
        QCOMPARE(TColorThemes::Filename, QStringLiteral("(default)"));
        QCOMPARE(TColorThemes::Loaded, false);
        QCOMPARE(Texts(), QStringLiteral("||||"));
        QCOMPARE(TColorThemes::StartupError, QString());
    }

    void startupLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QString>("texts");
        // Why the file was not used, after "PATH: "; empty when it was.
        QTest::addColumn<QString>("error");
        QTest::newRow("empty themes array")
            << QByteArray("{\"version\":\"1.1\",\"name\":\"n\",\"author\":\"a\",\"themes\":[]}") << 8 << false << "n|a|||"
            << "the set holds no theme";
        QTest::newRow("two themes with mark")
            << QByteArray("\xEF\xBB\xBF{\"version\":\"1.1\",\"remarks\":\"r\",\"themes\":[{\"name\":\"x\"},{\"name\":\"y\"}]}\r\n")
            << 2 << true << "||||r" << "";
        QTest::newRow("not JSON") << QByteArray("garbage") << 8 << false << "||||" << "line 1, column 1: ";
        QTest::newRow("error on line 2")
            << QByteArray("{\"version\":\"1.1\",\r\n \"themes\": [}") << 8 << false << "||||" << "line 2, column 13: ";
        QTest::newRow("empty file") << QByteArray() << 8 << false << "||||" << "line 1, column 1: ";
    }

    void startupLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(bool, fromFile);
        QFETCH(QString, texts);
        QFETCH(QString, error);
        const QString path = TDataFolder::GetThemesFile();
        QVERIFY(TestSupport::WriteBytes(path, bytes));
        TColorThemes::Initialize();
        // Removed at once, so that later tests start with no file.
        QFile::remove(path);
        QCOMPARE(TColorThemes::Count(), count);
        // Loaded is true in every row where the bytes were read, even when the built-in themes are
        // used. It is false for files that cannot be read, as the tests below show.
        QCOMPARE(TColorThemes::Loaded, true);
        QCOMPARE(TColorThemes::Filename, fromFile ? path : QStringLiteral("(default)"));
        QCOMPARE(Texts(), texts);
        if (fromFile)
            QCOMPARE(TColorThemes::Items(1).FName, QStringLiteral("y"));
        if (error.isEmpty()) {
            QCOMPARE(TColorThemes::StartupError, QString());
            QCOMPARE(TColorThemes::StartupFailedFile, QString());
        } else {
            QVERIFY2(TColorThemes::StartupError.startsWith(path + ": " + error), qPrintable(TColorThemes::StartupError));
            QCOMPARE(TColorThemes::StartupFailedFile, path);
        }
    }

    void startupWithUnreadableFile()
    {
        // Larger than any theme set is allowed to be (sparse, so cheap).
        const QString path = TDataFolder::GetThemesFile();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A sparse file, so growing it costs no disk space.
            QVERIFY(file.resize(TThemeSetFile::MaxFileSize + 1));
        }
        TColorThemes::Initialize();
        QFile::remove(path);
        QCOMPARE(TColorThemes::Count(), 8);
        QCOMPARE(TColorThemes::Filename, QStringLiteral("(default)"));
        QCOMPARE(TColorThemes::Loaded, false);
        QVERIFY(TColorThemes::StartupError.startsWith(path + ": "));
        QCOMPARE(TColorThemes::StartupFailedFile, path);
    }

    void startupWithOddFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (const TestSupport::TOddFile &odd : TestSupport::OddFiles())
            QTest::newRow(odd.Kind) << QString::fromLatin1(odd.Kind) << QString::fromLatin1(odd.Reason);
    }

    // A folder, FIFO, socket or device named like the file neither blocks
    // nor passes unnoticed: the built-in themes and a one-line reason.
    void startupWithOddFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = TDataFolder::GetThemesFile();
        QVERIFY(TestSupport::MakeOddFile(path, kind));
        TColorThemes::Initialize();
        // A real folder needs rmdir; a symbolic link, even one to a folder, is removed like a
        // file.
        QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? QDir().rmdir(path) : QFile::remove(path);
        QCOMPARE(TColorThemes::Count(), 8);
        QCOMPARE(TColorThemes::Loaded, false);
        // The error is exactly the path and the reason, on one line.
        QCOMPARE(TColorThemes::StartupError, path + ": " + reason);
    }
};

QTEST_GUILESS_MAIN(tst_ThemeSetJson)
#include "tst_ThemeSetJson.moc"

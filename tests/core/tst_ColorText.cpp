/*
 * Checks TColorText::Parse on texts it must accept and texts it must refuse, and checks that ToHex
 * output reads back. Accepted rows pair a text with its ARGB word and require Ok with an empty
 * Reason. Refused rows pair a text with a fragment that the user-facing reason must contain, and
 * every reason must stay under 80 characters. The hex rows send a colour through ToHex and back
 * through Parse.
 */
#include "model/ColorText.h"

#include <QTest>

class tst_ColorText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("color");
        // Expected colours are written as 0xAARRGGBB words and compared as TAlphaColor.
        QTest::newRow("#AARRGGBB") << "#80ff0000" << 0x80FF0000u;
        QTest::newRow("AARRGGBB, upper case") << "80FF00AA" << 0x80FF00AAu;
        // Eight digits always read alpha first, so a trailing 80 is blue, not alpha.
        QTest::newRow("eight digits are ARGB, never RRGGBBAA") << "#ff000080" << 0xFF000080u;
        QTest::newRow("spaces around") << "  #00000000\t\n" << 0x00000000u;
        QTest::newRow("#RRGGBB opaque") << "#0a0B0c" << 0xFF0A0B0Cu;
        // Each of three digits is doubled (f to ff, 8 to 88, 0 to 00), and alpha is FF.
        QTest::newRow("#RGB doubles each digit") << "#f80" << 0xFFFF8800u;
        QTest::newRow("rgb") << "rgb(255, 128, 0)" << 0xFFFF8000u;
        QTest::newRow("rgb without spaces, upper case") << "RGB(1,2,3)" << 0xFF010203u;
        QTest::newRow("rgb, CSS space form") << "rgb(1 2 3)" << 0xFF010203u;
        // A fraction scales 0..1 onto 0..255 and rounds: 0.5 gives 127.5 and then 0x80, and .25
        // gives 63.75 and then 0x40.
        QTest::newRow("rgba fraction") << "rgba(255, 0, 0, 0.5)" << 0x80FF0000u;
        QTest::newRow("rgba fraction without zero") << "rgba(0, 0, 255, .25)" << 0x400000FFu;
        QTest::newRow("rgba 1 is opaque") << "rgba(0, 0, 0, 1)" << 0xFF000000u;
        QTest::newRow("rgba 1.0 is opaque") << "rgba(0, 0, 0, 1.0)" << 0xFF000000u;
        QTest::newRow("rgba 0 is clear") << "rgba(9, 9, 9, 0)" << 0x00090909u;
        // A whole number other than 0 or 1 counts on the 0-255 scale: 128 gives 0x80 and 2 gives
        // 0x02, while 1 means opaque.
        QTest::newRow("rgba whole number 0-255") << "rgba(0, 0, 0, 128)" << 0x80000000u;
        QTest::newRow("rgba 2 is on the 0-255 scale") << "rgba(0, 0, 0, 2)" << 0x02000000u;
        QTest::newRow("rgba 255") << "rgba(0, 0, 0, 255)" << 0xFF000000u;
        // A percentage scales onto 0..255: 50% gives 0x80.
        QTest::newRow("rgba percent") << "rgba(0, 0, 0, 50%)" << 0x80000000u;
        QTest::newRow("rgba 100%") << "rgba(0, 0, 0, 100%)" << 0xFF000000u;
        QTest::newRow("rgba 0%") << "rgba(0, 0, 0, 0%)" << 0x00000000u;
        QTest::newRow("rgb with alpha, CSS slash form") << "rgb(255 0 0 / 25%)" << 0x40FF0000u;
        QTest::newRow("rgba with three values is opaque") << "rgba(4, 5, 6)" << 0xFF040506u;
        QTest::newRow("colour name") << "Red" << 0xFFFF0000u;
        QTest::newRow("transparent") << "transparent" << 0x00000000u;
        QTest::newRow("svg name") << "cornflowerblue" << 0xFF6495EDu;
    }

    void accepted()
    {
        QFETCH(QString, text);
        QFETCH(uint, color);
        const TColorText::TResult result = TColorText::Parse(text);
        // On failure the reason is printed; on success it must be empty.
        QVERIFY2(result.Ok, qPrintable(result.Reason));
        QCOMPARE(result.Color, TAlphaColor(color));
        QVERIFY(result.Reason.isEmpty());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        // A piece of the reason the user reads.
        QTest::addColumn<QString>("reason");
        // The fragments are in the user's language and match part of the reason, not the whole of
        // it.
        QTest::newRow("empty") << "" << "空";
        QTest::newRow("only spaces") << "   " << "空";
        QTest::newRow("lone #") << "#" << "0 桁";
        QTest::newRow("#RGBA is not taken") << "#f80c" << "4 桁";
        QTest::newRow("nine digits") << "#123456789" << "9 桁";
        QTest::newRow("six digits need #") << "ff8800" << "6 桁";
        QTest::newRow("non-hex after #") << "#12345g78" << "16進数でない";
        // A 0x prefix falls to the general refusal rather than a digit count.
        QTest::newRow("0x prefix") << "0x80ff0000" << "色として読めません";
        QTest::newRow("full-width digits") << "#ｆｆ００００" << "16進数でない";
        QTest::newRow("rgb with two values") << "rgb(1, 2)" << "2 つ";
        QTest::newRow("rgb with five values") << "rgba(1, 2, 3, 4, 5)" << "5 つ";
        QTest::newRow("channel above 255") << "rgb(256, 0, 0)" << "「256」";
        QTest::newRow("negative channel") << "rgb(-1, 0, 0)" << "「-1」";
        QTest::newRow("fractional channel") << "rgb(1.5, 0, 0)" << "「1.5」";
        QTest::newRow("empty channel") << "rgb(, 0, 0)" << "「」";
        QTest::newRow("alpha above 255") << "rgba(0, 0, 0, 256)" << "「256」";
        QTest::newRow("fraction above 1") << "rgba(0, 0, 0, 1.5)" << "「1.5」";
        QTest::newRow("percent above 100") << "rgba(0, 0, 0, 101%)" << "「101%」";
        QTest::newRow("alpha word") << "rgba(0, 0, 0, half)" << "「half」";
        QTest::newRow("unclosed function") << "rgb(1, 2, 3" << "色として読めません";
        QTest::newRow("unknown function") << "hsl(0, 100%, 50%)" << "色として読めません";
        QTest::newRow("unknown name") << "notacolour" << "「notacolour」";
        // 300 characters are quoted only in shortened form, ending in an ellipsis before the
        // closing mark, which keeps the reason under the 80-character limit checked below.
        QTest::newRow("long text is shortened") << QString(300, u'z') << "…」";
    }

    void refused()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        const TColorText::TResult result = TColorText::Parse(text);
        QVERIFY(!result.Ok);
        QVERIFY2(result.Reason.contains(reason), qPrintable(result.Reason));
        // Every refusal reason, including one that quotes its input, must stay under 80
        // characters.
        QVERIFY(result.Reason.size() < 80);
    }

    void hexRoundTrip_data()
    {
        QTest::addColumn<uint>("color");
        QTest::newRow("clear black") << 0u;
        QTest::newRow("half red") << 0x80FF0000u;
        QTest::newRow("opaque white") << 0xFFFFFFFFu;
        // Leading zeros must survive the round trip, so ToHex pads to eight digits.
        QTest::newRow("leading zeros") << 0x000000A0u;
    }

    void hexRoundTrip()
    {
        QFETCH(uint, color);
        const QString text = TColorText::ToHex(color);
        // Nine characters: a # and eight lower-case hex digits, alpha first.
        QCOMPARE(text.size(), 9);
        QCOMPARE(text, text.toLower());
        // Parse must read ToHex output back to the same word.
        QCOMPARE(TColorText::Parse(text).Color, TAlphaColor(color));
    }
};

QTEST_GUILESS_MAIN(tst_ColorText)
#include "tst_ColorText.moc"

#include "colour/OkLab.h"
#include "colour/ReadableFix.h"
#include "colour/ThemeVariant.h"
#include "model/ColorThemes.h"
#include "model/ThemeNames.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QTest>

#include <array>
#include <cmath>

Q_DECLARE_METATYPE(TColorTheme)

namespace {

// The contrast of a painted pair worked out from the guidelines' definition
// here, apart from the program's own code: stored channels mixed as a
// painter mixes straight-alpha colours (surface over the desktop, the
// foreground over that), linearised, weighted, and the ratio of the
// lighter plus 0.05 to the darker plus 0.05; of a black and a white
// desktop the smaller ratio counts.
using TChannels = std::array<double, 3>;

TChannels Over(quint32 AColor, const TChannels &ABelow)
{
    const double alpha = (AColor >> 24) / 255.0;
    const TChannels own{((AColor >> 16) & 0xFF) / 255.0, ((AColor >> 8) & 0xFF) / 255.0, (AColor & 0xFF) / 255.0};
    TChannels mixed;
    for (int i = 0; i < 3; ++i)
        mixed[i] = alpha * own[i] + (1 - alpha) * ABelow[i];
    return mixed;
}

double RelativeLuminance(const TChannels &AColor)
{
    const auto linear = [](double AValue) {
        return AValue <= 0.04045 ? AValue / 12.92 : std::pow((AValue + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(AColor[0]) + 0.7152 * linear(AColor[1]) + 0.0722 * linear(AColor[2]);
}

double PaintedRatio(quint32 ASurface, quint32 AForeground)
{
    double smallest = 21;
    for (const TChannels &desktop : {TChannels{0, 0, 0}, TChannels{1, 1, 1}}) {
        const TChannels surface = Over(ASurface, desktop);
        const double a = RelativeLuminance(surface);
        const double b = RelativeLuminance(Over(AForeground, surface));
        smallest = std::min(smallest, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    return smallest;
}

TColorTheme Theme(const char *AName, quint32 ABody, quint32 ABorder, quint32 AButton, quint32 AHover, quint32 AText,
                  quint32 ATitleText, quint32 ALink)
{
    TColorTheme theme;
    theme.Create(QString::fromUtf8(AName), ABody, ABorder, AButton, AHover, AText, ATitleText, ALink);
    return theme;
}

// The sources every variant is made from.
QList<TColorTheme> Sources()
{
    TColorTheme picture = Theme("picture", 0xFFEEFFDD, 0xFFAADBA9, 0xFF57966B, 0xFF406F4F, 0xFF000000, 0xFF000000,
                                0xFF0F83FD);
    picture.FBackFile = QStringLiteral("pics/leaves.png");
    picture.FBackOpacity = 0.35f;
    return {
        Theme("pastel", 0xFFF8E8E8, 0xFFE7A9B1, 0xFFC65E6A, 0xFFAF3039, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        Theme("saturated", 0xFFFF2D55, 0xFFC0102A, 0xFFFFFFFF, 0xFFFFD0D0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFF00),
        Theme("grey", 0xFF808080, 0xFF404040, 0xFF808080, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF0F83FD),
        Theme("dark navy", 0xFF1E2A44, 0xFF2E4A7A, 0xFF8FB4FF, 0xFFC8DAFF, 0xFFE8E8E8, 0xFFFFFFFF, 0xFF66CCFF),
        Theme("white", 0xFFFFFFFF, 0xFF444444, 0xFF999999, 0xFFCCCCCC, 0xFF000000, 0xFFFFFFFF, 0xFF0F83FD),
        Theme("translucent", 0xC0F8E8E8, 0xE0E7A9B1, 0xFFC65E6A, 0xFFAF3039, 0xF0000000, 0xFF000000, 0xE00F83FD),
        // Over a white desktop only a darker body leaves white text room.
        Theme("see-through", 0xA0F8E8E8, 0xFFE7A9B1, 0xFFC65E6A, 0xFFAF3039, 0xFF000000, 0xFF000000, 0xFF0F83FD),
        Theme("translucent black", 0xA0202020, 0xFF444444, 0xFF999999, 0xFFCCCCCC, 0xFFFFFFFF, 0xFFFFFFFF,
              0xFF0F83FD),
        picture,
    };
}

TOkLch Lch(quint32 AColor)
{
    return OkLab::LchOf(Srgb::FromColor(AColor));
}

double HueDifference(double A, double B)
{
    const double difference = std::fmod(std::abs(A - B), 360.0);
    return std::min(difference, 360 - difference);
}

// Every pair reaches its threshold plus the fix's margin by the formula
// above.
void VerifyReadable(const TColorTheme &ATheme)
{
    const double text = 4.5 + ReadableFix::Margin - 1e-9;
    const double glyphs = 3.0 + ReadableFix::Margin - 1e-9;
    const struct
    {
        const char *Pair;
        double Ratio;
        double Needed;
    } pairs[] = {
        {"text", PaintedRatio(ATheme.FBody, ATheme.FText), text},
        {"link", PaintedRatio(ATheme.FBody, ATheme.FLink), text},
        {"titletext", PaintedRatio(ATheme.FBorder, ATheme.FTitleText), text},
        {"button", PaintedRatio(ATheme.FBorder, ATheme.FButton), glyphs},
        {"hover", PaintedRatio(ATheme.FBorder, ATheme.FHover), glyphs},
    };
    for (const auto &pair : pairs)
        QVERIFY2(pair.Ratio >= pair.Needed, qPrintable(QStringLiteral("%1 %2").arg(pair.Pair).arg(pair.Ratio)));
}

std::array<quint32, 7> Colours(const TColorTheme &ATheme)
{
    return {ATheme.FBody, ATheme.FBorder, ATheme.FButton, ATheme.FHover, ATheme.FText, ATheme.FTitleText, ATheme.FLink};
}

} // namespace

// Dark and light variants and themes from a body colour: readable by the
// contrast formula worked out here, in their band, hue, alpha and picture
// kept; and the names variants get.
class tst_ThemeVariant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void variants_data()
    {
        QTest::addColumn<TColorTheme>("source");
        QTest::addColumn<bool>("dark");
        for (const TColorTheme &source : Sources()) {
            QTest::addRow("%s dark", qPrintable(source.FName)) << source << true;
            QTest::addRow("%s light", qPrintable(source.FName)) << source << false;
        }
    }

    void variants()
    {
        QFETCH(TColorTheme, source);
        QFETCH(bool, dark);
        const TColorTheme variant = dark ? ThemeVariant::MakeDark(source) : ThemeVariant::MakeLight(source);
        VerifyReadable(variant);

        const TOkLch before = Lch(source.FBody);
        const TOkLch body = Lch(variant.FBody);
        QVERIFY2(dark ? body.L <= 0.40 : body.L >= 0.88, qPrintable(QString::number(body.L)));
        // Muted: a dark body never takes more chroma than the glare allows,
        // nor more than it had.
        QVERIFY(body.C <= std::min(before.C, dark ? 0.05 : 0.08) + 0.005);
        if (before.C >= 0.015)
            QVERIFY2(HueDifference(body.H, before.H) <= 4, qPrintable(QString::number(body.H)));
        // The title bar: a little more chroma than the body, and the hue of
        // the source's title bar when that has one.
        const TOkLch title = Lch(variant.FBorder);
        if (before.C >= 0.015) {
            QVERIFY2(title.C > body.C, qPrintable(QStringLiteral("%1 %2").arg(title.C).arg(body.C)));
            QVERIFY(HueDifference(title.H, Lch(source.FBorder).H) <= 4);
        }

        const std::array<quint32, 7> colours = Colours(variant);
        const std::array<quint32, 7> sourceColours = Colours(source);
        for (std::size_t i = 0; i < colours.size(); ++i)
            QCOMPARE(colours[i] >> 24, sourceColours[i] >> 24);
        QCOMPARE(variant.FName, source.FName);
        QCOMPARE(variant.FBackFile, source.FBackFile);
        QCOMPARE(variant.FBackOpacity, source.FBackOpacity);
    }

    // Text keeps its side: black on a light body turns light on a dark one
    // and comes back dark in the light variant; the glyphs' hover colour
    // stays apart from them.
    void foregroundsTurnWithTheBody()
    {
        const TColorTheme pastel = Sources().first();
        const TColorTheme dark = ThemeVariant::MakeDark(pastel);
        QVERIFY(Lch(dark.FText).L >= 0.85);
        QVERIFY(Lch(dark.FText).L <= 0.935);
        QVERIFY(Lch(ThemeVariant::MakeLight(dark).FText).L <= 0.15);
        QVERIFY(std::abs(Lch(dark.FHover).L - Lch(dark.FButton).L) >= 0.05);
        // The link stays blue.
        QVERIFY(HueDifference(Lch(dark.FLink).H, Lch(pastel.FLink).H) <= 4);
        QVERIFY(Lch(dark.FLink).C >= 0.1);
        // A light theme's light variant keeps what reads already.
        const TColorTheme light = ThemeVariant::MakeLight(pastel);
        QCOMPARE(light.FBody, pastel.FBody);
        QCOMPARE(light.FBorder, pastel.FBorder);
        QCOMPARE(light.FText, pastel.FText);
    }

    void fromBody_data()
    {
        QTest::addColumn<quint32>("body");
        QTest::newRow("pastel") << 0xFFF8E8E8u;
        QTest::newRow("saturated") << 0xFFFF2D55u;
        QTest::newRow("grey") << 0xFF808080u;
        QTest::newRow("dark") << 0xFF1E2A44u;
        QTest::newRow("translucent") << 0xD0FFF4C0u;
    }

    void fromBody()
    {
        QFETCH(quint32, body);
        TColorTheme theme = Theme("t", body, 0xFF000000, 0xFF000000, 0xFF000000, 0xF0000000, 0xFF000000, 0xFF000000);
        theme.FBackFile = QStringLiteral("a.png");
        const TColorTheme derived = ThemeVariant::DeriveFromBody(theme);
        QCOMPARE(derived.FBody, body);
        VerifyReadable(derived);
        QCOMPARE(derived.FText >> 24, 0xF0u);
        QCOMPARE(derived.FBackFile, theme.FBackFile);
        const TOkLch own = Lch(body);
        const TOkLch title = Lch(derived.FBorder);
        if (own.C >= 0.015) {
            QVERIFY(HueDifference(title.H, own.H) <= 4);
            // More chroma, where the gamut has more at the bar's lightness.
            const double most = OkLab::LchOf(OkLab::InGamut({title.L, 1, title.H})).C;
            QVERIFY2(title.C > own.C || title.C >= most - 0.01, qPrintable(QString::number(title.C)));
        } else {
            QVERIFY(title.C < 0.01);
        }
        QVERIFY(std::abs(title.L - own.L) >= 0.1);
    }

    // The eight built-in themes beside their dark and light variants.
    void sheet()
    {
        const QList<TColorTheme> themes = TColorThemes::DefaultThemes();
        const QSize cell = TestSupport::SketchSize + QSize(10, 10);
        QImage sheet(3 * cell.width() + 10, int(themes.size()) * cell.height() + 10, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::gray);
        QPainter painter(&sheet);
        for (int i = 0; i < themes.size(); ++i) {
            const TColorTheme dark = ThemeVariant::MakeDark(themes.at(i));
            const TColorTheme light = ThemeVariant::MakeLight(themes.at(i));
            VerifyReadable(dark);
            VerifyReadable(light);
            const int y = 10 + i * cell.height();
            TestSupport::PaintSketch(painter, QPoint(10, y), themes.at(i));
            TestSupport::PaintSketch(painter, QPoint(10 + cell.width(), y), dark);
            TestSupport::PaintSketch(painter, QPoint(10 + 2 * cell.width(), y), light);
        }
        painter.end();
        TestSupport::SaveRendered(sheet, QStringLiteral("theme-variants.png"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<QString>("light");
        QTest::newRow("free") << "ピンク" << QStringList{"ピンク"} << "ピンク (ダーク)" << "ピンク (ライト)";
        QTest::newRow("taken") << "A" << QStringList{"A", "A (ダーク)"} << "A (ダーク) (2)" << "A (ライト)";
        QTest::newRow("first gap") << "A" << QStringList{"A (ライト)", "A (ライト) (3)", "A (ダーク)", "A (ダーク) (2)"}
                                   << "A (ダーク) (3)" << "A (ライト) (2)";
        // Names compare exactly, and a placeholder in a name is only text.
        QTest::newRow("case") << "a" << QStringList{"A (ダーク)"} << "a (ダーク)" << "a (ライト)";
        QTest::newRow("percent") << "50%2" << QStringList{"50%2 (ダーク)"} << "50%2 (ダーク) (2)" << "50%2 (ライト)";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, taken);
        QFETCH(QString, dark);
        QFETCH(QString, light);
        QCOMPARE(ThemeNames::DarkVariant(name, taken), dark);
        QCOMPARE(ThemeNames::LightVariant(name, taken), light);
        QCOMPARE(ThemeNames::Unique(name, taken), taken.contains(name) ? name + " (2)" : name);
    }
};

QTEST_GUILESS_MAIN(tst_ThemeVariant)
#include "tst_ThemeVariant.moc"

#include "colour/ColorVision.h"
#include "colour/Contrast.h"
#include "colour/MedianCut.h"
#include "colour/OkLab.h"
#include "colour/PaintedPair.h"
#include "colour/PictureContrast.h"
#include "colour/PictureTheme.h"
#include "colour/ReadableFix.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// A theme with every colour opaque black except those given.
TColorTheme Theme(TAlphaColor ABody, TAlphaColor AText, TAlphaColor ABorder = 0xFF000000)
{
    TColorTheme theme;
    theme.Create(QStringLiteral("t"), ABody, ABorder, 0xFF000000, 0xFF000000, AText, 0xFF000000, 0xFF000000);
    return theme;
}

// The picture beside a little note in the proposed colours (bars stand for
// the texts), for people to look at.
QImage ProposalSheet(const QImage &APicture, const TColorTheme &ATheme)
{
    QImage sheet(260, 100, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(QRect(0, 0, 100, 100), APicture);
    TestSupport::PaintSketch(painter, QPoint(110, 5), ATheme);
    return sheet;
}

QImage Filled(int AWidth, int AHeight, QRgb AColor)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    image.fill(AColor);
    return image;
}

double Lightness(TAlphaColor AColor)
{
    return OkLab::LchOf(Srgb::FromColor(AColor)).L;
}

} // namespace

// Contrast ratios, colour-vision simulation, readable fixes and themes from
// pictures, checked against values worked out by hand.
class tst_ColourScience : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linearisation()
    {
        // 10/255 lies below the 0.04045 threshold (straight line), 11/255 above it.
        QCOMPARE(Srgb::ToLinear(10 / 255.0), 10 / 255.0 / 12.92);
        QVERIFY(qAbs(Srgb::ToLinear(11 / 255.0) - 0.0033465) < 1e-7);
        for (int code : {0, 1, 10, 11, 128, 254, 255})
            QVERIFY(qAbs(Srgb::FromLinear(Srgb::ToLinear(code / 255.0)) - code / 255.0) < 1e-12);
    }

    // Text over body as the note paints it; the expected ratios are worked
    // out by hand from the sRGB curve, the luminance weights and straight-
    // alpha compositing (128/255 = 0.50196).
    void pairRatios_data()
    {
        QTest::addColumn<quint32>("body");
        QTest::addColumn<quint32>("text");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("shown");
        QTest::newRow("black on white") << 0xFFFFFFFFu << 0xFF000000u << 21.0 << "21.00";
        QTest::newRow("white on white") << 0xFFFFFFFFu << 0xFFFFFFFFu << 1.0 << "1.00";
        QTest::newRow("red on black") << 0xFF000000u << 0xFFFF0000u << 5.252 << "5.25";
        // 4.4781: cut, never rounded up to 4.48.
        QTest::newRow("777777 on white") << 0xFFFFFFFFu << 0xFF777777u << 4.478089 << "4.47";
        // Over a black desktop the body is 0.50196 grey (5.3172), over a
        // white one white (21): the smaller counts.
        QTest::newRow("half-white body") << 0x80FFFFFFu << 0xFF000000u << 5.317210 << "5.31";
        // A fully transparent body shows the desktop: black text on black.
        QTest::newRow("transparent body") << 0x00FFFFFFu << 0xFF000000u << 1.0 << "1.00";
        // Text 0.49804 grey over white.
        QTest::newRow("half-black text") << 0xFFFFFFFFu << 0x80000000u << 4.004107 << "4.00";
        // Both translucent: over black the body is 0.50196 and the text
        // 0.24998; over white 1 and 0.49804.
        QTest::newRow("both translucent") << 0x80FFFFFFu << 0x80000000u << 2.635556 << "2.63";
        // A transparent text is the surface itself.
        QTest::newRow("transparent text") << 0xFFFFFFFFu << 0x00000000u << 1.0 << "1.00";
    }

    void pairRatios()
    {
        QFETCH(quint32, body);
        QFETCH(quint32, text);
        QFETCH(double, ratio);
        QFETCH(QString, shown);
        const TPairContrast measured = PaintedPair::Measure(Theme(body, text), TPaintedPair::Text);
        QVERIFY2(qAbs(measured.Ratio - ratio) < 1e-5, qPrintable(QString::number(measured.Ratio, 'f', 6)));
        QCOMPARE(Contrast::Format(measured.Ratio), shown);
        QCOMPARE(measured.Passes(), ratio >= 4.5);
    }

    void pairsOfATheme()
    {
        TColorTheme theme;
        theme.Create(QStringLiteral("t"), 0xFFFFFFFF, 0xFF000000, 0xFF777777, 0xFF595959, 0xFF777777, 0xFFFFFFFF,
                     0xFF000000);
        const QList<TPairContrast> pairs = PaintedPair::MeasureAll(theme);
        QCOMPARE(pairs.size(), 5);
        QStringList names;
        for (const TPairContrast &pair : pairs)
            names << PaintedPair::Name(pair.Pair) + ' ' + Contrast::Format(pair.Ratio) + ' '
                         + (pair.Passes() ? "PASS" : "FAIL");
        // 777777 on black: (0.18447 + 0.05) / 0.05; 595959: 0.09989.
        QCOMPARE(names, QStringList({"text 4.47 FAIL", "link 21.00 PASS", "titletext 21.00 PASS",
                                     "button 4.68 PASS", "hover 2.99 FAIL"}));
    }

    void thresholdsAndNoise()
    {
        QCOMPARE(PaintedPair::Threshold(TPaintedPair::Link), 4.5);
        QCOMPARE(PaintedPair::Threshold(TPaintedPair::Hover), 3.0);
        QVERIFY(Contrast::Reaches(4.5 - 1e-12, 4.5));
        QVERIFY(!Contrast::Reaches(4.4999, 4.5));
        QCOMPARE(Contrast::Format(4.5 - 1e-12), QStringLiteral("4.50"));
        QCOMPARE(Contrast::Format(4.4999), QStringLiteral("4.49"));
    }

    void okLab()
    {
        // Reference values of the colour space's author for sRGB red, and white.
        const TOkLab red = OkLab::FromLinear({1, 0, 0});
        QVERIFY(qAbs(red.L - 0.627955) < 1e-5 && qAbs(red.A - 0.224863) < 1e-5 && qAbs(red.B - 0.125846) < 1e-5);
        const TOkLch lch = OkLab::ToLch(red);
        QVERIFY(qAbs(lch.C - 0.257683) < 1e-5 && qAbs(lch.H - 29.2339) < 1e-3);
        const TOkLab white = OkLab::FromLinear({1, 1, 1});
        QVERIFY(qAbs(white.L - 1) < 1e-6 && qAbs(white.A) < 1e-6 && qAbs(white.B) < 1e-6);

        // Round trip, and a chroma the gamut cannot hold lowered at the same hue and lightness.
        const TRgb back = OkLab::InGamut(lch);
        QVERIFY(qAbs(back.R - 1) < 1e-6 && qAbs(back.G) < 1e-6 && qAbs(back.B) < 1e-6);
        const TOkLch tooVivid{0.9, 0.3, 29.2339};
        const TOkLch mapped = OkLab::LchOf(OkLab::InGamut(tooVivid));
        QVERIFY(qAbs(mapped.L - 0.9) < 1e-4 && qAbs(mapped.H - 29.2339) < 0.1 && mapped.C < 0.3 && mapped.C > 0.03);
    }

    // Primaries and white through the severity-1.0 matrices, worked out by
    // hand: for example protanopia maps linear red to (0.152286, 0.114503,
    // -0.003882), clamped and encoded 6d 5f 00. Achromatopsia: the grey of
    // the luminance (0.2126 gives 7f).
    void simulationOfPrimaries_data()
    {
        QTest::addColumn<int>("vision");
        QTest::addColumn<QList<quint32>>("expected"); // red, green, blue, white
        QTest::newRow("protanopia") << int(TColorVision::Protanopia)
                                    << QList<quint32>{0xFF6D5F00, 0xFFFFE500, 0xFF0059FF, 0xFFFFFFFF};
        QTest::newRow("deuteranopia") << int(TColorVision::Deuteranopia)
                                      << QList<quint32>{0xFFA39000, 0xFFEFD63A, 0xFF003DFB, 0xFFFFFFFF};
        QTest::newRow("tritanopia") << int(TColorVision::Tritanopia)
                                    << QList<quint32>{0xFFFF000F, 0xFF00F7D9, 0xFF006B96, 0xFFFFFFFF};
        QTest::newRow("achromatopsia") << int(TColorVision::Achromatopsia)
                                       << QList<quint32>{0xFF7F7F7F, 0xFFDCDCDC, 0xFF4C4C4C, 0xFFFFFFFF};
        QTest::newRow("normal") << int(TColorVision::Normal)
                                << QList<quint32>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    }

    void simulationOfPrimaries()
    {
        QFETCH(int, vision);
        QFETCH(QList<quint32>, expected);
        const auto seen = TColorVision(vision);
        const QList<quint32> primaries{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(ColorVision::Simulate(TAlphaColor(primaries[i]), seen), TAlphaColor(expected[i]));
            picture.setPixel(i, 0, primaries[i]);
        }
        // Alpha is kept.
        QCOMPARE(ColorVision::Simulate(TAlphaColor(0x40FF0000), seen) >> 24, 0x40u);
        // A picture gives the same pixels and keeps its format.
        ColorVision::Simulate(picture, seen);
        QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(picture.pixel(i, 0), QRgb(expected[i]));
        QCOMPARE(ColorVision::FromName(ColorVision::Name(seen)), std::optional(seen));
    }

    void pictureRowsMatchSingleColours()
    {
        // Every eight-bit grey and a spread of colours, through the
        // picture path and the single-colour path.
        QImage picture(256, 3, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x) {
            picture.setPixel(x, 0, qRgb(x, x, x));
            picture.setPixel(x, 1, qRgb(x, 255 - x, (x * 7) & 0xFF));
            picture.setPixel(x, 2, qRgb((x * 13) & 0xFF, x / 2, 200));
        }
        for (TColorVision vision : ColorVision::All()) {
            QImage seen = picture;
            ColorVision::Simulate(seen, vision);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 256; ++x)
                    QCOMPARE(seen.pixel(x, y), QRgb(ColorVision::Simulate(TAlphaColor(picture.pixel(x, y)), vision)));
        }
    }

    // A failing pair is fixed by lightness alone: hue and chroma (where the
    // gamut allows) and alpha stay, and the fixed pair passes with only a
    // little room.
    void readableFix_data()
    {
        QTest::addColumn<quint32>("surface");
        QTest::addColumn<quint32>("foreground");
        QTest::addColumn<int>("pair");
        QTest::addColumn<bool>("lighter");
        QTest::newRow("blue link on pale pink") << 0xFFFFF0F0u << 0xFF0F83FDu << int(TPaintedPair::Link) << false;
        QTest::newRow("grey text on dark grey") << 0xFF202020u << 0xFF606060u << int(TPaintedPair::Text) << true;
        QTest::newRow("orange glyph on cream title") << 0xFFF5E6C8u << 0xFFE8A040u << int(TPaintedPair::Button)
                                                      << false;
        QTest::newRow("translucent text") << 0xFFFFFFFFu << 0xC0A0A0FFu << int(TPaintedPair::Text) << false;
        QTest::newRow("dark red hover on black") << 0xFF000000u << 0xFF600000u << int(TPaintedPair::Hover)
                                                  << true;
    }

    void readableFix()
    {
        QFETCH(quint32, surface);
        QFETCH(quint32, foreground);
        QFETCH(int, pair);
        QFETCH(bool, lighter);
        const auto kind = TPaintedPair(pair);
        TColorTheme theme = Theme(surface, 0xFF000000, surface);
        SetColorOf(theme, PaintedPair::Foreground(kind), foreground);
        QVERIFY(!PaintedPair::Measure(theme, kind).Passes());

        const std::optional<TAlphaColor> fixed = ReadableFix::Find(theme, kind);
        QVERIFY(fixed);
        QCOMPARE(*fixed >> 24, foreground >> 24);
        QCOMPARE(Lightness(*fixed) > Lightness(foreground), lighter);
        const TOkLch before = OkLab::LchOf(Srgb::FromColor(foreground));
        const TOkLch after = OkLab::LchOf(Srgb::FromColor(*fixed));
        QVERIFY2(qAbs(after.H - before.H) < 3 || after.C < 0.02, qPrintable(QString::number(after.H)));
        QVERIFY(after.C <= before.C + 0.01);

        SetColorOf(theme, PaintedPair::Foreground(kind), *fixed);
        const double ratio = PaintedPair::Measure(theme, kind).Ratio;
        const double threshold = PaintedPair::Threshold(kind);
        QVERIFY2(ratio >= threshold + ReadableFix::Margin && ratio < threshold + 0.25, qPrintable(QString::number(ratio)));
        // A passing pair is left as it is.
        QCOMPARE(ReadableFix::Find(theme, kind), fixed);
    }

    void readableFixLimits()
    {
        // Text at alpha 0x20 cannot stand out from anything.
        QCOMPARE(ReadableFix::Find(Theme(0xFFFFFFFF, 0x20FFFFFF), TPaintedPair::Text), std::nullopt);
        // Red glyphs on a green title bar, fixed for a protanope too.
        TColorTheme theme = Theme(0xFFFFFFFF, 0xFF000000, 0xFF20A020);
        theme.FButton = 0xFFE02020;
        const std::optional<TAlphaColor> fixed = ReadableFix::Find(theme, TPaintedPair::Button, TColorVision::Protanopia);
        QVERIFY(fixed);
        theme.FButton = *fixed;
        QVERIFY(PaintedPair::Measure(theme, TPaintedPair::Button).Passes());
        QVERIFY(PaintedPair::Measure(theme, TPaintedPair::Button, TColorVision::Protanopia).Passes());
    }

    // The ratio 90 % of the picture reaches, with the picture at its opacity
    // over the body.
    void pictureContrast_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<quint32>("body");
        QTest::addColumn<quint32>("text");
        QTest::addColumn<float>("opacity");
        QTest::addColumn<double>("ratio");
        // 808080 under black text: 5.3172, as for a body of that colour.
        QTest::newRow("uniform grey") << Filled(8, 4, 0xFF808080) << 0xFFFFFFFFu << 0xFF000000u << 1.0f << 5.317210;
        // White at half opacity over a black body: 0.5 grey, under white text.
        QTest::newRow("white at half opacity") << Filled(8, 4, 0xFFFFFFFF) << 0xFF000000u << 0xFFFFFFFFu << 0.5f
                                               << 3.976653;
        // A transparent picture leaves the body.
        QTest::newRow("transparent picture") << Filled(8, 4, 0x00000000) << 0xFFFFFFFFu << 0xFF000000u << 1.0f
                                             << 21.0;
        // One pixel in ten black under black text: 90 % still reach 21.
        QImage tenth = Filled(10, 1, 0xFFFFFFFF);
        tenth.setPixel(0, 0, 0xFF000000);
        QTest::newRow("one tenth black") << tenth << 0xFFFFFFFFu << 0xFF000000u << 1.0f << 21.0;
        // Two in ten: the 10th percentile falls on black.
        QImage fifth = tenth;
        fifth.setPixel(1, 0, 0xFF000000);
        QTest::newRow("one fifth black") << fifth << 0xFFFFFFFFu << 0xFF000000u << 1.0f << 1.0;
        // Larger pictures are sampled, never in step with a pattern: black
        // stripes on one column in five, and one in twenty.
        for (int period : {5, 20}) {
            QImage stripes = Filled(400, 300, 0xFFFFFFFF);
            for (int x = 0; x < 400; x += period)
                for (int y = 0; y < 300; ++y)
                    stripes.setPixel(x, y, 0xFF000000);
            QTest::newRow(qPrintable(QStringLiteral("stripes 1 in %1").arg(period)))
                << stripes << 0xFFFFFFFFu << 0xFF000000u << 1.0f << (period == 5 ? 1.0 : 21.0);
        }
        // A half-transparent body under an opaque picture does not matter.
        QTest::newRow("translucent body covered") << Filled(3, 3, 0xFFFFFFFF) << 0x80FF0000u << 0xFF000000u << 1.0f
                                                  << 21.0;
    }

    void pictureContrast()
    {
        QFETCH(QImage, picture);
        QFETCH(quint32, body);
        QFETCH(quint32, text);
        QFETCH(float, opacity);
        QFETCH(double, ratio);
        TColorTheme theme = Theme(body, text);
        theme.FBackOpacity = opacity;
        const std::optional<double> measured = TPictureContrast(picture).BodyText(theme);
        QVERIFY(measured);
        QVERIFY2(qAbs(*measured - ratio) < 1e-5, qPrintable(QString::number(*measured, 'f', 6)));
        // Premultiplied pictures give the same.
        QCOMPARE(TPictureContrast(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)).BodyText(theme),
                 measured);
        QCOMPARE(TPictureContrast(QImage()).BodyText(theme), std::nullopt);
    }

    void pictureContrastAsSeen()
    {
        // Red picture, green-ish text: fine for normal vision, far less so for a deuteranope.
        TColorTheme theme = Theme(0xFF000000, 0xFF00C000);
        theme.FBackOpacity = 1;
        const QImage red = Filled(4, 4, 0xFFFF0000);
        const double normal = *TPictureContrast(red).BodyText(theme);
        const double seen = *TPictureContrast(red).BodyText(theme, TColorVision::Deuteranopia);
        TColorTheme simulated = Theme(ColorVision::Simulate(TAlphaColor(0xFFFF0000), TColorVision::Deuteranopia),
                                      ColorVision::Simulate(theme.FText, TColorVision::Deuteranopia));
        QVERIFY(seen < normal);
        QVERIFY(qAbs(seen - PaintedPair::Measure(simulated, TPaintedPair::Text).Ratio) < 0.02);
    }

    void dominantColours()
    {
        QImage picture = Filled(40, 40, 0xFFE04040);
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 40, 10, QColor(0x20, 0x40, 0xC0));
        painter.fillRect(0, 10, 10, 10, QColor(0, 0, 0, 0));
        painter.end();
        const QList<TDominantColor> colors = MedianCut::DominantColors(picture, 4);
        QVERIFY(colors.size() >= 2);
        QCOMPARE(colors[0].Color, 0xFFE04040u);
        QCOMPARE(colors[0].Count, 40 * 40 - 400 - 100);
        QCOMPARE(colors[1].Color, 0xFF2040C0u);
        QCOMPARE(colors[1].Count, 400);
        QVERIFY(MedianCut::DominantColors(Filled(4, 4, 0x00FFFFFF)).isEmpty());
        // A large picture is examined on a small copy.
        int total = 0;
        for (const TDominantColor &color : MedianCut::DominantColors(Filled(1000, 500, 0xFF123456)))
            total += color.Count;
        QCOMPARE(total, MedianCut::SampleSize * MedianCut::SampleSize / 2);
    }

    // Proposals from small generated pictures pass every pair.
    void themeFromPicture_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("light"); // 1 light, 0 dark, -1 either
        QImage pastel(48, 32, QImage::Format_ARGB32);
        QImage night(48, 32, QImage::Format_ARGB32);
        QImage noise(48, 32, QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                pastel.setPixel(x, y, qRgb(240 - x, 220 + y, 200 + x));
                night.setPixel(x, y, y < 24 ? qRgb(10, 20, 40 + x) : qRgb(240, 200, 40));
                const int grey = (x * 73 + y * 151) % 256;
                noise.setPixel(x, y, qRgb(grey, grey, grey));
            }
        QTest::newRow("pastel gradient") << pastel << 1;
        QTest::newRow("night with a yellow strip") << night << 0;
        QTest::newRow("grey noise") << noise << -1;
        QImage halves = Filled(32, 32, 0xFFFFE000);
        QPainter(&halves).fillRect(0, 0, 32, 15, QColor(0x60, 0x20, 0x90));
        QTest::newRow("yellow and purple") << halves << 1;
        QTest::newRow("mid grey") << Filled(16, 16, 0xFF777777) << 1;
        QTest::newRow("pure red") << Filled(16, 16, 0xFFFF0000) << 1;
    }

    void themeFromPicture()
    {
        QFETCH(QImage, picture);
        QFETCH(int, light);
        TColorTheme theme = Theme(0x00000000, 0x00000000);
        theme.FBackFile = QStringLiteral("pics/a.png");
        theme.FBackOpacity = 0.4f;
        const TColorTheme proposed = PictureTheme::Propose(theme, picture);
        for (const TPairContrast &pair : PaintedPair::MeasureAll(proposed))
            QVERIFY2(pair.Passes(), qPrintable(PaintedPair::Name(pair.Pair) + ' ' + Contrast::Format(pair.Ratio)));
        for (TAlphaColor color : {proposed.FBody, proposed.FBorder, proposed.FButton, proposed.FHover, proposed.FText,
                                  proposed.FTitleText, proposed.FLink})
            QCOMPARE(color >> 24, 0xFFu);
        QVERIFY(proposed.FHover != proposed.FButton);
        TestSupport::SaveRendered(ProposalSheet(picture, proposed),
                                  QStringLiteral("theme-from-picture-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        if (light >= 0)
            QCOMPARE(Lightness(proposed.FBody) >= 0.5, light == 1);
        QCOMPARE(proposed.FName, theme.FName);
        QCOMPARE(proposed.FBackFile, theme.FBackFile);
        QCOMPARE(proposed.FBackOpacity, theme.FBackOpacity);
    }

    void themeFromNothing()
    {
        const TColorTheme theme = Theme(0xFF123456, 0xFF654321);
        QCOMPARE(PictureTheme::Propose(theme, Filled(4, 4, 0x00FFFFFF)), theme);
        QCOMPARE(PictureTheme::Propose(theme, QImage()), theme);
    }
};

QTEST_GUILESS_MAIN(tst_ColourScience)
#include "tst_ColourScience.moc"

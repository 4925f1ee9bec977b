/*
 * Checks that the work area queries report the primary screen's available geometry, and that note
 * bounds, fresh or from the default data, are centered there at width 320. Each data row picks
 * which bounds are compared.
 */
#include "model/StickyBounds.h"
#include "model/WorkArea.h"
#include "notemodel/DefaultData.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// With a GUI application the note model places notes on the real screen.
class tst_WorkArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void primaryScreenArea_data()
    {
        QTest::addColumn<bool>("defaultNote");
        QTest::newRow("new bounds") << false;
        // Made with the application object in place.
        QTest::newRow("the default note, without default.nvl") << true;
    }
    void primaryScreenArea()
    {
        QFETCH(bool, defaultNote);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Ensures a real screen was found rather than the fallback area, so the centering checks
        // below use real geometry.
        QVERIFY(available != TWorkArea::FallbackArea);
        QCOMPARE(TWorkArea::PrimaryDisplay(), available);
        QCOMPARE(TWorkArea::Desktop(), available);
        const TStickyBounds fresh;
        TDefaultData defaults;
        const TStickyBounds &bounds = defaultNote ? *defaults.GetStickyBounds() : fresh;
        // For a 1920 by 1080 area at the origin, integer division gives left 800 and top 420.
        QCOMPARE(bounds.NormalBounds().Left, float((available.left() + (available.width() - 320) / 2)));
        QCOMPARE(bounds.NormalBounds().Top, float((available.top() + (available.height() - 240) / 2)));
        QCOMPARE(bounds.NormalBounds().Width(), 320.0f);
    }
};

QTEST_MAIN(tst_WorkArea)
#include "tst_WorkArea.moc"

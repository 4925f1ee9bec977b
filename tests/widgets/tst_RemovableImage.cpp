/*
 * Tests for the removable image control. Hovering shows an overlay holding the close button and
 * any added parts, and a timer then polls the pointer and hides the overlay once the pointer is
 * outside the control's rectangle. The test mouse registered in initTestCase is what that poll
 * reads. Tests therefore start a hover by sending move events, and move the polled pointer by
 * setting FMouse->FPos. Other tests cover the close button's single destruction through
 * OnWillDestroy, exceptions from that handler and from mouse-up, button sizing, and style lookup
 * callbacks.
 */
#include "controls/RemovableImage.h"
#include "controls/StickyImage.h"
#include "graphics/ServiceRegistry.h"
#include "platform/Application.h"
#include "platform/ConvertError.h"
#include "platform/ErrorDisplay.h"
#include "support/TestMouse.h"
#include "support/TimerTicks.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using TestSupport::TTestMouse;

namespace {

// How often the image looks whether the pointer left it.
constexpr int PointerPoll = 100;

// Records every value passed to OverPartsVisibleChanged, so a test can check that the overlay is
// reported once per hover rather than on each move or poll.
class TCountingImage : public TRemovableImage
{
public:
    QList<bool> FChanges;

protected:
    void OverPartsVisibleChanged(bool AVisible) override { FChanges.append(AVisible); }
};

// Mouse-up called directly, so an escaping error is seen by the test.
class TReleasableImage : public TRemovableImage
{
public:
    using TRemovableImage::mouseReleaseEvent;
};

// Sent with sendEvent, so the control's hover handling has finished before the next statement. The
// global position comes from mapToGlobal so it matches the widget's placement. The test mouse's
// FPos is left unchanged.
void MoveMouse(QWidget *AWidget, QPoint ALocal)
{
    QMouseEvent move(QEvent::MouseMove, ALocal, AWidget->mapToGlobal(QPointF(ALocal)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &move);
}

// On screen with its close button showing.
void ShowWithOverlay(TRemovableImage *AImage)
{
    AImage->resize(100, 80);
    AImage->show();
    // (5, 5) lies inside the 100 x 80 control, so this move shows the overlay and makes the close
    // button clickable with QTest::mouseClick.
    MoveMouse(AImage, QPoint(5, 5));
}

} // namespace

class tst_RemovableImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registered once for the whole test case; the pointer polls read FPos from this shared
    // object.
    void initTestCase() { TServiceRegistry::AddService<IMouseService>(FMouse); }

    void hoverShowsUntilThePointerLeaves_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("inside") << QPoint(50, 40) << true << true;
        // The control is 100 x 80, so x = 100 and y = 80 still count as inside while 101 and 81 do
        // not: the check includes the right and bottom edges.
        QTest::newRow("on the right edge") << QPoint(100, 40) << true << true;
        QTest::newRow("on the bottom edge") << QPoint(50, 80) << true << true;
        QTest::newRow("right of it") << QPoint(101, 40) << false << true;
        QTest::newRow("below it") << QPoint(50, 81) << false << true;
        QTest::newRow("left of it") << QPoint(-1, 40) << false << true;
        QTest::newRow("above it") << QPoint(50, -1) << false << true;
        // The overlay is shown once per hover also while the control itself
        // is hidden (its window not shown yet).
        QTest::newRow("inside, not on screen") << QPoint(50, 40) << true << false;
        QTest::newRow("outside, not on screen") << QPoint(101, 40) << false << false;
    }
    void hoverShowsUntilThePointerLeaves()
    {
        QFETCH(QPoint, pointer);
        QFETCH(bool, stays);
        QFETCH(bool, onScreen);
        TCountingImage image;
        image.resize(100, 80);
        if (onScreen)
            image.show();
        QVERIFY(image.OverlayRoot()->isHidden());
        // Two moves within one hover: the expected FChanges of {true} shows the second move
        // reports nothing new.
        MoveMouse(&image, QPoint(10, 10));
        MoveMouse(&image, QPoint(20, 10));
        QVERIFY(!image.OverlayRoot()->isHidden());
        // The overlay is not marked hidden even off screen, but it is only actually visible when
        // the control's window is shown.
        QCOMPARE(image.OverlayRoot()->isVisible(), onScreen);
        QCOMPARE(image.FChanges, QList<bool>({true}));

        // Only the polled pointer moves and no event is sent, so only the poll timer can notice
        // the change.
        FMouse->FPos = image.mapToGlobal(QPointF(pointer));
        if (stays) {
            // Waiting two poll periods lets at least one poll run; a pointer inside or on the edge
            // must cause no further change.
            QVERIFY(TestSupport::WaitTimerTicks(PointerPoll, 2));
            QCOMPARE(image.FChanges, QList<bool>({true}));
            QVERIFY(!image.OverlayRoot()->isHidden());
        } else {
            // QTRY because the hide only happens on a later poll tick, not at once.
            QTRY_COMPARE(image.FChanges, QList<bool>({true, false}));
            QVERIFY(image.OverlayRoot()->isHidden());
            // Further polls after the hide must not report a second false.
            QVERIFY(TestSupport::WaitTimerTicks(PointerPoll, 2));
            QCOMPARE(image.FChanges.size(), 2);
            // The next hover is the next showing.
            MoveMouse(&image, QPoint(10, 10));
            MoveMouse(&image, QPoint(20, 10));
            QCOMPARE(image.FChanges, QList<bool>({true, false, true}));
        }
    }

    void closeButtonDestroysOnce()
    {
        // Allocated with new because the close button destroys the image itself; the QPointer
        // turns null when that happens.
        auto *image = new TRemovableImage;
        QPointer<TRemovableImage> alive(image);
        int willDestroy = 0, destroyed = 0;
        image->OnWillDestroy = [&](TRemovableImage *ASender) {
            ++willDestroy;
            QCOMPARE(ASender, image);
            QVERIFY(alive); // still valid during the handler
        };
        connect(image, &QObject::destroyed, this, [&] { ++destroyed; });
        // A second click must not call OnWillDestroy again. The image still exists right after
        // both clicks, because it is only deleted once events are processed, which QTRY_VERIFY
        // does.
        image->CloseButton()->click();
        image->CloseButton()->click();
        QVERIFY(alive);
        QCOMPARE(willDestroy, 1);
        QTRY_VERIFY(!alive);
        QCOMPARE(destroyed, 1);
        QCOMPARE(willDestroy, 1);
    }

    void closeHandlerThatRaisesLeavesItClosable()
    {
        QStringList shown;
        TErrorDisplay::SetDisplay([&](const QString &AMessage) { shown << AMessage; });
        auto *image = new TRemovableImage;
        QPointer<TRemovableImage> alive(image);
        ShowWithOverlay(image);
        int calls = 0;
        image->OnWillDestroy = [&](TRemovableImage *) {
            if (++calls == 1)
                throw std::runtime_error("保存できませんでした");
        };
        QTest::mouseClick(image->CloseButton(), Qt::LeftButton);
        QCOMPARE(shown, QStringList({"保存できませんでした"}));
        // Runs any pending deferred deletion now, so alive being true proves none was posted, not
        // merely that it had not run yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);

        // Once the handler stops throwing, the same button still works and destroys the image.
        QTest::mouseClick(image->CloseButton(), Qt::LeftButton);
        QCOMPARE(calls, 2);
        QTRY_VERIFY(!alive);
        TErrorDisplay::SetDisplay({});
    }

    void closeHandlerThatDestroysTheImage()
    {
        // The owner's handler destroys the note's images, this one among
        // them, while its close button is still handling the click.
        auto *image = new TStickyImage;
        QPointer<TStickyImage> alive(image);
        ShowWithOverlay(image);
        int calls = 0;
        image->OnWillDestroy = [&](TRemovableImage *) {
            ++calls;
            delete image;
        };
        // The handler deletes the image synchronously inside the click. The later flush of
        // deferred deletions runs anything posted during the click, so a use of the freed image
        // would show up within this test.
        QTest::mouseClick(image->CloseButton(), Qt::LeftButton);
        QVERIFY(!alive);
        QCOMPARE(calls, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void overParts()
    {
        TRemovableImage image;
        image.resize(100, 80);
        image.show();
        auto *part = new QWidget;
        QPointer<QWidget> partAlive(part);
        // The same part added twice is listed twice. It is reparented into OverlayRoot and stays
        // hidden until a hover shows the overlay.
        image.AddOverParts(part);
        image.AddOverParts(part);
        QCOMPARE(image.Parts(), QList<QWidget *>({part, part}));
        QCOMPARE(part->parentWidget(), image.OverlayRoot());
        QVERIFY(!part->isVisible());
        MoveMouse(&image, QPoint(5, 5));
        QVERIFY(part->isVisible());
        // Removing the part deletes it and drops both of its entries.
        image.RemoveOverParts(part);
        QVERIFY(!partAlive);
        QVERIFY(image.Parts().isEmpty());
    }

    void buttonSize()
    {
        TRemovableImage image;
        image.resize(100, 80);
        image.show();
        MoveMouse(&image, QPoint(5, 5));
        QCOMPARE(image.ButtonSize(), 16.0);
        // Layouts are activated by hand so geometry is computed without running the event loop.
        image.OverlayRoot()->layout()->activate();
        image.ButtonBase()->layout()->activate();
        // The default button size is 16 and the base is 24 high. At size 20 the base becomes 28,
        // and the button keeps width 16 while its height follows the size.
        QCOMPARE(image.ButtonBase()->height(), 24);
        QCOMPARE(image.CloseButton()->size(), QSize(16, 16));

        image.SetButtonSize(20);
        image.OverlayRoot()->layout()->activate();
        image.ButtonBase()->layout()->activate();
        QCOMPARE(image.ButtonBase()->height(), 28);
        QCOMPARE(image.CloseButton()->size(), QSize(16, 20));
    }

    void styleLookupReportsTheControl()
    {
        TRemovableImage image;
        QList<TRemovableImage *> senders;
        image.OnApplyStyleLookup = [&](TRemovableImage *ASender) { senders.append(ASender); };
        image.SetStyleLookup("closebutton");
        // SetStyleLookup alone fires nothing. The first hover applies the style once, and a later
        // change of lookup reapplies it right away, giving two calls.
        QVERIFY(senders.isEmpty()); // no style taken before the button is shown
        image.show();
        MoveMouse(&image, QPoint(5, 5));
        QCOMPARE(senders, QList<TRemovableImage *>({&image}));
        image.SetStyleLookup("otherbutton");
        QCOMPARE(image.StyleLookup(), QString("otherbutton"));
        QCOMPARE(senders.size(), 2);
    }

    void mouseUpSwallowsOnlyConversionErrors()
    {
        TReleasableImage image;
        int calls = 0;
        bool conversion = true;
        image.OnMouseUp = [&](TImageControl *, QMouseEvent *) {
            ++calls;
            if (conversion)
                throw EConvertError("not a number");
            throw std::runtime_error("壊れた");
        };
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // An EConvertError thrown by OnMouseUp is swallowed by mouseReleaseEvent, while any other
        // exception reaches the caller. calls == 2 shows the handler ran both times.
        image.mouseReleaseEvent(&release);
        conversion = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, image.mouseReleaseEvent(&release));
        QCOMPARE(calls, 2);
    }

private:
    std::shared_ptr<TTestMouse> FMouse = std::make_shared<TTestMouse>();
};

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    tst_RemovableImage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_RemovableImage.moc"

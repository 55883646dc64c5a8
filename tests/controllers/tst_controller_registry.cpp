// Controllers belong to the page that registered them: a newer page of the
// same type never takes over or loses an older page's controller, a page
// removes only its own, and a sign-out disposes of all of them, also when
// it starts inside one of the controllers' own calls.
#include "core/controllers/ControllerRegistry.h"

#include <QtTest>

#include <memory>

namespace {

class PageController : public QObject {
    Q_OBJECT
public:
    explicit PageController(int value = 0)
        : id(value) {}
    int id;
};

class FrameController : public QObject {
    Q_OBJECT
public:
    // Signs out from inside its own call, as the account menu does.
    void signOut() {
        ControllerRegistry::instance().clear();
        ++calls; // still alive here: disposal waits for the event loop
    }
    int calls = 0;
};

// A page as the views hold their controller: registered when built, handed
// back when destroyed.
class Page : public QObject {
public:
    explicit Page(int id)
        : controller(ControllerRegistry::instance().replace<PageController>(id)) {}
    ~Page() override { ControllerRegistry::instance().remove(controller.data()); }
    QPointer<PageController> controller;
};

// Twice: a page deleted later hands back its controller, which is then
// deleted later in turn.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestControllerRegistry : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        ControllerRegistry::instance().clear();
        settle();
    }
    void replaceRegistersAFreshControllerAndKeepsTheOlder();
    void removeTakesOnlyTheCallersOwn();
    void twoPagesOfOneType_data();
    void twoPagesOfOneType();
    void replaceAllBuildsTheNewPageBeforeDeletingTheOld();
    void putJoinsTheLiveController();
    void clearDisposesOfEveryControllerAtLogOut();
    void clearFromInsideAController();
};

void TestControllerRegistry::replaceRegistersAFreshControllerAndKeepsTheOlder() {
    auto &registry = ControllerRegistry::instance();
    QPointer<PageController> first = registry.replace<PageController>(1);
    QPointer<PageController> second = registry.replace<PageController>(2);
    QVERIFY(first != second);
    QCOMPARE(registry.find<PageController>(), second.data());
    QCOMPARE(registry.find<FrameController>(), nullptr);
    settle();
    // The older controller still belongs to its page.
    QVERIFY(first);
    QCOMPARE(first->id, 1);
    QCOMPARE(registry.size(), std::size_t(2));
}

void TestControllerRegistry::removeTakesOnlyTheCallersOwn() {
    auto &registry = ControllerRegistry::instance();
    QPointer<PageController> mine = registry.replace<PageController>(1);
    QPointer<FrameController> frame = registry.replace<FrameController>();
    QPointer<PageController> newer = registry.replace<PageController>(2);

    QVERIFY(registry.remove(mine.data()));
    settle();
    QVERIFY(!mine);
    QVERIFY(newer);
    QVERIFY(frame);
    QCOMPARE(registry.find<PageController>(), newer.data());
    // Handing it back again, or handing back nothing, changes nothing.
    QVERIFY(!registry.remove(mine.data()));
    QVERIFY(!registry.remove<PageController>(nullptr));
    // A controller that was never registered is not deleted either.
    PageController stranger;
    QVERIFY(!registry.remove(&stranger));
    settle();
    QVERIFY(newer);
    QCOMPARE(registry.size(), std::size_t(2));
}

void TestControllerRegistry::twoPagesOfOneType_data() {
    QTest::addColumn<bool>("topLeavesFirst");
    QTest::newRow("top page closes first") << true;
    QTest::newRow("lower page closes first") << false;
}

void TestControllerRegistry::twoPagesOfOneType() {
    QFETCH(bool, topLeavesFirst);
    auto &registry = ControllerRegistry::instance();
    auto lower = std::make_unique<Page>(1);
    auto top = std::make_unique<Page>(2);
    QCOMPARE(registry.find<PageController>(), top->controller.data());

    auto &leaving = topLeavesFirst ? top : lower;
    auto &staying = topLeavesFirst ? lower : top;
    QPointer<PageController> gone = leaving->controller;
    leaving.reset();
    settle();
    QVERIFY(!gone);
    // The page that stays still owns a working controller, and it is the one found.
    QVERIFY(staying->controller);
    QCOMPARE(registry.find<PageController>(), staying->controller.data());

    QPointer<PageController> last = staying->controller;
    staying.reset();
    settle();
    QVERIFY(!last);
    QCOMPARE(registry.find<PageController>(), nullptr);
    QCOMPARE(registry.size(), std::size_t(0));
}

void TestControllerRegistry::replaceAllBuildsTheNewPageBeforeDeletingTheOld() {
    auto &registry = ControllerRegistry::instance();
    auto *oldPage = new Page(1);
    QPointer<PageController> oldController = oldPage->controller;
    // The stack closes the old page (deleted later) and builds the new one at once.
    oldPage->deleteLater();
    Page newPage(2);
    QVERIFY(newPage.controller != oldController);
    settle();
    QVERIFY(!oldController);
    QVERIFY(newPage.controller);
    QCOMPARE(newPage.controller->id, 2);
    QCOMPARE(registry.find<PageController>(), newPage.controller.data());
}

void TestControllerRegistry::putJoinsTheLiveController() {
    auto &registry = ControllerRegistry::instance();
    PageController *created = registry.put<PageController>(1);
    QCOMPARE(registry.put<PageController>(2), created);
    QPointer<PageController> newer = registry.replace<PageController>(3);
    QCOMPARE(registry.put<PageController>(4), newer.data());
    QCOMPARE(registry.size(), std::size_t(2));
}

void TestControllerRegistry::clearDisposesOfEveryControllerAtLogOut() {
    auto &registry = ControllerRegistry::instance();
    auto lower = std::make_unique<Page>(1);
    auto top = std::make_unique<Page>(2);
    QPointer<PageController> lowerController = lower->controller;
    QPointer<PageController> topController = top->controller;
    QPointer<FrameController> frame = registry.replace<FrameController>();
    registry.clear();
    QCOMPARE(registry.size(), std::size_t(0));
    QCOMPARE(registry.find<PageController>(), nullptr);
    settle();
    QVERIFY(!lowerController);
    QVERIFY(!topController);
    QVERIFY(!frame);
    // The pages leave after the sign-out; nothing is left to hand back.
    top.reset();
    lower.reset();
    // A page built after the sign-out starts afresh.
    Page next(3);
    QCOMPARE(registry.find<PageController>(), next.controller.data());
}

void TestControllerRegistry::clearFromInsideAController() {
    auto &registry = ControllerRegistry::instance();
    QPointer<PageController> page = registry.replace<PageController>(1);
    QPointer<FrameController> frame = registry.replace<FrameController>();
    frame->signOut();
    QCOMPARE(frame->calls, 1);
    QCOMPARE(registry.size(), std::size_t(0));
    settle();
    QVERIFY(!page);
    QVERIFY(!frame);
}

QTEST_GUILESS_MAIN(TestControllerRegistry)
#include "tst_controller_registry.moc"

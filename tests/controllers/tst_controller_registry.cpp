// One controller per type; removing or clearing disposes of them, also when
// the clearing starts inside one of the controllers' own calls.
#include "controllers/ControllerRegistry.h"

#include <QtTest>

namespace {

class PageController : public QObject {
    Q_OBJECT
public:
    explicit PageController(int value)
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

void settle() {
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
    void onePerType();
    void removeDisposesOnlyThatType();
    void clearFromInsideAController();
};

void TestControllerRegistry::onePerType() {
    auto &registry = ControllerRegistry::instance();
    PageController *first = registry.put<PageController>(1);
    QCOMPARE(registry.put<PageController>(2), first);
    QCOMPARE(first->id, 1);
    QCOMPARE(registry.find<PageController>(), first);
    QCOMPARE(registry.find<FrameController>(), nullptr);
}

void TestControllerRegistry::removeDisposesOnlyThatType() {
    auto &registry = ControllerRegistry::instance();
    QPointer<PageController> page = registry.put<PageController>(1);
    QPointer<FrameController> frame = registry.put<FrameController>();
    registry.remove<PageController>();
    QCOMPARE(registry.find<PageController>(), nullptr);
    settle();
    QVERIFY(!page);
    QVERIFY(frame);
    QCOMPARE(registry.find<FrameController>(), frame.data());
    // A new page controller replaces the disposed one.
    QCOMPARE(registry.put<PageController>(3)->id, 3);
}

void TestControllerRegistry::clearFromInsideAController() {
    auto &registry = ControllerRegistry::instance();
    QPointer<PageController> page = registry.put<PageController>(1);
    QPointer<FrameController> frame = registry.put<FrameController>();
    frame->signOut();
    QCOMPARE(frame->calls, 1);
    QCOMPARE(registry.size(), std::size_t(0));
    settle();
    QVERIFY(!page);
    QVERIFY(!frame);
}

QTEST_GUILESS_MAIN(TestControllerRegistry)
#include "tst_controller_registry.moc"

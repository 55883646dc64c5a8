/*
 * Drives the kit's feedback widgets through Qt Test: snack bars, the busy switch, the breadcrumb,
 * the popup menu, the loaders, the shortening text and the translated names. Apart from the pixel
 * check of the loading animation, the tests first build a shown Window, put widgets into it, act
 * on them with clicks, keys or direct calls, and compare what the widgets then report. Slow
 * actions are held at an AsyncGate, so a test can look at the busy state before letting them
 * finish. The snack bar sink and the language outlive a single test, so the tests that change them
 * put them back.
 */
#include "AsyncGate.h"
#include "TabStops.h"

#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/ExpandableTextWidget.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MyLottieLoader.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/SwitchTrack.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// A shown top-level widget that serves as parent for what a test creates. It has to be shown
// because isVisible() on a child is false while an ancestor is hidden. Widgets made with new and
// parented to it are deleted with it at the end of the test.
struct Window {
    QWidget widget;
    explicit Window(QSize size = {1200, 700}) {
        widget.resize(size);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

// Searches the whole widget tree and keeps the visible bars. The filter matters because a replaced
// bar may stay a child of the window until its deferred deletion runs.
QList<SnackBarView *> visibleSnackBars(QWidget &window) {
    QList<SnackBarView *> shown;
    for (auto *view : window.findChildren<SnackBarView *>())
        if (view->isVisible())
            shown << view;
    return shown;
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Objects local to a slot live for one row, so each row starts with a new
// window.
class TestKitFeedback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The kind column picks the call to make: 0 success, 1 error, 2 error with its own duration, 3
    // information. The service test reuses these rows, so a change here alters both tests.
    void snackBarKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("success") << 0 << "Lab A is updated successfully" << 4000 << QColor(0x4C, 0xAF, 0x50)
                                 << QColor(Qt::black);
        QTest::newRow("error") << 1 << "Not allowed" << 4000 << AdminTheme::content().danger
                               << QColor(Qt::white);
        QTest::newRow("error, 10 s") << 2 << "File cannot be opened" << 10000 << AdminTheme::content().danger
                                     << QColor(Qt::white);
        QTest::newRow("information") << 3 << "session_expiry" << 4000 << AdminTheme::content().primary
                                     << QColor(Qt::black);
    }
    void snackBarKinds() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, durationMs);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        Window window;
        // The duration goes in as seconds and comes out as milliseconds: 10 gives 10000, and
        // leaving it out gives 4000. The information bar takes no message, so the text expected in
        // its row comes from the kit itself.
        const auto bar = kind == 0   ? TarvexProSnackBar(&window.widget, message)
                         : kind == 1 ? TarvexProSnackBar::error(&window.widget, message)
                         : kind == 2 ? TarvexProSnackBar::error(&window.widget, message, 10)
                                     : TarvexProSnackBar::info(&window.widget);
        SnackBarView *view = bar.displaySnackBar();
        QCOMPARE(view->message(), message);
        QCOMPARE(view->durationMs(), durationMs);
        // The countdown must already be running when displaySnackBar() returns; the caller does
        // not start it.
        QVERIFY(view->dismissTimer()->isActive());
        QCOMPARE(view->background(), background);
        QCOMPARE(view->textColor(), text);

        // Read by a screen reader as an alert carrying the message.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::AlertMessage);
        QCOMPARE(accessible->text(QAccessible::Name), message);
        QCOMPARE(view->closeButton()->accessibleName(), QStringLiteral("Close"));
    }

    // What a controller sends through the service shows as the same snack bar
    // in the window that installed the sink.
    void serviceMessagesShowInTheInstalledWindow_data() { snackBarKinds_data(); }
    void serviceMessagesShowInTheInstalledWindow() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, durationMs);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        // Held by pointer so that the window can be destroyed in the middle of the test while the
        // sink stays installed.
        auto window = std::make_unique<Window>();
        // The sink belongs to the service, not to this window, so it remains set after the window
        // is destroyed.
        TarvexProSnackBar::installAsSink(&window->widget);
        if (kind == 0)
            SnackBarService::showSuccess(message);
        else if (kind == 1)
            SnackBarService::showError(message);
        else if (kind == 2)
            SnackBarService::showError(message, 10);
        else
            SnackBarService::showInformation();
        const auto shown = visibleSnackBars(window->widget);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->message(), message);
        QCOMPARE(shown.first()->durationMs(), durationMs);
        QCOMPARE(shown.first()->background(), background);
        QCOMPARE(shown.first()->textColor(), text);

        // Once the window is gone the sink stays harmless.
        window.reset();
        // Nothing is compared here: the check is that the call returns although the widget given
        // to installAsSink() no longer exists.
        SnackBarService::showError(QStringLiteral("after the window"));
        // An empty sink takes this one out of the service, so messages sent by later tests do not
        // reach it.
        SnackBarService::setSink({});
    }

    // Showing a second bar must hide the first at once, while deleting it may wait for the event
    // loop. The test therefore checks the visible bars first and the remaining children
    // afterwards.
    void newSnackBarReplacesTheShownOne() {
        Window window;
        TarvexProSnackBar::error(&window.widget, QStringLiteral("first failure")).displaySnackBar();
        TarvexProSnackBar::error(&window.widget, QStringLiteral("second failure")).displaySnackBar();
        const auto shown = visibleSnackBars(window.widget);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->message(), QStringLiteral("second failure"));
        QCOMPARE(TarvexProSnackBar::current(&window.widget), shown.first());
        QTest::qWait(0);
        // Deferred deletions are delivered explicitly, because processing events does not by
        // itself guarantee that they run. After that the replaced bar must be gone from the
        // window, not just hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.widget.findChildren<SnackBarView *>().size(), 1);
    }

    // Covers three ways out: the timer, the close button and an upward swipe. QPointer turns null
    // when its object is destroyed, so these checks prove deletion and not merely hiding.
    void snackBarGoesAwayAfterItsDurationOrOnClose() {
        Window window;
        QPointer<SnackBarView> timed =
            TarvexProSnackBar(&window.widget, QStringLiteral("saved")).displaySnackBar();
        // Restarting the bar's own timer with 1 ms goes through the real timeout path without
        // waiting the normal 4000 ms.
        timed->dismissTimer()->start(1);
        QTRY_VERIFY(timed.isNull());

        QPointer<SnackBarView> closed =
            TarvexProSnackBar(&window.widget, QStringLiteral("saved")).displaySnackBar();
        QTest::mouseClick(closed->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(closed.isNull());

        QPointer<SnackBarView> swiped =
            TarvexProSnackBar(&window.widget, QStringLiteral("saved")).displaySnackBar();
        // The pointer goes down at y = 30 and comes up at y = 2 with x unchanged, a move of 28
        // pixels upwards that has to count as a swipe.
        QTest::mousePress(swiped, Qt::LeftButton, {}, QPoint(40, 30));
        QTest::mouseRelease(swiped, Qt::LeftButton, {}, QPoint(40, 2));
        QTRY_VERIFY(swiped.isNull());
    }

    // The rows sit on both sides of the two switches, at 1000 and 600. From 1000 up the expected
    // margin is 0.7 of the width (1200 gives 840), from 600 to 999 it is half rounded down (999
    // gives 499), and below 600 it is a fixed 20.
    void snackBarMargins_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("right");
        QTest::newRow("1200") << 1200 << 840;
        QTest::newRow("1000: 0.3 W is 300") << 1000 << 700;
        QTest::newRow("999") << 999 << 499;
        QTest::newRow("800") << 800 << 400;
        QTest::newRow("600") << 600 << 300;
        QTest::newRow("599") << 599 << 20;
        QTest::newRow("500") << 500 << 20;
    }
    void snackBarMargins() {
        QFETCH(int, windowWidth);
        QFETCH(int, right);
        // The formula is checked alone first, then the placed bar, so a failure tells a wrong
        // margin from a wrong layout.
        QCOMPARE(TarvexProSnackBar::rightMargin(windowWidth), right);
        Window window(QSize(windowWidth, 600));
        const SnackBarView *view =
            TarvexProSnackBar(&window.widget, QStringLiteral("saved")).displaySnackBar();
        QCOMPARE(view->geometry().left(), SnackBarView::leftMargin);
        // QRect::right() is the last pixel inside the rectangle, hence the 1 taken off the width.
        // In a window 1200 wide, a margin of 840 puts right() at 1200 - 1 - 840 = 359. The bottom
        // edge is measured the same way.
        QCOMPARE(window.widget.width() - 1 - view->geometry().right(), right);
        QCOMPARE(window.widget.height() - 1 - view->geometry().bottom(), SnackBarView::bottomMargin);
    }

    // The bar is laid out at width 500, where the margin is 20, and must take the 840 margin once
    // the window is 1200 wide. No event loop runs between the resize and the check, so the bar has
    // to follow during the resize itself.
    void snackBarFollowsTheWindowWidth() {
        Window window(QSize(500, 600));
        const SnackBarView *view =
            TarvexProSnackBar(&window.widget, QStringLiteral("saved")).displaySnackBar();
        window.widget.resize(1200, 600);
        QCOMPARE(window.widget.width() - 1 - view->geometry().right(), 840);
    }

    void snackBarTakesFocusFromTextFields() {
        Window window;
        auto *field = new QLineEdit(&window.widget);
        field->show();
        // A field reports focus only in the active window, so the window is activated first and
        // the wait below allows for the window system to answer.
        window.widget.activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        TarvexProSnackBar(&window.widget, QStringLiteral("saved")).displaySnackBar();
        QVERIFY(!field->hasFocus());
    }

    // Follows one turn from click to completion, then a second one by keyboard. The action stops
    // at the gate, which records "on" or "off" and stays closed until open(), so the state in
    // between can be inspected.
    void switchRunsItsActionWhileBusy() {
        Window window;
        AsyncGate gate;
        // The switch starts without a value, which must read as unchecked, so the first turn asks
        // for "on".
        auto *button =
            new MySwitchButton([&gate](bool value) { return waitAtGate(&gate, value ? "on" : "off"); },
                               std::nullopt, 1, false, &window.widget);
        button->setSwitchName(QStringLiteral("Active"));
        button->show();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button->track());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Active"));
        QVERIFY(accessible->state().checkable);
        QVERIFY(!accessible->state().checked);
        QSignalSpy busy(button, &MySwitchButton::busyChanged);
        QTest::mouseClick(button->track(), Qt::LeftButton);
        QCOMPARE(gate.calls, QList<QString>{"on"});
        QVERIFY(button->isBusy());
        QVERIFY(!button->track()->isVisible());
        const auto loaders = button->findChildren<MyCircleLoader *>();
        QCOMPARE(loaders.size(), 1);
        QVERIFY(loaders.first()->isVisible());
        QCOMPARE(loaders.first()->size(), QSize(MySwitchButton::loaderSize, MySwitchButton::loaderSize));

        // A busy switch ignores further turns.
        button->turn();
        // The count stays at 1 because turn() during a running action must not start another or
        // queue it for later.
        QCOMPARE(gate.calls.size(), 1);

        // The checks below run without waiting, so the action must complete inside open() and the
        // switch must leave its busy state there.
        gate.open();
        QVERIFY(!button->isBusy());
        QVERIFY(button->track()->isVisible());
        QVERIFY(!loaders.first()->isVisible());
        // One signal on entering the busy state and one on leaving it; the ignored turn adds none.
        QCOMPARE(busy.size(), 2);
        // The owner decides what it shows next.
        QVERIFY(!button->value());
        // A finished action does not change the value. Here the test plays the owner and sets
        // true, which is why the next turn asks for "off".
        button->setValue(true);
        QVERIFY(accessible->state().checked);
        QTest::keyClick(button->track(), Qt::Key_Space);
        QCOMPARE(gate.calls, (QList<QString>{"on", "off"}));
        // Lets the second action finish while the gate and the button still exist.
        gate.open();
    }

    // Deletes the switch while its action is held at the gate. When the gate opens, the resumed
    // action must not touch the deleted button; reaching the end of the test is the actual check.
    void closedWhileRequestRuns() {
        Window window;
        AsyncGate gate;
        QPointer<MySwitchButton> button =
            new MySwitchButton([&gate](bool value) { return waitAtGate(&gate, value ? "on" : "off"); }, false,
                               1, false, &window.widget);
        button->turn();
        QVERIFY(button->isBusy());
        delete button;
        gate.open();
        QVERIFY(button.isNull());
    }

    // The last flag before the parent marks the switch as not allowed. A click must then leave the
    // action uncalled and the switch idle, and show an error bar in the window instead.
    void notAllowedSwitchOnlyReports() {
        Window window;
        AsyncGate gate;
        auto *button =
            new MySwitchButton([&gate](bool value) { return waitAtGate(&gate, value ? "on" : "off"); }, true,
                               1, true, &window.widget);
        button->show();
        QVERIFY(button->track()->isDimmed());
        QTest::mouseClick(button->track(), Qt::LeftButton);
        QVERIFY(gate.calls.isEmpty());
        QVERIFY(!button->isBusy());
        const SnackBarView *shown = TarvexProSnackBar::current(&window.widget);
        QVERIFY(shown);
        QCOMPARE(shown->message(), QStringLiteral("Not allowed"));
        QCOMPARE(shown->background(), AdminTheme::content().danger);
    }

    void breadcrumbStartsAtHome() {
        Window window;
        QStringList opened;
        auto *crumb = new MyBreadcrumb({MyBreadcrumbItem{QStringLiteral("Platform Users"), {}, true, {}}},
                                       nullptr, &window.widget);
        connect(crumb, &MyBreadcrumb::routeRequested, this,
                [&opened](const QString &route) { opened << route; });
        crumb->show();
        // One item goes in and two come out, because the breadcrumb puts its home entry in front.
        // Only home is clickable: the item passed in is flagged as the current one and has no
        // route.
        QCOMPARE(crumb->items().size(), 2);
        QCOMPARE(crumb->items().first().name, QStringLiteral("Tarvex"));
        QCOMPARE(crumb->items().first().route, QStringLiteral("/dashboard"));
        QCOMPARE(crumb->clickableEntries().size(), 1);
        QTest::mouseClick(crumb->clickableEntries().first(), Qt::LeftButton);
        QCOMPARE(opened, QStringList{"/dashboard"});

        // The texts are collected in child order, so this also depends on the order in which the
        // breadcrumb adds its labels and separators.
        QStringList texts;
        for (const auto *text : crumb->findChildren<MyText *>())
            texts << text->text();
        QCOMPARE(texts, (QStringList{"Tarvex", ">", "Platform Users"}));
    }

    // An item with both an action and a route must run the action and send no route request. An
    // item with neither is not clickable, even though it is not the current one.
    void breadcrumbItemActionRunsInsteadOfRoute() {
        Window window;
        int actions = 0;
        QStringList opened;
        auto *crumb =
            new MyBreadcrumb({MyBreadcrumbItem{QStringLiteral("Workspaces"), QStringLiteral("/workspaces"),
                                               false, [&actions] { ++actions; }},
                              MyBreadcrumbItem{QStringLiteral("No route"), {}, false, {}}},
                             nullptr, &window.widget);
        connect(crumb, &MyBreadcrumb::routeRequested, this,
                [&opened](const QString &route) { opened << route; });
        crumb->show();
        QCOMPARE(crumb->clickableEntries().size(), 2);
        // Entry 0 is the home entry the breadcrumb adds, so the first item passed in is at index
        // 1.
        QTest::mouseClick(crumb->clickableEntries().at(1), Qt::LeftButton);
        QCOMPARE(actions, 1);
        QVERIFY(opened.isEmpty());
    }

    // The button is visible at a window width of 500 and hidden at 576, so 576 already belongs to
    // the wide layout. The test does not show the button itself; the breadcrumb controls that.
    void breadcrumbShowsItsMobileButtonOnNarrowWindows() {
        Window window(QSize(500, 400));
        auto *mobile = new QToolButton;
        mobile->setAccessibleName(QStringLiteral("Back"));
        auto *crumb = new MyBreadcrumb({}, mobile, &window.widget);
        crumb->show();
        QVERIFY(crumb->showsMobile());
        QVERIFY(mobile->isVisible());
        window.widget.resize(576, 400);
        QVERIFY(!crumb->showsMobile());
        QVERIFY(!mobile->isVisible());
    }

    // Below the face, x is 100 + 5 = 105 and y is 50 + 30 + 7 = 87. To the right of it, x is 100 +
    // 80 + 5 = 185 and y is 50 + 7 = 57.
    void popupMenuPlacesItsContent_data() {
        QTest::addColumn<CustomPopupMenu::Placement>("placement");
        QTest::addColumn<QPoint>("expected");
        // Face at (100, 50), 80 x 30, offsets (5, 7).
        QTest::newRow("bottom") << CustomPopupMenu::Placement::bottom << QPoint(105, 87);
        QTest::newRow("right") << CustomPopupMenu::Placement::right << QPoint(185, 57);
    }
    void popupMenuPlacesItsContent() {
        QFETCH(CustomPopupMenu::Placement, placement);
        QFETCH(QPoint, expected);
        Window window;
        QList<bool> changes;
        // Receives the function the menu hands over through its registration callback, with which
        // an owner can close the menu from outside.
        CustomPopupMenu::CloseFunction closeMenu;
        auto *face = new QWidget;
        face->setFixedSize(80, 30);
        auto *menu = new CustomPopupMenu(
            face, [] { return new QWidget; }, placement, 5, 7, [&changes](bool open) { changes << open; },
            [&closeMenu](CustomPopupMenu::CloseFunction close) { closeMenu = std::move(close); },
            &window.widget);
        menu->move(100, 50);
        menu->show();

        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(menu->isOpen());
        QCOMPARE(menu->content()->pos(), expected);
        // The tinted layer must cover the whole window, so that a click anywhere outside the
        // content can close the menu.
        QCOMPARE(menu->scrim()->geometry(), window.widget.rect());
        // QTest sends the click straight to the menu widget, so the layer lying over the window
        // does not catch it. The point (10, 10) is inside the 80 x 30 face.
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!menu->isOpen());
        QCOMPARE(changes, (QList<bool>{true, false}));

        // Closing through the tinted layer or the registered function tells nobody.
        menu->toggle();
        QTest::mouseClick(menu->scrim(), Qt::LeftButton, {}, QPoint(600, 600));
        QVERIFY(!menu->isOpen());
        menu->toggle();
        closeMenu();
        QVERIFY(!menu->isOpen());
        // The two toggles add true twice, while the two closings add nothing. An owner that tracks
        // the state from this callback alone would therefore miss those closings.
        QCOMPARE(changes, (QList<bool>{true, false, true, true}));
    }

    // An assistive tool sees a menu button that its press action opens and
    // closes, as a tap does.
    void popupMenuOpensThroughItsAccessiblePressAction() {
        Window window;
        QList<bool> changes;
        auto *menu = new CustomPopupMenu(
            new QWidget, [] { return new QWidget; }, CustomPopupMenu::Placement::bottom, 0, 0,
            [&changes](bool open) { changes << open; }, {}, &window.widget);
        menu->setAccessibleName(QStringLiteral("Account: Ada"));
        menu->show();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ButtonMenu);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Account: Ada"));
        QVERIFY(face->state().hasPopup);
        QVERIFY(face->state().collapsed && !face->state().expanded);
        QAccessibleActionInterface *actions = face->actionInterface();
        QVERIFY(actions);
        const QString press = QAccessibleActionInterface::pressAction();
        QVERIFY(actions->actionNames().contains(press));

        // The press must take the same path as a click: it flips the menu and reports through the
        // callback. The state is read again after each press, as the one interface has to reflect
        // the change.
        actions->doAction(press);
        QVERIFY(menu->isOpen());
        QVERIFY(menu->content()->isVisible());
        QVERIFY(face->state().expanded && !face->state().collapsed);
        actions->doAction(press);
        QVERIFY(!menu->isOpen());
        QVERIFY(face->state().collapsed);
        QCOMPARE(changes, (QList<bool>{true, false}));
    }

    // Opened, the menu's entries come right after its face in the Tab order,
    // and after them what followed the face.
    void popupMenuEntriesFollowItsFace() {
        Window window;
        auto *row = new QHBoxLayout(&window.widget);
        QList<QToolButton *> entries;
        auto *menu = new CustomPopupMenu(
            new QWidget,
            [&entries] {
                auto *list = new QWidget;
                auto *column = new QVBoxLayout(list);
                // The menu calls this builder to get its content. Clearing first keeps just the
                // buttons of the latest build, so a second call would not leave pointers to old
                // ones in the list.
                entries.clear();
                for (const char *label : {"My Account", "Log out"}) {
                    auto *entry = new QToolButton;
                    entry->setText(QString::fromLatin1(label));
                    entry->setFocusPolicy(Qt::StrongFocus);
                    column->addWidget(entry);
                    entries << entry;
                }
                return list;
            },
            CustomPopupMenu::Placement::bottom, 0, 0);
        auto *after = new QLineEdit;
        // The layout makes the window the parent of both widgets. The explicit show() calls below
        // make them visible at once, without waiting for the event loop.
        row->addWidget(menu);
        row->addWidget(after);
        menu->show();
        after->show();
        menu->toggle();
        QVERIFY(menu->isOpen());
        // Positions are compared relative to the menu, so other stops in the window do not matter.
        // With the menu at i, "My Account" is at i + 1, "Log out" at i + 2 and the line edit at i
        // + 3.
        const auto stops = tabStops(&window.widget);
        QCOMPARE(stops.indexOf(entries.at(0)), stops.indexOf(menu) + 1);
        QCOMPARE(stops.indexOf(entries.at(1)), stops.indexOf(menu) + 2);
        QCOMPARE(stops.indexOf(after), stops.indexOf(menu) + 3);
    }

    void loadersAnimateOnlyWhileVisible() {
        Window window;
        auto *lottie = new MyLottieLoader(QSize(80, 40), MyLottieLoader::defaultAnimation, &window.widget);
        auto *circle = new MyCircleLoader(20, &window.widget);
        QVERIFY(lottie->isLoaded());
        QVERIFY(lottie->frameCount() > 1);
        lottie->show();
        circle->show();
        QVERIFY(lottie->isAnimating());
        QVERIFY(circle->isAnimating());
        QTRY_VERIFY(lottie->currentFrame() > 0);
        // Only the window is hidden, not the loaders, so they must stop when an ancestor
        // disappears too.
        window.widget.hide();
        QVERIFY(!lottie->isAnimating());
        QVERIFY(!circle->isAnimating());
    }

    // Renders one fixed frame of a loader that is not shown, so the result does not depend on
    // timing, and counts the pixels painted in the theme's primary colour.
    void loadingAnimationDrawsInThePrimaryColour() {
        MyLottieLoader lottie(QSize(80, 40));
        lottie.showFrame(12);
        QImage image(lottie.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps the widget's background out of the
        // image, so pixels the loader does not paint stay transparent.
        lottie.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor primary = AdminTheme::content().primary;
        int primaryPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // The comparison adds 1 or 0. Half-transparent edge pixels are skipped by the
                // alpha test, and each channel may be off by up to 7 to allow for rounding.
                primaryPixels += pixel.alpha() == 255 && qAbs(pixel.red() - primary.red()) < 8 &&
                                 qAbs(pixel.green() - primary.green()) < 8 &&
                                 qAbs(pixel.blue() - primary.blue()) < 8;
            }
        QVERIFY2(primaryPixels > 50, qPrintable(QString::number(primaryPixels)));
    }

    // One unit of the spec is worth 50 pixels whatever the window width: md-5 gives 250, lg-3
    // gives 150 and xl-4 gives 200, which the largest size takes over. Sizes below md have no
    // smaller value to take and get 600, or 12 units. Without a spec the text gets a single unit,
    // 50.
    void expandableTextFlexFollowsTheScreenSize_data() {
        QTest::addColumn<std::optional<QString>>("spec");
        QTest::addColumn<QList<int>>("windowWidths");
        QTest::addColumn<QList<int>>("textWidths");
        // xs, sm, md, lg, xl, xxl: sizes the spec leaves out take the next smaller one's value.
        const QList<int> widths{500, 700, 1000, 1300, 1500, 1900};
        QTest::newRow("xl-4 lg-3 md-5") << std::optional<QString>(QStringLiteral("xl-4 lg-3 md-5")) << widths
                                        << QList<int>{600, 600, 250, 150, 200, 200};
        QTest::newRow("no spec") << std::optional<QString>() << widths << QList<int>{50, 50, 50, 50, 50, 50};
    }
    void expandableTextFlexFollowsTheScreenSize() {
        QFETCH(std::optional<QString>, spec);
        QFETCH(QList<int>, windowWidths);
        QFETCH(QList<int>, textWidths);
        Window window(QSize(windowWidths.first(), 400));
        auto *text =
            ExpandableTextWidget::flex(spec, QStringLiteral("Central Laboratory of the North District"));
        // setParent() leaves a widget hidden, so show() has to come after it.
        text->setParent(&window.widget);
        text->show();
        QCOMPARE(text->QWidget::toolTip(), QStringLiteral("Central Laboratory of the North District"));
        for (int index = 0; index < windowWidths.size(); ++index) {
            window.widget.resize(windowWidths[index], 400);
            QCOMPARE(text->width(), textWidths[index]);
        }
        // At this width the text gets 150 pixels with the spec and 50 without. Neither holds the
        // full name, so the label must stay on one line ending in an ellipsis (U+2026), while the
        // tooltip above carries the whole text.
        window.widget.resize(1300, 400);
        QCOMPARE(text->label()->visibleLines().size(), 1);
        QVERIFY(text->label()->visibleLines().first().endsWith(QChar(0x2026)));
    }

    // The names a screen reader reads out and the tooltips follow the language.
    void kitNamesFollowTheLanguage_data() {
        // The number selects the case in the switch of the test below. The Arabic text is expected
        // as the accessible name and, where the test reads a tooltip, as the tooltip too.
        QTest::addColumn<int>("widget");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("circle loader") << 0 << QStringLiteral("جارٍ التحميل");
        QTest::newRow("loading animation") << 1 << QStringLiteral("جارٍ التحميل");
        QTest::newRow("snack bar close") << 2 << QStringLiteral("إغلاق");
        QTest::newRow("field editor edit") << 3 << QStringLiteral("تعديل الرسوم");
        QTest::newRow("field editor save") << 4 << QStringLiteral("حفظ");
        QTest::newRow("table back") << 5 << QStringLiteral("الصفحة السابقة");
        QTest::newRow("table forward") << 6 << QStringLiteral("الصفحة التالية");
        QTest::newRow("rows per page") << 7 << QStringLiteral("عدد الصفوف في الصفحة");
        QTest::newRow("enlarging picture") << 8 << QStringLiteral("تكبير الصورة");
    }
    void kitNamesFollowTheLanguage() {
        QFETCH(int, widget);
        QFETCH(QString, arabic);
        // The language change is a coroutine, so the test waits for it to finish before creating
        // widgets; they then pick up the Arabic texts as they are built.
        QVERIFY(
            QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(QStringLiteral("ar")))));
        // Runs on every way out, including the early return of a failed comparison, so Arabic does
        // not leak into later tests. It is declared before the window and so runs after the window
        // and its widgets are gone.
        const auto forget = qScopeGuard([] { Translator::reset(); });
        Window window;
        QString name;
        // Stays null in the cases that do not read a tooltip, and the final check then compares
        // the name alone.
        QString tip;
        switch (widget) {
        case 0:
            name = (new MyCircleLoader(15, &window.widget))->accessibleName();
            break;
        case 1:
            name = (new MyLottieLoader(QSize(40, 40), MyLottieLoader::defaultAnimation, &window.widget))
                       ->accessibleName();
            break;
        case 2:
            name = TarvexProSnackBar::error(&window.widget, QStringLiteral("x"))
                       .displaySnackBar()
                       ->closeButton()
                       ->accessibleName();
            break;
        case 3:
        case 4: {
            // The editor's label becomes part of the edit button's name, so the expected text in
            // that row ends with the label passed here; the save button's name does not contain
            // it.
            auto *editor = new MyFieldEditor(QStringLiteral("الرسوم"), QStringLiteral("25"),
                                             QStringLiteral("fees"), std::nullopt, {}, {}, &window.widget);
            auto *button = widget == 3 ? editor->editButton() : editor->saveButton();
            name = button->accessibleName();
            tip = button->toolTip();
            break;
        }
        case 5:
        case 6:
        case 7: {
            CustomPaginatedTable::Settings settings;
            settings.columns = {QStringLiteral("id")};
            auto *table = new CustomPaginatedTable(settings, &window.widget);
            // The casts give the three controls a common type, which the conditional expression
            // needs.
            QWidget *control = widget == 5   ? static_cast<QWidget *>(table->backButton())
                               : widget == 6 ? static_cast<QWidget *>(table->forwardButton())
                                             : static_cast<QWidget *>(table->rowsPerPageMenu());
            name = control->accessibleName();
            if (widget != 7)
                tip = control->toolTip();
            break;
        }
        case 8:
            name = (new PopUpImage(std::nullopt, 32, std::nullopt, true, &window.widget))->accessibleName();
            break;
        }
        QCOMPARE(name, arabic);
        if (!tip.isNull())
            QCOMPARE(tip, arabic);
    }
};

// Generates main() with the application object and runs the test class. The moc output is included
// below because a Q_OBJECT class defined in a .cpp file needs its meta-object code in the same
// translation unit.
QTEST_MAIN(TestKitFeedback)
#include "tst_kit_feedback.moc"

/*
 * Checks when a search field sends its search, and how it handles clearing, translation and the
 * find shortcut. Typing starts a wait of 200 or 1500 ms, and the search goes out when it ends,
 * provided the text differs from the last one searched. Clearing skips the wait. The timing tests
 * use real time: a recorder notes each signal with the time since the last key, and the tests
 * check that value against limits. The language test changes state shared through Translator and
 * resets it on leaving.
 */
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "ui/kit/inputs/MySearchField.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Records each search and when it came, counted from the last key press.
struct Searches {
    // The connection captures this, so the recorder must stay where it was built for as long as
    // the field can send searches.
    explicit Searches(MySearchField *field) {
        QObject::connect(field, &MySearchField::searchRequested, field, [this](const QString &text) {
            texts.append(text);
            delays.append(sinceLastKey.elapsed());
        });
    }
    void type(MySearchField *field, const QString &text) {
        // Started before the keys so that a search sent during typing finds a running timer, then
        // started again after them so that later delays count from the last key.
        sinceLastKey.start();
        QTest::keyClicks(field, text);
        sinceLastKey.start();
    }
    QStringList texts;
    QList<qint64> delays;
    QElapsedTimer sinceLastKey;
};

// Upper margin for a busy machine: a search later than this used the wrong wait.
constexpr int lateMargin = 1000;

} // namespace

class TestKitSearchField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waitIsChosenAtTheKeyPress_data() {
        QTest::addColumn<bool>("resultsAtPress");
        QTest::addColumn<bool>("resultsAfterPress");
        QTest::addColumn<int>("wait");
        QTest::newRow("no results") << false << false << 200;
        QTest::newRow("results on screen") << true << true << 1500;
        // The results change after the keys but before the wait ends, so these last two rows fail
        // if the field chooses its wait at any later moment than the key press.
        QTest::newRow("results go away after the press") << true << false << 1500;
        QTest::newRow("results come after the press") << false << true << 200;
    }
    void waitIsChosenAtTheKeyPress() {
        QFETCH(bool, resultsAtPress);
        QFETCH(bool, resultsAfterPress);
        QFETCH(int, wait);
        MySearchField field(QStringLiteral("Search"));
        bool results = resultsAtPress;
        // The callback holds a reference to the local flag, so a field that asked again later
        // would see the changed value.
        field.setHasResults([&results] { return results; });
        field.show();
        Searches searches(&field);
        searches.type(&field, QStringLiteral("ab"));
        results = resultsAfterPress;
        QCOMPARE(field.pendingDelay(), wait);

        // The timeout is longer than the accepted delay, so a late search is still recorded and
        // fails below with its delay printed.
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 1, wait + 3 * lateMargin);
        QCOMPARE(searches.texts, QStringList{QStringLiteral("ab")});
        QVERIFY2(searches.delays.first() >= wait, qPrintable(QString::number(searches.delays.first())));
        // The limits tell the two waits apart: where 200 is expected, 1200 is the upper limit and
        // a search after 1500 fails; where 1500 is expected, one after 200 fails the lower limit.
        QVERIFY2(searches.delays.first() < wait + lateMargin,
                 qPrintable(QString::number(searches.delays.first())));
        QCOMPARE(field.lastSearched(), QStringLiteral("ab"));
    }

    void eachKeyRestartsTheWait() {
        MySearchField field(QStringLiteral("Search"));
        field.show();
        Searches searches(&field);
        searches.type(&field, QStringLiteral("a"));
        // Shorter than the 200 ms wait, so the first wait is still running when "b" arrives.
        // Without a restart the search would come about 80 ms after "b".
        QTest::qWait(120);
        searches.type(&field, QStringLiteral("b"));
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 1, 3000);
        QVERIFY(searches.delays.first() >= 200);
        // Longer than one wait, to catch a second search that an old timer might still send.
        QTest::qWait(300);
        QCOMPARE(searches.texts, QStringList{QStringLiteral("ab")});
    }

    void theSameTextIsNotSearchedAgain() {
        MySearchField field(QStringLiteral("Search"));
        field.show();
        Searches searches(&field);
        searches.type(&field, QStringLiteral("ab"));
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 1, 3000);
        // Back to the same text after a change: the timer runs out quietly.
        QTest::keyClick(&field, Qt::Key_C);
        QTest::keyClick(&field, Qt::Key_Backspace);
        // The wait runs although the text is "ab" again, so the comparison with the last search is
        // made when the wait ends, not at the key press.
        QVERIFY(field.isSearchPending());
        QTRY_VERIFY_WITH_TIMEOUT(!field.isSearchPending(), 3000);
        QCOMPARE(searches.texts, QStringList{QStringLiteral("ab")});
    }

    void deletingTheTextKeyByKeySearchesTheEmptyTextAfterTheWait() {
        MySearchField field(QStringLiteral("Search"));
        field.show();
        Searches searches(&field);
        searches.type(&field, QStringLiteral("a"));
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 1, 3000);
        // keyClick() is called directly here, not through type(), so the recorder's timer has to
        // be started by hand.
        searches.sinceLastKey.start();
        QTest::keyClick(&field, Qt::Key_Backspace);
        // Emptying the field by Backspace is ordinary typing: no search goes out at the key press,
        // unlike with the clear button or Esc.
        QVERIFY(searches.texts.size() == 1);
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 2, 3000);
        QCOMPARE(searches.texts.last(), QString());
        QVERIFY(searches.delays.last() >= 200);
    }

    void clearingSearchesTheEmptyTextAtOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("clear button") << "button";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("owner") << "call";
    }
    void clearingSearchesTheEmptyTextAtOnce() {
        QFETCH(QString, how);
        MySearchField field(QStringLiteral("Search"));
        field.show();
        Searches searches(&field);
        searches.type(&field, QStringLiteral("ab"));
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 1, 3000);
        // The extra key leaves a search for "abc" waiting, so clearing has to cancel it as well as
        // send the empty text.
        searches.type(&field, QStringLiteral("c"));
        QVERIFY(field.isSearchPending());

        if (how == "button")
            field.clearAction()->trigger();
        else if (how == "esc")
            QTest::keyClick(&field, Qt::Key_Escape);
        else
            field.clearSearch();
        QCOMPARE(field.text(), QString());
        // Read without running the event loop, so the empty search must have been sent during the
        // clearing call itself.
        QCOMPARE(searches.texts, (QStringList{QStringLiteral("ab"), QString()}));
        QVERIFY(!field.isSearchPending());
        QCOMPARE(field.lastSearched(), QString());
        // Well past the 200 ms wait: a search for "abc" that was not cancelled would show up as a
        // third entry.
        QTest::qWait(350);
        QCOMPARE(searches.texts.size(), 2);

        // Forgotten: the same text searches again.
        searches.type(&field, QStringLiteral("ab"));
        QTRY_COMPARE_WITH_TIMEOUT(searches.texts.size(), 3, 3000);
        QCOMPARE(searches.texts.last(), QStringLiteral("ab"));
    }

    void escOnAnEmptyFieldIsLeftToTheWindow() {
        MySearchField field(QStringLiteral("Search"));
        QSignalSpy searches(&field, &MySearchField::searchRequested);
        // The event is built and sent by hand so that its accepted flag can be read afterwards. An
        // ignored Esc is left for others to use, for example to close a dialog.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&field, &escape);
        QVERIFY(!escape.isAccepted());
        QCOMPARE(searches.count(), 0);
    }

    void clearButtonShowsWhileThereIsText() {
        MySearchField field(QStringLiteral("Search by name, phone "));
        field.show();
        QToolButton *clear = nullptr;
        // The line edit creates the button for its action internally, so it is found by the action
        // it carries.
        for (auto *button : field.findChildren<QToolButton *>()) {
            if (button->defaultAction() == field.clearAction())
                clear = button;
        }
        QVERIFY(clear);
        QVERIFY(!clear->isVisible());
        field.setText(QStringLiteral("01"));
        QTRY_VERIFY(clear->isVisible());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(clear);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Clear search"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Name),
                 QStringLiteral("Search by name, phone "));
        field.setShortcutTip(true);
        QCOMPARE(field.toolTip(), QStringLiteral("CTRL+F"));
    }

    // A language switched while the field is shown reaches its hint and its
    // name, as it reaches the rest of the page.
    void hintAndNameFollowTheLanguage() {
        // changeLanguage() is a coroutine; waitFor() runs an event loop until it finishes and
        // returns its result, so the new language is in place on the next line.
        const auto language = [](const char *code) {
            return QCoro::waitFor(
                Translator::changeLanguage(Language::getLanguageFromCode(QString::fromLatin1(code))));
        };
        QVERIFY(language("en"));
        // The guard resets the translator on every way out from here on, including the early
        // return of a failed check, so the chosen language does not leak into later tests.
        const auto forget = qScopeGuard([] { Translator::reset(); });
        MySearchField named{QString()};
        named.translateWith(QStringLiteral("search_workspace_hint"), QStringLiteral("search"));
        MySearchField plain{QString()};
        // With no second key the accessible name falls back to the hint, and must keep following
        // it when the language changes.
        plain.translateWith(QStringLiteral("search_workspace_hint"));
        QCOMPARE(named.hint(), QStringLiteral("Search ex: Alpha Lab ...."));
        QCOMPARE(named.accessibleName(), QStringLiteral("Search"));
        QCOMPARE(plain.accessibleName(), plain.hint());

        QVERIFY(language("ar"));
        for (auto *field : {&named, &plain}) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(field, &change);
        }
        QCOMPARE(named.hint(), Translator::translate(QStringLiteral("search_workspace_hint")));
        // The line above would also pass if the translator still gave the English text, so this
        // makes sure that the hint has really changed.
        QVERIFY(named.hint() != QStringLiteral("Search ex: Alpha Lab ...."));
        QCOMPARE(named.accessibleName(), QStringLiteral("بحث"));
        QCOMPARE(plain.accessibleName(), named.hint());
    }

    void findKeysFocusTheFieldOfTheShownPage() {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *elsewhere = new QLineEdit;
        auto *pages = new QStackedWidget;
        layout->addWidget(elsewhere);
        layout->addWidget(pages);
        auto *first = new MySearchField(QStringLiteral("First"));
        auto *second = new MySearchField(QStringLiteral("Second"));
        // Both fields live in one window with the same find keys, but on separate pages of the
        // stack, so just one of them is visible at a time.
        for (auto *field : {first, second}) {
            auto *page = new QWidget;
            (new QVBoxLayout(page))->addWidget(field);
            pages->addWidget(page);
        }
        // Qt sends activatedAmbiguously instead of activated when several enabled shortcuts match
        // the same keys. A count above zero would mean that the hidden page's field still
        // competes.
        QSignalSpy firstAmbiguous(first->findShortcut(), &QShortcut::activatedAmbiguously);
        QSignalSpy secondAmbiguous(second->findShortcut(), &QShortcut::activatedAmbiguously);
        window.show();
        // Window shortcuts work only in the active window, so the test waits for activation before
        // it sends keys.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Starting at 1 and going to 0 and back covers a switch in both directions, and a return
        // to a page that was hidden in between.
        for (const int shown : {1, 0, 1}) {
            pages->setCurrentIndex(shown);
            // Focus is moved away first, so the field can have it afterwards only because the find
            // keys gave it.
            elsewhere->setFocus();
            QTRY_VERIFY(elsewhere->hasFocus());
            QTest::keySequence(elsewhere, QKeySequence::Find);
            auto *expected = shown == 0 ? first : second;
            auto *other = shown == 0 ? second : first;
            QVERIFY2(expected->hasFocus(), qPrintable(QString::number(shown)));
            QVERIFY(!other->hasFocus());
        }
        QCOMPARE(firstAmbiguous.count() + secondAmbiguous.count(), 0);
    }
};

QTEST_MAIN(TestKitSearchField)
#include "tst_kit_search_field.moc"

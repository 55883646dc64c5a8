// The price list details page and the branches picker on screen against a
// scripted server: what the panels show, the fee rule of the in-place
// editors, the table's states with their texts, the page opened by address
// whose list does not load, the picker's paging by scroll and "More?",
// accessible names, the page closed while its requests run, and screenshots.

#include "../account/PageLook.h"
#include "HttpSettled.h"
#include "PriceListsTestSupport.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/price_list_details/AddBranchesToPriceListController.h"
#include "core/controllers/operations/price_list_details/PriceListController.h"
#include "core/utils/validators/MyNumValidator.h"
#include "records/price_list/PriceListDetailsPageArguments.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/SelectableBranchGrid.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/SwitchTrack.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/manage_workspace/WorkspacePanels.h"
#include "ui/views/operations/price_list_details/BranchesPickerDialog.h"
#include "ui/views/operations/price_list_details/PriceListDetailsPage.h"
#include "ui/views/operations/price_list_details/TestsPricingTable.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace pricelists;

namespace {

// An upper limit for the waits, not a delay: they go on as soon as their condition holds, so a
// generous value costs time only when something fails.
constexpr int kWaitMs = 5000;
constexpr int kPageWidth = 1400;

// Wraps the list the way a caller passes it to the page. The tests that open the page by address
// give an empty QVariant instead, which makes it load the list by id.
QVariant argumentFor(const PriceListModelPtr &list) {
    PriceListDetailsPageArguments arguments;
    arguments.priceList = list;
    return arguments.toArgument();
}

// Searches the whole tree below the widget, hidden labels included, so finding a text proves that
// the label exists but not that it can be seen. Texts drawn by other widgets than labels are not
// found.
QStringList textsIn(const QWidget *widget) {
    QStringList texts;
    for (const auto *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Returns null when the data panel or the field is not there; the callers use the result directly.
// The panel is built again after a save, so look the editor up anew instead of keeping the
// pointer.
MyFieldEditor *editorNamed(const QWidget &page, const QString &field) {
    for (auto *editor : page.findChildren<MyFieldEditor *>()) {
        if (editor->fieldName() == field)
            return editor;
    }
    return nullptr;
}

// The page shown offscreen at a desktop width, once its first requests are answered.
struct ShownPage {
    // Each test declares its Environment before this object: the scripted server is then ready
    // when the page sends its first requests, and the page is destroyed before the server.
    explicit ShownPage(const QVariant &argument)
        : page(kListId, argument) {
        // Qt treats the page as shown, with layout and visibility worked out, but no window opens
        // on the desktop.
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.resize(kPageWidth, 1200);
        page.show();
        // Waits for the end of loading, not for success: a failed load ends it too, which the
        // retry test relies on. Running out of time only prints a warning, and the test's own
        // checks decide.
        const bool loaded = QTest::qWaitFor(
            [this] {
                const auto *controller = page.controller();
                return !controller->isLoadingPriceList() && !controller->isLoadingTests();
            },
            kWaitMs);
        if (!loaded)
            qWarning("the price list page did not load in time");
        // Gives queued events such as layout and deferred deletion time to run, so that the tests
        // look at the finished widgets.
        QTest::qWait(50);
    }
    PriceListDetailsPage page;
};

} // namespace

class TestPriceListPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void showsTheList();
    void mainListHasNoBranchesPanel();
    void feeRule_data();
    void feeRule();
    void tableStates_data();
    void tableStates();
    void openedByAddress();
    void failedLoadOffersRetryAndDisablesActions();
    void removingABranch();
    void pickerPagesByScrollAndMore();
    void pickerSavesAndCloses();
    void everyControlHasAName();
    void screenReaderActionsSendWhatClicksSend_data();
    void screenReaderActionsSendWhatClicksSend();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void screenshots();
};

// Runs once before the other slots and sets the first look for them. The screenshots slot switches
// looks and puts this one back at its end.
void TestPriceListPages::initTestCase() {
    pagelook::apply(pagelook::looks[0]);
}

void TestPriceListPages::showsTheList() {
    Environment env;
    const PriceListModelPtr list = handedList();
    ShownPage shown(argumentFor(list));
    // Handed the list, the page does not load it again.
    QVERIFY(env.requestsTo("/api/price-list/pl1").isEmpty());
    // Compared by pointer: the page works on the caller's record itself, so changes made on the
    // page are visible to whoever opened it.
    QVERIFY(shown.page.controller()->priceListModel() == list);
    QCOMPARE(editorNamed(shown.page, QStringLiteral("serviceFeesPercent"))->valueText()->text(),
             QStringLiteral("0.15"));
    // A whole number keeps one decimal on screen, so 20 reads "20.0".
    QCOMPARE(editorNamed(shown.page, QStringLiteral("minimumFees"))->valueText()->text(),
             QStringLiteral("20.0"));
    QVERIFY(shown.page.branchesPanel());
    QVERIFY(textsIn(shown.page.branchesPanel()).contains(QStringLiteral("Branches (2)")));
    QVERIFY(textsIn(shown.page.branchesPanel()).contains(QStringLiteral("Branch b2")));
    QCOMPARE(shown.page.testsTable()->shownState(), QStringLiteral("table"));
    // The total comes from the server's answer and not from the loaded rows: the first page brings
    // ten of the 25.
    QCOMPARE(shown.page.testsTable()->table()->paging().total, 25);
    QVERIFY(shown.page.importButton()->isEnabled());
    QVERIFY(shown.page.exportButton()->isEnabled());
    QVERIFY(!shown.page.retryButton());
}

// The second argument of listJson makes this the main price list. Its branches panel and the add
// button are not created at all, so the accessors return null, even though the record has a
// branch.
void TestPriceListPages::mainListHasNoBranchesPanel() {
    Environment env;
    ShownPage shown(argumentFor(handedList(listJson({QStringLiteral("b1")}, true))));
    QVERIFY(!shown.page.branchesPanel());
    QVERIFY(!shown.page.addBranchButton());
}

void TestPriceListPages::feeRule_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shownAfter");
    // The expected text is taken from the validator itself, so a change of wording does not break
    // the rows. The result is dereferenced at once, which is fine only because 1.5 lies outside 0
    // to 1 and yields a message.
    const QString range = *MyNumValidator(0, 1).validate(QStringLiteral("1.5"), true);
    const QString required =
        Translator::translate(QStringLiteral("service_fees_percent")) + QStringLiteral(" is required");
    QTest::newRow("fraction saved") << "serviceFeesPercent"
                                    << "0.25"
                                    << "" << true << "0.25";
    // The upper bound is included, so 1 is accepted, and it comes back on screen as "1.0".
    QTest::newRow("one is the top") << "serviceFeesPercent"
                                    << "1"
                                    << "" << true << "1.0";
    QTest::newRow("above one refused") << "serviceFeesPercent"
                                       << "1.5" << range << false << "0.15";
    QTest::newRow("below zero refused")
        << "serviceFeesPercent"
        << "-0.1" << *MyNumValidator(0, 1).validate(QStringLiteral("-0.1"), true) << false << "0.15";
    QTest::newRow("empty refused") << "serviceFeesPercent"
                                   << "" << required << false << "0.15";
    // 150 would break the 0 to 1 rule of the percent field. Its being saved shows that the rule is
    // not applied to the minimum.
    QTest::newRow("minimum has no bound") << "minimumFees"
                                          << "150"
                                          << "" << true << "150.0";
}

// Types a value into an in-place editor and submits it. An accepted value must reach the server
// and come back on screen; a refused one must stay in the open editor with its message.
void TestPriceListPages::feeRule() {
    QFETCH(QString, field);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    QFETCH(QString, shownAfter);
    Environment env;
    const PriceListModelPtr list = handedList();
    ShownPage shown(argumentFor(list));
    // Drops the requests of the page's own loading, so that what follows counts only the editor's.
    env.server.clearRequests();
    MyFieldEditor *editor = editorNamed(shown.page, field);
    editor->toggleEdit();
    editor->field()->setText(entered);
    QCoro::waitFor(editor->submit());
    QVERIFY(httpSettled());
    const auto puts = env.requestsTo("/api/price-list");
    QCOMPARE(puts.size(), sent ? 1 : 0);
    if (sent) {
        // The editor's field name is also the key in the request body, so one column serves for
        // finding the editor and for reading what was sent.
        QCOMPARE(bodyOf(*puts.first())[field.toStdString()].get<double>(), entered.toDouble());
        // The data panel is built again from the saved record.
        QTRY_COMPARE(editorNamed(shown.page, field)->valueText()->text(), shownAfter);
    } else {
        // A refused value leaves the editor open, so the user can correct it. The record is read
        // directly because the label is not what is being shown while editing.
        QVERIFY(editor->isEditing());
        QCOMPARE(editor->message()->text(), message);
        // Reads serviceFeesPercent whatever the field is, since the refused rows all use that one.
        // A refused row for another field would need its own lookup.
        QCOMPARE(WorkspacePanels::decimalText(list->serviceFeesPercent), shownAfter);
    }
}

// An empty searchAnswer keeps the default answer, which contains a hit. "[]" is a real answer
// without hits and leads to "noResults" instead of "searched".
void TestPriceListPages::tableStates_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QByteArray>("searchAnswer");
    QTest::addColumn<QString>("state");
    QTest::newRow("loaded") << qint64(25) << "" << QByteArray() << "table";
    QTest::newRow("nothing priced yet") << qint64(0) << "" << QByteArray() << "empty";
    QTest::newRow("search hit") << qint64(25) << "cbc" << QByteArray() << "searched";
    QTest::newRow("search without hit") << qint64(25) << "zzz" << QByteArray("[]") << "noResults";
}

void TestPriceListPages::tableStates() {
    QFETCH(qint64, total);
    QFETCH(QString, search);
    QFETCH(QByteArray, searchAnswer);
    QFETCH(QString, state);
    Answers answers;
    // With a total of 0 the page has no test prices to show, which is what brings up the "empty"
    // state.
    answers.total = total;
    Environment env([answers, searchAnswer](const Request &request) {
        Reply reply = answers(request);
        // The slash at the end separates the search, which has the list's id in its path, from the
        // paged request, which must keep its default answer.
        if (request.path().startsWith("/api/price-list-tests/") && !searchAnswer.isEmpty())
            reply.body = searchAnswer;
        return reply;
    });
    ShownPage shown(argumentFor(handedList()));
    TestsPricingTable *table = shown.page.testsTable();
    if (!search.isEmpty()) {
        // Types into the field key by key as a user would, so the search is started by the field
        // itself and not by a call to the controller.
        QTest::keyClicks(table->searchField(), search);
        QTRY_COMPARE_WITH_TIMEOUT(env.requestsTo("/api/price-list-tests/pl1").size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.page.controller()->isLoadingTests(), kWaitMs);
    }
    QCOMPARE(table->shownState(), state);
    if (state == QStringLiteral("empty")) {
        QVERIFY(textsIn(table->emptyView()).contains(TestsPricingTable::instructions));
        QVERIFY(table->emptyView()->retryButton());
        // "Retry?" asks the first page again.
        table->emptyView()->retryButton()->click();
        // Two requests: the one from opening the page and the one from the button.
        QTRY_COMPARE_WITH_TIMEOUT(env.requestsTo("/api/price-list-tests").size(), 2, kWaitMs);
    }
    if (state == QStringLiteral("noResults"))
        QVERIFY(textsIn(table->noResultsView()).contains(QStringLiteral("No tests found.")));
    if (!search.isEmpty()) {
        // Clearing goes back to the paged table without a request.
        const qsizetype before = env.server.requests().size();
        table->searchField()->clearSearch();
        QTRY_COMPARE(table->shownState(), QStringLiteral("table"));
        // Waits until the network is quiet before counting. Without it, a request sent a moment
        // later would be missed.
        QVERIFY(httpSettled());
        QCOMPARE(env.server.requests().size(), before);
    }
}

void TestPriceListPages::openedByAddress() {
    Environment env;
    ShownPage shown{QVariant()};
    // Taken with value() below, so a request that was never made reads as an empty line and fails
    // the comparison instead of going out of range.
    const QStringList lines = env.requestLines();
    // The list comes before its first page of test prices.
    QCOMPARE(lines.value(0), QStringLiteral("GET /api/price-list/pl1"));
    // Only the beginning is compared, as further parameters may follow the page number.
    QVERIFY(lines.value(1).startsWith(QStringLiteral("GET /api/price-list-tests?priceListId=pl1&page=0")));
    QVERIFY(shown.page.branchesPanel());
    QCOMPARE(shown.page.testsTable()->shownState(), QStringLiteral("table"));
}

// Opens the page by address with a list that answers 404, checks that what needs a list is
// disabled, then lets the retry succeed and checks that it all comes back.
void TestPriceListPages::failedLoadOffersRetryAndDisablesActions() {
    bool listFails = true;
    Environment env([&listFails](const Request &request) {
        Reply reply = Answers{}(request);
        if (request.path() == "/api/price-list/pl1" && listFails) {
            reply.status = 404;
            reply.body = R"({"message":"Price list not found"})";
        }
        return reply;
    });
    ShownPage shown{QVariant()};
    QVERIFY(httpSettled());
    // The whole log is compared: no test prices are requested for a list that did not load, and
    // the 404 is not asked again on its own.
    QCOMPARE(env.requestLines(), QStringList{"GET /api/price-list/pl1"});
    QVERIFY(shown.page.retryButton());
    QVERIFY(shown.page.retryButton()->isEnabled());
    QVERIFY(!shown.page.importButton()->isEnabled());
    QVERIFY(!shown.page.exportButton()->isEnabled());
    QVERIFY(!shown.page.testsTable()->searchField()->isEnabled());
    QVERIFY(!shown.page.testsTable()->addButton()->isEnabled());
    // The branches panel is there but disabled, whereas the data panel below is not created at all
    // while there is no record to show.
    QVERIFY(shown.page.branchesPanel() && !shown.page.branchesPanel()->isEnabled());
    QVERIFY(!shown.page.addBranchButton()->isEnabled());
    QVERIFY(!shown.page.dataPanel());
    // The table's empty view leaves out its own button here, so the page's retry button is the one
    // way to load again.
    QVERIFY(!shown.page.testsTable()->emptyView()->retryButton());

    listFails = false;
    shown.page.retryButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown.page.controller()->testsPricingList().size() == 10, kWaitMs);
    // The button is fetched from the page again on each try, with a null check, because it may not
    // be there at the moment of looking.
    QTRY_VERIFY_WITH_TIMEOUT(shown.page.importButton() && shown.page.importButton()->isEnabled(), kWaitMs);
    QVERIFY(!shown.page.retryButton());
    QVERIFY(shown.page.dataPanel());
    QVERIFY(shown.page.testsTable()->searchField()->isEnabled());
    QVERIFY(shown.page.branchesPanel()->isEnabled());
}

void TestPriceListPages::removingABranch() {
    Environment env([](const Request &request) {
        Reply reply = Answers{}(request);
        if (request.path() == "/api/price-list")
            reply.delayMs = 150;
        return reply;
    });
    ShownPage shown(argumentFor(handedList()));
    QToolButton *remove = nullptr;
    for (auto *button : shown.page.branchesPanel()->findChildren<QToolButton *>()) {
        // The button is known by the end of its accessible name, so the wording in front of the
        // colon is free to change with the language.
        if (button->accessibleName().endsWith(QStringLiteral(": Branch b1")))
            remove = button;
    }
    QVERIFY(remove);
    remove->click();
    // A spinner stands where the button was while the server answers.
    QTRY_VERIFY_WITH_TIMEOUT(!textsIn(shown.page.branchesPanel()).contains(QStringLiteral("Branch b1")) ||
                                 shown.page.controller()->deletingBranchId(),
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.page.controller()->deletingBranchId(), kWaitMs);
    // Lets the panel settle before its texts are read, since a label waiting for deferred deletion
    // would still be found among the children.
    QTest::qWait(20);
    QVERIFY(textsIn(shown.page.branchesPanel()).contains(QStringLiteral("Branches (1)")));
    QVERIFY(!textsIn(shown.page.branchesPanel()).contains(QStringLiteral("Branch b1")));
}

void TestPriceListPages::pickerPagesByScrollAndMore() {
    // Page 0 has 40 branches (enough to scroll), page 1 one more, page 2 is empty.
    Environment env([](const Request &request) {
        const int page = queryValue(request, QStringLiteral("page")).toInt();
        QStringList ids;
        // 40 on page 0, one on page 1 and none from page 2 on. None of the ids made below is
        // already in the handed list, so no branch is filtered out and the counts on screen match
        // these.
        const int count = page == 0 ? 40 : page == 1 ? 1 : 0;
        for (int i = 0; i < count; ++i)
            ids << QStringLiteral("p%1-%2").arg(page).arg(i);
        return Reply::json(branchesPage(ids));
    });
    BranchesPickerDialog picker(handedList());
    picker.setAttribute(Qt::WA_DontShowOnScreen);
    picker.show();
    QTRY_COMPARE_WITH_TIMEOUT(picker.controller()->branches().size(), 40, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(picker.moreButton()->isVisible(), kWaitMs);
    QVERIFY(!picker.progress()->isVisible());
    // There is no add button while nothing is picked.
    QVERIFY(!picker.addButton());
    QCOMPARE(picker.grid()->findChildren<MyChip *>().size(), 40);
    // Lets the layout of the 40 chips run first; until then the scroll bar has no range and the
    // positions below would all come out as 0.
    QCoreApplication::processEvents();
    QScrollBar *bar = picker.scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Below 0.7 of the scroll nothing more is asked.
    bar->setValue(static_cast<int>(bar->maximum() * 0.6));
    QVERIFY(httpSettled());
    QCOMPARE(env.requestsTo("/api/branches/all").size(), 1);
    // Past the threshold, page 1 is asked and its one branch makes 41. The bar's maximum is read
    // again because it depends on the current content.
    bar->setValue(static_cast<int>(bar->maximum() * 0.8));
    QTRY_COMPARE_WITH_TIMEOUT(picker.controller()->branches().size(), 41, kWaitMs);
    // The next page is empty: the end is reached and the scroll asks no more.
    bar->setValue(bar->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(picker.controller()->reachedEnd(), kWaitMs);
    // The scroll bar reports only a change of value. Going to the top and back makes it report the
    // bottom again, which shows that the end really stops further requests.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QVERIFY(httpSettled());
    // Pages 0, 1 and 2, the last one being the empty page that marked the end.
    QCOMPARE(env.requestsTo("/api/branches/all").size(), 3);
    // "More?" asks again after the end.
    picker.moreButton()->click();
    // The empty page counted as well, so "More?" goes on with page 3 instead of repeating page 2.
    QTRY_COMPARE_WITH_TIMEOUT(env.requestsTo("/api/branches/all").size(), 4, kWaitMs);
    QCOMPARE(queryValue(*env.requestsTo("/api/branches/all").last(), QStringLiteral("page")),
             QStringLiteral("3"));
}

// Goes through the picker as a user does, inside its modal dialog: load, pick, unpick, pick again,
// save, and the dialog closing by itself with a positive result.
void TestPriceListPages::pickerSavesAndCloses() {
    Environment env;
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(kPageWidth, 900);
    host.show();
    const PriceListModelPtr list = handedList();
    auto dialog = BranchesPickerDialog::dialog(&host, list);
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    auto *picker = dialog->findChild<BranchesPickerDialog *>();
    QVERIFY(picker);
    QCOMPARE(picker->size(), QSize(800, 600));
    // The task finishes only when the dialog closes, so it is held here and awaited after the add
    // button was clicked. Awaiting it now would block the test.
    auto waiting = MyModalDialog::showAndWait(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(picker->grid()->findChildren<MyChip *>().size(), 2, kWaitMs);
    // These pointers are used across several taps, so the test depends on the grid updating its
    // chips in place. Were they created anew on each pick, the pointers would dangle.
    const auto chips = picker->grid()->findChildren<MyChip *>();
    // b1 is in the list already; b3 and b4 are offered. Pick b4, then b3:
    // each chip shows itself picked at once, as the controller has it.
    QCOMPARE(chips[0]->text(), QStringLiteral("Branch b3"));
    chips[1]->click();
    QCOMPARE(picker->controller()->selectedBranchesIds(), QStringList{"b4"});
    QVERIFY(chips[1]->isChecked());
    QVERIFY(!chips[0]->isChecked());
    chips[0]->click();
    QCOMPARE(picker->controller()->selectedBranchesIds(), (QStringList{"b4", "b3"}));
    QVERIFY(chips[0]->isChecked() && chips[1]->isChecked());
    // Tapped again, a chip is unpicked, on screen too.
    chips[0]->click();
    QCOMPARE(picker->controller()->selectedBranchesIds(), QStringList{"b4"});
    QVERIFY(!chips[0]->isChecked());
    chips[0]->click();
    QVERIFY(chips[0]->isChecked());
    // The add button appears only after a pick, and not necessarily at once, hence the wait. Its
    // label counts the picks: b4 and b3 make "Add (2)".
    QTRY_VERIFY(picker->addButton());
    QCOMPARE(picker->addButton()->accessibleName(), QStringLiteral("Add (2)"));
    picker->addButton()->click();
    QVERIFY(QCoro::waitFor(std::move(waiting)));
    // The picks are appended in the order they ended up in. b3 was unpicked and picked again, so
    // it comes after b4.
    QCOMPARE(list->branchesIds, (QStringList{"b1", "b2", "b4", "b3"}));
    QCOMPARE(list->branches.size(), 4);
}

// Two cases because the controls are built differently: one is a widget of its own, the other a
// cell in a table view that is reached through the view's table interface.
void TestPriceListPages::screenReaderActionsSendWhatClicksSend_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("the list's Active switch") << "activeSwitch";
    QTest::newRow("a test price's Active cell") << "activeCell";
}

// The switches once changed on screen through their Toggle action and sent
// nothing: the action must send what a click sends.
void TestPriceListPages::screenReaderActionsSendWhatClicksSend() {
    QFETCH(QString, control);
    Environment env;
    ShownPage shown(argumentFor(handedList()));
    auto &page = shown.page;
    QAccessibleInterface *accessible = nullptr;
    std::function<void()> click;
    // Remembered to recognise the switch after the answer: the one to click next has the opposite
    // value.
    bool wasOn = false;
    if (control == QStringLiteral("activeSwitch")) {
        auto *toggle = page.findChild<MySwitchButton *>(QStringLiteral("activeSwitch"));
        QVERIFY(toggle);
        wasOn = toggle->value();
        // The accessible object belongs to the track inside the switch, and that is also where the
        // mouse click goes.
        accessible = QAccessible::queryAccessibleInterface(toggle->track());
        click = [toggle] { QTest::mouseClick(toggle->track(), Qt::LeftButton); };
    } else {
        DataTableView *view = page.testsTable()->table()->view();
        // The cells of a record: id, name, duration, fees, instructions, then
        // the Active switch and the Edit button.
        const int active = view->model()->columnCount() - 2;
        accessible = QAccessible::queryAccessibleInterface(view)->tableInterface()->cellAt(0, active);
        // The neighbouring Edit cell must offer pressing and nothing else. This also confirms that
        // the column counted from the end is the one before it.
        QCOMPARE(QAccessible::queryAccessibleInterface(view)
                     ->tableInterface()
                     ->cellAt(0, active + 1)
                     ->actionInterface()
                     ->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        // The click lands 20 pixels in from the side where the cell's content starts, which is the
        // right side in a right-to-left layout. A click in the middle could miss the switch.
        click = [view, active] {
            const auto rect = view->visualRect(view->model()->index(0, active));
            const bool rightToLeft = view->layoutDirection() == Qt::RightToLeft;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(rightToLeft ? rect.right() - 20 : rect.left() + 20, rect.center().y()));
        };
    }
    QVERIFY(accessible && accessible->actionInterface());
    QVERIFY(
        accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Keeps the method and path of the requests that write and cuts off the parameters. Reloads
    // are GET requests and would make the two lists differ for reasons that have nothing to do
    // with the control.
    const auto sent = [&env] {
        QStringList writes;
        for (const QString &line : env.requestLines())
            if (!line.startsWith(QStringLiteral("GET ")))
                writes << line.section(u'?', 0, 0);
        return writes;
    };
    env.server.clearRequests();
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY_WITH_TIMEOUT(!sent().isEmpty(), kWaitMs);
    // Stored now, as the log is cleared before the click is tried.
    const QStringList byAction = sent();
    // The list or row is rebuilt after the answer: find the control again.
    if (control == QStringLiteral("activeSwitch")) {
        // The new switch, once the answer came: shown, idle, at the new value.
        const auto rebuilt = [&page, wasOn]() -> MySwitchButton * {
            // An old switch may still be among the children next to its replacement. Visible, idle
            // and at the new value together single out the one that can be clicked.
            for (auto *toggle : page.findChildren<MySwitchButton *>(QStringLiteral("activeSwitch")))
                if (toggle->isVisibleTo(&page) && !toggle->isBusy() && toggle->value() != wasOn)
                    return toggle;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rebuilt(), kWaitMs);
        // The switch can be replaced again before the click. The guarded pointer then becomes null
        // and the click is skipped, so the wait below fails instead of the program crashing.
        QPointer<MySwitchButton> toggle = rebuilt();
        click = [toggle] {
            if (toggle)
                QTest::mouseClick(toggle->track(), Qt::LeftButton);
        };
    } else {
        DataTableView *view = page.testsTable()->table()->view();
        const int active = view->model()->columnCount() - 2;
        // Column 0 of the view is a record cell here: no select column.
        QTRY_VERIFY(view->rowsModel()->rows().at(0).cells.at(active).kind == TableCell::Kind::toggle &&
                    !view->rowsModel()->rows().at(0).cells.at(active).busy);
    }
    env.server.clearRequests();
    click();
    QTRY_VERIFY_WITH_TIMEOUT(!sent().isEmpty(), kWaitMs);
    // Method and path must agree. The values sent are opposite, since the click switches back what
    // the action switched, so the bodies are left out of the comparison.
    QCOMPARE(byAction, sent());
}

void TestPriceListPages::everyControlHasAName() {
    Environment env;
    ShownPage shown(argumentFor(handedList()));
    // Comparing with an empty list instead of checking a count makes a failure print the controls
    // concerned.
    QCOMPARE(pagelook::unnamedControls(shown.page), QStringList());
    // Opening the editors brings up their input fields and buttons, which were not on the page at
    // the first check, so the check is repeated.
    for (auto *editor : shown.page.findChildren<MyFieldEditor *>())
        editor->toggleEdit();
    QCOMPARE(pagelook::unnamedControls(shown.page), QStringList());

    BranchesPickerDialog picker(handedList());
    picker.setAttribute(Qt::WA_DontShowOnScreen);
    picker.show();
    QTRY_COMPARE_WITH_TIMEOUT(picker.controller()->branches().size(), 2, kWaitMs);
    // The add button exists only after a pick, so one is made to have it included in the check.
    picker.grid()->findChildren<MyChip *>().first()->click();
    QTRY_VERIFY(picker.addButton());
    QTest::qWait(20);
    QCOMPARE(pagelook::unnamedControls(picker), QStringList());
}

void TestPriceListPages::closedWhileRequestRuns_data() {
    QTest::addColumn<bool>("byAddress");
    QTest::addColumn<QByteArray>("slowPath");
    QTest::addColumn<bool>("retrying");
    // Three requests in two situations give six rows. Only the "list" rows open the page by
    // address, because a page that is handed its list never asks for it.
    for (const bool retrying : {false, true}) {
        const QByteArray held = retrying ? " waiting to retry" : "";
        QTest::newRow("list" + held) << true << QByteArray("/api/price-list/pl1") << retrying;
        QTest::newRow("tests page" + held) << false << QByteArray("/api/price-list-tests") << retrying;
        QTest::newRow("picker page" + held) << false << QByteArray("/api/branches/all") << retrying;
    }
}

namespace {

// The slow request has reached the server, or waits for its retry.
bool held(const Environment &env, const QByteArray &path, bool retrying) {
    // The number of waiting retries is not tied to a path. It can stand for the slow request
    // because the handler holds back that path alone.
    return retrying ? HttpActivity::retriesWaiting() > 0 : !env.requestsTo(path).isEmpty();
}

} // namespace

// Destroys the picker or the page while its request is held, then checks that its controller has
// left the registry and that the server hears nothing more.
void TestPriceListPages::closedWhileRequestRuns() {
    QFETCH(bool, byAddress);
    QFETCH(QByteArray, slowPath);
    QFETCH(bool, retrying);
    Environment env([slowPath, retrying](const Request &request) {
        Reply reply = Answers{}(request);
        if (request.path() == slowPath)
            holdAnswer(reply, retrying);
        return reply;
    });
    qsizetype atServer = 0;
    if (slowPath == "/api/branches/all") {
        // The picker is not shown in this test, so its first request has to start on construction.
        // The page below is shown first, as it would be in use.
        auto picker = std::make_unique<BranchesPickerDialog>(handedList());
        QTRY_VERIFY_WITH_TIMEOUT(held(env, slowPath, retrying), kWaitMs);
        // Counted once the request is held and before the picker goes, so anything sent during or
        // after its destruction raises the count.
        atServer = env.server.requests().size();
        picker.reset();
        QVERIFY(!ControllerRegistry::instance().find<AddBranchesToPriceListController>());
    } else {
        auto page = std::make_unique<PriceListDetailsPage>(kListId, byAddress ? QVariant()
                                                                              : argumentFor(handedList()));
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(held(env, slowPath, retrying), kWaitMs);
        atServer = env.server.requests().size();
        page.reset();
        QVERIFY(!ControllerRegistry::instance().find<PriceListController>());
    }
    // The page's requests end with it: the server hears nothing more.
    QVERIFY(httpSettled());
    QCOMPARE(env.server.requests().size(), atServer);
    QVERIFY(env.snackBars.isEmpty());
    // Opened by address, the page stops at the list request.
    if (byAddress)
        QCOMPARE(env.requestsTo(slowPath).size(), atServer);
}

void TestPriceListPages::screenshots() {
    for (const auto &look : pagelook::looks) {
        pagelook::apply(look);
        const QString name = QString::fromLatin1(look.name);
        Environment env;
        {
            ShownPage shown(argumentFor(handedList()));
            // The look's name is part of the file name, so the pictures of different looks do not
            // overwrite each other.
            QVERIFY(pagelook::save(pagelook::grab(shown.page, kPageWidth), "price-list-details-" + name));
        }
        {
            BranchesPickerDialog picker(handedList());
            picker.setAttribute(Qt::WA_DontShowOnScreen);
            picker.show();
            QTRY_COMPARE_WITH_TIMEOUT(picker.controller()->branches().size(), 2, kWaitMs);
            // One branch is picked so that the picture shows a selected chip beside an unselected
            // one; the wait after it gives the add button time to appear.
            picker.grid()->findChildren<MyChip *>().first()->click();
            QTest::qWait(50);
            QVERIFY(pagelook::save(picker.grab().toImage(), "branches-picker-" + name));
        }
    }
    // The look applies beyond this slot, so the first one is put back for whatever runs
    // afterwards.
    pagelook::apply(pagelook::looks[0]);
}

QTEST_MAIN(TestPriceListPages)
#include "tst_price_list_pages.moc"

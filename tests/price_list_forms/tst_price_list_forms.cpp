// The price list and test price forms driven offscreen against a scripted
// server: how they read the numbers typed into them, their messages, the
// exact requests they send and what they hand back, a second press while a
// save runs, a failed save, a form closed while its save is on the wire,
// the catalogue search of the add form, the trail back, typed addresses,
// accessible names and screenshots.

#include "HttpSettled.h"
#include "PriceListFormsTestSupport.h"
#include "TabStops.h"

#include "../account/PageLook.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/price_list_forms/PriceFormNumbers.h"
#include "ui/frame/PageFactory.h"
#include "ui/frame/Pages.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/TableCellDelegate.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/fallback/FallbackPage.h"
#include "ui/views/master_tests/SearchTestsField.h"
#include "ui/views/master_tests/SearchedTestsTable.h"
#include "ui/views/operations/forms/FormSaveButton.h"
#include "ui/views/operations/price_list_forms/AddTestPricingToPriceListPage.h"
#include "ui/views/operations/price_list_forms/CreatePriceListPage.h"
#include "ui/views/operations/price_list_forms/EditTestPricingDataPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using namespace priceforms;

namespace {

using Pairs = QStringList; // "field=text"

// The data tables store a form as int, a type QTest columns take as it is, and each test turns it
// back with Form(form).
enum class Form { priceList, addTest, editTest };

// The list id travels in the query, so this form opens without an argument. The other two need a
// model as argument, whatever their address says.
const QString addAddress = QStringLiteral("/operations/workspaces/manage_workspace/price_list_details/"
                                          "add_test_price?priceListId=pl1");
const QString editAddress =
    QStringLiteral("/operations/workspaces/manage_workspace/price_list_details/edit_test_price");
// The workspaceId here is not enough to open the form: without a WorkspaceModelPtr as argument the
// address leads to the fallback page, as typedAddressesShowTheFallback checks.
const QString createAddress =
    QStringLiteral("/operations/workspaces/manage_workspace/create_price_list?workspaceId=w1");

// Handles the events already waiting, three times over because handling one event may post
// another. It does not wait for a server's answer; tests that need one use QTRY_VERIFY or
// QTRY_COMPARE.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// One form page of each kind on the environment's stack, built as the page
// factory builds it; the edit form works on `edited`.
std::unique_ptr<FormPage> openPage(Environment &env, Form form, TestPricingDataModelPtr edited = row()) {
    // openForm connects the entry to env.result and env.closed before the page is built on it, so
    // a close is noticed from the start. The page holds on to things of env, so callers declare
    // env first and the page after it, which destroys the page first.
    switch (form) {
    case Form::priceList:
        return std::make_unique<CreatePriceListPage>(
            *env.openForm(createAddress, QVariant::fromValue(workspace())));
    case Form::addTest:
        return std::make_unique<AddTestPricingToPriceListPage>(*env.openForm(addAddress));
    case Form::editTest:
        // Only the pointer is moved. The row itself stays shared with a caller that kept its own
        // pointer, which is how tests see what a save writes into it.
        return std::make_unique<EditTestPricingDataPage>(
            *env.openForm(editAddress, QVariant::fromValue(std::move(edited))));
    }
    // Not reached for the three enumerators; it gives the function a return on every path.
    return nullptr;
}

// The list page and the two test price pages have no common field() in FormPage, so the page type
// is tried first. The second cast is not checked: pass only pages made by openPage.
MyTextFormField *textField(FormPage *page, const QString &name) {
    if (auto *listPage = qobject_cast<CreatePriceListPage *>(page))
        return listPage->field(name);
    return qobject_cast<TestPricingFormPage *>(page)->field(name);
}

FormSaveButton *saveControl(FormPage *page) {
    if (auto *listPage = qobject_cast<CreatePriceListPage *>(page))
        return listPage->saveControl();
    return qobject_cast<TestPricingFormPage *>(page)->saveControl();
}

// A click toggles the chip, so tapping the same label twice leaves the branch unpicked. When no
// chip has the label, QFAIL marks the running test as failed but returns only from this helper;
// fill and the test itself go on.
void tapChip(BranchesSelector *selector, const QString &label) {
    for (MyChip *chip : selector->chips()) {
        if (chip->text() == label) {
            chip->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no chip ") + label));
}

// Types the "field=text" inputs, replacing what each field holds;
// "branches=a,b" taps those chips of the price list form.
void fill(FormPage *page, const Pairs &inputs) {
    for (const QString &pair : inputs) {
        // The key ends at the first '=' and the value is everything after it, so a value may
        // contain '=' itself. "instructions=" yields an empty value, which leaves the field
        // cleared.
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (key == QLatin1String("branches")) {
            // Taps follow the order of the labels: "Harbour,Downtown" picks b2 before b1, and the
            // request lists them in that order. Empty parts are skipped, so "branches=" taps
            // nothing.
            for (const QString &label : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                tapChip(qobject_cast<CreatePriceListPage *>(page)->branchesSelector(), label);
            continue;
        }
        QLineEdit *edit = textField(page, key)->lineEdit();
        // Clearing first matters for the edit form, whose fields start with the row's values:
        // typing 450 into "1.0" would otherwise add to the old text. For an empty value keyClicks
        // types nothing and the field stays blank.
        edit->clear();
        QTest::keyClicks(edit, value);
    }
}

// Searches the catalogue for text and waits for the tests found.
void search(AddTestPricingToPriceListPage *page, const QString &text) {
    page->searchField()->field()->clear();
    QTest::keyClicks(page->searchField()->field(), text);
    // The table is built only when results come. On a repeated search the earlier table may still
    // be there, so its presence proves little, and the end of loading is waited for as well.
    QTRY_VERIFY(page->resultsTable()->table() != nullptr);
    QTRY_VERIFY(!page->searchField()->controller()->isLoading());
    settle();
}

// Presses the "Add" button of a found test's row.
void pickRow(AddTestPricingToPriceListPage *page, int row) {
    // The "Add" button is painted by the delegate and is no widget of its own, so the click has to
    // be aimed at the rectangle the delegate reports inside the last column's cell.
    DataTableView *view = page->resultsTable()->table()->view();
    const int column = view->model()->columnCount() - 1;
    const QModelIndex index = view->model()->index(row, column);
    // Scrolling comes before visualRect, which gives viewport coordinates: a row outside the
    // visible part would yield a point that cannot be clicked.
    view->scrollTo(index);
    QStyleOptionViewItem option;
    // initFrom also sets the option's rect to the whole viewport, so the cell's rect must be
    // assigned after it.
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    const QRect hit = view->delegate()->hitRect(option, index);
    // An empty rectangle means there is no button to hit. Stopping here gives a clearer failure
    // than a click on nothing and a test waiting for a pick that never comes.
    QVERIFY(!hit.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, hit.center());
}

// Opens the add form, searches "cb" and picks the first test found (CBC).
std::unique_ptr<FormPage> openAddWithCbcPicked(Environment &env) {
    auto page = openPage(env, Form::addTest);
    auto *add = qobject_cast<AddTestPricingToPriceListPage *>(page.get());
    // The page is sized and shown before the search because pickRow works from the laid out
    // positions of the table's cells.
    page->resize(1400, 900);
    page->show();
    search(add, QStringLiteral("cb"));
    pickRow(add, 0);
    settle();
    return page;
}

// Brings a form to the state where its fields can be filled: the add form needs a test picked
// first, the others only need showing. For the add form `edited` is ignored. The default argument
// is evaluated at each call, so no two calls share a row.
std::unique_ptr<FormPage> openReady(Environment &env, Form form, TestPricingDataModelPtr edited = row()) {
    if (form == Form::addTest)
        return openAddWithCbcPicked(env);
    auto page = openPage(env, form, std::move(edited));
    page->resize(1200, 900);
    page->show();
    return page;
}

// Valid input for both test price forms. The first pair has a role of its own:
// failedSaveKeepsTheFormOpen reads the first field back after the error, so it must be a text
// field, here and in newList.
const Pairs pricedCbc{"price=399", "commission_fies=0.3", "fixed_fies=27", "duration=3",
                      "instructions=Fasting 8 hours"};
// The branches are picked in the reverse of the workspace's order, so a request that sorted them
// or followed the workspace would show ["b1","b2"] instead of ["b2","b1"].
const Pairs newList{"price_list_name=Summer list", "service_fees_percent=0.3", "minimum_fees=15",
                    "branches=Harbour,Downtown"};

Pairs inputsFor(Form form) {
    return form == Form::priceList ? newList : pricedCbc;
}

} // namespace

// Each test builds its own Environment and lets it go before the next is made. Two at once would
// clash, since the constructor and destructor set and clear process-wide state: the service
// locator, the navigator key, the snack bar sink and isLoggedIn.
class TestPriceListForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The pages must be registered before
    // typedAddressesShowTheFallback asks PageFactory to build them, and the first look is the one
    // screenshots returns to.
    void initTestCase() {
        pagelook::apply(pagelook::looks[0]);
        registerPages();
    }
    // Runs after each test function and each data row, when that row's Environment is already
    // gone, so events left over from it are not delivered during the next one.
    void cleanup() { settle(); }

    void readingNumbers_data();
    void readingNumbers();
    void validationMessages_data();
    void validationMessages();
    void requestsByteForByte_data();
    void requestsByteForByte();
    void secondPressWhileSavingSendsNothing_data();
    void secondPressWhileSavingSendsNothing();
    void failedSaveKeepsTheFormOpen_data();
    void failedSaveKeepsTheFormOpen();
    void searchPickCancelKeepsTheValues();
    void editFormStartsWithTheRow();
    void trailGoesBack();
    void typedAddressesShowTheFallback();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void everyControlHasAName();
    void tabReachesTheTestsFound();
    void screenshots();
};

// Two fallbacks are pinned here: text that is no finite number reads as 0.0, and text that is no
// whole number in range reads as 1 day. The two columns may therefore disagree for one text, as
// "3.5" gives 3.5 and 1.
void TestPriceListForms::readingNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("real");
    QTest::addColumn<qint64>("days");

    QTest::newRow("whole") << "3" << 3.0 << qint64(3);
    QTest::newRow("blanks around") << " 12 " << 12.0 << qint64(12);
    QTest::newRow("plus sign") << "+4" << 4.0 << qint64(4);
    // The fraction is not cut off to 3 days: anything but a plain whole number falls back to 1.
    QTest::newRow("fraction: days read as 1") << "3.5" << 3.5 << qint64(1);
    QTest::newRow("whole written as real: days read as 1") << "3.0" << 3.0 << qint64(1);
    // Reading keeps the sign. Refusing negative values is left to the checks behind
    // validationMessages.
    QTest::newRow("negative") << "-2" << -2.0 << qint64(-2);
    QTest::newRow("blank") << "" << 0.0 << qint64(1);
    QTest::newRow("only blanks") << "   " << 0.0 << qint64(1);
    // A comma is accepted neither as decimal mark nor as thousands mark, so "1,5" does not become
    // 1.5, nor "1,000" become 1000.
    QTest::newRow("decimal comma") << "1,5" << 0.0 << qint64(1);
    QTest::newRow("thousands comma") << "1,000" << 0.0 << qint64(1);
    QTest::newRow("with a unit") << "399 EGP" << 0.0 << qint64(1);
    QTest::newRow("exponent") << "2e3" << 2000.0 << qint64(1);
    QTest::newRow("huge but finite") << "1e300" << 1e300 << qint64(1);
    QTest::newRow("overflow: never infinity") << "1e400" << 0.0 << qint64(1);
    QTest::newRow("not a number: never NaN") << "NaN" << 0.0 << qint64(1);
    // As a real the twenty nines round to 1e20, but they exceed the qint64 maximum of
    // 9223372036854775807, so the days fall back to 1.
    QTest::newRow("20 digits: beyond a whole number") << "99999999999999999999" << 1e20 << qint64(1);
    // The days must match to the last digit. A double cannot hold this value exactly and rounds it
    // up to 9223372036854775808, one past the range, so the days cannot be read by way of a real.
    QTest::newRow("largest whole number")
        << "9223372036854775807" << 9223372036854775807.0 << std::numeric_limits<qint64>::max();
}

// What the forms send for a text, had it passed the checks.
void TestPriceListForms::readingNumbers() {
    QFETCH(QString, text);
    QFETCH(double, real);
    QFETCH(qint64, days);
    // QCOMPARE allows doubles a tiny relative difference, but none when 0.0 is expected, so the
    // fallback rows need an exact zero.
    QCOMPARE(PriceFormNumbers::readReal(text), real);
    QCOMPARE(PriceFormNumbers::readDays(text), days);
}

// The rows fix which message wins: a blank field is "required", text that is no finite number gets
// the numbers message, and only a number can go on to fail the range, sign or whole day check.
void TestPriceListForms::validationMessages_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: passes

    const QString numbers = QStringLiteral("Please enter only numbers");
    const QString range = QStringLiteral("Please enter only numbers between 0 and 1");
    const QString negative = QStringLiteral("Please enter a number of 0 or more");
    const QString days = QStringLiteral("Please enter a whole number of days");
    QTest::newRow("price 399") << "price"
                               << "399"
                               << "";
    QTest::newRow("price 0") << "price"
                             << "0"
                             << "";
    QTest::newRow("price with its unit") << "price"
                                         << "399 EGP" << numbers;
    QTest::newRow("price blank") << "price"
                                 << ""
                                 << "Price is required";
    // Only a truly empty field counts as missing; blanks are text that fails to be a number.
    QTest::newRow("price of blanks") << "price"
                                     << "  " << numbers;
    QTest::newRow("price decimal comma") << "price"
                                         << "1,5" << numbers;
    QTest::newRow("price negative") << "price"
                                    << "-5" << negative;
    QTest::newRow("price huge") << "price"
                                << "1e300"
                                << "";
    // 1e300 passes because it is still finite, while 1e400 overflows a double and is treated like
    // text that is no number.
    QTest::newRow("price overflowing") << "price"
                                       << "1e400" << numbers;
    QTest::newRow("price NaN") << "price"
                               << "NaN" << numbers;
    QTest::newRow("commission 0.3") << "commission_fies"
                                    << "0.3"
                                    << "";
    QTest::newRow("commission bounds 0") << "commission_fies"
                                         << "0"
                                         << "";
    // Both ends of the range are allowed, 0 as well as 1.
    QTest::newRow("commission bounds 1") << "commission_fies"
                                         << "1"
                                         << "";
    QTest::newRow("commission 2") << "commission_fies"
                                  << "2" << range;
    QTest::newRow("commission -0.1") << "commission_fies"
                                     << "-0.1" << range;
    // NaN is stopped as not being a number; the range check alone could not be relied on, because
    // every ordered comparison with NaN is false.
    QTest::newRow("commission NaN") << "commission_fies"
                                    << "NaN" << numbers;
    QTest::newRow("commission blank") << "commission_fies"
                                      << ""
                                      << "Commission_fies is required";
    QTest::newRow("fixed fees 27") << "fixed_fies"
                                   << "27"
                                   << "";
    QTest::newRow("fixed fees negative") << "fixed_fies"
                                         << "-1" << negative;
    QTest::newRow("fixed fees blank") << "fixed_fies"
                                      << ""
                                      << "Fixed_fies is required";
    QTest::newRow("duration 3") << "duration"
                                << "3"
                                << "";
    QTest::newRow("duration 0") << "duration"
                                << "0"
                                << "";
    // 3.5 is a number, so it gets past the first check and fails as a number of days. "three"
    // below fails earlier and gets the other message.
    QTest::newRow("duration 3.5") << "duration"
                                  << "3.5" << days;
    // Refused for the way it is written, although its value is whole. This matches
    // PriceFormNumbers::readDays, which would fall back to 1 for it.
    QTest::newRow("duration 3.0") << "duration"
                                  << "3.0" << days;
    // A negative duration gets the whole days message, not the "0 or more" one used for prices and
    // fees.
    QTest::newRow("duration negative") << "duration"
                                       << "-2" << days;
    QTest::newRow("duration 20 digits") << "duration"
                                        << "99999999999999999999" << days;
    QTest::newRow("duration letters") << "duration"
                                      << "three" << numbers;
    QTest::newRow("duration blank") << "duration"
                                    << ""
                                    << "Duration is required";
    QTest::newRow("instructions blank") << "instructions"
                                        << ""
                                        << "";
    QTest::newRow("list name blank") << "price_list_name"
                                     << ""
                                     << "Price list name is required";
    QTest::newRow("service fees 0.3") << "service_fees_percent"
                                      << "0.3"
                                      << "";
    // The fee is entered as a fraction, so thirty percent is typed as 0.3, and 30 is out of range.
    QTest::newRow("service fees 30") << "service_fees_percent"
                                     << "30" << range;
    QTest::newRow("service fees blank") << "service_fees_percent"
                                        << ""
                                        << "Service fees (%) is required";
    QTest::newRow("minimum fees 15") << "minimum_fees"
                                     << "15"
                                     << "";
    QTest::newRow("minimum fees negative") << "minimum_fees"
                                           << "-15" << negative;
    QTest::newRow("minimum fees with a comma") << "minimum_fees"
                                               << "1,000" << numbers;
}

// The message under the field after save is pressed; nothing is sent while
// any message stands.
void TestPriceListForms::validationMessages() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Sorts the field to its form by spelling: "price_list_name" matches the prefix while "price"
    // does not, and "service_fees_percent" and "minimum_fees" contain "fees". The test price
    // fields are spelled "fies", so they fall to the edit form.
    const bool listField =
        field.startsWith(QLatin1String("price_list")) || field.contains(QLatin1String("fees"));
    const Form form = listField ? Form::priceList : Form::editTest;
    Environment env;
    auto page = openReady(env, form);
    // All fields get valid values first and then the one under test is overwritten, so no other
    // field can hold the save back.
    fill(page.get(), inputsFor(form));
    fill(page.get(), {field + QLatin1Char('=') + text});
    // Typing alone must not bring up a message, not even for bad text; messages wait for the save.
    QCOMPARE(textField(page.get(), field)->message(), QString());

    saveControl(page.get())->button()->click();
    settle();
    QCOMPARE(textField(page.get(), field)->message(), message);
    if (message.isEmpty()) {
        QTRY_VERIFY(*env.closed);
        QCOMPARE(env.sent().size(), 1);
    } else {
        // Gives a request sent by mistake time to reach the server. Without the pause a count of 0
        // could just mean that the check came too early.
        QTest::qWait(50);
        QCOMPARE(env.sent().size(), 0);
    }
}

// The bodies are compared as bytes, so key order and number format count: reals keep a fraction
// (15.0, 1.0) and the duration is written without one (3). The result column describes the model
// handed back, with "none" for the edit form.
void TestPriceListForms::requestsByteForByte_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<Pairs>("inputs");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("snackBar");
    QTest::addColumn<QString>("result");

    QTest::newRow("new price list with two branches in picking order")
        << int(Form::priceList) << newList << "POST /api/price-list"
        << QByteArray(
               R"({"id":null,"name":"Summer list","workspaceId":"w1","mainPriceList":false,)"
               R"("active":1.0,"serviceFeesPercent":0.3,"minimumFees":15.0,"branchesIds":["b2","b1"]})")
        << "Summer list is added successfully"
        << "list pl9 Summer list [b2,b1]";
    // Airport is tapped twice and drops out, leaving only b1 in the request. The result still
    // shows b2 and b1 because it is read from the server's answer, and the scripted answer is the
    // same for every new list. The fees sit on their limits, 1 and 0.
    QTest::newRow("new price list: a branch picked and dropped")
        << int(Form::priceList)
        << Pairs{"price_list_name=Summer list", "service_fees_percent=1", "minimum_fees=0",
                 "branches=Airport,Downtown,Airport"}
        << "POST /api/price-list"
        << QByteArray(R"({"id":null,"name":"Summer list","workspaceId":"w1","mainPriceList":false,)"
                      R"("active":1.0,"serviceFeesPercent":1.0,"minimumFees":0.0,"branchesIds":["b1"]})")
        << "Summer list is added successfully"
        << "list pl9 Summer list [b2,b1]";
    QTest::newRow("test priced")
        << int(Form::addTest) << pricedCbc << "POST /api/price-list-tests"
        << QByteArray(
               R"({"analysisId":"t1","priceListId":"pl1","instructions":"Fasting 8 hours","name":"CBC",)"
               R"("duration":3,"price":399.0,"active":1.0,"commissionFies":0.3,"fixedFies":27.0})")
        << "Added Successfully"
        << "pricing pl1/t1 CBC 399";
    // Instructions may be left out and zeros are accepted. The price handed back is 399, not the
    // 12.5 sent, because the result comes from the scripted answer.
    QTest::newRow("test priced without instructions")
        << int(Form::addTest) << Pairs{"price=12.5", "commission_fies=0", "fixed_fies=0", "duration=0"}
        << "POST /api/price-list-tests"
        << QByteArray(R"({"analysisId":"t1","priceListId":"pl1","instructions":"","name":"CBC",)"
                      R"("duration":0,"price":12.5,"active":1.0,"commissionFies":0.0,"fixedFies":0.0})")
        << "Added Successfully"
        << "pricing pl1/t1 CBC 399";
    // The row is switched off: the edit keeps that.
    QTest::newRow("test price edited")
        << int(Form::editTest) << Pairs{"price=450", "duration=5", "instructions="}
        << "PUT /api/price-list-tests"
        << QByteArray(R"({"analysisId":"t1","priceListId":"pl1","instructions":"","name":"CBC",)"
                      R"("duration":5,"price":450.0,"active":0.0,"commissionFies":0.25,"fixedFies":10.0})")
        << "Added Successfully"
        << "none";
    // Saving without a change still sends the whole row; no check for changes skips the request.
    QTest::newRow("test price saved untouched")
        << int(Form::editTest) << Pairs{} << "PUT /api/price-list-tests"
        << QByteArray(R"({"analysisId":"t1","priceListId":"pl1","instructions":"Fasting","name":"CBC",)"
                      R"("duration":2,"price":1.0,"active":0.0,"commissionFies":0.25,"fixedFies":10.0})")
        << "Added Successfully"
        << "none";
}

// What each form sends, what it hands back to the page that opened it, and
// the snack bar; the form's page is closed and the one below stays.
void TestPriceListForms::requestsByteForByte() {
    QFETCH(int, form);
    QFETCH(Pairs, inputs);
    QFETCH(QString, line);
    QFETCH(QByteArray, body);
    QFETCH(QString, snackBar);
    QFETCH(QString, result);
    Environment env;
    // The test keeps its own pointer to the row so that it can look at it after the save.
    const TestPricingDataModelPtr edited = row();
    auto page = openReady(env, Form(form), edited);
    fill(page.get(), inputs);
    saveControl(page.get())->button()->click();
    QTRY_VERIFY(*env.closed);

    // Comparing with a list of one line also proves that exactly one request went out, catalogue
    // searches aside.
    QCOMPARE(env.sentLines(), QStringList{line});
    QCOMPARE(env.sent().constFirst().body, body);
    QString handedBack = QStringLiteral("none");
    // QVariant::value gives a null pointer when the variant holds another type, so at most one
    // branch runs and "none" stays when neither model was handed back.
    if (const auto list = env.result->value<PriceListModelPtr>())
        handedBack = QStringLiteral("list %1 %2 [%3]")
                         .arg(list->id.value_or(""), list->name, list->branchesIds.join(QLatin1Char(',')));
    else if (const auto pricing = env.result->value<TestPricingDataModelPtr>())
        handedBack = QStringLiteral("pricing %1/%2 %3 %4")
                         .arg(pricing->id.priceListId, pricing->id.testId, pricing->name)
                         .arg(pricing->price);
    QCOMPARE(handedBack, result);
    QCOMPARE(env.snackBars, (QList<SnackBarService::Message>{{SnackBarService::Kind::success, snackBar, 4}}));
    QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
    // The expected values are read from the expected body, so the row is compared with what was
    // sent: for the edited row that is price 450, duration 5 and empty instructions.
    if (Form(form) == Form::editTest) {
        // The row the details page shows holds what was sent, still off.
        const auto sent = nlohmann::json::parse(body.toStdString());
        QCOMPARE(edited->price, sent["price"].get<double>());
        QCOMPARE(edited->duration, sent["duration"].get<qint64>());
        QCOMPARE(edited->instructions, QString::fromStdString(sent["instructions"].get<std::string>()));
        QCOMPARE(edited->active, 0.0);
    }
}

void TestPriceListForms::secondPressWhileSavingSendsNothing_data() {
    QTest::addColumn<int>("form");
    QTest::newRow("new price list") << int(Form::priceList);
    QTest::newRow("test priced") << int(Form::addTest);
    QTest::newRow("test price edited") << int(Form::editTest);
}

// Save pressed again while the first save is on the wire: one request, one
// snack bar, and the page closes once.
void TestPriceListForms::secondPressWhileSavingSendsNothing() {
    QFETCH(int, form);
    Environment env([](const Request &request) {
        Reply reply = defaultReply(request);
        // Only the saves are slowed down. They must take long enough for the second press to fall
        // inside them, while the search the add form needs first is answered at once.
        if (request.path() != "/api/analysis/search")
            reply.delayMs = 300;
        return reply;
    });
    auto page = openReady(env, Form(form));
    fill(page.get(), inputsFor(Form(form)));
    FormSaveButton *save = saveControl(page.get());
    save->button()->click();
    // The first request has to reach the server before the second press; otherwise the test would
    // not be pressing during a running save.
    QTRY_COMPARE(env.sent().size(), 1);
    // The test price forms keep their button pressable while saving.
    if (save->button()->isVisibleTo(page.get()))
        save->button()->click();
    // Straight to the controller as well, as Enter in a field does.
    if (auto *pricing = qobject_cast<TestPricingFormPage *>(page.get()))
        pricing->save();
    else
        qobject_cast<CreatePriceListPage *>(page.get())->save();
    QTRY_VERIFY(*env.closed);
    // Letting the page go and waiting for the repositories to be released gives a second request
    // time to show itself before the requests are counted.
    page.reset();
    QTRY_VERIFY(env.settled());
    QVERIFY(httpSettled());
    QCOMPARE(env.sent().size(), 1);
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
}

void TestPriceListForms::failedSaveKeepsTheFormOpen_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("failingPath");
    QTest::newRow("new price list refused") << int(Form::priceList) << QByteArray("/api/price-list");
    QTest::newRow("test price refused") << int(Form::addTest) << QByteArray("/api/price-list-tests");
    QTest::newRow("edit refused") << int(Form::editTest) << QByteArray("/api/price-list-tests");
}

// The error snack bar with the server's words; the page stays with what was
// entered, the save usable again, and the edited row untouched.
void TestPriceListForms::failedSaveKeepsTheFormOpen() {
    QFETCH(int, form);
    QFETCH(QByteArray, failingPath);
    Environment env([failingPath](const Request &request) {
        // Matches the path alone, so the POST of the add form and the PUT of the edit form are
        // both refused, while the catalogue search still answers and lets the add form get ready.
        if (request.path() == failingPath)
            return Reply::text("This test already has a price in the list.", 409);
        return defaultReply(request);
    });
    const TestPricingDataModelPtr edited = row();
    // A copy of the row's values, not of the pointer: `edited` is the object the form works on, so
    // comparing it with itself would prove nothing.
    const TestPricingDataModel before = *edited;
    auto page = openReady(env, Form(form), edited);
    fill(page.get(), inputsFor(Form(form)));
    FormSaveButton *save = saveControl(page.get());
    save->button()->click();
    // The snack bar is the sign that the failure was handled. A failed save does not close the
    // page, so env.closed cannot be waited for.
    QTRY_COMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars.first(),
             (SnackBarService::Message{SnackBarService::Kind::error,
                                       QStringLiteral("This test already has a price in the list."), 4}));
    settle();
    QVERIFY(!*env.closed);
    QVERIFY(!save->spinner()->isVisibleTo(page.get()));
    QVERIFY(save->button()->isVisibleTo(page.get()));
    // The first input pair is split again into name and text: for the test price forms "price=399"
    // means the price field must still show 399.
    QCOMPARE(textField(page.get(), inputsFor(Form(form)).first().section('=', 0, 0))->lineEdit()->text(),
             inputsFor(Form(form)).first().section('=', 1));
    QCOMPARE(edited->toString(), before.toString());
    if (auto *add = qobject_cast<AddTestPricingToPriceListPage *>(page.get()))
        QVERIFY(add->pickedArea()->isVisibleTo(page.get()));
    // A second press sends again.
    save->button()->click();
    // A second request shows that the guard against double presses is lifted after a failure.
    // Waiting for its snack bar as well lets that save finish before the page goes.
    QTRY_COMPARE(env.sent().size(), 2);
    QTRY_COMPARE(env.snackBars.size(), 2);
}

// The add form: a prompt until something is typed, the tests found with an
// "Add" button each, the picked test's card; cancel goes back to the search
// with the entered values kept for the next test.
void TestPriceListForms::searchPickCancelKeepsTheValues() {
    Environment env;
    // openPage is used instead of openReady, since openReady would already have searched and
    // picked a test.
    auto page = openPage(env, Form::addTest);
    auto *add = qobject_cast<AddTestPricingToPriceListPage *>(page.get());
    page->resize(1400, 900);
    page->show();
    settle();
    QVERIFY(add->searchArea()->isVisibleTo(page.get()));
    QVERIFY(!add->pickedArea()->isVisibleTo(page.get()));
    QVERIFY(add->searchPromptText()->isVisibleTo(page.get()));
    QCOMPARE(add->searchPromptText()->text(), QStringLiteral("Search for tests to add"));

    search(add, QStringLiteral("cb"));
    QVERIFY(!add->searchPromptText()->isVisibleTo(page.get()));
    // Looks only at the last request, so the test does not depend on whether typing "c" alone also
    // sent a search.
    QCOMPARE(env.server.requests().constLast().target, QByteArray("/api/analysis/search?query=cb"));
    // The second test found is t2. Its last cell must be the button, which is also the column
    // pickRow clicks.
    const QList<TableCell> cells =
        add->resultsTable()->cellsOf(add->searchField()->controller()->searchedTests().at(1));
    QCOMPARE(cells.constLast().kind, TableCell::Kind::button);
    QCOMPARE(cells.constLast().text, QStringLiteral("Add"));

    pickRow(add, 1);
    settle();
    QVERIFY(!add->searchArea()->isVisibleTo(page.get()));
    QVERIFY(add->pickedArea()->isVisibleTo(page.get()));
    QCOMPARE(add->pickedTestLines(),
             (QStringList{"CBC with ESR", "Lowest: 7.0", "Highest: 20.0", "Inactive"}));
    // These two values are typed while t2 is picked and must still be there when t1 is picked
    // after the cancel.
    fill(page.get(), {"price=120", "duration=2"});

    // With a test picked, cancel only drops the pick: the form stays open and the results are
    // still there, so the next pick needs no new search.
    page->cancelButton()->click();
    settle();
    QVERIFY(add->searchArea()->isVisibleTo(page.get()));
    QVERIFY(!add->pickedArea()->isVisibleTo(page.get()));
    QVERIFY(!*env.closed);
    QVERIFY(add->resultsTable()->table());

    pickRow(add, 0);
    settle();
    QCOMPARE(add->pickedTestLines(), (QStringList{"CBC", "Lowest: 5.0", "Highest: 12.5", "Active"}));
    QCOMPARE(add->field(TestPricingController::priceField)->lineEdit()->text(), QStringLiteral("120"));
    fill(page.get(), {"commission_fies=0.5", "fixed_fies=3"});
    saveControl(page.get())->button()->click();
    QTRY_VERIFY(*env.closed);
    // The body mixes both rounds: price 120 and duration 2 were typed for the first pick, 0.5 and
    // 3 for the second, while the id and name belong to the test picked last.
    QCOMPARE(env.sent().constFirst().body,
             QByteArray(R"({"analysisId":"t1","priceListId":"pl1","instructions":"","name":"CBC",)"
                        R"("duration":2,"price":120.0,"active":1.0,"commissionFies":0.5,"fixedFies":3.0})"));
}

// Reals keep their fraction (1.0), the duration is a whole number.
void TestPriceListForms::editFormStartsWithTheRow() {
    Environment env;
    auto page = openReady(env, Form::editTest);
    const QStringList shown{textField(page.get(), "price")->lineEdit()->text(),
                            textField(page.get(), "commission_fies")->lineEdit()->text(),
                            textField(page.get(), "fixed_fies")->lineEdit()->text(),
                            textField(page.get(), "duration")->lineEdit()->text(),
                            textField(page.get(), "instructions")->lineEdit()->text()};
    QCOMPARE(shown, (QStringList{"1.0", "0.25", "10.0", "2", "Fasting"}));
    QCOMPARE(page->header()->title()->text(), QStringLiteral("Edit Test Pricing"));
}

// "manage workspace" and "price list details" close the test price form
// without a result; "workspaces" opens the list over it. On an extra small
// window a back button stands in for the trail and closes the form too.
void TestPriceListForms::trailGoesBack() {
    // The numbers are positions in the trail: 2 is "manage workspace" and 3 is "price list
    // details". Each closes the form, so each round needs an Environment and a page of its own.
    for (const int crumb : {2, 3}) {
        Environment env;
        auto page = openPage(env, Form::editTest);
        page->resize(1200, 600);
        page->show();
        settle();
        const QList<QWidget *> entries = page->header()->breadcrumb()->clickableEntries();
        QCOMPARE(entries.size(), 4); // home, workspaces, manage workspace, price list details
        QTest::mouseClick(entries.at(1), Qt::LeftButton);
        QCOMPARE(env.stackPaths().last(), QStringLiteral("/operations/workspaces"));
        // Takes the workspaces list off again, so the form is back on top when the next crumb is
        // clicked.
        env.navigator.pop();
        QTest::mouseClick(page->header()->breadcrumb()->clickableEntries().at(crumb), Qt::LeftButton);
        QTRY_VERIFY(*env.closed);
        QVERIFY(!env.result->isValid());
        QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
    }
    Environment env;
    auto page = openPage(env, Form::editTest);
    // An extra small window, whatever the form's own minimum width: the
    // breadcrumb follows the window's width.
    QWidget window;
    window.resize(400, 700);
    page->setParent(&window);
    // The window would delete the page as its child although the unique_ptr owns it. The guard is
    // declared after the window, so it runs first and takes the page out, also when a failed check
    // returns early.
    const auto release = qScopeGuard([&page] { page->setParent(nullptr); });
    window.show();
    settle();
    // Makes sure the window really got the small width; a page too wide for it could have kept the
    // window large and made the checks below meaningless.
    QCOMPARE(window.width(), 400);
    QVERIFY(page->header()->breadcrumb()->showsMobile());
    QVERIFY(page->backButton()->isVisibleTo(page.get()));
    QCOMPARE(page->backButton()->accessibleName(), QStringLiteral("Back"));
    page->backButton()->click();
    QTRY_VERIFY(*env.closed);
    QVERIFY(!env.result->isValid());
}

// Typed as addresses, the forms have nothing to work on: the page that
// leads home instead of a form over nothing.
void TestPriceListForms::typedAddressesShowTheFallback() {
    Environment env;
    struct Case {
        QString address;
        QVariant argument;
        bool fallback;
    };
    // An argument of the wrong type counts as missing: a plain "w1" does not open the list form,
    // nor a workspace the edit form. The add form goes by priceListId in its address and needs no
    // argument.
    const QList<Case> cases{
        {createAddress, {}, true},
        {createAddress, QVariant::fromValue(QStringLiteral("w1")), true},
        {createAddress, QVariant::fromValue(workspace()), false},
        {editAddress, {}, true},
        {editAddress, QVariant::fromValue(workspace()), true},
        {editAddress, QVariant::fromValue(row()), false},
        {QStringLiteral("/operations/workspaces/manage_workspace/price_list_details/add_test_price"),
         {},
         true},
        {addAddress, {}, false},
    };
    for (const Case &c : cases) {
        PageEntry *entry = env.navigator.open(c.address, c.argument);
        QVERIFY2(PageFactory::missesItsArgument(*entry) == c.fallback, qPrintable(c.address));
        if (c.fallback) {
            // The page built is destroyed at the end of this block, before its entry is popped.
            // Where no fallback is expected, only the answer of missesItsArgument is checked and
            // no form is built.
            std::unique_ptr<QWidget> built(PageFactory::instance().build(*entry));
            QVERIFY(qobject_cast<FallbackPage *>(built.get()));
        }
        env.navigator.pop();
    }
}

void TestPriceListForms::closedWhileRequestRuns_data() {
    QTest::addColumn<int>("form");
    QTest::newRow("new price list") << int(Form::priceList);
    QTest::newRow("test priced") << int(Form::addTest);
    QTest::newRow("test price edited") << int(Form::editTest);
}

// The user leaves the form while its save is on the wire: when the answer
// comes, nothing else closes, no snack bar shows, nothing touches the page.
void TestPriceListForms::closedWhileRequestRuns() {
    QFETCH(int, form);
    Environment env([](const Request &request) {
        Reply reply = defaultReply(request);
        if (request.path() != "/api/analysis/search")
            reply.delayMs = 300;
        return reply;
    });
    const TestPricingDataModelPtr edited = row();
    auto page = openReady(env, Form(form), edited);
    fill(page.get(), inputsFor(Form(form)));
    saveControl(page.get())->button()->click();
    // Checked right after the click, with no events handled in between: the spinner has to appear
    // in the same step as the press.
    QVERIFY(saveControl(page.get())->spinner()->isVisibleTo(page.get()));
    // Leaving before the server has the request would test a save that never went out, so its
    // arrival is waited for.
    QTRY_COMPARE(env.sent().size(), 1);
    // Popping closes the entry without a value, which is why env.closed is true below while the
    // result stays invalid.
    QVERIFY(env.navigator.pop());
    page.reset();
    // A repository expires only once nothing holds it any more, so this waits for the running save
    // to let go of it after the page is gone.
    QTRY_VERIFY(env.settled());
    settle();
    // The save on the wire finished; nothing more went out.
    QVERIFY(httpSettled());
    QCOMPARE(env.sent().size(), 1);

    QVERIFY(*env.closed);
    QVERIFY(!env.result->isValid());
    QCOMPARE(env.snackBars, QList<SnackBarService::Message>{});
    QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
    // Neither controller may stay registered once its page is gone and its save has ended.
    QVERIFY(!ControllerRegistry::instance().find<CreatePriceListController>());
    QVERIFY(!ControllerRegistry::instance().find<TestPricingController>());
    // The server took the edit: the row the details page shows has it.
    if (Form(form) == Form::editTest)
        QCOMPARE(edited->price, 399.0);
}

void TestPriceListForms::everyControlHasAName() {
    // A failing QVERIFY2 in a lambda returns from the lambda only: the test is marked as failed,
    // but the later states are still checked.
    const auto check = [](QWidget &page) {
        QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
                 qPrintable(pagelook::unnamedControls(page).join(", ")));
    };
    // Each form is checked as opened and again after a press on save. The list form is blank, so
    // its messages are showing by then, while the edit form's row passes the checks and is sent.
    for (const Form form : {Form::priceList, Form::editTest}) {
        Environment env;
        auto page = openReady(env, form);
        check(*page);
        saveControl(page.get())->button()->click();
        settle();
        check(*page);
    }
    Environment env;
    // The add form has more states to look at: the prompt, the tests found, and a picked test
    // whose blank fields bring up messages.
    auto page = openPage(env, Form::addTest);
    auto *add = qobject_cast<AddTestPricingToPriceListPage *>(page.get());
    page->resize(1400, 900);
    page->show();
    settle();
    check(*page);
    search(add, QStringLiteral("cb"));
    check(*page);
    QVERIFY(!add->resultsTable()->table()->view()->accessibleName().isEmpty());
    pickRow(add, 0);
    settle();
    saveControl(page.get())->button()->click();
    settle();
    check(*page);
}

// Tab from the search field goes to the table of the tests found, whose
// "Add" buttons Space presses; the table is built after the page, when the
// results come, and once came last in the Tab order.
void TestPriceListForms::tabReachesTheTestsFound() {
    Environment env;
    auto page = openPage(env, Form::addTest);
    auto *add = qobject_cast<AddTestPricingToPriceListPage *>(page.get());
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(page.get());
    // Stands for whatever follows the page in a real window. A table added late must come before
    // it in the Tab order, not behind it.
    auto *frame = new QPushButton(QStringLiteral("Frame"));
    column->addWidget(frame);
    window.resize(1400, 900);
    window.show();
    settle();
    search(add, QStringLiteral("cb"));
    // The first round checks the table of the first search, the second the table built anew. Stops
    // and view are fetched again each time, because the earlier view may be gone.
    for (int round = 0; round < 2; ++round) {
        const auto stops = tabStops(&window);
        DataTableView *view = add->resultsTable()->table()->view();
        // The table must be the very next stop after the search field, not just somewhere behind
        // it.
        QCOMPARE(stops.indexOf(view), stops.indexOf(add->searchField()->field()) + 1);
        QVERIFY(stops.indexOf(frame) > stops.indexOf(view));
        // Another search builds the table again.
        search(add, QStringLiteral("c"));
    }
    DataTableView *view = add->resultsTable()->table()->view();
    const int pick = view->model()->columnCount() - 1;
    // The lines shown before the pick are kept, so that the change after Space proves a test was
    // picked.
    const QStringList before = add->pickedTestLines();
    window.activateWindow();
    // A widget has focus only in an active window, so the hasFocus check below depends on this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    // Space acts on the current cell, so the cell with the "Add" button in the first row is made
    // current first.
    view->setCurrentIndex(view->model()->index(0, pick));
    QTest::keyClick(view, Qt::Key_Space);
    QTRY_VERIFY(add->pickedTestLines() != before);
    // The focus goes on into the form of the picked test, not out to the frame.
    QWidget *focused = QApplication::focusWidget();
    // isVisible rules out focus left on the search field, which is hidden once a test is picked.
    QVERIFY(focused && page->isAncestorOf(focused) && focused->isVisible());
    QVERIFY(qobject_cast<QLineEdit *>(focused));
    column->removeWidget(page.get());
    // The page is owned by the unique_ptr, so it must not be a child of the window when the window
    // is destroyed.
    page->setParent(nullptr);
}

// The three forms in light, dark and Arabic: the list form and the edit form
// after a save with blanks, so that messages show; the add form with the
// tests found and with a test picked.
void TestPriceListForms::screenshots() {
    for (const auto &look : pagelook::looks) {
        // The look is applied before the pages are built, so each page is created under it.
        pagelook::apply(look);
        for (const Form form : {Form::priceList, Form::addTest, Form::editTest}) {
            Environment env;
            auto page = openReady(env, form);
            const QString name = QStringLiteral("%1-%2").arg(form == Form::priceList ? "create-price-list"
                                                             : form == Form::addTest ? "add-test-price"
                                                                                     : "edit-test-price",
                                                             QString::fromLatin1(look.name));
            // openReady left CBC picked. Cancel returns to the results for the first picture, and
            // the row is picked again for the second.
            if (form == Form::addTest) {
                page->cancelButton()->click();
                settle();
                const QImage searching = pagelook::grab(*page, 1400);
                // A pixel close to the corner shows the page's background; whether it is dark must
                // agree with the look, which proves that the look took effect.
                QCOMPARE(searching.pixelColor(2, 2).lightness() < 128, look.dark);
                QVERIFY(pagelook::save(searching, name + QStringLiteral("-search")));
                pickRow(qobject_cast<AddTestPricingToPriceListPage *>(page.get()), 0);
                settle();
                // 3.5 days is refused and both fee fields are still blank, so the save sends
                // nothing and the messages stay for the picture.
                fill(page.get(), {"price=399", "duration=3.5"});
            } else {
                // One bad value is enough to stop the save. The list form also has its blank
                // fields to report; the edit form has valid values from its row and shows just the
                // duration message.
                fill(page.get(), {form == Form::priceList ? "service_fees_percent=30" : "duration=3.5"});
            }
            saveControl(page.get())->button()->click();
            settle();
            const QImage shot = pagelook::grab(*page, form == Form::addTest ? 1400 : 1000);
            QCOMPARE(shot.pixelColor(2, 2).lightness() < 128, look.dark);
            QVERIFY(pagelook::save(shot, name));
        }
    }
    // Returns to the look set in initTestCase, since the look outlasts this test.
    pagelook::apply(pagelook::looks[0]);
}

// Creates the QApplication the widgets need and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPriceListForms)
#include "tst_price_list_forms.moc"

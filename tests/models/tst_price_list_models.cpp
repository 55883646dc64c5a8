// Price lists, test pricing with its key, and master tests: keys read and
// never written, defaults, reals written as reals, copies and text forms.

#include "ModelTestSupport.h"

#include "records/JsonRead.h"
#include "records/master_test/MasterTestModel.h"
#include "records/price_list/PriceListModel.h"
#include "records/test_pricing_data_model/Id.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QtTest>

#include <functional>

using namespace modeltest;

// Reads price lists, pricing rows, their two-part keys and master tests from JSON and compares
// what they write, copy, print or refuse with exact texts. Tables carry JSON values, change sets
// and even reader functions as columns, so those types are registered with Qt's meta-type system
// first. A price list's branches take a path of their own: they are read from JSON, turned into
// ids by a separate call, and written as ids alone. A pricing row's key is read but not written,
// so checks that involve it use the text form or the key itself.
Q_DECLARE_METATYPE(std::function<void(const nlohmann::json &)>)
Q_DECLARE_METATYPE(nlohmann::json)
Q_DECLARE_METATYPE(PriceListModel::Changes)
Q_DECLARE_METATYPE(TestPricingDataModel::Changes)

namespace {

using Reader = std::function<void(const nlohmann::json &)>;

// What a list with just a name and a workspace writes. A missing id is written as null, not as
// empty text, and the service fee defaults to 1.0 while the minimum fee defaults to 0.0.
const QString kListWritten =
    QStringLiteral(R"({"id":null,"name":"P","workspaceId":"w","mainPriceList":false,"active":1.0,)"
                   R"("serviceFeesPercent":1.0,"minimumFees":0.0,"branchesIds":[]})");

// The written row has no "id", though reading requires one; a row sent through toJson() therefore
// does not identify itself. Duration defaults to the integer 1, price to 0.0.
const QString kPricingWritten = QStringLiteral(R"({"instructions":"","name":"CBC","duration":1,"price":0.0,)"
                                               R"("active":1.0,"commissionFies":1.0,"fixedFies":0.0})");

// Just the three required keys. Instructions may be empty but must be present, as the failure rows
// show.
const QString kPricing =
    QStringLiteral(R"({"id":{"priceListId":"p1","testId":"t1"},"instructions":"","name":"CBC"})");

// All six keys are required. Whole numbers are mixed with 12.5 to show that both spellings end up
// as reals.
const QString kMasterTest =
    QStringLiteral(R"({"id":"t1","name":"CBC","lowest":5,"highest":12.5,"counter":3,"active":0})");

} // namespace

// The class has no fields, so the slots pass nothing to each other and each can be run alone.
class TestPriceListModels : public QObject {
    Q_OBJECT

private slots:
    void readAndWritePriceList_data();
    void readAndWritePriceList();
    void fillBranchesIds_data();
    void fillBranchesIds();
    void priceListCopy_data();
    void priceListCopy();
    void readAndWritePricing_data();
    void readAndWritePricing();
    void pricingCopy_data();
    void pricingCopy();
    void pricingKey();
    void pricingListSharesRepeatedTexts();
    void readAndWriteMasterTest_data();
    void readAndWriteMasterTest();
    void readFailures_data();
    void readFailures();
    void textForms_data();
    void textForms();
};

void TestPriceListModels::readAndWritePriceList_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    QTest::newRow("required keys only: every default")
        << QStringLiteral(R"({"name":"P","workspaceId":"w"})") << kListWritten;
    QTest::newRow("null keys take the defaults")
        << QStringLiteral(R"({"name":"P","workspaceId":"w","id":null,"mainPriceList":null,"active":null,)"
                          R"("serviceFeesPercent":null,"minimumFees":null,"branches":null})")
        << kListWritten;
    // "active" is a number, not a flag: 0 is kept as a given value, does not fall back to the
    // default 1.0, and is written as 0.0.
    QTest::newRow("inactive is written as a real")
        << QStringLiteral(R"({"name":"P","workspaceId":"w","active":0})")
        << QString(kListWritten).replace(R"("active":1.0)", R"("active":0.0)");
    // Branches are only read, their ids only written.
    QTest::newRow("\"branchesIds\" is never read, \"branches\" never written")
        << QStringLiteral(
               R"({"name":"P","workspaceId":"w","branchesIds":["x"],"branches":[{"name":"B","id":"b1"}]})")
        << kListWritten;
    // Input keys come in the reverse of the written order, so the result can't depend on how the
    // input was arranged.
    QTest::newRow("every field")
        << QStringLiteral(R"({"minimumFees":50,"serviceFeesPercent":0.15,"active":1,"mainPriceList":true,)"
                          R"("workspaceId":"w","name":"P","id":"p1"})")
        << QStringLiteral(R"({"id":"p1","name":"P","workspaceId":"w","mainPriceList":true,"active":1.0,)"
                          R"("serviceFeesPercent":0.15,"minimumFees":50.0,"branchesIds":[]})");
}

void TestPriceListModels::readAndWritePriceList() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    // Writing straight after reading leaves "branchesIds" empty even in the row that supplies a
    // branch, because nothing has called fillBranchesIds() yet.
    QCOMPARE(dump(PriceListModel::fromJson(parse(input)).toJson()), written);
}

void TestPriceListModels::fillBranchesIds_data() {
    // The column holds raw JSON that is pasted into a larger text, so the word null in the first
    // row is a JSON null and not a string.
    QTest::addColumn<QString>("branches");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("no branches") << QStringLiteral("null") << QStringList{};
    // The ids b2, b1 come out in the order of the branches, not sorted.
    QTest::newRow("ids in branch order")
        << QStringLiteral(R"([{"name":"a","id":"b2"},{"name":"b","id":"b1"}])") << QStringList{"b2", "b1"};
    // A branch without an id still takes its place in the result, so ids and branches stay aligned
    // by index. QString treats null and empty as equal, so the comparison accepts either.
    QTest::newRow("a branch without id gives an empty text")
        << QStringLiteral(R"([{"name":"a","id":"b1"},{"name":"b"}])") << QStringList{"b1", ""};
}

void TestPriceListModels::fillBranchesIds() {
    QFETCH(QString, branches);
    QFETCH(QStringList, ids);
    PriceListModel list = PriceListModel::fromJson(
        parse(QStringLiteral(R"({"name":"P","workspaceId":"w","branches":%1})").arg(branches)));
    // Reading does not derive the ids. Code that needs them in the written JSON must call
    // fillBranchesIds() before toJson().
    QVERIFY(list.branchesIds.isEmpty());
    list.fillBranchesIds();
    QCOMPARE(list.branchesIds, ids);
}

void TestPriceListModels::priceListCopy_data() {
    QTest::addColumn<PriceListModel::Changes>("changes");
    QTest::addColumn<QString>("written");

    // This text must match the list built in priceListCopy(), including the id b1 that is filled
    // from its branch.
    const QString original =
        QStringLiteral(R"({"id":"p1","name":"P","workspaceId":"w","mainPriceList":false,)"
                       R"("active":1.0,"serviceFeesPercent":0.15,"minimumFees":10.0,)"
                       R"("branchesIds":["b1"]})");
    QTest::newRow("nothing given keeps everything") << PriceListModel::Changes{} << original;
    // Zero is a change like any other. Active goes from 1.0 to 0.0 and the minimum fee from 10.0
    // to 0.0; a copy that tested values for truth would keep the old ones.
    QTest::newRow("activation and fees")
        << PriceListModel::Changes{.active = 0.0, .serviceFeesPercent = 0.2, .minimumFees = 0.0}
        << QStringLiteral(R"({"id":"p1","name":"P","workspaceId":"w","mainPriceList":false,"active":0.0,)"
                          R"("serviceFeesPercent":0.2,"minimumFees":0.0,"branchesIds":["b1"]})");
    // The given ids replace the old list as a whole. Adding to it would give b1 twice.
    QTest::newRow("main list flag and branch ids")
        << PriceListModel::Changes{.mainPriceList = true, .branchesIds = QStringList{"b1", "b2"}}
        << QStringLiteral(R"({"id":"p1","name":"P","workspaceId":"w","mainPriceList":true,"active":1.0,)"
                          R"("serviceFeesPercent":0.15,"minimumFees":10.0,"branchesIds":["b1","b2"]})");
    // An unset id means "keep", so p1 stays and is not cleared to null.
    QTest::newRow("absent id keeps it") << PriceListModel::Changes{.id = std::nullopt} << original;
}

void TestPriceListModels::priceListCopy() {
    QFETCH(PriceListModel::Changes, changes);
    QFETCH(QString, written);
    PriceListModel list = PriceListModel::fromJson(parse(QStringLiteral(
        R"({"id":"p1","name":"P","workspaceId":"w","serviceFeesPercent":0.15,"minimumFees":10,)"
        R"("branches":[{"name":"B","id":"b1"}]})")));
    // Filled before copying, so that the rows can show existing ids being carried over or
    // replaced.
    list.fillBranchesIds();
    const QString before = dump(list.toJson());
    const PriceListModel copy = list.copyWith(changes);
    QCOMPARE(dump(copy.toJson()), written);
    // Branches don't appear in the written JSON, so the comparison above can't notice a copy that
    // lost them; they are compared directly.
    QCOMPARE(copy.branches, list.branches);
    // The original is dumped before and after, which proves that copyWith() works on a copy and
    // leaves its source as it was.
    QCOMPARE(dump(list.toJson()), before);
}

void TestPriceListModels::readAndWritePricing_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    QTest::newRow("required keys only: every default") << kPricing << kPricingWritten;
    QTest::newRow("null keys take the defaults")
        << QStringLiteral(
               R"({"id":{"priceListId":"p1","testId":"t1"},"instructions":"","name":"CBC","duration":null,)"
               R"("price":null,"active":null,"commissionFies":null,"fixedFies":null})")
        << kPricingWritten;
    // Cut toward zero as in order items: 2.9 is stored as 2.
    QTest::newRow("duration drops the fraction")
        << QStringLiteral(
               R"({"id":{"priceListId":"p","testId":"t"},"instructions":"","name":"CBC","duration":2.9})")
        << QString(kPricingWritten).replace(R"("duration":1)", R"("duration":2)");
    // Both misspelled keys are ignored, so 0.3 and 4 are lost and the defaults 1.0 and 0.0 are
    // written.
    QTest::newRow("\"commissionFees\" is not the key")
        << QStringLiteral(R"({"id":{"priceListId":"p","testId":"t"},"instructions":"","name":"CBC",)"
                          R"("commissionFees":0.3,"fixedFees":4})")
        << kPricingWritten;
    // Row and nested key are both given in another order than the model's own, and the key is
    // again absent from the output.
    QTest::newRow("every field")
        << QStringLiteral(R"({"fixedFies":4,"commissionFies":0.3,"active":0,"price":150,"duration":3,)"
                          R"("name":"CBC","instructions":"Fasting","id":{"testId":"t","priceListId":"p"}})")
        << QStringLiteral(R"({"instructions":"Fasting","name":"CBC","duration":3,"price":150.0,"active":0.0,)"
                          R"("commissionFies":0.3,"fixedFies":4.0})");
}

void TestPriceListModels::readAndWritePricing() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    QCOMPARE(dump(TestPricingDataModel::fromJson(parse(input)).toJson()), written);
}

// Rows are compared by text form instead of JSON, because the JSON leaves out the key and would
// hide a copy that changed it.
void TestPriceListModels::pricingCopy_data() {
    QTest::addColumn<TestPricingDataModel::Changes>("changes");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing given keeps everything")
        << TestPricingDataModel::Changes{}
        << QStringLiteral(
               "TestPricingDataModel(id: Id(priceListId: p1, testId: t1), instructions: Fasting, name: CBC, "
               "duration: 2, price: 100.0, active: 1.0, commissionFies: 0.1, fixedFies: 5.0)");
    QTest::newRow("active switched off")
        << TestPricingDataModel::Changes{.active = 0.0}
        << QStringLiteral(
               "TestPricingDataModel(id: Id(priceListId: p1, testId: t1), instructions: Fasting, name: CBC, "
               "duration: 2, price: 100.0, active: 0.0, commissionFies: 0.1, fixedFies: 5.0)");
    // Empty instructions are a given value and clear "Fasting", just as 0.0 clears the fixed fee
    // of 5.0. Name and active are not set here and keep their values.
    QTest::newRow("edited form values")
        << TestPricingDataModel::Changes{.instructions = QStringLiteral(""),
                                         .duration = 4,
                                         .price = 80.5,
                                         .commissionFies = 0.2,
                                         .fixedFies = 0.0}
        << QStringLiteral(
               "TestPricingDataModel(id: Id(priceListId: p1, testId: t1), instructions: , name: CBC, "
               "duration: 4, price: 80.5, active: 1.0, commissionFies: 0.2, fixedFies: 0.0)");
}

void TestPriceListModels::pricingCopy() {
    QFETCH(TestPricingDataModel::Changes, changes);
    QFETCH(QString, text);
    const TestPricingDataModel row = TestPricingDataModel::fromJson(parse(
        QStringLiteral(R"({"id":{"priceListId":"p1","testId":"t1"},"instructions":"Fasting","name":"CBC",)"
                       R"("duration":2,"price":100,"active":1,"commissionFies":0.1,"fixedFies":5})")));
    // Taken before the copy is made, to show afterwards that the source row did not change.
    const QString before = row.toString();
    QCOMPARE(row.copyWith(changes).toString(), text);
    QCOMPARE(row.toString(), before);
}

void TestPriceListModels::pricingKey() {
    const Id key = Id::fromJson(parse(QStringLiteral(R"({"testId":"t1","priceListId":"p1"})")));
    // The input named testId first, yet the writer puts priceListId first.
    QCOMPARE(dump(key.toJson()), QStringLiteral(R"({"priceListId":"p1","testId":"t1"})"));
    QCOMPARE(key.toString(), QStringLiteral("Id(priceListId: p1, testId: t1)"));

    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
    // inside Id{...} would split the macro's argument.
    QVERIFY(key == (Id{"p1", "t1"}));
    QCOMPARE(qHash(key), qHash(Id{"p1", "t1"}));
    QCOMPARE(std::hash<Id>{}(key), std::hash<Id>{}(Id{"p1", "t1"}));
    QVERIFY(key != (Id{"p1", "t2"}));
    // Both parts hold the same two texts, but swapped. Equality has to compare them by position.
    QVERIFY(key != (Id{"t1", "p1"}));
    // The hash must depend on position too; combining the parts with a plain XOR would give both
    // keys the same value.
    QVERIFY(qHash(key) != qHash(Id{"t1", "p1"}));

    // Three keys go in and two are equal, so the set keeps {p1, t1} and {p2, t1}. This works only
    // while equality and qHash agree.
    QSet<Id> keys{key, Id{"p1", "t1"}, Id{"p2", "t1"}};
    QCOMPARE(keys.size(), 2);
}

// A list answer repeats its price list's id and a few instructions in every
// row; equal texts of one answer share one string, and changing one row's
// copy leaves the other rows alone.
void TestPriceListModels::pricingListSharesRepeatedTexts() {
    const auto rows = JsonRead::recordList<TestPricingDataModel>(
        parse(QStringLiteral(
            R"([{"id":{"priceListId":"p1","testId":"t1"},"instructions":"Fasting","name":"A"},)"
            R"({"id":{"priceListId":"p1","testId":"t2"},"instructions":"None","name":"B"},)"
            R"({"id":{"priceListId":"p1","testId":"t3"},"instructions":"Fasting","name":"C"}])")),
        "TestPricingDataModel");
    QCOMPARE(rows.size(), 3);
    const QStringList instructions{rows[0].instructions, rows[1].instructions, rows[2].instructions};
    QCOMPARE(instructions, (QStringList{"Fasting", "None", "Fasting"}));
    QCOMPARE(rows[2].id, (Id{"p1", "t3"}));
    // constData() gives the address of the characters, so this checks that the rows share one
    // buffer; comparing the strings themselves would pass for separate copies as well.
    QCOMPARE(rows[0].id.priceListId.constData(), rows[2].id.priceListId.constData());
    QCOMPARE(rows[0].instructions.constData(), rows[2].instructions.constData());
    // Different texts must not be merged, which guards against sharing by field alone.
    QVERIFY(rows[0].instructions.constData() != rows[1].instructions.constData());

    // The copy shares its data with the rows until it is written to. Appending detaches the first
    // row's string, so the third, which had the same buffer, still reads "Fasting".
    auto changed = rows;
    changed[0].instructions.append(QStringLiteral(" 8 hours"));
    QCOMPARE(changed[0].instructions, QStringLiteral("Fasting 8 hours"));
    QCOMPARE(changed[2].instructions, QStringLiteral("Fasting"));

    // Outside a list every read makes its own text.
    const auto single = TestPricingDataModel::fromJson(parse(
        QStringLiteral(R"({"id":{"priceListId":"p1","testId":"t1"},"instructions":"Fasting","name":"A"})")));
    QCOMPARE(single.instructions, QStringLiteral("Fasting"));
    // Same text, different address: the sharing lasts for one list read and is not a cache that
    // later reads draw from.
    QVERIFY(single.instructions.constData() != rows[0].instructions.constData());
}

void TestPriceListModels::readAndWriteMasterTest_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    QTest::newRow("integers are kept as reals")
        << kMasterTest
        << QStringLiteral(
               R"({"id":"t1","name":"CBC","lowest":5.0,"highest":12.5,"counter":3.0,"active":0.0})");
    // Input starts with active and ends with id, while the output runs from id to active. A zero
    // counter is kept as 0.0.
    QTest::newRow("key order of the writer")
        << QStringLiteral(R"({"active":1.0,"counter":0,"highest":2,"lowest":1,"name":"A","id":"x"})")
        << QStringLiteral(R"({"id":"x","name":"A","lowest":1.0,"highest":2.0,"counter":0.0,"active":1.0})");
}

void TestPriceListModels::readAndWriteMasterTest() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    QCOMPARE(dump(MasterTestModel::fromJson(parse(input)).toJson()), written);
}

void TestPriceListModels::readFailures_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<nlohmann::json>("input");
    QTest::addColumn<QString>("error");

    // Wrapping each reader in a lambda drops the record it returns and gives all three the same
    // type, so one table column can hold any of them.
    const Reader list = [](const nlohmann::json &j) { PriceListModel::fromJson(j); };
    const Reader pricing = [](const nlohmann::json &j) { TestPricingDataModel::fromJson(j); };
    const Reader master = [](const nlohmann::json &j) { MasterTestModel::fromJson(j); };
    // Works on its own parsed copy of the base text, so the constants stay untouched. The value
    // decides the action: a discarded one erases the key, and anything else, null included, is
    // stored.
    const auto with = [](const QString &base, const char *key, const nlohmann::json &value) {
        nlohmann::json json = parse(base);
        if (value.is_discarded())
            json.erase(key);
        else
            json[key] = value;
        return json;
    };
    // A marker for "erase this key". Null can't play that part, because the rows also need to
    // store a real null.
    const nlohmann::json remove(nlohmann::json::value_t::discarded);
    const QString baseList = QStringLiteral(R"({"name":"P","workspaceId":"w"})");

    QTest::newRow("list without name")
        << list << with(baseList, "name", remove) << QStringLiteral(R"(PriceListModel: "name" is required)");
    QTest::newRow("list without workspace") << list << with(baseList, "workspaceId", remove)
                                            << QStringLiteral(R"(PriceListModel: "workspaceId" is required)");
    // The text "true" is not converted to a flag.
    QTest::newRow("list main flag as text")
        << list << with(baseList, "mainPriceList", "true")
        << QStringLiteral(R"(PriceListModel: "mainPriceList" must be a flag)");
    QTest::newRow("list active as text") << list << with(baseList, "active", "1")
                                         << QStringLiteral(R"(PriceListModel: "active" must be a number)");
    // The id may be missing or null, but a number is not accepted in its place.
    QTest::newRow("list id as number")
        << list << with(baseList, "id", 7) << QStringLiteral(R"(PriceListModel: "id" must be a text)");
    // The list itself is fine and its element is not; the message still describes the whole list
    // and gives no position.
    QTest::newRow("list branch not an object")
        << list << with(baseList, "branches", nlohmann::json::array({5}))
        << QStringLiteral(R"(PriceListModel: "branches" must be a list of objects)");
    QTest::newRow("pricing without id") << pricing << with(kPricing, "id", remove)
                                        << QStringLiteral(R"(TestPricingDataModel: "id" is required)");
    QTest::newRow("pricing id as text") << pricing << with(kPricing, "id", "p1/t1")
                                        << QStringLiteral(R"(TestPricingDataModel: "id" must be an object)");
    // The key is an object, so the row hands it to the key's own reader, and the error starts with
    // Id instead of TestPricingDataModel.
    QTest::newRow("pricing key without test id")
        << pricing << with(kPricing, "id", parse(QStringLiteral(R"({"priceListId":"p"})")))
        << QStringLiteral(R"(Id: "testId" is required)");
    QTest::newRow("pricing without instructions")
        << pricing << with(kPricing, "instructions", remove)
        << QStringLiteral(R"(TestPricingDataModel: "instructions" is required)");
    // Null counts as missing for a required key, unlike the empty text in kPricing, which is
    // accepted.
    QTest::newRow("pricing with null instructions")
        << pricing << with(kPricing, "instructions", nullptr)
        << QStringLiteral(R"(TestPricingDataModel: "instructions" is required)");
    QTest::newRow("pricing without name") << pricing << with(kPricing, "name", remove)
                                          << QStringLiteral(R"(TestPricingDataModel: "name" is required)");
    QTest::newRow("pricing price as text")
        << pricing << with(kPricing, "price", "5")
        << QStringLiteral(R"(TestPricingDataModel: "price" must be a number)");
    // JSON flags are not taken as numbers, so true is refused and not read as a duration of 1.
    QTest::newRow("pricing duration as flag")
        << pricing << with(kPricing, "duration", true)
        << QStringLiteral(R"(TestPricingDataModel: "duration" must be a number)");
    // One row for each of the six keys. "active" is among them: a master test must state it, while
    // price lists and pricing rows fall back to 1.0.
    for (const char *key : {"id", "name", "lowest", "highest", "counter", "active"}) {
        QTest::newRow(qPrintable(QStringLiteral("master test without %1").arg(QLatin1String(key))))
            << master << with(kMasterTest, key, remove)
            << QStringLiteral("MasterTestModel: \"%1\" is required").arg(QLatin1String(key));
    }
    QTest::newRow("master test lowest as text")
        << master << with(kMasterTest, "lowest", "5")
        << QStringLiteral(R"(MasterTestModel: "lowest" must be a number)");
    QTest::newRow("master test name as number")
        << master << with(kMasterTest, "name", 5)
        << QStringLiteral(R"(MasterTestModel: "name" must be a text)");
}

void TestPriceListModels::readFailures() {
    QFETCH(Reader, read);
    QFETCH(nlohmann::json, input);
    QFETCH(QString, error);
    // The reader comes from the table, so this one body serves all three record types.
    QCOMPARE(formatError([&] { read(input); }), error);
}

void TestPriceListModels::textForms_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // The text is produced while the table is being filled, so a read that throws here stops the
    // table itself and not a single row.
    QTest::newRow("test pricing") << TestPricingDataModel::fromJson(parse(kPricing)).toString()
                                  << QStringLiteral(
                                         "TestPricingDataModel(id: Id(priceListId: p1, testId: t1), "
                                         "instructions: , name: CBC, duration: 1, price: 0.0, active: 1.0, "
                                         "commissionFies: 1.0, fixedFies: 0.0)");
    QTest::newRow("master test") << MasterTestModel::fromJson(parse(kMasterTest)).toString()
                                 << QStringLiteral(
                                        "MasterTestModel(id: t1, name: CBC, lowest: 5.0, highest: 12.5, "
                                        "counter: 3.0, active: 0.0)");
    // The record is filled by position in field order. 1e21 prints with an exponent, 123456789012
    // in full with ".0", and the tiny value gets a two-digit exponent, e-07.
    QTest::newRow("large and tiny reals")
        << MasterTestModel{"x", "y", 1e21, 123456789012.0, 2.5e-7, -0.5}.toString()
        << QStringLiteral("MasterTestModel(id: x, name: y, lowest: 1e+21, highest: 123456789012.0, "
                          "counter: 2.5e-07, active: -0.5)");
}

void TestPriceListModels::textForms() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// These checks need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestPriceListModels)
#include "tst_price_list_models.moc"

// The order records: the order status and its error texts, orders and
// their items, with their keys, defaults, number kinds and equality.

#include "ModelTestSupport.h"

#include "core/failures/Result.h"
#include "records/order/OfferItemModel.h"
#include "records/order/OrderStatus.h"
#include "records/order/TarvexOrderModel.h"

#include <QtTest>

using namespace modeltest;

// Takes order and order-item records through JSON reading, writing, comparison and printing, with
// small JSON texts as input. Most checks are table driven: a function ending in _data adds rows,
// and its partner fetches the columns by name and runs once for each row. Rows are made from the
// shared constants below, either as they are or with one key changed, and the results are compared
// as dumped text, so key order and number form count as much as the values. Failure rows compare
// the exact error text. The equality check stands apart, because it depends on which nested
// objects two orders share.
Q_DECLARE_METATYPE(nlohmann::json)

namespace {

// The smallest order that can be read: eleven required keys plus the status. Its amounts are
// integers on purpose for the written form, where 100 has to come out as 100.0.
const QString kOrder = QStringLiteral(
    R"({"id":"o1","barcode":"B-1","orderStatus":"SUBMITTED","patientId":"p1","doctorId":"d1",)"
    R"("receivedWorkSpace":{"id":"w1","name":"Lab"},"senderBranch":{"id":"b1","name":"Main"},)"
    R"("total":100,"totalCommission":10,"totalFies":5,"cost":85,"createdAt":"2024-05-01T09:07:00.000Z"})");

// The exact text kOrder gives after one read and write, with each default filled in, such as
// gender "M" and age 0.0. Workspace "active" is written as 1 but branch "active" as 1.0, so the
// two are different number kinds. Rows below derive their expected text from this one with
// replace(), which changes nothing when its search text is not found; an edit here must be
// repeated in those searches.
const QString kOrderWritten = QStringLiteral(
    R"({"id":"o1","barcode":"B-1","orderStatus":"SUBMITTED","patientId":"p1","doctorId":"d1",)"
    R"("receivedWorkSpace":{"id":"w1","createdBy":null,"createdAt":null,"image_url":"","name":"Lab","active":1,)"
    R"("verified":0.0,"hasMainPriceList":null,"branches":[],"roles":[]},)"
    R"("senderBranch":{"name":"Main","address":"","phone":"","location":"","active":1.0,"id":"b1",)"
    R"("workSpaceId":null},"total":100.0,"totalCommission":10.0,"totalFies":5.0,"cost":85.0,)"
    R"("createdAt":"2024-05-01T09:07:00.000Z","orderNotes":"","tarvexAgentId":"","sortingMemberId":"",)"
    R"("orderItems":[],"resultPaths":[],"doctorName":"","doctorPhone":"","patientPhone":"","patientName":"",)"
    R"("patientGender":"M","patientAge":0.0,"createdBy":""})");

// The tail of each status error message. Names stand in a fixed order, so a new status has to be
// added at the matching place here.
const QString kSupported = QStringLiteral("ALL, SUBMITTED, PROCESSING, FINISHED");

// An item with every key set and whole numbers in most places, which shows which fields turn into
// reals when written and which stay integers.
const QString kItem = QStringLiteral(
    R"({"analysisId":"t1","price":120,"commission":0.1,"fixedFies":5,"duration":3,)"
    R"("analysis":{"id":"t1","name":"CBC","lowest":5,"highest":10,"counter":2,"active":1},"instructions":"Fasting"})");

// Parses a fresh order on each call, so one row's change can't reach another. Indexing replaces a
// key that exists and adds one that doesn't, which is why the same helper serves both wrong values
// and unknown keys. Passing nullptr stores a JSON null; it does not remove the key.
nlohmann::json orderWith(const char *key, const nlohmann::json &value) {
    nlohmann::json order = parse(kOrder);
    order[key] = value;
    return order;
}

} // namespace

// QtTest finds the checks through the private slots, so a new one must be declared here to run. A
// slot and its table are tied together by name alone: renaming one without the other leaves the
// check without its rows.
class TestOrderModels : public QObject {
    Q_OBJECT

private slots:
    void orderStatus_data();
    void orderStatus();
    void orderStatusErrors_data();
    void orderStatusErrors();
    void readAndWriteOrder_data();
    void readAndWriteOrder();
    void orderRequiredKeys_data();
    void orderRequiredKeys();
    void orderWrongKinds_data();
    void orderWrongKinds();
    void readAndWriteItem_data();
    void readAndWriteItem();
    void itemFailures_data();
    void itemFailures();
    void equality();
    void textForms();
};

void TestOrderModels::orderStatus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    // The enum value is stored as a plain int, so the column needs no metatype for the status
    // type.
    QTest::newRow("ALL") << "ALL" << int(OrderStatus::ALL);
    QTest::newRow("SUBMITTED") << "SUBMITTED" << int(OrderStatus::SUBMITTED);
    QTest::newRow("PROCESSING") << "PROCESSING" << int(OrderStatus::PROCESSING);
    QTest::newRow("FINISHED") << "FINISHED" << int(OrderStatus::FINISHED);
}

void TestOrderModels::orderStatus() {
    QFETCH(QString, name);
    QFETCH(int, value);
    // Reads the status from a bare string, without an order around it; the error rows further down
    // go through the whole order instead.
    const OrderStatus status = OrderStatus::fromJson(name.toStdString());
    QCOMPARE(int(status.value()), value);
    QCOMPARE(status.name(), name);
    QCOMPARE(status.toString(), QStringLiteral("OrderStatus.") + name);
    QCOMPARE(dump(status.toJson()), QStringLiteral("\"%1\"").arg(name));
    // Each status number must also be its index in values(). Reordering the enum or the list alone
    // would break this, for example if SUBMITTED no longer stood at the place its number gives.
    QCOMPARE(OrderStatus::values().indexOf(status), value);
}

// A missing or unknown status is an invalid-argument error naming the
// supported values; a repository shows its text form.
void TestOrderModels::orderStatusErrors_data() {
    QTest::addColumn<nlohmann::json>("order");
    QTest::addColumn<QString>("message");

    // Erasing the key and setting it to null are separate rows because they reach the reader
    // differently, yet both must end in the same message.
    nlohmann::json missing = parse(kOrder);
    missing.erase("orderStatus");
    QTest::newRow("missing") << missing
                             << QStringLiteral("A value must be provided. Supported values: ") + kSupported;
    QTest::newRow("null") << orderWith("orderStatus", nullptr)
                          << QStringLiteral("A value must be provided. Supported values: ") + kSupported;
    // Names are matched with their case, so "submitted" is refused although "SUBMITTED" is known.
    QTest::newRow("lower case") << orderWith("orderStatus", "submitted")
                                << QStringLiteral("`submitted` is not one of the supported values: ") +
                                       kSupported;
    QTest::newRow("unknown name") << orderWith("orderStatus", "CANCELED")
                                  << QStringLiteral("`CANCELED` is not one of the supported values: ") +
                                         kSupported;
    // Empty text counts as a value that was given. The message therefore shows an empty pair of
    // backticks and not "A value must be provided".
    QTest::newRow("empty text") << orderWith("orderStatus", "")
                                << QStringLiteral("`` is not one of the supported values: ") + kSupported;
    // A number is not reported as a wrong kind, unlike other order fields: its JSON form, 1, is
    // quoted as an unsupported value.
    QTest::newRow("number") << orderWith("orderStatus", 1)
                            << QStringLiteral("`1` is not one of the supported values: ") + kSupported;
}

void TestOrderModels::orderStatusErrors() {
    QFETCH(nlohmann::json, order);
    QFETCH(QString, message);
    // An exception of another type is not caught here, so a status problem reported as an ordinary
    // format error would fail the check too.
    try {
        TarvexOrderModel::fromJson(order);
        QFAIL("the order was read");
    } catch (const InvalidArgumentException &e) {
        QCOMPARE(e.message(), message);
        // current_exception() gives the caught exception only while its handler is running, so
        // this comparison has to stay inside the catch block.
        QCOMPARE(errorText(std::current_exception()), QStringLiteral("Invalid argument: ") + message);
    }
}

void TestOrderModels::readAndWriteOrder_data() {
    QTest::addColumn<nlohmann::json>("order");
    QTest::addColumn<QString>("written");

    QTest::newRow("required keys only: every default") << parse(kOrder) << kOrderWritten;
    nlohmann::json nulls = parse(kOrder);
    // These twelve are the optional keys. A new optional field belongs in this list as well as in
    // kOrderWritten, or its null case goes untested.
    for (const char *key :
         {"orderNotes", "tarvexAgentId", "sortingMemberId", "orderItems", "resultPaths", "doctorName",
          "doctorPhone", "patientPhone", "patientName", "patientGender", "patientAge", "createdBy"})
        nulls[key] = nullptr;
    QTest::newRow("null keys take the defaults") << nulls << kOrderWritten;

    nlohmann::json full = parse(kOrder);
    full["orderNotes"] = "urgent";
    full["tarvexAgentId"] = "a1";
    full["sortingMemberId"] = "s1";
    // The item holds nothing but its analysis id, so the expected text also shows the item
    // defaults inside an order. Calling array() makes the one-element list explicit; braces around
    // a single JSON value can be taken as a plain copy of it.
    full["orderItems"] = nlohmann::json::array({parse(QStringLiteral(R"({"analysisId":"t1"})"))});
    // Two strings in braces become a JSON array. The library would build an object only if each
    // element were itself a pair starting with a string.
    full["resultPaths"] = {"r1.pdf", "r2.pdf"};
    full["doctorName"] = "Dr";
    full["doctorPhone"] = "011";
    full["patientPhone"] = "012";
    full["patientName"] = "Pat";
    full["patientGender"] = "F";
    full["patientAge"] = 41;
    full["createdBy"] = "admin";
    full["totalFies"] = 7.5;
    // The expected text starts as a copy of kOrderWritten, since replace() edits in place. Numbers
    // follow the real form: age 41 becomes 41.0, and 7.5 keeps its fraction.
    QTest::newRow("every field")
        << full
        << QString(kOrderWritten)
               .replace(R"("totalFies":5.0)", R"("totalFies":7.5)")
               .replace(R"("orderNotes":"","tarvexAgentId":"","sortingMemberId":"")",
                        R"("orderNotes":"urgent","tarvexAgentId":"a1","sortingMemberId":"s1")")
               .replace(
                   R"("orderItems":[],"resultPaths":[])",
                   R"("orderItems":[{"analysisId":"t1","price":0.0,"commission":0.0,"fixedFies":0.0,)"
                   R"("duration":0,"analysis":null,"instructions":""}],"resultPaths":["r1.pdf","r2.pdf"])")
               .replace(R"("doctorName":"","doctorPhone":"","patientPhone":"","patientName":"",)"
                        R"("patientGender":"M","patientAge":0.0,"createdBy":"")",
                        R"("doctorName":"Dr","doctorPhone":"011","patientPhone":"012","patientName":"Pat",)"
                        R"("patientGender":"F","patientAge":41.0,"createdBy":"admin")");
    // The unknown key is ignored without an error: "totalFies" keeps its 5 and is written as 5.0,
    // and the 9 appears nowhere.
    QTest::newRow("\"totalFees\" is not the key") << orderWith("totalFees", 9) << kOrderWritten;
}

void TestOrderModels::readAndWriteOrder() {
    QFETCH(nlohmann::json, order);
    QFETCH(QString, written);
    QCOMPARE(dump(TarvexOrderModel::fromJson(order).toJson()), written);
}

void TestOrderModels::orderRequiredKeys_data() {
    QTest::addColumn<QString>("key");
    // "orderStatus" is left out although an order can't be read without it, because its absence
    // raises a different exception with its own message, covered by orderStatusErrors.
    for (const char *key : {"id", "barcode", "patientId", "doctorId", "receivedWorkSpace", "senderBranch",
                            "total", "totalCommission", "totalFies", "cost", "createdAt"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestOrderModels::orderRequiredKeys() {
    QFETCH(QString, key);
    nlohmann::json order = parse(kOrder);
    order.erase(key.toStdString());
    // The read is wrapped in a lambda so that formatError can run it and return the text of the
    // error it raises.
    QCOMPARE(formatError([&] { TarvexOrderModel::fromJson(order); }),
             QStringLiteral("TarvexOrderModel: \"%1\" is required").arg(key));
    // Indexing puts the erased key back with a null value. A required key set to null must fail
    // exactly like a missing one.
    order[key.toStdString()] = nullptr;
    QCOMPARE(formatError([&] { TarvexOrderModel::fromJson(order); }),
             QStringLiteral("TarvexOrderModel: \"%1\" is required").arg(key));
}

void TestOrderModels::orderWrongKinds_data() {
    QTest::addColumn<nlohmann::json>("order");
    QTest::addColumn<QString>("error");

    QTest::newRow("total as text") << orderWith("total", "12")
                                   << QStringLiteral(R"(TarvexOrderModel: "total" must be a number)");
    QTest::newRow("barcode as number")
        << orderWith("barcode", 12) << QStringLiteral(R"(TarvexOrderModel: "barcode" must be a text)");
    // The value is a text, so the kind is right; it fails because day/month/year is not an
    // ISO-8601 form.
    QTest::newRow("date not ISO-8601")
        << orderWith("createdAt", "01/05/2024")
        << QStringLiteral(R"(TarvexOrderModel: "createdAt" must be an ISO-8601 date-time text)");
    QTest::newRow("workspace as text")
        << orderWith("receivedWorkSpace", "w1")
        << QStringLiteral(R"(TarvexOrderModel: "receivedWorkSpace" must be an object)");
    // Here the branch is an object, so the order accepts its kind and the branch's own reader
    // fails. The message then names BranchModel, not the order.
    QTest::newRow("branch without name") << orderWith("senderBranch", parse(QStringLiteral(R"({"id":"b"})")))
                                         << QStringLiteral(R"(BranchModel: "name" is required)");
    // One wrong element fails the whole list; the number is neither skipped nor turned into text,
    // and the message does not say which element it was.
    QTest::newRow("result path not a text")
        << orderWith("resultPaths", nlohmann::json::array({"a", 1}))
        << QStringLiteral(R"(TarvexOrderModel: "resultPaths" must be a list of texts)");
    QTest::newRow("result paths as text")
        << orderWith("resultPaths", "a")
        << QStringLiteral(R"(TarvexOrderModel: "resultPaths" must be a list of texts)");
    // Even an empty object is refused and is not read as an empty list.
    QTest::newRow("items as object") << orderWith("orderItems", nlohmann::json::object())
                                     << QStringLiteral(
                                            R"(TarvexOrderModel: "orderItems" must be a list of objects)");
    // Defaults stand in for a missing or null optional key, not for one of the wrong kind: "40" is
    // neither converted nor replaced by 0.0.
    QTest::newRow("age as text") << orderWith("patientAge", "40")
                                 << QStringLiteral(R"(TarvexOrderModel: "patientAge" must be a number)");
    QTest::newRow("notes as number") << orderWith("orderNotes", 3)
                                     << QStringLiteral(R"(TarvexOrderModel: "orderNotes" must be a text)");
}

void TestOrderModels::orderWrongKinds() {
    QFETCH(nlohmann::json, order);
    QFETCH(QString, error);
    QCOMPARE(formatError([&] { TarvexOrderModel::fromJson(order); }), error);
}

void TestOrderModels::readAndWriteItem_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    // An item has no required key, so {} is valid input. Duration is an integer and is written as
    // 0, while the amounts are written as 0.0.
    const QString empty = QStringLiteral(R"({"analysisId":"","price":0.0,"commission":0.0,"fixedFies":0.0,)"
                                         R"("duration":0,"analysis":null,"instructions":""})");
    QTest::newRow("empty object: every default") << QStringLiteral("{}") << empty;
    QTest::newRow("null analysis: none") << QStringLiteral(R"({"analysis":null})") << empty;
    // The fraction is cut, not rounded: 2.9 gives 2, where rounding would give 3.
    QTest::newRow("duration drops the fraction")
        << QStringLiteral(R"({"duration":2.9})")
        << QString(empty).replace(R"("duration":0)", R"("duration":2)");
    QTest::newRow("every field")
        << kItem
        << QStringLiteral(R"({"analysisId":"t1","price":120.0,"commission":0.1,"fixedFies":5.0,"duration":3,)"
                          R"("analysis":{"id":"t1","name":"CBC","lowest":5.0,"highest":10.0,"counter":2.0,)"
                          R"("active":1.0},"instructions":"Fasting"})");
}

void TestOrderModels::readAndWriteItem() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    QCOMPARE(dump(OfferItemModel::fromJson(parse(input)).toJson()), written);
}

void TestOrderModels::itemFailures_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");

    QTest::newRow("price as text") << QStringLiteral(R"({"price":"1"})")
                                   << QStringLiteral(R"(OfferItemModel: "price" must be a number)");
    QTest::newRow("duration as text") << QStringLiteral(R"({"duration":"2"})")
                                      << QStringLiteral(R"(OfferItemModel: "duration" must be a number)");
    QTest::newRow("analysis as text") << QStringLiteral(R"({"analysis":"t1"})")
                                      << QStringLiteral(R"(OfferItemModel: "analysis" must be an object)");
    // An item may have no analysis, but one that is given must be complete. The error comes from
    // the nested reader and carries its record name.
    QTest::newRow("analysis without counter")
        << QStringLiteral(R"({"analysis":{"id":"t1","name":"CBC","lowest":5,"highest":10,"active":1}})")
        << QStringLiteral(R"(MasterTestModel: "counter" is required)");
}

void TestOrderModels::itemFailures() {
    QFETCH(QString, input);
    QFETCH(QString, error);
    // Parsing happens before the guarded call, so a mistake in the test's own JSON can't pass for
    // an error of the model.
    const nlohmann::json json = parse(input);
    QCOMPARE(formatError([&] { OfferItemModel::fromJson(json); }), error);
}

void TestOrderModels::equality() {
    nlohmann::json json = parse(kOrder);
    // The first item has an analysis and the second has none. The steps below use the second for a
    // change of value and the first for a change of object.
    json["orderItems"] =
        nlohmann::json::array({parse(kItem), parse(QStringLiteral(R"({"analysisId":"t2"})"))});

    // Read twice, an order holds other workspace and branch objects.
    const TarvexOrderModel first = TarvexOrderModel::fromJson(json);
    const TarvexOrderModel second = TarvexOrderModel::fromJson(json);
    QVERIFY(first != second);

    // An order equals itself and its copies, with the same hash.
    TarvexOrderModel copy = first;
    QVERIFY(copy == first);
    // QSet and QHash use qHash while the standard containers use std::hash, so equal orders must
    // agree in both.
    QCOMPARE(qHash(copy), qHash(first));
    QCOMPARE(std::hash<TarvexOrderModel>{}(copy), std::hash<TarvexOrderModel>{}(first));

    // Items compare element by element.
    copy.orderItems[1].price = 1;
    // The price went from 0.0 to 1 in the copy alone. If the copy shared its items with the
    // original after the write, both would have changed and would still be equal.
    QVERIFY(copy != first);

    // With the same workspace and branch objects, the orders still differ
    // while one item holds another master test object...
    TarvexOrderModel sameHolders = second;
    // This assigns the handle, so both orders now refer to one workspace object; an equal but
    // separate workspace would not be enough.
    sameHolders.receivedWorkSpace = first.receivedWorkSpace;
    sameHolders.senderBranch = first.senderBranch;
    QVERIFY(sameHolders != first);
    // ...and are equal once it holds the same one.
    sameHolders.orderItems[0].analysis = first.orderItems[0].analysis;
    // The second item has no analysis in either order, so the first item's was the last difference
    // left.
    QVERIFY(sameHolders == first);
    QCOMPARE(qHash(sameHolders), qHash(first));

    // Items without a master test compare by their values.
    const OfferItemModel a =
        OfferItemModel::fromJson(parse(QStringLiteral(R"({"analysisId":"t","price":2})")));
    // Key order and the number's spelling differ from the item above, but 2 and 2.0 both read as
    // the same real.
    const OfferItemModel b =
        OfferItemModel::fromJson(parse(QStringLiteral(R"({"price":2.0,"analysisId":"t"})")));
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
}

void TestOrderModels::textForms() {
    // A nested record prints its own text form in place, and whole reals keep their ".0" while
    // duration prints as 3.
    QCOMPARE(OfferItemModel::fromJson(parse(kItem)).toString(),
             QStringLiteral(
                 "OfferItemModel(analysisId: t1, price: 120.0, commission: 0.1, fixedFies: 5.0, "
                 "duration: 3, analysis: MasterTestModel(id: t1, name: CBC, lowest: 5.0, highest: 10.0, "
                 "counter: 2.0, active: 1.0), instructions: Fasting)"));

    const QString order = TarvexOrderModel::fromJson(parse(kOrder)).toString();
    // Start, middle and end are checked separately, which leaves the rest of the nested workspace
    // and branch texts out of this test. On failure the whole text is printed.
    QVERIFY2(order.startsWith(QStringLiteral("TarvexOrderModel(id: o1, barcode: B-1, orderStatus: "
                                             "OrderStatus.SUBMITTED, patientId: p1, doctorId: d1, "
                                             "receivedWorkSpace: WorkspaceModel(id: w1, ")),
             qPrintable(order));
    QVERIFY2(
        order.contains(QStringLiteral(", total: 100.0, totalCommission: 10.0, totalFies: 5.0, cost: 85.0, "
                                      "createdAt: 2024-05-01T09:07:00.000Z, orderNotes: , ")),
        qPrintable(order));
    // Empty texts print as nothing after the colon, so the form ends with "createdBy: )",
    // including the space.
    QVERIFY2(
        order.endsWith(QStringLiteral("orderItems: [], resultPaths: [], doctorName: , doctorPhone: , "
                                      "patientPhone: , patientName: , patientGender: M, patientAge: 0.0, "
                                      "createdBy: )")),
        qPrintable(order));
}

// Builds a main() with a core application and no GUI. The .moc include after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOrderModels)
#include "tst_order_models.moc"

// The stored forms of the user records and of downloads: round trips keep
// every stored field, fields come in the fixed order, damaged or wrongly
// typed data fails cleanly, and the records go through the real store.

#include "ModelTestSupport.h"

#include "core/codecs/download/DownloadCodecs.h"
#include "core/codecs/download/DownloadItemCodec.h"
#include "core/codecs/user/DeviceLanguageModelCodec.h"
#include "core/codecs/user/UserCodecs.h"
#include "core/codecs/user/UserModelCodec.h"
#include "core/codecs/user/UserTypeModelCodec.h"
#include "core/database/BoxCodecRegistry.h"
#include "core/database/BoxFormat.h"
#include "core/database/BoxReader.h"
#include "core/database/BoxStoreClient.h"
#include "core/database/BoxTraits.h"
#include "core/database/BoxWriter.h"
#include "core/log/ConsoleLogger.h"
#include "records/download/DownloadItem.h"
#include "records/user/UserModel.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>
#include <vector>

using namespace modeltest;

using RawFields = std::vector<std::pair<quint8, BoxValue>>;

// Encodes user and download records through the registered codecs and reads them back, comparing
// text forms of the records. Broken input is made in two ways: by cutting or patching encoded
// bytes, and by rawRecord(), which writes a record from a list of field numbers and values that a
// codec would not produce. The result of reading such data is turned into text by formatError(),
// so expected errors can stand in data tables. Readers and writers get the address of a registry,
// which therefore has to live as long as they do. The last test goes through a store on disk.
Q_DECLARE_METATYPE(RawFields)
Q_DECLARE_METATYPE(UserModel)
Q_DECLARE_METATYPE(DownloadItem)

namespace {

// Both sets are registered together, since a user record contains user types and a language that
// are written by codecs of their own.
BoxCodecRegistry modelRegistry() {
    BoxCodecRegistry registry;
    registerUserCodecs(registry);
    registerDownloadCodecs(registry);
    return registry;
}

// Writes the value with its record header, so the result can be read by decode(), by
// fieldNumbers() or as a plain value.
template <class T> QByteArray encode(const BoxCodecRegistry &registry, const T &value) {
    BoxWriter writer(&registry);
    writer.writeTyped(value);
    return writer.data();
}

template <class T> T decode(const BoxCodecRegistry &registry, const QByteArray &data) {
    BoxReader reader(data, &registry);
    T value = reader.readTyped<T>();
    // Bytes left over count as an error, so a codec that reads less than it wrote does not pass a
    // round trip.
    reader.expectEnd();
    return value;
}

// Every stored field of a user, as text: its JSON without the
// responsibilities, which are not stored.
QString storedFields(UserModel user) {
    // The user is passed by value, so clearing the list leaves the caller's record as it was.
    user.responsibilities.clear();
    return dump(user.toJson());
}

QString describe(const DownloadItem &item) {
    // An absent text appears as "<absent>" and an empty one as nothing, so the two stay distinct:
    // four empty texts give "|||", while a cancelled download ends in "|<absent>".
    return QStringList{item.fileName, item.id, show(item.failedMsg), show(item.path)}.join(QLatin1Char('|'));
}

UserModel fullUser() {
    // The values are picked to show losses: a name outside ASCII, a space in the address, two user
    // types, and a platform number of -1099511627776, which is -2^40 and would become 0 if cut to
    // 32 bits. The responsibilities are there to show that they are dropped.
    return UserModel::fromJson(parse(QStringLiteral(
        R"({"id":"u1","username":"سارة","phoneNumber":"01012345678","enabled":false,"countryCode":"20",)"
        R"("types":[{"id":"x","type":"OTHER"},{"id":"02c86bd7-fee2-11ee-89fe-00163e2afad7","type":"ADMIN"}],)"
        R"("deviceToken":"tok","imageUrl":"http://img/a b.png","lang":"AR","gender":"F",)"
        R"("isUserActivePlatformUser":-1099511627776,)"
        R"("responsibilities":[{"workspace":{"id":"w1","name":"Lab"},"role":{"name":"Tech"},"active":1}]})")));
}

DownloadItem fullDownload() {
    // Both optional texts are set, and the path contains backslashes and a space that must come
    // back unchanged.
    return DownloadItem{QStringLiteral("LabA20240501140509"), QStringLiteral("LabA#2024-05-01T14:05:09"),
                        QStringLiteral("Could not save file"), QStringLiteral("C:\\Users\\me\\Lab A.xlsx")};
}

// The field numbers of a stored record, in the order they were written.
QList<int> fieldNumbers(const BoxCodecRegistry &registry, const QByteArray &data, int typeId) {
    // Walks over the record without its codec. The result doubles as an error report: {-1} means
    // that the header is not that of the given type, and a -2 at the end means that bytes follow
    // the last field.
    BoxReader reader(data, &registry);
    QList<int> numbers;
    if (reader.readByte() != BoxFormat::RecordTag || reader.readByte() != typeId)
        return {-1};
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        numbers.append(reader.readByte());
        // The value is read and thrown away, because that is how the reader gets to the next field
        // number. Nested records are read through the registry on the way.
        reader.readValue();
    }
    if (!reader.atEnd())
        numbers.append(-2);
    return numbers;
}

// A record of the given type with hand-made fields, bypassing the codec's
// writer.
QByteArray rawRecord(const BoxCodecRegistry &registry, int typeId, const RawFields &fields) {
    // Follows the layout that fieldNumbers() reads: record tag, type id, field count, then number
    // and value in turn.
    BoxWriter writer(&registry);
    writer.writeByte(BoxFormat::RecordTag);
    writer.writeByte(static_cast<quint8>(typeId));
    // Counts the fields actually given. A record with a field left out is therefore well formed,
    // and the codec itself has to notice the gap instead of running out of bytes.
    writer.writeFieldCount(static_cast<int>(fields.size()));
    for (const auto &[number, value] : fields) {
        writer.writeByte(number);
        // Nested records, such as a user's types, still go through their codecs here; just the
        // outer record is made by hand.
        writer.writeValue(value);
    }
    return writer.data();
}

BoxValue text(const char *value) {
    return BoxValue(QString::fromUtf8(value));
}
BoxValue userTypeRecord() {
    // The number is the type id and has to match the type inside the std::any: 1 goes with
    // UserTypeModel, and 2 below with DeviceLanguageModel.
    return BoxValue(BoxRecordValue{1, std::any(UserTypeModel::admin())});
}
BoxValue languageRecord() {
    return BoxValue(BoxRecordValue{2, std::any(DeviceLanguageModel(DeviceLanguageModel::AR))});
}

RawFields validUserFields() {
    // The starting point for the faulty rows, which each change one field of it. Field 4 stands
    // before field 3, as the codec writes them. Fields 1 and 7 hold a null value, which is allowed
    // for optional texts, and field 6 holds an empty text.
    return {{0, text("u1")},     {1, BoxValue()},          {2, text("010")},
            {4, BoxValue(true)}, {3, text("20")},          {5, BoxValue(BoxValue::List{userTypeRecord()})},
            {6, text("")},       {7, BoxValue()},          {8, languageRecord()},
            {9, text("M")},      {10, BoxValue(qint64{0})}};
}

RawFields replaced(RawFields fields, quint8 number, const BoxValue &value) {
    // Bound by reference to the function's own copy, so the caller's list stays as it is and the
    // order is kept. A number that is not in the list changes nothing.
    for (auto &[field, fieldValue] : fields) {
        if (field == number)
            fieldValue = value;
    }
    return fields;
}

RawFields without(RawFields fields, quint8 number) {
    // Takes the number away together with its value, unlike replacing the value with null: the
    // codec reports the two cases differently for a required field.
    std::erase_if(fields, [number](const auto &field) { return field.first == number; });
    return fields;
}

} // namespace

class TestModelCodecs : public QObject {
    Q_OBJECT

private slots:
    void userRoundTrip_data();
    void userRoundTrip();
    void downloadRoundTrip_data();
    void downloadRoundTrip();
    void fieldOrder();
    void languageByte_data();
    void languageByte();
    void truncatedDataFails_data();
    void truncatedDataFails();
    void wronglyTypedFields_data();
    void wronglyTypedFields();
    void registration();
    void throughTheStore();
};

void TestModelCodecs::userRoundTrip_data() {
    QTest::addColumn<UserModel>("user");

    QTest::newRow("every field, responsibilities dropped") << fullUser();
    // An empty JSON object gives a user with nothing but default values, which must survive
    // storing too.
    QTest::newRow("defaults") << UserModel::fromJson(parse(QStringLiteral("{}")));
    // Starts from the full user and takes away the four optional texts. Language and enabled
    // switch to their other value, so both values of each are covered by the rows.
    UserModel absent = fullUser();
    absent.userName = std::nullopt;
    absent.deviceToken = std::nullopt;
    absent.imageUrl = std::nullopt;
    absent.gender = std::nullopt;
    absent.lang = DeviceLanguageModel::EN;
    absent.enabled = true;
    QTest::newRow("absent optional texts stay absent") << absent;
}

void TestModelCodecs::userRoundTrip() {
    QFETCH(UserModel, user);
    const BoxCodecRegistry registry = modelRegistry();
    const UserModel back = decode<UserModel>(registry, encode(registry, user));
    QCOMPARE(storedFields(back), storedFields(user));
    // Checked separately, because storedFields() clears the responsibilities on both sides and
    // would hide them if they came back.
    QVERIFY(back.responsibilities.isEmpty());
}

void TestModelCodecs::downloadRoundTrip_data() {
    QTest::addColumn<DownloadItem>("item");
    QTest::newRow("failed, with a path") << fullDownload();
    QTest::newRow("saved") << DownloadItem{"MasterTests20240501140509", "MasterTests#2024-05-01T14:05:09",
                                           std::nullopt, "/home/me/MasterTests20240501140509.xlsx"};
    QTest::newRow("cancelled: no path") << DownloadItem{"f", "i", "Download Cancelled", std::nullopt};
    // Guards against a codec that stores an empty text as null: the result would then read
    // "<absent>" instead of "|||".
    QTest::newRow("empty texts are not absent") << DownloadItem{"", "", "", ""};
}

void TestModelCodecs::downloadRoundTrip() {
    QFETCH(DownloadItem, item);
    const BoxCodecRegistry registry = modelRegistry();
    QCOMPARE(describe(decode<DownloadItem>(registry, encode(registry, item))), describe(item));
}

void TestModelCodecs::fieldOrder() {
    const BoxCodecRegistry registry = modelRegistry();
    // Field 4 (enabled) comes before field 3 (countryCode).
    QCOMPARE(fieldNumbers(registry, encode(registry, fullUser()), 0),
             (QList<int>{0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10}));
    // The type id is passed along too, so these lines also fix the header: 1 for a user type and 3
    // for a download.
    QCOMPARE(fieldNumbers(registry, encode(registry, UserTypeModel::admin()), 1), (QList<int>{0, 1}));
    QCOMPARE(fieldNumbers(registry, encode(registry, fullDownload()), 3), (QList<int>{0, 1, 2, 3}));
    // A language is one byte after its record header.
    QCOMPARE(encode(registry, DeviceLanguageModel(DeviceLanguageModel::EN)), QByteArray::fromHex("080200"));
    // The record tag 08, the type id 02 and the value 01. Unlike the other records, this one has
    // neither a field count nor field numbers.
    QCOMPARE(encode(registry, DeviceLanguageModel(DeviceLanguageModel::AR)), QByteArray::fromHex("080201"));
}

void TestModelCodecs::languageByte_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("language");
    QTest::newRow("0 is EN") << 0 << int(DeviceLanguageModel::EN);
    QTest::newRow("1 is AR") << 1 << int(DeviceLanguageModel::AR);
    // An unknown value must not make the whole user unreadable, so this row and the next expect EN
    // instead of an error; 255 is the largest value a byte can hold.
    QTest::newRow("2 reads as EN") << 2 << int(DeviceLanguageModel::EN);
    QTest::newRow("255 reads as EN") << 255 << int(DeviceLanguageModel::EN);
}

void TestModelCodecs::languageByte() {
    QFETCH(int, byte);
    QFETCH(int, language);
    const BoxCodecRegistry registry = modelRegistry();
    QByteArray data = QByteArray::fromHex("0802");
    // The cast keeps the bits, so 255 is stored as the byte FF even where char is signed.
    data.append(static_cast<char>(byte));
    QCOMPARE(int(decode<DeviceLanguageModel>(registry, data).value()), language);

    // The same inside a stored user.
    const QByteArray user = rawRecord(
        registry, 0,
        replaced(validUserFields(), 8, BoxValue(BoxRecordValue{2, std::any(DeviceLanguageModel())})));
    // The stored form of the default language placed in field 8. The search below finds the nested
    // record by these three bytes.
    const QByteArray english = QByteArray::fromHex("080200");
    const qsizetype at = user.indexOf(english);
    // Not found would be -1, and 0 is impossible for a nested record, since the user's own header
    // comes first.
    QVERIFY(at > 0);
    QByteArray patched = user;
    // Skips the tag and the type id of the nested record and changes just its value byte. The
    // length stays the same, so the rest of the user still reads correctly.
    patched[at + 2] = static_cast<char>(byte);
    QCOMPARE(int(decode<UserModel>(registry, patched).lang.value()), language);
}

void TestModelCodecs::truncatedDataFails_data() {
    QTest::addColumn<QByteArray>("data");
    // Used in the failure message alone, to tell which kind of record was cut.
    QTest::addColumn<int>("typeId");
    const BoxCodecRegistry registry = modelRegistry();
    QTest::newRow("user") << encode(registry, fullUser()) << 0;
    QTest::newRow("user type") << encode(registry, UserTypeModel::admin()) << 1;
    QTest::newRow("download") << encode(registry, fullDownload()) << 3;
}

// Every prefix of a stored record is refused with an error, never read as a
// record and never read past its end.
void TestModelCodecs::truncatedDataFails() {
    QFETCH(QByteArray, data);
    QFETCH(int, typeId);
    const BoxCodecRegistry registry = modelRegistry();
    // Goes from the empty input up to one byte short of the whole; the complete record is left out
    // because it is valid.
    for (qsizetype length = 0; length < data.size(); ++length) {
        // A copy of exactly `length` bytes, so that ASan sees any read past it.
        const QByteArray prefix(data.constData(), length);
        // There is no expectEnd() here: readValue() itself has to notice that the data stops
        // early.
        const QString error = formatError([&] {
            BoxReader reader(prefix, &registry);
            reader.readValue();
        });
        // Cut data must raise a FormatException. Reading without an error fails the test, and so
        // does another kind of exception, which formatError() marks with "<other error>".
        QVERIFY2(error != QStringLiteral("<no error>") && !error.startsWith(QStringLiteral("<other error>")),
                 qPrintable(QStringLiteral("type %1, %2 of %3 bytes: %4")
                                .arg(typeId)
                                .arg(length)
                                .arg(data.size())
                                .arg(error)));
    }
}

void TestModelCodecs::wronglyTypedFields_data() {
    QTest::addColumn<int>("typeId");
    QTest::addColumn<RawFields>("fields");
    // An empty text means that the record must be read without an error. Otherwise it is a part of
    // the expected message: "Field 0:" for a value of the wrong type, "Field 0 is missing" when
    // the number does not occur in the record.
    QTest::addColumn<QString>("error");

    const RawFields user = validUserFields();
    // Fields are found by number, so a record written in another order has to be read as well.
    RawFields reversed(user.rbegin(), user.rend());
    QTest::newRow("user: valid") << 0 << user << QString();
    QTest::newRow("user: fields in another order") << 0 << reversed << QString();
    QTest::newRow("user: absent texts left out")
        << 0 << without(without(without(without(user, 1), 6), 7), 9) << QString();
    QTest::newRow("user: id as integer") << 0 << replaced(user, 0, BoxValue(qint64{1})) << "Field 0:";
    // A null value in a required field counts as a wrong type, while leaving the field out, as in
    // the next row, counts as missing.
    QTest::newRow("user: id absent") << 0 << replaced(user, 0, BoxValue()) << "Field 0:";
    QTest::newRow("user: id missing") << 0 << without(user, 0) << "Field 0 is missing";
    // Optional does not mean unchecked: the user name may be null or left out, but a value that is
    // there must be a text.
    QTest::newRow("user: user name as flag") << 0 << replaced(user, 1, BoxValue(false)) << "Field 1:";
    QTest::newRow("user: phone missing") << 0 << without(user, 2) << "Field 2 is missing";
    QTest::newRow("user: country code as real") << 0 << replaced(user, 3, BoxValue(20.0)) << "Field 3:";
    QTest::newRow("user: enabled as text") << 0 << replaced(user, 4, text("true")) << "Field 4:";
    QTest::newRow("user: enabled missing") << 0 << without(user, 4) << "Field 4 is missing";
    // Field 5 is checked at three depths by this row and the two after it: the value must be a
    // list, its entries must be records, and those records must be user types.
    QTest::newRow("user: types as text") << 0 << replaced(user, 5, text("ADMIN")) << "Field 5:";
    QTest::newRow("user: types holding texts")
        << 0 << replaced(user, 5, BoxValue(BoxValue::List{text("ADMIN")})) << "Field 5:";
    QTest::newRow("user: types holding languages")
        << 0 << replaced(user, 5, BoxValue(BoxValue::List{languageRecord()})) << "Field 5:";
    QTest::newRow("user: device token as integer")
        << 0 << replaced(user, 6, BoxValue(qint64{5})) << "Field 6:";
    QTest::newRow("user: language as text") << 0 << replaced(user, 8, text("AR")) << "Field 8:";
    // A proper record, but of type 1 where type 2 belongs, so being a record is not enough.
    QTest::newRow("user: language as user type") << 0 << replaced(user, 8, userTypeRecord()) << "Field 8:";
    QTest::newRow("user: language missing") << 0 << without(user, 8) << "Field 8 is missing";
    // A real number is refused for this integer field even when it has no fraction, as 1.0 here.
    QTest::newRow("user: platform activity as real") << 0 << replaced(user, 10, BoxValue(1.0)) << "Field 10:";
    QTest::newRow("user: platform activity missing") << 0 << without(user, 10) << "Field 10 is missing";

    // A user type has two fields, and the rows below show that both are checked.
    QTest::newRow("user type: valid") << 1 << RawFields{{0, text("i")}, {1, text("ADMIN")}} << QString();
    QTest::newRow("user type: type as integer")
        << 1 << RawFields{{0, text("i")}, {1, BoxValue(qint64{2})}} << "Field 1:";
    QTest::newRow("user type: id missing") << 1 << RawFields{{1, text("ADMIN")}} << "Field 0 is missing";

    // The valid download that the rows below alter one at a time. Its message in field 2 is null,
    // as for a saved file.
    const RawFields download{{0, text("f")}, {1, text("i")}, {2, BoxValue()}, {3, text("/p.xlsx")}};
    QTest::newRow("download: valid") << 3 << download << QString();
    // Message and path may be missing altogether, while file name and id in fields 0 and 1 are
    // required.
    QTest::newRow("download: absent texts left out") << 3 << without(without(download, 2), 3) << QString();
    QTest::newRow("download: file name as integer")
        << 3 << replaced(download, 0, BoxValue(qint64{1})) << "Field 0:";
    QTest::newRow("download: id absent") << 3 << replaced(download, 1, BoxValue()) << "Field 1:";
    QTest::newRow("download: message as flag") << 3 << replaced(download, 2, BoxValue(true)) << "Field 2:";
    // Bytes are a type of their own and are not taken for a text.
    QTest::newRow("download: path as bytes")
        << 3 << replaced(download, 3, BoxValue(QByteArray("p"))) << "Field 3:";
}

void TestModelCodecs::wronglyTypedFields() {
    QFETCH(int, typeId);
    QFETCH(RawFields, fields);
    QFETCH(QString, error);
    const BoxCodecRegistry registry = modelRegistry();
    const QByteArray data = rawRecord(registry, typeId, fields);
    const QString actual = formatError([&] {
        BoxReader reader(data, &registry);
        const BoxValue value = reader.readValue();
        // Valid rows must also use up the data to its last byte.
        reader.expectEnd();
    });
    // Compared as a whole, so an unexpected error appears in the failure output with its message.
    if (error.isEmpty())
        QCOMPARE(actual, QStringLiteral("<no error>"));
    else
        QVERIFY2(actual.contains(error), qPrintable(actual));
}

void TestModelCodecs::registration() {
    // Built by hand rather than with modelRegistry(), since the same registry is registered into a
    // second time below.
    BoxCodecRegistry registry;
    registerUserCodecs(registry);
    registerDownloadCodecs(registry);
    // These ids are part of the stored bytes. With another id, data already on disk would no
    // longer find its codec, or would find the wrong one.
    const std::pair<int, std::type_index> expected[] = {{0, typeid(UserModel)},
                                                        {1, typeid(UserTypeModel)},
                                                        {2, typeid(DeviceLanguageModel)},
                                                        {3, typeid(DownloadItem)}};
    for (const auto &[typeId, type] : expected) {
        const BoxCodec *codec = registry.codecForTypeId(typeId);
        // Checked before the pointer is used: an id without a codec ends the test here.
        QVERIFY(codec);
        QVERIFY(codec->type() == type);
        // Looking up by id, as reading does, and by type, as writing does, must lead to the same
        // codec object.
        QCOMPARE(registry.codecForType(type), codec);
    }
    // Registering again, as a second data source would, is harmless.
    registerUserCodecs(registry);
    registerDownloadCodecs(registry);
    // The first registration's id still leads to a codec of the same id after the second round.
    QCOMPARE(registry.codecForTypeId(0)->typeId(), 0);

    // Codecs of one kind and id are equal and hash as their type id.
    QVERIFY(UserModelCodec() == UserModelCodec());
    QVERIFY(!(UserModelCodec() == DownloadItemCodec()));
    // 3 is the type id of downloads, so equal codecs also have equal hashes.
    QCOMPARE(qHash(DownloadItemCodec()), qHash(3));

    // The user codec writes its types and language through theirs.
    BoxCodecRegistry userOnly;
    // The user codec is registered alone. The full user has two types and a language, for which
    // this registry has no codec, so writing must fail with an exception instead of leaving them
    // out.
    userOnly.registerCodec(std::make_shared<UserModelCodec>());
    QVERIFY_THROWS_EXCEPTION(BoxStoreException, encode(userOnly, fullUser()));
}

// Written by one store and read back by a new one on the same folder, as
// after a restart.
void TestModelCodecs::throughTheStore() {
    // Declared before the stores, so the folder is removed after they are closed.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    BoxStoreClient::Options options;
    options.folder = folder.path();
    // Codecs belong to one store's registry, so a newly opened store needs them registered again
    // before its boxes are used.
    const auto openStore = [&] {
        auto store = std::make_unique<BoxStoreClient>(std::make_shared<ConsoleLogger>(), options);
        registerUserCodecs(store->registry());
        registerDownloadCodecs(store->registry());
        return store;
    };
    const QString userBox = QStringLiteral("userBox");
    const QString downloadsBox = QStringLiteral("downloadsBox");

    const UserModel user = fullUser();
    const DownloadItem first = fullDownload();
    const DownloadItem second{"f2", "id2", std::nullopt, "/tmp/f2.xlsx"};
    {
        // The block closes this store before the next one opens. What is read later therefore
        // comes from the folder and not from memory, and waitFor() makes sure that each write has
        // finished first.
        const auto store = openStore();
        QCoro::waitFor(store->writeData<UserModel>(userBox, user, QStringLiteral("tarvexUser")));
        // Downloads are kept under their own id, so the two items with different ids become two
        // entries of the box.
        QCoro::waitFor(store->writeData<DownloadItem>(downloadsBox, first, first.id));
        QCoro::waitFor(store->writeData<DownloadItem>(downloadsBox, second, second.id));
    }

    const auto store = openStore();
    const std::optional<UserModel> back =
        QCoro::waitFor(store->readData<UserModel>(userBox, QStringLiteral("tarvexUser")));
    // The result is empty when nothing is stored under the key, so it is checked before it is
    // dereferenced below.
    QVERIFY(back);
    QCOMPARE(storedFields(*back), storedFields(user));

    const QList<DownloadItem> history = QCoro::waitFor(store->readListOfData<DownloadItem>(downloadsBox));
    QStringList described;
    for (const DownloadItem &item : history)
        described.append(describe(item));
    // Both lists are sorted, because the order in which the box returns its entries is not what is
    // tested here.
    described.sort();
    QStringList expected{describe(first), describe(second)};
    expected.sort();
    QCOMPARE(described, expected);
}

// Nothing here needs widgets or a screen, so a QCoreApplication is enough; it provides the event
// loop that waitFor() runs on.
QTEST_GUILESS_MAIN(TestModelCodecs)
#include "tst_model_codecs.moc"

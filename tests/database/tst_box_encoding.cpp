// The value encoding: round trips of every kind, record codecs with field
// tables, and malformed or hostile data that must fail with a clear error.

#include "BoxStoreTestSupport.h"

#include "core/database/BoxCodecRegistry.h"
#include "core/database/BoxReader.h"
#include "core/database/BoxStoreException.h"
#include "core/database/BoxWriter.h"
#include "records/exceptions/FormatException.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace boxtest;

// Encodes values with BoxWriter, decodes them with BoxReader and compares the two, then feeds the
// reader byte strings that break the encoding. Values take either the generic path (writeValue,
// readValue) or the typed one (writeTyped, readTyped), and records are looked up by type in a
// BoxCodecRegistry. One registry, filled once before the first test, is shared between tests,
// while the registry rules are tried on a separate one. Faulty data has to surface as a
// FormatException; a record type with no codec fails on writing with a BoxStoreException.
Q_DECLARE_METATYPE(BoxValue)

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray data;
    for (int value : values)
        data.append(static_cast<char>(value));
    return data;
}

// Builds a length or id by hand, seven bits a byte, lowest group first, with 0x80 set on each byte
// but the last. 300 becomes 0xac 0x02: 300 & 0x7f is 0x2c, plus 0x80, and 300 >> 7 is 2. Zero
// still gives one byte.
QByteArray varint(quint64 value) {
    QByteArray data;
    while (value >= 0x80) {
        data.append(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    data.append(static_cast<char>(value));
    return data;
}

BoxValue record(int typeId, std::any value) {
    return BoxValue(BoxRecordValue{typeId, std::move(value)});
}

// Reads one whole value: the reader must use every byte.
BoxValue decodeAll(const QByteArray &data, const BoxCodecRegistry &registry) {
    BoxReader reader(data, &registry);
    BoxValue value = reader.readValue();
    // Catches leftover bytes: of the bytes 2, 0 the reader takes tag 2 as a whole value, and one
    // byte remains.
    reader.expectEnd();
    return value;
}

// Inherits the type id and the Colour type and differs only in its own class, so codecEquality and
// registryRules can tell "same id" from "same codec".
class OtherColourCodec : public ColourCodec {};

} // namespace

class BoxEncodingTest : public QObject {
    Q_OBJECT

private:
    BoxCodecRegistry m_registry;

    // A failed check returns from this helper alone; the calling test is marked failed but goes on
    // with its next type.
    template <class T> void checkTyped(const T &value) {
        BoxWriter writer(&m_registry);
        writer.writeTyped(value);
        BoxReader reader(writer.data(), &m_registry);
        const T back = reader.readTyped<T>();
        QVERIFY(reader.atEnd());
        QCOMPARE(back, value);
    }

private slots:
    void initTestCase() { registerTestCodecs(m_registry); }

    void roundTrip_data() {
        QTest::addColumn<BoxValue>("value");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("null") << BoxValue();
        QTest::newRow("false") << BoxValue(false);
        QTest::newRow("true") << BoxValue(true);
        QTest::newRow("zero") << BoxValue(qint64{0});
        QTest::newRow("minus one") << BoxValue(qint64{-1});
        QTest::newRow("int min") << BoxValue(std::numeric_limits<qint64>::min());
        QTest::newRow("int max") << BoxValue(std::numeric_limits<qint64>::max());
        QTest::newRow("int 2^40") << BoxValue(qint64{1} << 40);
        QTest::newRow("real") << BoxValue(3.141592653589793);
        QTest::newRow("negative zero") << BoxValue(-0.0);
        QTest::newRow("infinity") << BoxValue(-std::numeric_limits<double>::infinity());
        QTest::newRow("NaN") << BoxValue(nan);
        QTest::newRow("denormal") << BoxValue(std::numeric_limits<double>::denorm_min());
        QTest::newRow("empty text") << BoxValue(QString());
        QTest::newRow("unicode text")
            << BoxValue(QStringLiteral("h\u00e9llo \u4e16\u754c \U0001F600 \u0000end"));
        QTest::newRow("long text") << BoxValue(QString(70000, u'x')); // three-byte length
        QTest::newRow("empty bytes") << BoxValue(QByteArray());
        QTest::newRow("binary bytes") << BoxValue(bytes({0, 1, 0x7f, 0x80, 0xff, 0}));
        QTest::newRow("empty list") << BoxValue(BoxValue::List{});
        QTest::newRow("mixed list") << BoxValue(BoxValue::List{
            BoxValue(), BoxValue(true), BoxValue(qint64{-5}), BoxValue(QStringLiteral("a")), BoxValue(1.5)});
        QTest::newRow("nested lists") << BoxValue(BoxValue::List{
            BoxValue(BoxValue::List{BoxValue(BoxValue::List{BoxValue(qint64{1})})}), BoxValue()});
        QTest::newRow("enum record") << record(kColourType, Colour::Green);
        QTest::newRow("item record") << record(kItemType, Item{QStringLiteral("bolt"), 12});
        QTest::newRow("profile record") << record(kProfileType, sampleProfile());
        Profile bare;
        QTest::newRow("profile without nickname or items") << record(kProfileType, bare);
        QTest::newRow("list of records") << BoxValue(
            BoxValue::List{record(kItemType, Item{QStringLiteral("a"), 1}), record(kColourType, Colour::Red),
                           record(kProfileType, sampleProfile())});
    }

    // Compares kinds and descriptions instead of the values themselves, because a record carries a
    // std::any, which has no operator==, and NaN is unequal to itself.
    void roundTrip() {
        QFETCH(BoxValue, value);
        BoxWriter writer(&m_registry);
        writer.writeValue(value);
        const BoxValue back = decodeAll(writer.data(), m_registry);
        QCOMPARE(back.kind(), value.kind());
        QCOMPARE(describe(back), describe(value));
    }

    void typedRoundTrips() {
        checkTyped<bool>(true);
        checkTyped<int>(-123456);
        checkTyped<qint64>(std::numeric_limits<qint64>::min());
        checkTyped<double>(-2.5e300);
        checkTyped<QString>(QStringLiteral("text \u00fc"));
        checkTyped<QByteArray>(bytes({0, 255, 10}));
        checkTyped<QStringList>({QStringLiteral("b"), QString(), QStringLiteral("a")});
        checkTyped<std::vector<Item>>({Item{QStringLiteral("x"), 1}, Item{QStringLiteral("y"), -2}});
        checkTyped<std::optional<QString>>(std::nullopt);
        checkTyped<std::optional<QString>>(QStringLiteral("set"));
        checkTyped<Profile>(sampleProfile());
        checkTyped<Colour>(Colour::Blue);
    }

    // 2^33 is 8589934592, above the int maximum of 2147483647. It is a valid encoded integer, so
    // only the typed read can refuse it. Plain integers need no codec, hence no registry.
    void integerOutOfRangeForNarrowType() {
        BoxWriter writer;
        writer.writeInt(qint64{1} << 33);
        BoxReader reader(writer.data());
        try {
            reader.readTyped<int>();
            QFAIL("reading 2^33 as int succeeded");
        } catch (const FormatException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("does not fit")), qPrintable(e.message()));
        }
    }

    // Each row pairs raw bytes with a fragment of the expected message. The first byte is a tag: 3
    // integer, 4 real, 5 text, 6 bytes, 7 list, 8 record. Lengths, counts and type ids follow as
    // varints. An item record goes on with its field count, then a field number and a tagged value
    // for each field.
    void malformed_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        const auto row = [](const char *name, const QByteArray &data, const char *error) {
            QTest::newRow(name) << data << QString::fromUtf8(error);
        };

        row("empty", QByteArray(), "ends early");
        row("unknown tag", bytes({9}), "Unknown value tag 9");
        row("tag 255", bytes({255}), "Unknown value tag 255");
        row("bool with extra byte", bytes({2, 0}), "1 unexpected bytes follow");
        row("int without payload", bytes({3}), "ends early");
        row("varint of 11 bytes", bytes({3}) + QByteArray(10, '\xff') + bytes({1}), "longer than 64 bits");
        // Nine bytes carry 63 bits, which leaves one bit for the tenth: 1 would fit, 2 would mean
        // 2^64.
        row("tenth varint byte too big", bytes({3}) + QByteArray(9, '\xff') + bytes({2}),
            "longer than 64 bits");
        row("double cut short", bytes({4, 0, 0, 0}), "ends early");
        row("text longer than data", bytes({5, 5, 'a', 'b'}), "past the end");
        // As a signed 64-bit number this length is -1, and added to an offset it wraps around, so
        // a plain "offset + length > size" test would let it through.
        row("text length 2^64-1", bytes({5}) + varint(~quint64{0}), "past the end");
        row("bytes length 2^62", bytes({6}) + varint(quint64{1} << 62) + "abc", "past the end");
        row("bytes length 2^31", bytes({6}) + varint(quint64{1} << 31), "past the end");
        // An element takes at least its tag byte, so a count above the number of bytes left can be
        // refused without reading an element.
        row("list count 2^32-1", bytes({7}) + varint(0xffffffffu) + bytes({0}), "longer than the data");
        row("list cut short", bytes({7, 2, 3, 2}), "ends early");
        // Each pair 07 01 opens a list of one element, so 100 pairs wrap the final tag 0 in 100
        // lists. The data is complete; only the depth limit of 64 refuses it.
        row("lists nested 100 deep", QByteArray("\x07\x01").repeated(100) + bytes({0}),
            "nested more than 64");
        row("unregistered record type", bytes({8, 42, 0}), "No codec is registered for record type id 42");
        row("record type id 2^40", bytes({8}) + varint(quint64{1} << 40), "out of range");
        row("record without field count", bytes({8, kItemType}), "ends early");
        row("fewer fields than announced", bytes({8, kItemType, 2, 0, 5, 1, 'a'}), "ends early");
        row("field number without value", bytes({8, kItemType, 2, 0, 5, 1, 'a', 1}), "ends early");
        row("text field holds an integer", bytes({8, kItemType, 2, 0, 3, 2, 1, 3, 2}),
            "Field 0: Expected a text but found an integer");
        row("integer field holds a text", bytes({8, kItemType, 2, 0, 5, 1, 'a', 1, 5, 1, 'b'}),
            "Field 1: Expected an integer but found a text");
        // The count of 1 matches the data, so nothing ends early; the record fails only because
        // field 0 is required.
        row("required field missing", bytes({8, kItemType, 1, 1, 3, 2}), "Field 0 is missing");
        row("field twice", bytes({8, kItemType, 3, 0, 5, 1, 'a', 0, 5, 1, 'b', 1, 3, 2}),
            "Field 0 appears twice");
        row("unknown enum index", bytes({8, kColourType, 7}), "Unknown colour index 7");
        row("enum cut short", bytes({8, kColourType}), "ends early");

        // Profiles built field by field with one field of the wrong kind.
        const auto profileWith = [](const std::function<void(BoxWriter &)> &field5) {
            BoxCodecRegistry registry;
            registerTestCodecs(registry);
            BoxWriter writer(&registry);
            // Tag and type id are written by hand to get past the codec, which would write
            // matching fields. A type id below 128 is a single varint byte.
            writer.writeByte(8);
            writer.writeByte(kProfileType);
            writer.writeFieldCount(6);
            writer.writeField(0, QStringLiteral("n"));
            writer.writeField(1, std::optional<QString>());
            writer.writeField(2, true);
            writer.writeField(3, qint64{1});
            // Writes the number of field 4 without a value. Despite its name, field5 has to supply
            // that value first and then the whole of field 5.
            writer.writeByte(4);
            field5(writer);
            return writer.data();
        };
        row("list field holds a flag", profileWith([](BoxWriter &w) {
                w.writeBool(true);
                w.writeField(5, Colour::Red);
            }),
            "Field 4: Expected a list but found a flag");
        row("list holds an integer instead of a record", profileWith([](BoxWriter &w) {
                w.writeList(QList<qint64>{1});
                w.writeField(5, Colour::Red);
            }),
            "Field 4: Expected a record but found an integer");
        // Field 4 is a valid empty list here, so reading gets as far as field 5, which holds an
        // Item (type id 2) where a Colour belongs.
        row("enum field holds another record", profileWith([](BoxWriter &w) {
                w.writeList(QList<Item>{});
                w.writeField(5, Item{});
            }),
            "Field 5: Expected a record of type boxtest::Colour but found record type id 2");
    }

    // An exception of another type is not caught here and fails the row, so the error type is
    // checked as well as its text.
    void malformed() {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        try {
            const BoxValue value = decodeAll(data, m_registry);
            QFAIL(qPrintable(QStringLiteral("decoded as %1").arg(describe(value))));
        } catch (const FormatException &e) {
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        }
    }

    // Stops one byte short of the full record, which does decode. Counts and lengths come before
    // the content they announce, so a cut leaves something promised but absent.
    void everyPrefixOfARecordFails() {
        BoxWriter writer(&m_registry);
        writer.writeTyped(sampleProfile());
        const QByteArray full = writer.data();
        QVERIFY(full.size() > 40);
        for (qsizetype length = 0; length < full.size(); ++length) {
            try {
                decodeAll(full.left(length), m_registry);
                QFAIL(qPrintable(QStringLiteral("a prefix of %1 bytes decoded").arg(length)));
            } catch (const FormatException &) {
            }
        }
    }

    // Single-byte changes anywhere in a record either decode or fail with a
    // FormatException; never another error (bad_alloc, length_error) and,
    // under the sanitizers, never an out-of-bounds read.
    void changedBytesFailCleanly() {
        BoxWriter writer(&m_registry);
        writer.writeList(QList<Profile>{sampleProfile(), Profile{}});
        const QByteArray original = writer.data();
        for (qsizetype i = 0; i < original.size(); ++i) {
            // The replacements aim at the format: 7 and 8 are the list and record tags, 0x7f is
            // the largest one-byte varint, 0x80 and 0xff ask for a further byte. The last one
            // flips the lowest bit to get a neighbouring value; where char is signed, & 0xff turns
            // the result for 0xff into 0xfe instead of -2.
            for (int replacement : {0x00, 0x01, 0x07, 0x08, 0x7f, 0x80, 0xff, (original[i] ^ 0x01) & 0xff}) {
                QByteArray changed = original;
                changed[i] = static_cast<char>(replacement);
                try {
                    decodeAll(changed, m_registry);
                } catch (const FormatException &) {
                } catch (const std::exception &e) {
                    QFAIL(qPrintable(
                        QStringLiteral("byte %1 set to %2: %3").arg(i).arg(replacement).arg(e.what())));
                }
            }
        }
    }

    // A registry that lacks the type and no registry at all must give the same message. It names
    // the C++ type, since an unregistered type has no id to name.
    void writingUnregisteredRecordFails() {
        const BoxCodecRegistry *registries[] = {&m_registry, nullptr};
        for (const BoxCodecRegistry *registry : registries) {
            BoxWriter writer(registry);
            try {
                writer.writeTyped(Unregistered{});
                QFAIL("an unregistered record was written");
            } catch (const BoxStoreException &e) {
                QVERIFY2(e.message().contains(QStringLiteral("No codec is registered for the record type "
                                                             "boxtest::Unregistered")),
                         qPrintable(e.message()));
            }
        }
    }

    // The bytes are valid, but nothing can map the type id to a codec. Reading reports this as a
    // FormatException, unlike the BoxStoreException on writing.
    void readingWithoutRegistryFails() {
        BoxWriter writer(&m_registry);
        writer.writeTyped(Colour::Green);
        BoxReader reader(writer.data(), nullptr);
        QVERIFY_THROWS_EXCEPTION(FormatException, reader.readValue());
    }

    // Codecs are equal only if they agree in class as well as type id. The hash follows the type
    // id alone, which still gives equal codecs equal hashes; unequal ones may collide.
    void codecEquality() {
        const ColourCodec colour;
        const ItemCodec item;
        const OtherColourCodec otherKind;
        QVERIFY(colour == ColourCodec());
        QVERIFY(!(colour == item));
        // Same type id, other kind of codec.
        QCOMPARE(otherKind.typeId(), colour.typeId());
        QVERIFY(!(colour == otherKind));
        QCOMPARE(std::hash<BoxCodec>{}(colour), std::hash<int>{}(kColourType));
        QCOMPARE(qHash(item, 0), qHash(kItemType, 0));
    }

    void registryRules() {
        BoxCodecRegistry registry;
        registry.registerCodec(std::make_shared<ColourCodec>());
        // An equal codec again replaces the first one.
        registry.registerCodec(std::make_shared<ColourCodec>());
        // The lookups by id and by C++ type have to lead to the same kind of codec.
        QCOMPARE(registry.codecForTypeId(kColourType)->type(), std::type_index(typeid(Colour)));
        QCOMPARE(registry.codecForType(typeid(Colour))->typeId(), kColourType);
        QVERIFY(registry.codecForTypeId(kItemType) == nullptr);
        QVERIFY(registry.codecForType(typeid(Item)) == nullptr);

        // Another kind of codec under a taken type id is refused.
        QVERIFY_THROWS_EXCEPTION(BoxStoreException,
                                 registry.registerCodec(std::make_shared<OtherColourCodec>()));
        // The same C++ type under a second type id is refused.
        class ColourAsSeven : public BoxRecordCodec<Colour> {
        public:
            // Type id 7 is free in this registry, so only the clash over Colour can cause the
            // refusal.
            ColourAsSeven()
                : BoxRecordCodec(7) {}

        protected:
            void writeRecord(BoxWriter &, const Colour &) const override {}
            Colour readRecord(BoxReader &) const override { return Colour::Red; }
        };
        QVERIFY_THROWS_EXCEPTION(BoxStoreException,
                                 registry.registerCodec(std::make_shared<ColourAsSeven>()));
        QVERIFY_THROWS_EXCEPTION(BoxStoreException, registry.registerCodec(nullptr));
        // A refused codec must leave no half-made entry: id 7 stays unknown and the Colour codec
        // keeps its place.
        QCOMPARE(registry.codecForTypeId(kColourType)->typeId(), kColourType);
        QVERIFY(registry.codecForTypeId(7) == nullptr);
    }
};

QTEST_GUILESS_MAIN(BoxEncodingTest)
#include "tst_box_encoding.moc"

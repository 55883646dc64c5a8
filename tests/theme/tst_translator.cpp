// Looking texts up by key: readable forms, missing keys, language files.
#include "TranslationKeys.h"

#include "core/services/LocalStorage.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Runs the static Translator through key lookups, language loading and the bundled language files.
// Translator and LocalStorage keep state for the whole process, so init() gives each data row an
// empty preferences file and a reset translator, and cleanup() lets go of both. Cases that need
// their own texts write a JSON fixture into m_dir, point the translator at that folder and then
// load the code. Missing keys are checked through the preferences, where a failed lookup leaves
// its key.
class TestTranslator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readableForms_data();
    void readableForms();
    void missingKeyIsRecordedOnce();
    void nonTextValuesUseTheirTextForm();
    void failedLoadKeepsThePreviousTranslations_data();
    void failedLoadKeepsThePreviousTranslations();
    void everyLanguageFileHoldsEveryKey_data();
    void everyLanguageFileHoldsEveryKey();

private:
    // Reads the store handed to LocalStorage in init(). An absent entry turns into an empty list,
    // so isEmpty() holds when nothing was recorded.
    QStringList missingKeys() const {
        return m_preferences->value(QLatin1String(LocalStorage::kMissingTranslationsKey)).toStringList();
    }
    // Truncate matters because m_dir outlives a case and may still hold a longer file of the same
    // name. The QFile destructor flushes and closes the file, so a following load() sees all the
    // bytes.
    void writeFixture(const QString &code, const QByteArray &bytes) {
        QFile file(m_dir.filePath(code + QStringLiteral(".json")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Blocks in an event loop until the language change ends, and passes on its result: false when
    // the file could not be used.
    bool load(const QString &code) {
        return QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(code)));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
};

void TestTranslator::init() {
    QVERIFY(m_dir.isValid());
    // Removed before QSettings opens it, so keys recorded by an earlier case cannot upset the
    // exact lists compared here.
    QFile::remove(m_dir.filePath(QStringLiteral("prefs.ini")));
    m_preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    QCoro::waitFor(LocalStorage::init(m_preferences));
    Translator::reset();
    // everyLanguageFileHoldsEveryKey() relies on this folder, as it loads without setting one.
    Translator::setFolder(QStringLiteral(":/assets/lang/"));
}

void TestTranslator::cleanup() {
    // Dropped before the next case deletes the file, or it would write it back.
    m_preferences.reset();
    LocalStorage::reset();
    Translator::reset();
}

// No language is loaded, so each key misses and comes back in readable form. Parts between single
// underscores get a capital first letter and are joined by blanks: "Send_otp" gives "Send" and
// "Otp", so "Send Otp". One empty part, from a leading, trailing or doubled underscore, leaves the
// whole key as it is.
void TestTranslator::readableForms_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("readable");
    QTest::newRow("every part capitalised") << "create_platform_user"
                                            << "Create Platform User";
    QTest::newRow("rest of a part unchanged") << "Send_otp"
                                              << "Send Otp";
    QTest::newRow("blank is not a separator") << "import excel"
                                              << "Import excel";
    QTest::newRow("punctuation kept") << "resend_code?"
                                      << "Resend Code?";
    QTest::newRow("inner capitals kept") << "is_main_priceList"
                                         << "Is Main PriceList";
    QTest::newRow("two underscores in a row") << "phone__number"
                                              << "phone__number";
    QTest::newRow("leading underscore") << "_phone"
                                        << "_phone";
    QTest::newRow("trailing underscore") << "phone_"
                                         << "phone_";
    QTest::newRow("empty key") << ""
                               << "";
    // Needs Unicode upper-casing; an ASCII-only one would leave the é small.
    QTest::newRow("non-latin first letter") << "élan_vital"
                                            << "Élan Vital";
}

void TestTranslator::readableForms() {
    QFETCH(QString, key);
    QFETCH(QString, readable);
    QCOMPARE(Translator::translate(key), readable);
}

void TestTranslator::missingKeyIsRecordedOnce() {
    QVERIFY(!Translator::hasTranslations());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Translator::translate(QStringLiteral("phone_number")), QStringLiteral("Phone Number"));
    QCOMPARE(missingKeys(), QStringList{QStringLiteral("phone_number")});

    // Keys are recorded in the order first met, and found keys are not recorded.
    writeFixture(QStringLiteral("en"), R"({"save": "Save now"})");
    // Must come before load(), or the bundled English file would be read instead of the fixture.
    Translator::setFolder(m_dir.path());
    QVERIFY(load(QStringLiteral("en")));
    QCOMPARE(Translator::translate(QStringLiteral("save")), QStringLiteral("Save now"));
    QCOMPARE(Translator::translate(QStringLiteral("otp")), QStringLiteral("Otp"));
    // Misses again after a language load, yet the list below keeps its one entry in first place.
    QCOMPARE(Translator::translate(QStringLiteral("phone_number")), QStringLiteral("Phone Number"));
    QCOMPARE(missingKeys(), (QStringList{QStringLiteral("phone_number"), QStringLiteral("otp")}));
}

// Numbers and booleans count as found: they come back as text, 12 without a decimal part, and are
// not recorded as missing.
void TestTranslator::nonTextValuesUseTheirTextForm() {
    writeFixture(QStringLiteral("en"), R"({"count": 12, "ratio": 2.5, "flag": true, "word": "x"})");
    Translator::setFolder(m_dir.path());
    QVERIFY(load(QStringLiteral("en")));
    QCOMPARE(Translator::translate(QStringLiteral("count")), QStringLiteral("12"));
    QCOMPARE(Translator::translate(QStringLiteral("ratio")), QStringLiteral("2.5"));
    QCOMPARE(Translator::translate(QStringLiteral("flag")), QStringLiteral("true"));
    QCOMPARE(Translator::translate(QStringLiteral("word")), QStringLiteral("x"));
    QVERIFY(missingKeys().isEmpty());
}

void TestTranslator::failedLoadKeepsThePreviousTranslations_data() {
    QTest::addColumn<QByteArray>("broken"); // empty: no file at all
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("bad JSON") << QByteArray(R"({"save": )");
    QTest::newRow("a list") << QByteArray(R"(["save"])");
    QTest::newRow("a text") << QByteArray(R"("save")");
}

void TestTranslator::failedLoadKeepsThePreviousTranslations() {
    QFETCH(QByteArray, broken);
    writeFixture(QStringLiteral("en"), R"({"save": "Save", "close": "Close"})");
    // An earlier row may have left its broken file here, and the "missing file" row needs it gone.
    QFile::remove(m_dir.filePath(QStringLiteral("fr.json")));
    if (!broken.isEmpty())
        writeFixture(QStringLiteral("fr"), broken);
    Translator::setFolder(m_dir.path());
    QVERIFY(load(QStringLiteral("en")));

    // Registered before the load that warns; Qt Test fails the case if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("language file not loaded")));
    QVERIFY(!load(QStringLiteral("fr")));
    QCOMPARE(Translator::translate(QStringLiteral("save")), QStringLiteral("Save"));
    QCOMPARE(Translator::translate(QStringLiteral("close")), QStringLiteral("Close"));
    // The readable forms of both keys equal the fixture's texts, so only this empty list shows
    // that they were really found.
    QVERIFY(missingKeys().isEmpty());
}

void TestTranslator::everyLanguageFileHoldsEveryKey_data() {
    QTest::addColumn<QString>("code");
    // Which script every text of the file must use (none: any).
    QTest::addColumn<QString>("script");
    QTest::newRow("en") << "en"
                        << "";
    QTest::newRow("hi") << "hi"
                        << "[\\x{0900}-\\x{097F}]";
    QTest::newRow("es") << "es"
                        << "";
    QTest::newRow("ar") << "ar"
                        << "[\\x{0600}-\\x{06FF}]";
    QTest::newRow("fr") << "fr"
                        << "";
}

void TestTranslator::everyLanguageFileHoldsEveryKey() {
    QFETCH(QString, code);
    QFETCH(QString, script);
    QFile file(QStringLiteral(":/assets/lang/%1.json").arg(code));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const auto document = QJsonDocument::fromJson(file.readAll());
    QVERIFY(document.isObject());
    const QJsonObject texts = document.object();
    const QRegularExpression inScript(script);
    for (const auto &key : screenTranslationKeys()) {
        const auto value = texts.value(key);
        // An absent key gives an undefined value, which is not a string, so missing, non-text and
        // blank entries all fail here.
        QVERIFY2(value.isString() && !value.toString().trimmed().isEmpty(), qPrintable(code + ": " + key));
        // One character of the script is enough, so a text may also hold Latin words or digits.
        if (!script.isEmpty())
            QVERIFY2(value.toString().contains(inScript),
                     qPrintable(code + ": " + key + " = " + value.toString()));
    }

    // The translator reads the same file from the resources.
    QVERIFY(load(code));
    QCOMPARE(Translator::translate(QStringLiteral("phone_number")), texts.value("phone_number").toString());
    QVERIFY(missingKeys().isEmpty());
}

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"

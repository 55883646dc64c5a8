// The stored theme in the preferences store, and the reader behind it.
#include "core/services/JSONDecoder.h"
#include "core/services/LocalStorage.h"
#include "core/settings/ThemeCustomizer.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

// The tests share one path, prefs.ini in a temporary folder, and reach it through open().
// LocalStorage and ThemeCustomizer are process-wide, so their state outlives a test: init() resets
// the first, and tests that depend on the second set it themselves.
class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void storedThemeIsRead_data();
    void storedThemeIsRead();
    void changeIsReadBackOnTheNextStart();
    void writingBeforeInitFails();
    void decoderTextForms_data();
    void decoderTextForms();

private:
    // Each call gives a new QSettings on the same file, so a test can check what is stored through
    // a different object from the one LocalStorage holds.
    std::shared_ptr<QSettings> open() {
        return std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    }
    QTemporaryDir m_dir;
};

void TestPreferences::init() {
    // Qt Test runs init() before each test function and each data row, so no row sees the file or
    // the storage left by the row before.
    QVERIFY(m_dir.isValid());
    QFile::remove(m_dir.filePath(QStringLiteral("prefs.ini")));
    LocalStorage::reset();
}

void TestPreferences::storedThemeIsRead_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<ThemeMode>("expected");
    // An invalid QVariant marks the row that writes no key. The closing comparison holds for it
    // too, since value() of an absent key is also invalid.
    QTest::newRow("nothing stored") << QVariant() << ThemeMode::light;
    QTest::newRow("dark") << QVariant(QStringLiteral(R"({"theme":"dark"})")) << ThemeMode::dark;
    QTest::newRow("system") << QVariant(QStringLiteral(R"({"theme":"system"})")) << ThemeMode::system;
    // Mode names match by exact case: "Dark" is not recognised and falls back to light.
    QTest::newRow("capital D is not a mode")
        << QVariant(QStringLiteral(R"({"theme":"Dark"})")) << ThemeMode::light;
    QTest::newRow("null text") << QVariant(QStringLiteral(R"({"theme":"NULL"})")) << ThemeMode::light;
    QTest::newRow("missing key") << QVariant(QStringLiteral(R"({"mode":"dark"})")) << ThemeMode::light;
    QTest::newRow("not JSON") << QVariant(QStringLiteral("dark")) << ThemeMode::light;
    // This is valid JSON but not an object, so there is no theme key to look up.
    QTest::newRow("a list") << QVariant(QStringLiteral(R"(["dark"])")) << ThemeMode::light;
    QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << ThemeMode::light;
}

void TestPreferences::storedThemeIsRead() {
    QFETCH(QVariant, stored);
    QFETCH(ThemeMode, expected);
    {
        // The inner scope destroys this writer before init() opens the file, and the QSettings
        // destructor flushes pending changes to disk.
        auto prefs = open();
        if (stored.isValid())
            prefs->setValue(QLatin1String(LocalStorage::kThemeCustomizerKey), stored);
    }
    // The preset true must come back false below, which shows that init() replaced the settings
    // even where the theme is light both before and after.
    ThemeCustomizer::instance().leftBarCondensed = true; // fresh defaults replace it
    QCoro::waitFor(LocalStorage::init(open()));
    QCOMPARE(ThemeCustomizer::instance().theme, expected);
    QCOMPARE(ThemeCustomizer::instance().leftBarCondensed, false);
    QCOMPARE(ThemeCustomizer::instance().currentLanguage.code(), QStringLiteral("en"));
    // Nothing is written back at start-up.
    QCOMPARE(open()->value(QLatin1String(LocalStorage::kThemeCustomizerKey)), stored);
}

void TestPreferences::changeIsReadBackOnTheNextStart() {
    QCoro::waitFor(LocalStorage::init(open()));
    // Changes go to a clone, so the shared instance is not edited behind the back of
    // setCustomizer().
    ThemeCustomizer settings = ThemeCustomizer::instance().clone();
    settings.theme = ThemeMode::dark;
    LocalStorage::setCustomizer(settings);
    QCOMPARE(open()->value(QLatin1String(LocalStorage::kThemeCustomizerKey)).toString(),
             QStringLiteral(R"({"theme":"dark"})"));

    // These two lines imitate a new process. With the old instance left in place, dark could still
    // be in memory and the check would pass without reading the file.
    LocalStorage::reset();
    ThemeCustomizer::instance() = ThemeCustomizer{};
    QCoro::waitFor(LocalStorage::init(open()));
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::dark);
    QCOMPARE(ThemeCustomizer::instance().toString(), QStringLiteral("ThemeCustomizer{theme: dark}"));
}

void TestPreferences::writingBeforeInitFails() {
    // init() has just reset LocalStorage, so no store is attached here. QFAIL ends the test if the
    // call returns normally.
    try {
        LocalStorage::setCustomizer(ThemeCustomizer{});
        QFAIL("expected an error");
    } catch (const std::logic_error &error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Call LocalStorage.init() to initialize local storage"));
    }
}

void TestPreferences::decoderTextForms_data() {
    QTest::addColumn<QString>("json");
    // The optional keeps "no value" apart from an empty text.
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("text") << QStringLiteral(R"({"k":"v"})") << std::optional<QString>(QStringLiteral("v"));
    QTest::newRow("number") << QStringLiteral(R"({"k":12})") << std::optional<QString>(QStringLiteral("12"));
    QTest::newRow("flag") << QStringLiteral(R"({"k":true})")
                          << std::optional<QString>(QStringLiteral("true"));
    QTest::newRow("null value") << QStringLiteral(R"({"k":null})") << std::optional<QString>();
    // A text that spells null in any letter case counts as no value, just like a JSON null.
    QTest::newRow("null text any case") << QStringLiteral(R"({"k":"nUlL"})") << std::optional<QString>();
    QTest::newRow("missing") << QStringLiteral(R"({"j":"v"})") << std::optional<QString>();
}

void TestPreferences::decoderTextForms() {
    QFETCH(QString, json);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(JSONDecoder(json).getStringOrNull(QStringLiteral("k")), expected);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"

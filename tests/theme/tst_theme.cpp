// Theme and language changes: what is stored, recoloured, turned and
// refreshed, and how the start-up locale is chosen.
#include "core/controllers/MyController.h"
#include "core/services/AppLocalizationsDelegate.h"
#include "core/services/AppNotifier.h"
#include "core/services/LocalStorage.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QApplication>
#include <QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// Takes 0xAARRGGBB and keeps the alpha byte, which the plain QColor(QRgb) constructor would drop.
// 0xFF262729 becomes opaque with red 0x26, green 0x27 and blue 0x29.
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// Goes through the lookup under test, so a mistyped code does not fail here: it yields English, as
// the languageFromCode rows show.
const Language &language(const char *code) {
    return Language::getLanguageFromCode(QLatin1String(code));
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each case
// and around each row of a _data() table. The settings, colour sets and translations are reached
// through static functions and outlive a case, so those two must put back whatever a case may
// change. Most cases count signals with spies, made after the objects they watch and before the
// change.
class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void switchingTheModeStoresRebuildsAndRefreshes();
    void sameModeRefreshesNoController();
    void condensingComparesWithTheLastChange();
    void modesPickAppearanceAndColourSets_data();
    void modesPickAppearanceAndColourSets();
    void beforeTheFrameIsKnownNothingIsStored();
    void closedControllersAreForgotten();
    void controllerClosedByAnotherRefreshIsNotCalled();
    void languageChangeTurnsTextAndTranslates_data();
    void languageChangeTurnsTextAndTranslates();
    void languageListenersReactToTheNameOnly();
    void failedLanguageLoadStillTurnsAndSwitches();
    void initLoadsTheCurrentLanguage();
    void supportedLocales_data();
    void supportedLocales();
    void startUpLocaleResolution_data();
    void startUpLocaleResolution();
    void delegateLoadSwitchesLanguage();
    void languageFromCode_data();
    void languageFromCode();

private:
    // Reads the settings object that was handed to LocalStorage, so a write shows up before it
    // reaches the disk. A missing key reads as an empty string, which is how cases check that
    // nothing was stored.
    QString stored() const {
        return m_preferences->value(QLatin1String(LocalStorage::kThemeCustomizerKey)).toString();
    }

    // Declared first and so destroyed last: the folder outlives the settings object that writes
    // into it.
    QTemporaryDir m_dir;
    // Shared with LocalStorage, so a case can read or remove stored values behind its back.
    std::shared_ptr<QSettings> m_preferences;
    std::unique_ptr<AppNotifier> m_notifier;
};

// A failed check here makes Qt Test skip all the cases, since none can run without the folder.
void TestTheme::initTestCase() {
    QVERIFY(m_dir.isValid());
    AppStyle::init();
}

void TestTheme::init() {
    // The file must go before the new settings object is made, or that object could read what the
    // previous case stored.
    QFile::remove(m_dir.filePath(QStringLiteral("prefs.ini")));
    m_preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    // waitFor() spins an event loop until the coroutine ends, so storage is ready before the lines
    // below use it.
    QCoro::waitFor(LocalStorage::init(m_preferences));
    // Refreshes depend on how the current settings differ from these old ones. Left over from an
    // earlier case, they would shift the refresh counts.
    ThemeCustomizer::oldInstance() = ThemeCustomizer{};
    m_notifier = std::make_unique<AppNotifier>();
    AppTheme::follow(m_notifier.get());
    // Without this call a mode change is neither stored nor announced as a rebuild;
    // beforeTheFrameIsKnownNothingIsStored() relies on that.
    ThemeCustomizer::setAppNotifier(m_notifier.get());
    AppTheme::updateTheme();
    // A preceding Arabic case leaves the application right to left, so the direction is put back
    // by hand.
    AppTheme::setTextDirection(Qt::LeftToRight);
    AdminTheme::setTheme();
}

void TestTheme::cleanup() {
    m_notifier.reset();
    // Dropped before the next case deletes the file, or it would write it back.
    m_preferences.reset();
    // The settings object is shared, so it is destroyed, and its pending changes written, only
    // when its last holder lets go. Resetting the member alone is not enough while LocalStorage
    // has a share.
    LocalStorage::reset();
    Translator::reset();
}

// Follows one mode change through everything it reaches: storage, the frame's notifier, the
// palette, the colour sets and two live controllers. The controllers are only constructed, never
// registered by hand.
void TestTheme::switchingTheModeStoresRebuildsAndRefreshes() {
    MyController first;
    MyController second;
    QSignalSpy firstRefreshes(&first, &MyController::refreshed);
    QSignalSpy secondRefreshes(&second, &MyController::refreshed);
    QSignalSpy rebuilds(m_notifier.get(), &AppNotifier::changed);

    ThemeCustomizer::setTheme(ThemeMode::dark);

    // Compares the whole text, so another field in the stored JSON fails here as well.
    QCOMPARE(stored(), QStringLiteral(R"({"theme":"dark"})"));
    QCOMPARE(rebuilds.count(), 1);
    QVERIFY(AppTheme::theme().dark);
    QCOMPARE(QApplication::palette().color(QPalette::Window), argb(0xFF262729));
    QCOMPARE(QApplication::palette().color(QPalette::Base), argb(0xFF1B1B1C));
    QCOMPARE(AdminTheme::content().background, argb(0xFF343A40));
    QCOMPARE(AdminTheme::leftBar().background, argb(0xFF282C32));
    // One untagged refresh each.
    QCOMPARE(firstRefreshes.count(), 1);
    // The first argument of the first recorded signal is the list of tags; an empty list means the
    // refresh is not limited to some of them.
    QCOMPARE(firstRefreshes.front().front().toStringList(), QStringList());
    QCOMPARE(secondRefreshes.count(), 1);

    // The way back must count as a change too: dark is now the mode to compare with, so the first
    // controller reaches two refreshes.
    ThemeCustomizer::setTheme(ThemeMode::light);
    QCOMPARE(stored(), QStringLiteral(R"({"theme":"light"})"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), argb(0xFFF5F5F5));
    QCOMPARE(AdminTheme::content().background, argb(0xFFFAFBFE));
    QCOMPARE(firstRefreshes.count(), 2);
}

void TestTheme::sameModeRefreshesNoController() {
    MyController controller;
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    ThemeCustomizer::setTheme(ThemeMode::dark);
    QCOMPARE(refreshes.count(), 1);

    // Removes what the first switch stored, so the value found at the end can only come from the
    // second call.
    m_preferences->remove(QLatin1String(LocalStorage::kThemeCustomizerKey));
    ThemeCustomizer::setTheme(ThemeMode::dark);
    QCOMPARE(refreshes.count(), 1);
    // The frame is rebuilt and the mode stored all the same.
    QCOMPARE(stored(), QStringLiteral(R"({"theme":"dark"})"));
}

// setTheme() renews the old settings before it changes the mode, while condensing leaves them
// alone. Condensing therefore refreshes controllers or not depending on the last mode change, not
// on the bar itself.
void TestTheme::condensingComparesWithTheLastChange() {
    MyController controller;
    QSignalSpy refreshes(&controller, &MyController::refreshed);

    // Fresh settings: nothing differs from the default old settings.
    ThemeCustomizer::toggleLeftBarCondensed();
    QVERIFY(ThemeCustomizer::instance().leftBarCondensed);
    // The stored text holds the mode but not the condensed state, yet condensing still writes it.
    QCOMPARE(stored(), QStringLiteral(R"({"theme":"light"})"));
    QCOMPARE(refreshes.count(), 0);

    ThemeCustomizer::setTheme(ThemeMode::dark);
    QCOMPARE(refreshes.count(), 1);
    m_preferences->remove(QLatin1String(LocalStorage::kThemeCustomizerKey));
    // The old settings are still those before the switch to dark.
    ThemeCustomizer::toggleLeftBarCondensed();
    QVERIFY(!ThemeCustomizer::instance().leftBarCondensed);
    // Traced: the switch moved old to light and current to dark, giving one refresh. This toggle
    // still compares light with dark, finds a difference and gives the second.
    QCOMPARE(refreshes.count(), 2);
    QCOMPARE(stored(), QStringLiteral(R"({"theme":"dark"})"));
}

void TestTheme::modesPickAppearanceAndColourSets_data() {
    QTest::addColumn<ThemeMode>("mode");
    QTest::addColumn<bool>("darkAppearance");
    QTest::addColumn<QColor>("topBar");
    QTest::newRow("light") << ThemeMode::light << false << argb(0xFFFFFFFF);
    QTest::newRow("dark") << ThemeMode::dark << true << argb(0xFF2C3036);
    // The appearance and the bar colours are chosen separately: this mode takes the dark palette
    // but the same white top bar as light. The expectation is fixed, so the desktop's own
    // preference must not sway it.
    QTest::newRow("system: dark appearance, light bars") << ThemeMode::system << true << argb(0xFFFFFFFF);
}

void TestTheme::modesPickAppearanceAndColourSets() {
    QFETCH(ThemeMode, mode);
    QFETCH(bool, darkAppearance);
    QFETCH(QColor, topBar);
    // Start from another mode so that the change is real.
    ThemeCustomizer::setTheme(mode == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark);
    ThemeCustomizer::setTheme(mode);
    QCOMPARE(AppTheme::theme().dark, darkAppearance);
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             darkAppearance ? argb(0xFF262729) : argb(0xFFF5F5F5));
    QCOMPARE(AdminTheme::topBar().background, topBar);
    // The primary colour is the same in each row, so it must not follow the mode.
    QCOMPARE(AppTheme::primaryColor(), argb(0xFF006784));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), argb(0xFF006784));
}

void TestTheme::beforeTheFrameIsKnownNothingIsStored() {
    // Only the customizer loses the notifier. The object itself lives on in m_notifier, so the spy
    // below can show that it stays silent.
    ThemeCustomizer::setAppNotifier(nullptr);
    MyController controller;
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    QSignalSpy rebuilds(m_notifier.get(), &AppNotifier::changed);

    ThemeCustomizer::setTheme(ThemeMode::dark);

    // Colour sets and controllers do not depend on the notifier, so they change as usual; only the
    // rebuild and the storing are left out.
    QCOMPARE(AdminTheme::content().background, argb(0xFF343A40));
    QCOMPARE(refreshes.count(), 1);
    QCOMPARE(rebuilds.count(), 0);
    QVERIFY(stored().isEmpty());
}

// Covers a controller that leaves its scope and one deleted by hand. If either were still listed
// after its destruction, the change would call into freed memory.
void TestTheme::closedControllersAreForgotten() {
    MyController staying;
    QSignalSpy refreshes(&staying, &MyController::refreshed);
    { MyController closed; }
    auto *deleted = new MyController;
    delete deleted;

    ThemeCustomizer::setTheme(ThemeMode::dark);
    QCOMPARE(refreshes.count(), 1);
}

// Checks that the walk over the controllers copes with one vanishing part way. It needs the first
// controller to be refreshed before the second, which is the order they are made in.
void TestTheme::controllerClosedByAnotherRefreshIsNotCalled() {
    // A page that closes on refresh takes another page's controller with it.
    auto *first = new MyController;
    auto *second = new MyController;
    QSignalSpy secondRefreshes(second, &MyController::refreshed);
    // exchange() clears the pointer before the deletion, so a repeated refresh would delete null,
    // which does nothing, and the check below can see that the handler ran.
    connect(first, &MyController::refreshed, this, [&] { delete std::exchange(second, nullptr); });

    ThemeCustomizer::setTheme(ThemeMode::dark);

    // Guards the count below: zero refreshes would also be the result if no controller had been
    // called at all.
    QVERIFY(second == nullptr);
    QCOMPARE(secondRefreshes.count(), 0);
    delete first;
}

void TestTheme::languageChangeTurnsTextAndTranslates_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("arabic") << QStringList{"ar"} << Qt::RightToLeft;
    // Two changes in one row show that the direction also turns back, not only that Arabic sets
    // it.
    QTest::newRow("arabic then french") << QStringList{"ar", "fr"} << Qt::LeftToRight;
    QTest::newRow("hindi") << QStringList{"hi"} << Qt::LeftToRight;
}

void TestTheme::languageChangeTurnsTextAndTranslates() {
    QFETCH(QStringList, codes);
    QFETCH(Qt::LayoutDirection, direction);
    QSignalSpy rebuilds(m_notifier.get(), &AppNotifier::changed);
    for (const auto &code : codes)
        QCoro::waitFor(m_notifier->changeLanguage(Language::getLanguageFromCode(code)));

    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    QCOMPARE(AppTheme::textDirection(), direction);
    QCOMPARE(ThemeCustomizer::instance().currentLanguage.code(), codes.back());
    // One rebuild for each language, so the Arabic then French row expects two. Every row needs at
    // least one code, since codes.back() on an empty list is undefined.
    QCOMPARE(rebuilds.count(), codes.size());
    // Takes the expected text from the language file instead of repeating it here. The search runs
    // on raw bytes, so the translation is turned into UTF-8 first.
    QFile file(QStringLiteral(":/assets/lang/%1.json").arg(codes.back()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(Translator::translate(QStringLiteral("phone_number")).toUtf8()));
    // The language is not stored.
    QVERIFY(stored().isEmpty());
}

// Both halves count only after changeLanguage() and notify() have run. Choosing English when it is
// already current changes nothing and gives no refresh; Spanish differs and gives exactly one.
void TestTheme::languageListenersReactToTheNameOnly() {
    MyController controller;
    QSignalSpy refreshes(&controller, &MyController::refreshed);

    QCoro::waitFor(m_notifier->changeLanguage(language("en")));
    ThemeCustomizer::notify();
    QCOMPARE(refreshes.count(), 0);

    QCoro::waitFor(m_notifier->changeLanguage(language("es")));
    ThemeCustomizer::notify();
    QCOMPARE(refreshes.count(), 1);
}

void TestTheme::failedLanguageLoadStillTurnsAndSwitches() {
    // Loads a language that works first, so there are texts for the failed load to leave in place.
    QCoro::waitFor(m_notifier->changeLanguage(language("en")));
    QTemporaryDir noFiles;
    Translator::setFolder(noFiles.path());
    // Has to come before the load that warns. Qt Test also fails the case if the announced message
    // never arrives, so this checks the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("language file not loaded")));

    QCoro::waitFor(m_notifier->changeLanguage(language("ar")));
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the empty folder set.
    Translator::setFolder(QStringLiteral(":/assets/lang/"));

    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(ThemeCustomizer::instance().currentLanguage, language("ar"));
    // Direction and current language have moved to Arabic while the texts stay English: a failed
    // load keeps the translations it could not replace.
    QCOMPARE(Translator::translate(QStringLiteral("my_account")), QStringLiteral("My account"));
}

void TestTheme::initLoadsTheCurrentLanguage() {
    ThemeCustomizer::fromJSON(QStringLiteral(R"({"theme":"dark"})"));
    // Holds because cleanup() resets the translator after each case. It shows that reading the
    // settings loads no language and that init() does.
    QVERIFY(!Translator::hasTranslations());
    QCoro::waitFor(ThemeCustomizer::init());
    QCOMPARE(ThemeCustomizer::instance().currentLanguage, language("en"));
    QCOMPARE(Translator::translate(QStringLiteral("my_account")), QStringLiteral("My account"));
    // Loading the language must not undo the mode read from the JSON.
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::dark);
}

void TestTheme::supportedLocales_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("supported");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << false;
    QTest::newRow("C") << QLocale::c() << false;
    QTest::newRow("English, United States") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
    QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
    // Only the language decides: French counts with Canada as its region too. The C locale has no
    // real language and is refused.
    QTest::newRow("French, Canada") << QLocale(QLocale::French, QLocale::Canada) << true;
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi) << true;
}

void TestTheme::supportedLocales() {
    QFETCH(QLocale, locale);
    QFETCH(bool, supported);
    QCOMPARE(AppLocalizationsDelegate::isSupported(locale), supported);
}

void TestTheme::startUpLocaleResolution_data() {
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("code");
    QTest::newRow("nothing known") << QStringList{} << "en";
    QTest::newRow("unsupported only") << QStringList{"de-DE", "de"} << "en";
    // The caller's order is kept: German is skipped as unsupported, then French is taken before
    // Spanish is looked at.
    QTest::newRow("first supported wins") << QStringList{"de-DE", "fr-FR", "es-ES"} << "fr";
    QTest::newRow("region ignored") << QStringList{"ar-EG"} << "ar";
    QTest::newRow("spanish") << QStringList{"es-MX"} << "es";
}

void TestTheme::startUpLocaleResolution() {
    QFETCH(QStringList, system);
    QFETCH(QString, code);
    QList<QLocale> preferred;
    for (const auto &name : system)
        preferred.append(QLocale(name));
    // Comparing language codes leaves the region out, so "es-MX" passes as "es" whichever Spanish
    // locale resolve() returns.
    QCOMPARE(QLocale::languageToCode(AppLocalizationsDelegate::resolve(preferred).language()), code);
}

void TestTheme::delegateLoadSwitchesLanguage() {
    const AppLocalizationsDelegate delegate(m_notifier.get());
    QCoro::waitFor(delegate.load(QLocale(QLocale::Arabic, QLocale::Egypt)));
    QCOMPARE(ThemeCustomizer::instance().currentLanguage, language("ar"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

    // An unsupported locale is not ignored: it loads English and turns the layout back from the
    // Arabic state set above.
    QCoro::waitFor(delegate.load(QLocale(QLocale::German)));
    QCOMPARE(ThemeCustomizer::instance().currentLanguage, language("en"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(Translator::translate(QStringLiteral("my_account")), QStringLiteral("My account"));
}

// Qt Test converts plain literals to QString from UTF-8, which lets the names stand here in their
// own scripts.
void TestTheme::languageFromCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rtl");
    QTest::newRow("de falls back to English") << "de"
                                              << "English" << false;
    QTest::newRow("empty") << ""
                           << "English" << false;
    // The lookup is case-sensitive: "AR" does not find Arabic, so it gives the English name and
    // left to right, like any unknown code.
    QTest::newRow("capitals are another code") << "AR"
                                               << "English" << false;
    QTest::newRow("ar") << "ar"
                        << "عربي" << true;
    QTest::newRow("hi") << "hi"
                        << "हिंदी" << false;
    QTest::newRow("fr") << "fr"
                        << "Français" << false;
}

void TestTheme::languageFromCode() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, rtl);
    const Language &found = Language::getLanguageFromCode(code);
    QCOMPARE(found.languageName, name);
    QCOMPARE(found.isRTL, rtl);
}

// Creates a QApplication, not just a core application, because the widgets module is in use; the
// palette checks need it.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"

// The theme as drawn: fonts from the packages, the two appearances and the
// right-to-left layout on real widgets. Writes what it drew into
// theme-*.png beside the test for a person to look at.
#include "ColourContrast.h"
#include "core/services/AppNotifier.h"
#include "core/services/LocalStorage.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"
#include "ui/kit/theme/LineIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroTask>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A small page of themed controls.
struct Sample {
    // Owns the controls below: the layout makes them its children, so the pointers stay valid as
    // long as the Sample does and must not be deleted.
    QWidget page;
    QLabel *title = nullptr;
    QCheckBox *ticked = nullptr;
    QCheckBox *unticked = nullptr;
    QRadioButton *chosen = nullptr;
    QRadioButton *other = nullptr;

    // The texts are looked up here, once, so the language must be changed before a Sample is
    // built.
    Sample() {
        page.setAutoFillBackground(true);
        page.resize(360, 220);
        auto *layout = new QVBoxLayout(&page);
        title = new QLabel(Translator::translate(QStringLiteral("dashboard")));
        title->setFont(AppFonts::poppins(QFont::DemiBold, 14));
        ticked = new QCheckBox(Translator::translate(QStringLiteral("is_active")));
        ticked->setChecked(true);
        unticked = new QCheckBox(Translator::translate(QStringLiteral("is_main_priceList")));
        chosen = new QRadioButton(QStringLiteral("M"));
        // Both radio buttons end up under one parent and so exclude each other; the unchecked one
        // gives the test an empty ring to read.
        chosen->setChecked(true);
        other = new QRadioButton(QStringLiteral("F"));
        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        auto *field = new QLineEdit;
        field->setPlaceholderText(Translator::translate(QStringLiteral("search")));
        field->setAccessibleName(field->placeholderText());
        // A glyph is an ordinary character that shows as a picture only in the icon font, hence
        // the font set on this label.
        auto *icons = new QLabel(LineIcons::glyph(QStringLiteral("lni-search-1")) + QStringLiteral("  ") +
                                 LineIcons::glyph(QStringLiteral("lni-moon-half-right-5")) +
                                 QStringLiteral("  ") + LineIcons::glyph(QStringLiteral("lni-bell-1")));
        icons->setFont(LineIcons::font(18));
        for (QWidget *widget :
             std::initializer_list<QWidget *>{title, icons, divider, ticked, unticked, chosen, other, field})
            layout->addWidget(widget);
        // Takes up the spare height, which leaves bare page at the bottom for the background
        // check.
        layout->addStretch();
    }

    // Asks the style where it draws the box or ring, so the answer follows the layout direction.
    // The style answers in the control's own coordinates; adding its position gives page
    // coordinates: (0, 2) in a control at (11, 60) is (11, 62) on the page.
    QRect indicator(QAbstractButton *box) const {
        QStyleOptionButton option;
        option.initFrom(box);
        const auto element = qobject_cast<QRadioButton *>(box) ? QStyle::SE_RadioButtonIndicator
                                                               : QStyle::SE_CheckBoxIndicator;
        return box->style()->subElementRect(element, &option, box).translated(box->pos());
    }
};

// The sum of the channel differences, from 0 to 765. The page colours F5F5F5 and 262729 are 207 +
// 206 + 204 = 617 apart.
int distance(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

class TestThemeLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fontsComeFromThePackages();
    void missingPackagesFallBackQuietly();
    void lineIconsByName();
    void appearancesAsDrawn_data();
    void appearancesAsDrawn();
    void primaryTextReadsOnEverySurface_data();
    void primaryTextReadsOnEverySurface();
    void buttonLabelsDrawWholeInBothDirections_data();
    void buttonLabelsDrawWholeInBothDirections();

private:
    QTemporaryDir m_dir;
    // The theme classes are handed a plain pointer to it, so it has to live through every test
    // that changes the mode or the language.
    std::unique_ptr<AppNotifier> m_notifier;
};

void TestThemeLook::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Waits for the storage to be ready before the style and the theme start, with the preferences
    // in a temporary file instead of the user's own.
    QCoro::waitFor(LocalStorage::init(
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat)));
    AppStyle::init();
    m_notifier = std::make_unique<AppNotifier>();
    AppTheme::follow(m_notifier.get());
    ThemeCustomizer::setAppNotifier(m_notifier.get());
}

void TestThemeLook::cleanupTestCase() {
    m_notifier.reset();
    LocalStorage::reset();
}

// QFontInfo reports the font really in use, where QFont only repeats what was asked for, so a
// substituted family shows up here.
void TestThemeLook::fontsComeFromThePackages() {
    const QString folder = AppFonts::packagesFolder();
    QVERIFY2(!folder.isEmpty(), "the font packages are missing: run scripts/setup.sh");
    // Faces register on first use: the icon font is there once asked for.
    QCOMPARE(QFontInfo(LineIcons::font(18)).family(), QLatin1String(AppFonts::kLineIcons));
    QVERIFY(QApplication::font().family().startsWith(QLatin1String(AppFonts::kPoppins)));

    // Each weight reaches its own packaged face, not a synthesised one.
    const QString text = QStringLiteral("Workspaces");
    // Each weight must be wider than the one before, from light to bold; two weights served by the
    // same face would come out equal and fail.
    int previousWidth = 0;
    for (const auto weight : {QFont::Light, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        const QFont font = AppFonts::poppins(weight, 12);
        const QFontInfo info(font);
        QVERIFY2(info.family().startsWith(QLatin1String(AppFonts::kPoppins)), qPrintable(info.family()));
        QCOMPARE(info.weight(), int(weight));
        const int width = QFontMetrics(font).horizontalAdvance(text);
        QVERIFY2(width > previousWidth, qPrintable(QStringLiteral("weight %1").arg(int(weight))));
        previousWidth = width;
    }
    QVERIFY(QFontInfo(AppFonts::raleway(QFont::DemiBold, 12))
                .family()
                .startsWith(QLatin1String(AppFonts::kRaleway)));
}

void TestThemeLook::missingPackagesFallBackQuietly() {
    QTemporaryDir empty;
    // Has to be announced before the call. The test also fails if the message does not come, so it
    // checks that the fallback is logged at info level.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("font packages not found")));
    QCOMPARE(AppFonts::loadFrom(empty.path()), 0);
}

void TestThemeLook::lineIconsByName() {
    const QFontMetrics metrics(LineIcons::font(18));
    for (const char *name :
         {"lni-search-1", "lni-moon-half-right-5", "lni-sun-1", "lni-bell-1", "lni-chevron-down"}) {
        const QString glyph = LineIcons::glyph(QLatin1String(name));
        // Counts code points, not UTF-16 units, so a glyph stored as a surrogate pair still counts
        // as one.
        QCOMPARE(glyph.toUcs4().size(), 1);
        QVERIFY2(metrics.inFontUcs4(glyph.toUcs4().front()), name);
    }
    QVERIFY(LineIcons::glyph(QStringLiteral("lni-no-such-icon")).isEmpty());
    // Different names, different pictures.
    QVERIFY(LineIcons::glyph(QStringLiteral("lni-sun-1")) != LineIcons::glyph(QStringLiteral("lni-bell-1")));
}

// The page colour depends on the mode alone: the language rows repeat the colour of their
// appearance, and Arabic adds the right-to-left case.
void TestThemeLook::appearancesAsDrawn_data() {
    QTest::addColumn<ThemeMode>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QColor>("page");
    QTest::newRow("light") << ThemeMode::light << "en" << QColor(0xF5, 0xF5, 0xF5);
    QTest::newRow("dark") << ThemeMode::dark << "en" << QColor(0x26, 0x27, 0x29);
    QTest::newRow("arabic") << ThemeMode::light << "ar" << QColor(0xF5, 0xF5, 0xF5);
    QTest::newRow("hindi dark") << ThemeMode::dark << "hi" << QColor(0x26, 0x27, 0x29);
}

void TestThemeLook::appearancesAsDrawn() {
    QFETCH(ThemeMode, mode);
    QFETCH(QString, code);
    QFETCH(QColor, page);
    ThemeCustomizer::setTheme(mode);
    QCoro::waitFor(m_notifier->changeLanguage(Language::getLanguageFromCode(code)));

    Sample sample;
    sample.page.show();
    // The controls have their final places once the window is exposed, so the rectangles asked for
    // below match the picture.
    QVERIFY(QTest::qWaitForWindowExposed(&sample.page));
    const QImage drawn = sample.page.grab().toImage();
    drawn.save(
        QStringLiteral("theme-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));

    // Near the bottom left corner, clear of every control.
    QCOMPARE(drawn.pixelColor(2, drawn.height() - 3).rgb(), page.rgb());
    // A ticked box is filled with the primary colour around its white mark.
    const QRect box = sample.indicator(sample.ticked);
    // Three pixels in from the corner lies inside the border but short of the mark; the margin of
    // 24 allows for blended edges.
    const QColor fill = drawn.pixelColor(box.left() + 3, box.top() + 3);
    QVERIFY2(distance(fill, AppTheme::primaryColor()) < 24, qPrintable(fill.name()));
    const QColor unticked = drawn.pixelColor(sample.indicator(sample.unticked).center());
    QVERIFY2(distance(unticked, AppTheme::primaryColor()) > 100, qPrintable(unticked.name()));
    // Radio buttons: a ring that stands out from the page, the chosen one
    // with a primary dot.
    const QRect ring = sample.indicator(sample.other);
    // At half height the left edge of the circle runs straight down, so one pixel in meets the
    // ring itself.
    const QColor ringColour = drawn.pixelColor(ring.left() + 1, ring.center().y());
    QVERIFY2(distance(ringColour, page) > 80, qPrintable(ringColour.name()));
    const QColor dot = drawn.pixelColor(sample.indicator(sample.chosen).center());
    QVERIFY2(distance(dot, AppTheme::primaryColor()) < 24, qPrintable(dot.name()));
    // Right to left puts the box at the right end of its row.
    const bool rightToLeft = Language::getLanguageFromCode(code).isRTL;
    // Compares two truth values, so the left-to-right rows must also have their box in the left
    // half, below 180 of 360 pixels.
    QCOMPARE(box.center().x() > sample.page.width() / 2, rightToLeft);
}

void TestThemeLook::primaryTextReadsOnEverySurface_data() {
    QTest::addColumn<ThemeMode>("mode");
    QTest::newRow("light") << ThemeMode::light;
    QTest::newRow("dark") << ThemeMode::dark;
}

// Links, icons and outlines in the primary colour stay readable (at least
// 4.5:1) on the page and on the cards of both appearances; the primary itself
// falls short on the dark cards.
void TestThemeLook::primaryTextReadsOnEverySurface() {
    QFETCH(ThemeMode, mode);
    ThemeCustomizer::setTheme(mode);
    // Read after the mode is set, since the colour is chosen for the current appearance.
    const QColor text = AdminTheme::primaryOnSurface();
    for (const QColor &surface :
         {AdminTheme::content().background, AppTheme::theme().cardColor, AppTheme::theme().pageBackground}) {
        QVERIFY2(contrast(text, surface) >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                                .arg(text.name(), surface.name())
                                                                .arg(contrast(text, surface))));
    }
    // Only the light appearance has to use the primary colour unchanged.
    if (mode == ThemeMode::light)
        QCOMPARE(text, AdminTheme::content().primary);
}

namespace {

// Where a drawn button holds ink: pixels far from its face colour, in the
// middle band of its height.
struct Ink {
    int first = -1;
    int last = -1;
};

Ink inkOf(const QImage &image, const QColor &face, int fromX, int toX) {
    Ink ink;
    for (int x = fromX; x < toX; ++x) {
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
            if (std::abs(image.pixelColor(x, y).lightness() - face.lightness()) < 60)
                continue;
            ink.last = x;
            if (ink.first < 0)
                ink.first = x;
        }
    }
    return ink;
}

} // namespace

void TestThemeLook::buttonLabelsDrawWholeInBothDirections_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // Qt's own texts of its dialog buttons, and a longer one.
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char *side = direction == Qt::RightToLeft ? "right to left" : "left to right";
        QTest::addRow("Cancel in Arabic, %s", side) << QStringLiteral("ألغِ") << direction;
        QTest::addRow("Save in Arabic, %s", side) << QStringLiteral("احفظ") << direction;
        QTest::addRow("Arabic words, %s", side) << QStringLiteral("حفظ الملف") << direction;
        QTest::addRow("English, %s", side) << QStringLiteral("Save") << direction;
    }
}

// A button with an icon, wider than its label as a dialog's buttons are:
// its text stands next to its icon, on the icon's end side, clear of the
// button's edges, in either direction of the application.
void TestThemeLook::buttonLabelsDrawWholeInBothDirections() {
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);
    ThemeCustomizer::setTheme(ThemeMode::light);
    // As the console sets it with its language.
    QGuiApplication::setLayoutDirection(direction);
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QPushButton button(text);
    QPixmap icon(16, 16);
    icon.fill(Qt::darkBlue);
    button.setIcon(QIcon(icon));
    button.setIconSize(icon.size());
    button.resize(std::max(button.sizeHint().width(), 80) + 40, 34);
    const QImage image = button.grab().toImage();
    const QColor face = button.palette().color(QPalette::Button);

    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const Ink all = inkOf(image, face, contents.left(), contents.right() + 1);
    QVERIFY(all.first >= 0);
    // Icon and text stand together in the middle, clear of both edges.
    const int before = all.first - contents.left();
    const int after = contents.right() - all.last;
    QVERIFY2(std::abs(before - after) <= 6 && std::min(before, after) >= 4,
             qPrintable(QStringLiteral("%1 px free before the label, %2 after").arg(before).arg(after)));
    // The icon on the start side: its ink is where the label's first or last ink is.
    const QRgb iconColour = QColor(Qt::darkBlue).rgb();
    const int iconSide = direction == Qt::RightToLeft ? all.last : all.first;
    QCOMPARE(image.pixel(iconSide, image.height() / 2), iconColour);
}

// Widgets and fonts need the full QApplication that this main creates.
QTEST_MAIN(TestThemeLook)
#include "tst_theme_look.moc"

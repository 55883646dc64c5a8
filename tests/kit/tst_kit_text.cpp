/*
 * Builds the kit's text, button, card, divider and container widgets in memory and compares their
 * resolved styles, painted pixels and signals with fixed expectations. Qt Test runs the slots in
 * the order they are declared, and a slot with a _data partner runs once per row. Some slots
 * change state shared by the whole process: the shadow cache, the registered fonts, the current
 * theme and the shared constants. Order therefore matters: the first slots compare plain styles,
 * and the packaged fonts are loaded only towards the end, after which the theme slots choose the
 * theme they need themselves.
 */
#include "ColourContrast.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/MyConstant.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/containers/MyDashedDivider.h"
#include "ui/kit/containers/ShadowCache.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {
// Paints the widget into a transparent image of its present size, so the caller has to resize it
// first. Passing DrawChildren alone leaves out the window background that render() paints by
// default. Pixels the widget does not paint therefore stay at alpha 0, and the tests can tell from
// alpha what was drawn.
QImage renderAlone(QWidget &widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

class TestKitText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faceWeightMapsOneStepLighter_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("face");
        // Entry i belongs to the weight (i + 1) * 100. The weights 100 to 300 map to themselves,
        // and from 400 up the face is one hundred lighter: 400 gives 300 and 900 gives 800. So 300
        // and 400 share a face.
        const int faces[] = {100, 200, 300, 300, 400, 500, 600, 700, 800};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("%d", (i + 1) * 100) << (i + 1) * 100 << faces[i];
    }
    void faceWeightMapsOneStepLighter() {
        QFETCH(int, asked);
        QFETCH(int, face);
        // The mapping is checked on the static function first and then through a text built with
        // the override, so a constructor that bypassed it would be noticed as well.
        QCOMPARE(MyTextStyle::faceWeight(asked), face);
        MyText::Overrides overrides;
        overrides.fontWeight = asked;
        const MyText text(QStringLiteral("x"), MyTextType::bodyMedium, overrides);
        QCOMPARE(text.font().weight(), QFont::Weight(face));
    }

    void typeScale_data() {
        QTest::addColumn<MyTextType>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("face");
        // The type of each streamed value has to match its column, which is why the rows write 0.0
        // and not 0 for no spacing.
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("displayLarge") << MyTextType::displayLarge << 57 << 400 << -0.25;
        QTest::newRow("displayMedium") << MyTextType::displayMedium << 45 << 400 << 0.0;
        QTest::newRow("displaySmall") << MyTextType::displaySmall << 36 << 400 << 0.0;
        QTest::newRow("headlineLarge") << MyTextType::headlineLarge << 32 << 400 << -0.2;
        QTest::newRow("headlineMedium") << MyTextType::headlineMedium << 28 << 400 << -0.15;
        QTest::newRow("headlineSmall") << MyTextType::headlineSmall << 26 << 400 << 0.0;
        QTest::newRow("titleLarge") << MyTextType::titleLarge << 22 << 400 << 0.0;
        QTest::newRow("titleMedium") << MyTextType::titleMedium << 16 << 400 << 0.1;
        QTest::newRow("titleSmall") << MyTextType::titleSmall << 14 << 400 << 0.1;
        QTest::newRow("labelLarge") << MyTextType::labelLarge << 14 << 500 << 0.1;
        QTest::newRow("labelMedium") << MyTextType::labelMedium << 12 << 500 << 0.5;
        QTest::newRow("labelSmall") << MyTextType::labelSmall << 11 << 500 << 0.5;
        QTest::newRow("bodyLarge") << MyTextType::bodyLarge << 16 << 400 << 0.5;
        QTest::newRow("bodyMedium") << MyTextType::bodyMedium << 14 << 400 << 0.25;
        QTest::newRow("bodySmall") << MyTextType::bodySmall << 12 << 400 << 0.4;
    }
    void typeScale() {
        QFETCH(MyTextType, type);
        QFETCH(int, size);
        QFETCH(int, face);
        QFETCH(qreal, spacing);
        const MyText text(QStringLiteral("x"), type);
        QCOMPARE(text.font().pixelSize(), size);
        QCOMPARE(text.font().weight(), QFont::Weight(face));
        QCOMPARE(text.textStyle().letterSpacing, spacing);
        // QFont keeps letter spacing in steps of 1/64 pixel while the style keeps the exact
        // number. A spacing of 0.1 comes back as 6/64 = 0.09375, so only the style can be compared
        // exactly.
        QVERIFY(qAbs(text.font().letterSpacing() - spacing) <= 1.0 / 64);
        QCOMPARE(text.font().letterSpacingType(), QFont::AbsoluteSpacing);
        QCOMPARE(text.font().family(), MyTextStyle::fontFamily());
        QCOMPARE(text.textStyle().color, AdminTheme::content().onBackground);
    }

    // Overrides add up as long as no full style is given: muted keeps the red, green and blue of
    // the given colour and replaces its alpha, while the size replaces the 11 pixels of
    // labelSmall.
    void overridesAndColours() {
        MyText::Overrides muted;
        muted.muted = true;
        muted.color = QColor(10, 20, 30);
        muted.fontSize = 20;
        const MyText mutedText(QStringLiteral("x"), MyTextType::labelSmall, muted);
        QCOMPARE(mutedText.textStyle().color, QColor(10, 20, 30, MyTextStyle::mutedAlpha));
        QCOMPARE(mutedText.font().pixelSize(), 20);
        // WindowText is the palette role the text is drawn with, so it has to carry the resolved
        // colour, alpha included. A right style with a stale palette would still look wrong.
        QCOMPARE(mutedText.palette().color(QPalette::WindowText), mutedText.textStyle().color);

        // An explicit style replaces the type and every other override.
        MyText::Overrides explicitStyle;
        explicitStyle.style = MyTextStyle::titleSmall(Qt::red, 30);
        explicitStyle.fontWeight = 900;
        explicitStyle.muted = true;
        const MyText styled(QStringLiteral("x"), MyTextType::displayLarge, explicitStyle);
        // Had the other values been applied, the size would be the 57 of displayLarge, the weight
        // 800 (900 mapped one step lighter) and the red would have lost some of its alpha.
        QCOMPARE(styled.font().pixelSize(), 30);
        QCOMPARE(styled.font().weight(), QFont::Weight(400));
        QCOMPARE(styled.textStyle().color, QColor(Qt::red));

        QCOMPARE(MyTextStyle::bodySmall().color.alpha(), MyTextStyle::xMutedAlpha);
        // An empty request still has to give a usable font. The cast brings the fallback to the
        // int that pixelSize() returns.
        QCOMPARE(MyTextStyle::getStyle({}).font.pixelSize(), int(MyTextStyle::fallbackFontSize));
    }

    void maxLinesCutsWithAnEllipsis_data() {
        QTest::addColumn<int>("maxLines");
        QTest::newRow("one line") << 1;
        QTest::newRow("two lines") << 2;
    }
    void maxLinesCutsWithAnEllipsis() {
        QFETCH(int, maxLines);
        MyText::Overrides overrides;
        overrides.maxLines = maxLines;
        MyText text(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"),
                    MyTextType::bodyMedium, overrides);
        // Eleven words cannot fit into one or two lines of 90 pixels, so a cut is certain. The
        // height of 200 has room for more lines than that, which leaves maxLines as the limit
        // being tested.
        text.resize(90, 200);
        const auto lines = text.visibleLines();
        QCOMPARE(lines.size(), maxLines);
        // U+2026 is the single ellipsis character; three separate dots would not pass.
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
        // The ellipsis counts towards the width: the last line has to fit into the 90 pixels
        // together with it.
        for (const auto &line : lines)
            QVERIFY(text.fontMetrics().horizontalAdvance(line) <= 90);

        // The same widget is widened until all words fit on its first line. The ellipsis has to
        // go, which shows that the cut is worked out from the present width and is not kept from
        // the first layout.
        text.resize(2000, 200);
        QVERIFY(!text.visibleLines().constFirst().endsWith(QChar(0x2026)));
    }

    void textAlignsToTheStartOfTheLayoutDirection() {
        // Latin text in a right-to-left page starts at the right, as the page does.
        QWidget page;
        page.setLayoutDirection(Qt::RightToLeft);
        auto *text = new MyText(QStringLiteral("Buttons"), MyTextType::titleMedium, {}, &page);
        QVERIFY(text->alignment() & Qt::AlignRight);
        // Only the page's direction is set. A child without a direction of its own inherits it,
        // and the text has to answer that change by moving its alignment to the other side.
        page.setLayoutDirection(Qt::LeftToRight);
        QVERIFY(text->alignment() & Qt::AlignLeft);
    }

    void buttonWithoutActionIsDisabledAndFlat() {
        // The empty action is what disables the button; setEnabled() is not called. The accessible
        // name is not set here either, so it has to come from the text inside.
        MyButton disabled(new MyText(QStringLiteral("Save"), MyTextType::labelLarge), {});
        QVERIFY(!disabled.isEnabled());
        QCOMPARE(disabled.paintedBackground().alpha(), MyButton::disabledAlpha);
        QCOMPARE(disabled.currentElevation(), 0.0);
        QCOMPARE(disabled.accessibleName(), QStringLiteral("Save"));

        int presses = 0;
        MyButton enabled(new MyText(QStringLiteral("Save"), MyTextType::labelLarge),
                         [&presses] { ++presses; });
        // No layout gives the button a size here. The simulated mouse events aim at its centre, so
        // it takes its size hint first.
        enabled.resize(enabled.sizeHint());
        QCOMPARE(enabled.paintedBackground(), AdminTheme::content().primary);
        QCOMPARE(enabled.currentElevation(), 4.0);
        QTest::mousePress(&enabled, Qt::LeftButton);
        // The elevation rises from 4 to 8 while the button is held and falls back on release. The
        // counter standing at 1 shows that one press and release ran the action a single time.
        QCOMPARE(enabled.currentElevation(), 8.0);
        QTest::mouseRelease(&enabled, Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(enabled.currentElevation(), 4.0);
    }

    void buttonKindDefaults() {
        // An action keeps these buttons enabled. Without one, the elevation of 0.0 expected from
        // the rounded kind would show no more than the flat look of a disabled button.
        auto noop = [] {};
        // The factories are called without a parent, so the returned raw pointer belongs to the
        // caller and the unique_ptr deletes it. They also have to accept a null text.
        std::unique_ptr<MyButton> elevated(MyButton::elevated(nullptr, noop));
        // An optional holding 0 is not the same as an empty one: this kind asks for square corners
        // explicitly.
        QCOMPARE(elevated->options().borderRadius, std::optional<int>(0));
        QCOMPARE(elevated->options().elevation, 4.0);
        std::unique_ptr<MyButton> medium(MyButton::medium(nullptr, noop, Qt::red));
        QCOMPARE(medium->options().borderRadius, std::optional<int>(5));
        QCOMPARE(medium->options().padding, QMargins(24, 16, 24, 16));
        QCOMPARE(medium->options().shadowColor, std::optional<QColor>(Qt::red));
        std::unique_ptr<MyButton> rounded(MyButton::rounded(nullptr, noop, QMargins(8, 4, 8, 4)));
        QCOMPARE(rounded->currentElevation(), 0.0);
        QCOMPARE(rounded->options().borderRadius, std::optional<int>(4));
        std::unique_ptr<MyButton> outlined(MyButton::outlined(nullptr, noop));
        QCOMPARE(outlined->options().type, MyButtonType::outlined);
        std::unique_ptr<MyButton> text(MyButton::text(nullptr, noop));
        QCOMPARE(text->options().padding, QMargins());
    }

    void cardShadowIsRenderedOncePerSize() {
        // Clearing the cache makes the next card render its shadow afresh. The counter is read
        // after that and compared by difference, so shadows rendered by earlier slots do not
        // matter.
        ShadowCache::clear();
        const int before = ShadowCache::renderCount();
        MyCard::Options options;
        options.shadow = MyShadow{8, MyShadowPosition::bottom};
        MyCard first(nullptr, options);
        MyCard second(nullptr, options);
        first.resize(200, 120);
        second.resize(200, 120);
        const QImage painted = renderAlone(first);
        renderAlone(first);
        renderAlone(second);
        // Three paints of two cards, equal in size and shadow, cost one rendering: the key is the
        // look of the shadow and not the card. Widening one card by 10 pixels then costs exactly
        // one more.
        QCOMPARE(ShadowCache::renderCount(), before + 1);
        second.resize(210, 120);
        renderAlone(second);
        QCOMPARE(ShadowCache::renderCount(), before + 2);

        // The shadow darkens just below the box and fades out before the corner.
        const QRect box = first.boxRect();
        // QRect::bottom() is the last row inside the box, so adding 3 gives the third row below
        // it.
        const QPoint belowBox(box.center().x(), box.bottom() + 3);
        QVERIFY(qAlpha(painted.pixel(belowBox)) > 0);
        QCOMPARE(qAlpha(painted.pixel(0, 0)), 0);

        MyCard::Options flat;
        // Without a shadow no room is kept around the box. It fills the whole widget, down to row
        // 119 of a height of 120, which has to be fully opaque.
        flat.shadow.reset();
        MyCard plain(nullptr, flat);
        plain.resize(200, 120);
        QCOMPARE(plain.boxRect(), plain.rect());
        QCOMPARE(qAlpha(renderAlone(plain).pixel(100, 119)), 255);
    }

    void dashedDividerDrawsOneDashPerTenPixels() {
        MyDashedDivider divider(Qt::black);
        // A width of 95 holds nine whole steps of ten pixels; the 5 pixels left over add no tenth
        // dash.
        divider.resize(95, 1);
        const QImage image = renderAlone(divider);
        int dashes = 0;
        bool inDash = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool opaque = qAlpha(image.pixel(x, 0)) > 128;
            // Counts the starts of dashes: the sum grows only where an opaque pixel follows one
            // that is not. Because inDash begins as false, a dash at x = 0 counts too. The
            // threshold of 128 keeps faint smoothed edges from passing as dashes.
            dashes += opaque && !inDash;
            inDash = opaque;
        }
        QCOMPARE(dashes, 9);
    }

    void tappableCircleReactsOnlyInsideTheCircle() {
        MyContainer::Options options;
        options.shape = MyContainer::Shape::circle;
        options.tappable = true;
        options.width = 100;
        options.height = 100;
        MyContainer circle(nullptr, options);
        QSignalSpy taps(&circle, &MyContainer::tapped);
        // The point (3, 3) lies inside the 100 x 100 square but about 66 pixels from its centre,
        // beyond the radius of 50.
        QTest::mouseClick(&circle, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(taps.size(), 0);
        QTest::mouseClick(&circle, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(taps.size(), 1);
        // A key has no position to test against the circle, so Space counts as a tap and raises
        // the total to 2.
        QTest::keyClick(&circle, Qt::Key_Space);
        QCOMPARE(taps.size(), 2);

        // With default options the container is not tappable, and even a click in its middle must
        // emit nothing.
        MyContainer plain;
        QSignalSpy plainTaps(&plain, &MyContainer::tapped);
        plain.resize(100, 100);
        QTest::mouseClick(&plain, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(plainTaps.size(), 0);
    }

    // Last: loads the packaged faces for the rest of the process. Each face
    // registers as its own family, so a style must name the face's family; the
    // weight alone would land on whatever face "Poppins" resolves to.
    void textsDrawWithTheFaceOfTheirWeight_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("family");
        // The family follows the mapped weight, one step lighter than asked: 500 becomes 400, the
        // regular "Poppins", and 700 becomes 600, the SemiBold face.
        QTest::newRow("400") << 400 << "Poppins Light";
        QTest::newRow("500") << 500 << "Poppins";
        QTest::newRow("600") << 600 << "Poppins Medium";
        QTest::newRow("700") << 700 << "Poppins SemiBold";
        QTest::newRow("900") << 900 << "Poppins ExtraBold";
    }
    void textsDrawWithTheFaceOfTheirWeight() {
        QFETCH(int, asked);
        QFETCH(QString, family);
        // Without the font packages there is nothing to register and the font database would
        // answer with a substitute family, so the row is skipped and does not fail.
        if (AppFonts::packagesFolder().isEmpty())
            QSKIP("font packages not installed (npm ci)");
        MyText::Overrides overrides;
        overrides.fontWeight = asked;
        // A style built before the faces are registered must not stick.
        const MyText early(QStringLiteral("x"), MyTextType::bodyMedium, overrides);
        // The early text stays alive across the registration, and the next one asks for the same
        // type and weight. Only the first row that runs meets unregistered faces, as they stay
        // loaded for the rows after it.
        AppStyle::initMyStyle();
        const MyText text(QStringLiteral("Tarvex"), MyTextType::bodyMedium, overrides);
        // The face the text is drawn with, as the font database resolves it.
        QCOMPARE(QFontInfo(text.font()).family(), family);
        QCOMPARE(text.font().pixelSize(), 14);
    }

    // A page built in one theme shows its texts in the next one's colours;
    // a text with a colour of its own keeps it.
    void themedTextsFollowTheTheme() {
        AppStyle::initMyStyle();
        // Each theme applied as the window's notifier applies it.
        const auto apply = [](ThemeMode mode) {
            // The mode goes first, because updateTheme() takes no argument and has to find it
            // already set.
            ThemeCustomizer::setTheme(mode);
            AppTheme::updateTheme();
        };
        apply(ThemeMode::light);
        MyText themed(QStringLiteral("x"), MyTextType::labelLarge);
        MyText::Overrides white;
        white.color = Qt::white;
        MyText fixed(QStringLiteral("x"), MyTextType::labelLarge, white);
        // Qt polishes a widget when it is first shown, so these two have to be visible to take
        // part in the restyling that follows.
        themed.show();
        fixed.show();
        // Built in the light theme, first shown in the dark one.
        MyText later(QStringLiteral("x"), MyTextType::bodyMedium);
        const QColor lightColour = themed.textStyle().color;

        apply(ThemeMode::dark);
        const QColor darkColour = MyText::resolveStyle(MyTextType::labelLarge, {}).color;
        // The two themes must differ here, or a text that never changed its colour would pass all
        // the checks below.
        QVERIFY(darkColour != lightColour);
        // What is drawn: the palette, which restyling may have put back.
        const auto drawn = [](const MyText &text) { return text.palette().color(QPalette::WindowText); };
        QCOMPARE(drawn(themed), darkColour);
        QCOMPARE(drawn(fixed), QColor(Qt::white));
        // The first polish happens only now, with the dark theme in place, so the colour taken in
        // the light theme at construction has to give way.
        later.show();
        QCOMPARE(drawn(later), MyText::resolveStyle(MyTextType::bodyMedium, {}).color);

        // Back and forth: each restyle polishes again.
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::light}) {
            apply(mode);
            QCOMPARE(drawn(themed), MyText::resolveStyle(MyTextType::labelLarge, {}).color);
            QCOMPARE(drawn(fixed), QColor(Qt::white));
        }
        QCOMPARE(drawn(themed), lightColour);
    }

    void flatButtonsShowTheirFocus_data() {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<MyButtonType>("type");
        // The contrast depends on the card colour, which belongs to the theme, so both flat kinds
        // are tried in both themes: four rows.
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const char *theme = mode == ThemeMode::dark ? "dark" : "light";
            QTest::addRow("text, %s", theme) << mode << MyButtonType::text;
            QTest::addRow("outlined, %s", theme) << mode << MyButtonType::outlined;
        }
    }

    // A keyboard user sees which link or flat button has the focus: on the
    // card it lies on, some of it changes by a contrast of at least 3:1.
    void flatButtonsShowTheirFocus() {
        QFETCH(ThemeMode, mode);
        QFETCH(MyButtonType, type);
        AppStyle::initMyStyle();
        ThemeCustomizer::setTheme(mode);
        AppTheme::updateTheme();
        QWidget window;
        window.setAutoFillBackground(true);
        auto *spare = new MyButton(
            new MyText(QStringLiteral("Home"), MyTextType::labelMedium), [] {}, {}, &window);
        MyButton::Options options;
        options.type = type;
        auto *button = new MyButton(
            new MyText(QStringLiteral("Workspaces"), MyTextType::labelMedium), [] {}, options, &window);
        button->resize(button->sizeHint());
        button->move(0, 60);
        window.resize(300, 120);
        window.show();
        // A widget has the keyboard focus only while its window is active, so waiting for the
        // window to be merely exposed would not be enough.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The other button takes the focus first, so that the first image surely shows the tested
        // one without it.
        spare->setFocus(Qt::TabFocusReason);
        const QColor card = AppTheme::theme().cardColor;
        const auto drawn = [&] {
            QImage image(button->size(), QImage::Format_ARGB32);
            // A flat button leaves much of its area unpainted. Filling with the card colour first
            // makes those pixels look as they do on a card; otherwise the contrast would be
            // measured against nothing.
            image.fill(card);
            button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage before = drawn();
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage focused = drawn();
        // A ratio of 1 means no difference, so two equal images leave the value there and fail.
        // The largest change of any pixel is kept and not an average, since a thin focus ring
        // touches few pixels.
        double most = 1;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                most = std::max(most, contrast(before.pixelColor(x, y), focused.pixelColor(x, y)));
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
    }

    void styleSetUpPutsBackTheSharedConstants() {
        // This is a reference to the shared object and not a copy, so the values spoiled here are
        // the very ones that initMyStyle() has to restore, and the checks read them through the
        // same reference.
        auto &constant = MyConstant::constant();
        constant.cardRadius = 9;
        constant.sideSpacing = 3;
        constant.defaultBreadCrumbItem.name = QStringLiteral("Changed");
        AppStyle::initMyStyle();
        QCOMPARE(constant.containerRadius, 4);
        QCOMPARE(constant.cardRadius, 4);
        QCOMPARE(constant.buttonRadius, 4);
        QCOMPARE(constant.sideSpacing, 24);
        QCOMPARE(constant.defaultBreadCrumbItem.name, QStringLiteral("Tarvex"));
        QCOMPARE(constant.defaultBreadCrumbItem.route, QStringLiteral("/dashboard"));
        QVERIFY(!constant.defaultBreadCrumbItem.active);
    }
};

// Creates the QApplication that widgets and fonts need before any slot runs. The .moc include
// after it is required because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestKitText)
#include "tst_kit_text.moc"

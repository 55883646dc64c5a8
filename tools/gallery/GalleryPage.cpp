/*
 * Lays out the gallery as one widget: a two-column grid of titled cards with samples of the
 * interface kit. The constructor calls each section builder once and wraps the result with
 * section. Builders bring samples into states such as busy, editing or invalid by calling the
 * widgets' own methods, so no user input is needed. Some of these calls start coroutines that wait
 * for the page's released signal, which the destructor emits so that they can finish. After
 * construction, prepareForScreenshot can set moving samples to a fixed frame.
 */
#include "GalleryPage.h"

#include "GalleryDialogSections.h"
#include "GalleryKitSections.h"
#include "GalleryTableSections.h"

#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/MyLengthValidator.h"
#include "core/utils/validators/MyNumValidator.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/containers/MyDashedDivider.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/ExpandableTextWidget.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/feedback/MyLottieLoader.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int pageSpacing = 24;
constexpr int itemSpacing = 12;
constexpr QSize snackHolder{560, 92};

// Waits until the gallery goes away, so that busy samples stay busy.
QCoro::Task<void> untilReleased(GalleryPage *page) {
    // One emission of the signal resumes every coroutine waiting here, so any number of busy
    // samples can share it. The page must outlive the wait, which holds because its destructor is
    // what emits the signal.
    co_await qCoro(page, &GalleryPage::released);
}

// For callbacks that must return a task but have nothing to do: the task is already finished when
// it is returned, so the caller's wait ends at once.
QCoro::Task<void> noWait() {
    co_return;
}

// Centring each widget vertically keeps it at its own height instead of stretching it to the
// tallest one in the row. The stretch at the end takes the spare width, so the widgets stay
// together at the leading edge.
QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = itemSpacing) {
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (auto *widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    layout->addStretch();
    return box;
}

// Unlike row, this sets no alignment and adds no stretch, so widgets take the full width. The
// callers that need something else, captioned and section, change the layout afterwards.
QWidget *column(std::initializer_list<QWidget *> widgets, int spacing = itemSpacing) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (auto *widget : widgets)
        layout->addWidget(widget);
    return box;
}

MyText *caption(const QString &text) {
    MyText::Overrides overrides;
    overrides.muted = true;
    return MyText::labelSmall(text, overrides);
}

QWidget *captioned(const QString &text, QWidget *widget, Qt::Alignment alignment = Qt::AlignHCenter) {
    auto *box = column({widget, caption(text)}, 6);
    // The cast relies on column creating a QVBoxLayout. The alignment applies to the sample alone
    // and not to its caption: an aligned widget keeps its preferred width, while one without
    // alignment would be stretched across the box.
    static_cast<QVBoxLayout *>(box->layout())->setAlignment(widget, alignment);
    return box;
}
} // namespace

// Each section goes to a grid cell given as row and column, with an optional row span and column
// span. When a section is added or moved, the rows after it must be renumbered by hand, since two
// items in the same cell would overlap.
GalleryPage::GalleryPage(bool arabicSamples, QWidget *parent)
    : QWidget(parent)
    , m_arabic(arabicSamples) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AdminTheme::content().background);
    setPalette(pal);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(pageSpacing, pageSpacing, pageSpacing, pageSpacing);
    grid->setSpacing(pageSpacing);
    MyText::Overrides heading;
    heading.color = AdminTheme::primaryOnSurface();
    grid->addWidget(MyText::headlineSmall(sample("Interface kit", "مجموعة الواجهة"), heading), 0, 0, 1, 2);
    // The type scale is a tall list, so it spans rows 1 to 3 beside the three shorter cards in the
    // second column.
    grid->addWidget(section("Text scale", textScale()), 1, 0, 3, 1);
    grid->addWidget(section("Buttons", buttons()), 1, 1);
    grid->addWidget(section("Boxes and cards", boxes()), 2, 1);
    grid->addWidget(section("Switches and loaders", switchesAndLoaders()), 3, 1);
    grid->addWidget(section("Snack bars", snackBars()), 4, 0);
    grid->addWidget(section("Pictures", pictures()), 4, 1);
    grid->addWidget(section("Text, menu and breadcrumb", textAndNavigation()), 5, 0);
    grid->addWidget(section("Field editor", fieldEditors()), 5, 1);
    // The local variable grid hides the method of the same name, so the method has to be called
    // through this.
    grid->addWidget(section("Grid (xl-3 lg-6 sm-12)", this->grid()), 6, 0, 1, 2);
    grid->addWidget(section("Form", form()), 7, 0);
    // Spans rows 7 and 8 beside the form, which is why the next section starts at row 9 and not at
    // 8.
    grid->addWidget(section("Empty state and loading skeletons", emptyAndShimmers()), 7, 1, 2, 1);
    grid->addWidget(section("Paginated table", table()), 9, 0, 1, 2);
    grid->addWidget(section("Data table", GalleryTableSections::plainTable(m_arabic)), 10, 0, 1, 2);
    grid->addWidget(section("Dialog frame", GalleryDialogSections::dialogFrame(m_arabic)), 11, 0);
    grid->addWidget(section("Date range picker", GalleryDialogSections::dateRangePicker(m_arabic)), 11, 1);
    grid->addWidget(section("Chips", GalleryKitSections::chips(m_arabic)), 12, 0);
    grid->addWidget(section("Search field", GalleryKitSections::searchFields(m_arabic)), 12, 1);
    grid->addWidget(section("Chip selectors", GalleryKitSections::chipSelectors(m_arabic)), 13, 0);
    grid->addWidget(section("Badge and progress", GalleryKitSections::badgesAndProgress(m_arabic)), 13, 1);
    grid->addWidget(section("Branch grids", GalleryKitSections::branchGrids(m_arabic)), 14, 0);
    grid->addWidget(section("Page header and form card", GalleryKitSections::headerAndFormCard(m_arabic)), 14,
                    1);
    grid->addWidget(section("Card grid", GalleryKitSections::cardGrid(m_arabic)), 15, 0, 1, 2);
    // Equal stretch factors share the spare width evenly between the two columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Row 16 is empty and lies below the last section in row 15. It takes the spare height of a
    // tall window, which would otherwise be spread over the cards. It must stay past the last used
    // row.
    grid->setRowStretch(16, 1);
}

GalleryPage::~GalleryPage() {
    // The signal is sent from the destructor body because the child widgets still exist at this
    // point; the QWidget destructor deletes them later. The nullptr receiver below delivers
    // pending calls of all objects in this thread, not only those of the page.
    Q_EMIT released();
    // The waiting actions resume through queued calls; run them while the
    // samples still exist so that no coroutine is left suspended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QString GalleryPage::sample(const QString &english, const QString &arabic) const {
    return m_arabic ? arabic : english;
}

// Grid cells in one row share the height of the tallest. The stretch added below the content takes
// the difference, so the title and the sample stay at the top of the card. As in captioned, the
// cast depends on column using a QVBoxLayout.
QWidget *GalleryPage::section(const QString &title, QWidget *content) {
    auto *body = column({MyText::titleMedium(title), content}, 16);
    static_cast<QVBoxLayout *>(body->layout())->addStretch();
    return new MyCard(body);
}

QWidget *GalleryPage::textScale() {
    struct Entry {
        const char *name;
        MyTextType type;
    };
    // The label shows the name given here while the size and weight are read from the kit, so a
    // change of metrics appears by itself, but a new text type has to be added to this list.
    static constexpr Entry entries[] = {
        {"displayLarge", MyTextType::displayLarge},     {"displayMedium", MyTextType::displayMedium},
        {"displaySmall", MyTextType::displaySmall},     {"headlineLarge", MyTextType::headlineLarge},
        {"headlineMedium", MyTextType::headlineMedium}, {"headlineSmall", MyTextType::headlineSmall},
        {"titleLarge", MyTextType::titleLarge},         {"titleMedium", MyTextType::titleMedium},
        {"titleSmall", MyTextType::titleSmall},         {"labelLarge", MyTextType::labelLarge},
        {"labelMedium", MyTextType::labelMedium},       {"labelSmall", MyTextType::labelSmall},
        {"bodyLarge", MyTextType::bodyLarge},           {"bodyMedium", MyTextType::bodyMedium},
        {"bodySmall", MyTextType::bodySmall},
    };
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (const auto &entry : entries) {
        const auto metrics = myTextTypeMetrics(entry.type);
        // The display sizes fill the column with their name and size alone.
        const QString label =
            metrics.fontSize >= 36
                ? QStringLiteral("%1 %2").arg(QLatin1String(entry.name)).arg(metrics.fontSize)
                : QStringLiteral("%1 %2/%3")
                      .arg(QLatin1String(entry.name))
                      .arg(metrics.fontSize)
                      .arg(metrics.fontWeight);
        MyText::Overrides overrides;
        // One line at most, so a long label cannot wrap and make its step of the scale look taller
        // than it is.
        overrides.maxLines = 1;
        // The Arabic sample shows one word and the font size, without the type name or weight, so
        // its lines are told apart by the number and the order.
        layout->addWidget(new MyText(m_arabic ? QStringLiteral("مختبر %1").arg(metrics.fontSize) : label,
                                     entry.type, overrides));
    }
    MyText::Overrides muted;
    muted.muted = true;
    layout->addWidget(MyText::bodyMedium(sample("Muted body text (alpha 200)", "نص خافت"), muted));
    return box;
}

QWidget *GalleryPage::buttons() {
    // The text colour is passed for each label because it depends on what lies behind it:
    // onPrimary on a filled button, primary on one without a fill, and white on the danger colour.
    const auto label = [this](const QString &english, const QString &arabic, const QColor &color) {
        MyText::Overrides overrides;
        overrides.color = color;
        return MyText::labelLarge(sample(english, arabic), overrides);
    };
    const QColor onPrimary = AdminTheme::content().onPrimary;
    const QColor primary = AdminTheme::primaryOnSurface();
    MyButton::Options padded;
    padded.padding = MySpacing::xy(16, 8);
    // The empty lambda matters: it is a handler that does nothing, so the button counts as having
    // an action. The disabled sample below passes {} instead, which holds no handler.
    auto *elevated = MyButton::elevated(
        label("Elevated", "مرتفع", onPrimary), [] {}, padded);
    auto *disabled = MyButton::elevated(label("Disabled", "معطل", onPrimary), {}, padded);
    auto *iconLabel = new QLabel;
    // The icon is drawn in onPrimary because this button is filled with the primary colour.
    iconLabel->setPixmap(KitIcons::icon(KitIcons::Kind::edit, onPrimary).pixmap(18, 18));
    auto *medium = MyButton::medium(
        iconLabel, [] {}, AdminTheme::content().primary);
    // The button shows only a picture, so assistive tools need a name to read out.
    medium->setAccessibleName(QStringLiteral("Edit"));
    auto *rounded = MyButton::rounded(
        label("Rounded", "مستدير", onPrimary), [] {}, MySpacing::xy(16, 8));
    auto *outlined = MyButton::outlined(label("Outlined", "محدد", primary), [] {});
    MyButton::Options flat;
    flat.padding = MySpacing::xy(8, 4);
    auto *text = MyButton::text(
        label("Text", "نص", primary), [] {}, flat);
    // Copied from padded, so the danger button keeps the same padding and differs from the first
    // one only in its fill and corner radius.
    MyButton::Options danger = padded;
    danger.backgroundColor = AdminTheme::content().danger;
    danger.borderRadius = 4;
    auto *coloured = MyButton::elevated(
        label("Danger", "خطر", Qt::white), [] {}, danger);
    return column({row({elevated, disabled, coloured, medium}), row({rounded, outlined, text})});
}

QWidget *GalleryPage::boxes() {
    const auto boxText = [this](const QString &english) {
        return MyText::bodySmall(sample(english, "صندوق"));
    };
    MyContainer::Options plain;
    MyContainer::Options bordered;
    bordered.bordered = true;
    // Equal width and height make a true circle. The padding is zero so that the whole 64 px are
    // free for the centred text.
    MyContainer::Options circle;
    circle.shape = MyContainer::Shape::circle;
    circle.width = 64;
    circle.height = 64;
    circle.padding = MySpacing::zero();
    circle.color = AdminTheme::content().primary;
    circle.alignment = Qt::AlignCenter;
    circle.tappable = true;
    MyText::Overrides white;
    white.color = Qt::white;
    auto *circleBox = new MyContainer(MyText::labelLarge(QStringLiteral("TX"), white), circle);
    // The circle can be tapped but shows just two letters, so its action is spelled out for
    // assistive tools.
    circleBox->setAccessibleName(QStringLiteral("Open profile"));

    // The small margin keeps room around the card for its shadow, so that the four elevation and
    // position pairs can be compared.
    const auto card = [this](const QString &label, qreal elevation, MyShadowPosition position) {
        MyCard::Options options;
        options.shadow = MyShadow{elevation, position};
        options.margin = MySpacing::all(4);
        return new MyCard(MyText::bodySmall(sample(label, "بطاقة")), options);
    };
    auto *divider = new MyDashedDivider(AdminTheme::content().secondary);
    return column({row({new MyContainer(boxText("Container"), plain),
                        new MyContainer(boxText("Bordered"), bordered), circleBox}),
                   row({card("Card 0.5", 0.5, MyShadowPosition::bottom),
                        card("Bottom 4", 4, MyShadowPosition::bottom)}),
                   row({card("Bottom right 4", 4, MyShadowPosition::bottomRight),
                        card("Centre right 4", 4, MyShadowPosition::centerRight)}),
                   divider});
}

QWidget *GalleryPage::snackBars() {
    // The list feeds both loops below: one draws each bar as a still sample, the other makes a
    // button that shows the same bar for real. An entry added here appears in both places.
    const QList<TarvexProSnackBar> kinds{
        TarvexProSnackBar(nullptr, sample("Lab A is updated successfully", "تم تحديث المختبر أ بنجاح")),
        TarvexProSnackBar::error(nullptr, sample("Not allowed", "غير مسموح")),
        TarvexProSnackBar::info(nullptr),
    };
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &bar : kinds) {
        // Each holder stands in for a narrow window: the snack bar takes its
        // place at the bottom with the window margins.
        auto *holder = new QWidget;
        holder->setFixedSize(snackHolder);
        // The view is created directly in its holder and not through displaySnackBar, so all kinds
        // can be seen at once. The duration is turned from seconds into milliseconds: 4 seconds
        // would be passed as 4000.
        auto *view = new SnackBarView(holder, bar.message, bar.durationInSec * 1000, bar.snackBarBgColor,
                                      bar.textColor);
        view->show();
        layout->addWidget(holder);
    }
    // The real thing: shown in this window, one at a time.
    MyButton::Options flat;
    flat.padding = MySpacing::xy(8, 4);
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &bar : kinds) {
        MyText::Overrides primary;
        primary.color = AdminTheme::primaryOnSurface();
        // The lambda keeps its own copy of the bar because the list is local and gone by the time
        // the button is clicked. The page is captured as the place to show the bar in.
        auto *show = MyButton::text(
            MyText::labelLarge(QStringLiteral("Show ") + bar.message, primary),
            [this, bar] { bar.displaySnackBar(this); }, flat);
        row->addWidget(show);
    }
    row->addStretch();
    layout->addWidget(buttons);
    return box;
}

QWidget *GalleryPage::switchesAndLoaders() {
    // Returns the button it was given, so that a switch can be created and named in one
    // expression.
    const auto named = [](MySwitchButton *button, const QString &name) {
        button->setSwitchName(name);
        return button;
    };
    auto *on = named(new MySwitchButton([](bool) { return noWait(); }, true), QStringLiteral("Active"));
    auto *off = named(new MySwitchButton([](bool) { return noWait(); }, false), QStringLiteral("Verified"));
    // The callback's task ends only when the page is released. Once turned, the switch therefore
    // waits for as long as the gallery exists and keeps its busy look; with noWait it would finish
    // at once.
    auto *busy = named(new MySwitchButton([this](bool) { return untilReleased(this); }, false),
                       QStringLiteral("Main price list"));
    // Starts the change from code, since the busy look appears only while an action is running.
    busy->turn();
    auto *notAllowed =
        named(new MySwitchButton([](bool) { return noWait(); }, true, 1, true), QStringLiteral("Locked"));
    auto *scaled =
        named(new MySwitchButton([](bool) { return noWait(); }, true, 0.7), QStringLiteral("Small"));
    auto *lottie = new MyLottieLoader(QSize(80, 40));
    return column({row({captioned("on", on), captioned("off", off), captioned("busy", busy),
                        captioned("not allowed", notAllowed), captioned("scale 0.7", scaled)}),
                   row({captioned("circle 15", new MyCircleLoader(15)),
                        captioned("circle 32", new MyCircleLoader(32)), captioned("loading.json", lottie)})});
}

QWidget *GalleryPage::pictures() {
    auto *portrait = new PopUpImage(QStringLiteral("assets/gallery/portrait.svg"), 72);
    auto *landscape = new PopUpImage(QStringLiteral("assets/gallery/landscape.svg"), 72);
    auto *placeholder = new PopUpImage(QString(), 72, QStringLiteral("assets/gallery/portrait.svg"), false);
    // With neither a picture nor a placeholder, this shows what the widget falls back to by
    // itself.
    auto *missing = new PopUpImage(std::nullopt, 48, std::nullopt, false);
    return row({captioned("asset", portrait), captioned("cover crop", landscape),
                captioned("placeholder", placeholder), captioned("no asset", missing)});
}

QWidget *GalleryPage::textAndNavigation() {
    const QString longText = sample("Central Laboratory of the Northern District, Building 4, Second Floor",
                                    "المختبر المركزي للمنطقة الشمالية، المبنى 4، الطابق الثاني");
    auto *oneLine = ExpandableTextWidget::toolTip(longText, 1, std::nullopt, 260);
    // The text is doubled to give the two-line sample more to fit than the one-line sample has at
    // the same width of 260.
    auto *twoLines = ExpandableTextWidget::toolTip(longText + " " + longText, 2, std::nullopt, 260);
    auto *flex = ExpandableTextWidget::flex(QStringLiteral("xl-4 lg-3 md-5"), longText);

    MyText::Overrides primary;
    primary.color = AdminTheme::primaryOnSurface();
    auto *menuFace = MyText::labelLarge(sample("Open menu ▾", "فتح القائمة ▾"), primary);
    // The content is passed as a function that creates a new container at each call, so the menu
    // can ask for it when needed instead of sharing one widget.
    auto *menu = new CustomPopupMenu(menuFace, [] {
        MyContainer::Options options;
        options.bordered = true;
        return new MyContainer(MyText::bodyMedium(QStringLiteral("Menu content")), options);
    });
    menu->setAccessibleName(QStringLiteral("Open menu"));

    auto *crumb =
        new MyBreadcrumb({MyBreadcrumbItem{sample("Workspaces", "مساحات العمل"), "/workspaces", false, {}},
                          MyBreadcrumbItem{sample("Manage Workspace", "إدارة مساحة العمل"), {}, true, {}}});
    return column({captioned("tooltip, 1 line, 260 wide", oneLine, Qt::AlignLeading),
                   captioned("tooltip, 2 lines", twoLines, Qt::AlignLeading),
                   captioned("flex xl-4 lg-3 md-5", flex, Qt::AlignLeading), menu, crumb});
}

// Shows the editor at four stages: closed, open, submitted as it was, and submitted with a new
// value. The steps must keep their order, because the text field is filled and submitted only
// after toggleEdit has opened the editor.
QWidget *GalleryPage::fieldEditors() {
    const auto editor = [this](const QString &label, const QString &value) {
        return new MyFieldEditor(label, value, QStringLiteral("minimum_fees"), std::nullopt,
                                 [this](QString) { return untilReleased(this); });
    };
    auto *shown = editor(sample("Minimum fees", "الحد الأدنى للرسوم"), QStringLiteral("25"));
    auto *editing = editor(sample("Service fees percent", "نسبة رسوم الخدمة"), QStringLiteral("0.1"));
    editing->toggleEdit();
    auto *invalid = editor(sample("Duration", "المدة"), QStringLiteral("3"));
    invalid->toggleEdit();
    // Submitted with the value 3 it started with, whereas the next sample first changes its text
    // from 120 to 130.
    invalid->submit();
    auto *saving = editor(sample("Price", "السعر"), QStringLiteral("120"));
    saving->toggleEdit();
    saving->field()->setText(QStringLiteral("130"));
    saving->submit();
    return column({shown, editing, invalid, saving});
}

QWidget *GalleryPage::grid() {
    auto *box = new QWidget;
    auto *flex = new MyFlex(box);
    const QStringList figures{QStringLiteral("$12,000"), QStringLiteral("127"), QStringLiteral("248"),
                              QStringLiteral("125k")};
    const QStringList names{sample("Total revenue", "إجمالي الإيرادات"),
                            sample("Today sales", "مبيعات اليوم"), sample("On delivery", "قيد التوصيل"),
                            sample("Website visits", "زيارات الموقع")};
    // Figures and names are paired by index and the loop runs over the figures, so names must have
    // at least as many entries.
    for (int index = 0; index < figures.size(); ++index) {
        MyText::Overrides muted;
        muted.muted = true;
        MyContainer::Options options;
        options.bordered = true;
        flex->addWidget(
            new MyContainer(
                column({MyText::headlineSmall(figures[index]), MyText::bodySmall(names[index], muted)}, 4),
                options),
            QStringLiteral("xl-3 lg-6 sm-12"));
    }
    return box;
}

QWidget *GalleryPage::form() {
    // The page owns the validator, and the form and its fields are given a plain pointer to it.
    // Calling this method again would destroy the validator that an earlier form was built with,
    // so it is meant to run once for each page.
    m_validator = std::make_unique<MyFormValidator>();
    // The start values are picked for their outcome: "123" has three characters where exactly six
    // are asked for, while 0.4 lies within 0 to 1. The price starts with an empty controller.
    m_validator->addField<QString>(QStringLiteral("otp"),
                                   std::make_shared<TextController>(QStringLiteral("123")), true,
                                   QStringLiteral("otp code"), {std::make_shared<MyLengthValidator>(6, 6)});
    m_validator->addField<QString>(QStringLiteral("service_fees_percent"),
                                   std::make_shared<TextController>(QStringLiteral("0.4")), true,
                                   std::nullopt, {std::make_shared<MyNumValidator>(0, 1)});
    m_validator->addField<QString>(QStringLiteral("price"), std::make_shared<TextController>(), true);
    auto *validated = new MyForm(m_validator.get());
    auto *layout = new QVBoxLayout(validated);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(itemSpacing);
    // Each text field finds its data through the key, which must be spelled just as in addField
    // above. The fields are registered first and the widgets created after them.
    layout->addWidget(new MyTextFormField(m_validator.get(), QStringLiteral("otp"), QStringLiteral("otp")));
    layout->addWidget(new MyTextFormField(m_validator.get(), QStringLiteral("service_fees_percent"),
                                          QStringLiteral("service_fees_percent")));
    layout->addWidget(
        new MyTextFormField(m_validator.get(), QStringLiteral("price"), QStringLiteral("price")));
    // Submitted once, so that every message shows.
    validated->validate();
    return validated;
}

QWidget *GalleryPage::table() {
    CustomPaginatedTable::Settings settings;
    settings.columns = {sample("Picture", "الصورة"), sample("Name", "الاسم"), sample("Phone", "الهاتف"),
                        sample("Active", "نشط"), sample("Action", "إجراء")};
    settings.rowsPerPageOptions = {5, 10, 20};
    // The starting page size is one of the options offered above.
    settings.initialRowsPerPage = 5;
    settings.selectAll = [](bool, const QList<int> &) {};
    auto *paginated = new CustomPaginatedTable(settings);
    // The ":/" prefix turns the asset path into a Qt resource path. Both pictures are drawn once
    // here and shared by the rows, since copying a QPixmap does not copy its pixels.
    const QPixmap avatar = QIcon(QStringLiteral(":/") + PopUpImage::defaultPlaceholder).pixmap(64, 64);
    const QPixmap workspace = QIcon(QStringLiteral(":/") + PopUpImage::workspacePlaceholder).pixmap(64, 64);
    // A local copy of the flag lets the row function work without capturing the page.
    const bool arabic = m_arabic;
    // The row function captures by value because the table may call it after this method has
    // returned. It depends on the index alone, so asking for the same row twice gives the same
    // content.
    paginated->setRows(25, 240, [avatar, workspace, arabic](int index) {
        const QString name = arabic ? QStringLiteral("المختبر المركزي رقم %1").arg(index + 1)
                                    : QStringLiteral("Central laboratory number %1").arg(index + 1);
        TableRow row;
        // Index 0 is shown as number 1. Even rows get the workspace picture and a toggle that is
        // on, odd rows the avatar and a toggle that is off. Row 4 alone also sets the toggle's
        // last flag, so one row differs from the rest.
        row.cells = {TableCell::picture(name, index % 2 ? avatar : workspace), TableCell::label(name),
                     TableCell::label(QStringLiteral("+20 10%1").arg(23456700 + index)),
                     TableCell::toggle(
                         name, index % 2 == 0, [](bool) {}, index == 4),
                     TableCell::button(arabic ? QStringLiteral("تعديل") : QStringLiteral("Edit"), [] {})};
        // Selects every fourth row from the first: with five rows on a page, indexes 0 and 4 are
        // selected on the first page and 8 on the second.
        row.selected = index % 4 == 0;
        return row;
    });
    return paginated;
}

QWidget *GalleryPage::emptyAndShimmers() {
    auto *message =
        MyText::bodyMedium(sample("No workspace with this name found", "لا توجد مساحة عمل بهذا الاسم"));
    message->setAlignment(Qt::AlignCenter);
    // The handler does nothing, and the message is passed as a list of widgets, so more lines
    // could be added under it.
    auto *empty = new EmptyTableWidget([] {}, {message}, 260);
    return column({empty, captioned("data table", new ShimmerDataTableLoader(4, 3), Qt::AlignLeading),
                   captioned("grid view", new ShimmerGridViewLoader(4, 0.6), Qt::AlignLeading)});
}

// Puts animated samples at a fixed point, so that two pictures of the same page do not differ by
// the moment they were taken. The search goes through all nested children, so samples inside cards
// and in other section files are found too. It has to run after the page is built.
void GalleryPage::prepareForScreenshot() {
    for (auto *lottie : findChildren<MyLottieLoader *>())
        lottie->showFrame(12);
    for (auto *progress : findChildren<MyLinearProgress *>()) {
        // Bars made with a fraction, such as the 0.3 and 0.75 samples, are left as they are,
        // because there is no moving phase to set.
        if (!progress->fraction())
            progress->showPhase(0.6);
    }
}

/*
 * Shows a header over a grid of cards: four figures, two charts and two tables. The figures are
 * fixed texts and the tables have headings but no rows; the chart points come from
 * DashboardController. Nothing is updated in place: a refresh without tags makes rebuild() discard
 * the content and build it again, so translations and theme colours are read afresh each time. The
 * free functions make the small parts that the _build methods put together.
 */
#include "ui/views/dashboard/DashboardPage.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/dashboard/DashboardController.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/MyConstant.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/dashboard/DashboardCharts.h"
#include "ui/views/dashboard/DashboardMetrics.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr auto cardSizes = "lg-6 sm-12";
// Differs from cardSizes only in the extra xl entry.
constexpr auto figureSizes = "xl-3 lg-6 sm-12";

// The underscore matters inside the class, where a plain tr would find QObject::tr() instead. Keys
// are read as Latin-1, so they must stay within it.
QString tr_(const char *key) {
    return Translator::translate(QString::fromLatin1(key));
}

QString capitalized(const char *key) {
    return StringExtensions::capitalizeWords(tr_(key));
}

MyCard *card(QWidget *child) {
    MyCard::Options options;
    options.padding = MySpacing::all(DashboardMetrics::cardPadding);
    options.shadow = MyShadow{DashboardMetrics::cardShadowElevation};
    return new MyCard(child, options);
}

// Uses one colour twice: opaque for the glyph, since name() leaves out the alpha, and at 48 of
// 255, about 19 percent, for the box behind it.
QWidget *iconBox(const QString &icon, const QColor &color) {
    auto *glyph = new QLabel(LineIcons::glyph(icon));
    glyph->setFont(LineIcons::font(DashboardMetrics::iconSize));
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(color.name()));
    QColor tint = color;
    tint.setAlpha(DashboardMetrics::iconTintAlpha);
    MyContainer::Options options;
    options.color = tint;
    options.padding = MySpacing::all(DashboardMetrics::iconBoxPadding);
    return new MyContainer(glyph, options);
}

// A muted label over a figure with a small coloured mark before it.
QWidget *statColumn(const QString &label, const QString &figure, const QColor &mark) {
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins({});
    MyText::Overrides muted;
    muted.muted = true;
    muted.alignment = Qt::AlignCenter;
    layout->addWidget(MyText::bodyMedium(label, muted));
    auto *row = new QHBoxLayout;
    // Equal stretches on both sides keep the mark and the figure together in the middle.
    row->addStretch();
    auto *dot = new QLabel;
    dot->setFixedSize(DashboardMetrics::markSize, DashboardMetrics::markSize);
    // Half the side as radius turns the square into a circle: 8 / 2 = 4.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px")
                           .arg(mark.name())
                           .arg(DashboardMetrics::markSize / 2));
    row->addWidget(dot);
    MyText::Overrides bold;
    bold.fontWeight = 600;
    row->addWidget(MyText::bodyLarge(figure, bold));
    row->addStretch();
    layout->addLayout(row);
    return column;
}

// The columns share one stretch factor, so none is favoured when the width is handed out.
QWidget *statRow(const QList<QWidget *> &columns) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    for (QWidget *column : columns)
        layout->addWidget(column, 1);
    return row;
}

MyText *cardTitle(const QString &text) {
    MyText::Overrides overrides;
    overrides.fontWeight = 600;
    return MyText::titleMedium(text, overrides);
}

} // namespace

DashboardPage::DashboardPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<DashboardController>())
    , m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("DashboardPage"));
    m_layout->setContentsMargins({});
    // Only an untagged refresh rebuilds the page; one that names tags is ignored here. The
    // connection ends with the page, since the page is its context object.
    connect(m_controller, &MyController::refreshed, this, [this](const QStringList &tags) {
        if (tags.isEmpty())
            rebuild();
    });
    // The first content is built by hand, without waiting for a refresh.
    rebuild();
}

DashboardPage::~DashboardPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Makes the whole content anew. m_content is null on the first call, so there is nothing to take
// down then; m_layout stays and holds one content widget at a time.
void DashboardPage::rebuild() {
    // Names the page for screen readers, as the login page is named; set
    // here so that it follows a change of language.
    setAccessibleName(Translator::translate(QStringLiteral("dashboard")));
    if (m_content) {
        // Deleted later: a refresh may come from inside the old content.
        m_layout->removeWidget(m_content);
        // Taking the old content out of the layout does not hide it, and it lives on until the
        // event loop deletes it; without this it would show along with the new one.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins({});
    // The gap below the header is a widget of its own, so the layout must not add any spacing to
    // it.
    layout->setSpacing(0);
    layout->addWidget(_buildHeader());
    layout->addWidget(MySpacing::height(DashboardMetrics::gapBelowHeader));
    layout->addWidget(_buildGrid());
    layout->addStretch();
    m_layout->addWidget(m_content);
    // Runs last, when header and grid are both in the content.
    FocusOrder::placeInPageOrder(m_content);
}

QWidget *DashboardPage::_buildHeader() {
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(MySpacing::x(DashboardMetrics::headerSideSpacing));
    MyText::Overrides overrides;
    overrides.fontSize = DashboardMetrics::titleSize;
    overrides.fontWeight = 600;
    layout->addWidget(MyText::titleMedium(tr_("dashboard"), overrides));
    layout->addStretch();
    // The breadcrumb puts the home item first itself.
    auto *breadcrumb = new MyBreadcrumb({MyBreadcrumbItem{tr_("dashboard"), {}, true, {}}});
    // Keeps the breadcrumb from growing past its size hint, which leaves the spare width to the
    // stretch before it.
    breadcrumb->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    layout->addWidget(breadcrumb, 0, Qt::AlignVCenter);
    return header;
}

// Cards are added in reading order: the four figures, then the charts, then the tables. Each table
// card also receives the controller method that its link calls.
QWidget *DashboardPage::_buildGrid() {
    auto *grid = new QWidget;
    auto *flex = new MyFlex(grid);
    flex->setContentsMargins(MySpacing::x(DashboardMetrics::gridSideSpacing));
    const auto &colors = AdminTheme::content();
    flex->addWidget(_buildFigureCard(QStringLiteral("$12,000"), QStringLiteral("total_revenue"),
                                     QStringLiteral("lni-dollar"), colors.primary),
                    figureSizes);
    flex->addWidget(_buildFigureCard(QStringLiteral("127"), QStringLiteral("today_sales"),
                                     QStringLiteral("lni-cart-1"), colors.success),
                    figureSizes);
    flex->addWidget(_buildFigureCard(QStringLiteral("248"), QStringLiteral("on_delivery"),
                                     QStringLiteral("lni-truck-delivery-1"), colors.secondary),
                    figureSizes);
    flex->addWidget(_buildFigureCard(QStringLiteral("125k"), QStringLiteral("website_visits"),
                                     QStringLiteral("lni-eye"), colors.danger),
                    figureSizes);
    flex->addWidget(_buildRevenueCard(), cardSizes);
    flex->addWidget(_buildComparisonCard(), cardSizes);
    flex->addWidget(_buildTableCard(QStringLiteral("trending_products"),
                                    {"id", "name", "price", "stock", "action"},
                                    &DashboardController::goToTrendingProducts),
                    cardSizes);
    flex->addWidget(_buildTableCard(QStringLiteral("customers"),
                                    {"id", "name", "phone", "balance", "orders", "action"},
                                    &DashboardController::goToCustomers),
                    cardSizes);
    return grid;
}

// The key serves twice: translated as the label and, untouched, as the object name, which
// therefore stays the same in every language.
QWidget *DashboardPage::_buildFigureCard(const QString &figure, const QString &key, const QString &icon,
                                         const QColor &color) {
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins({});
    auto *texts = new QVBoxLayout;
    texts->setSpacing(DashboardMetrics::figureGap);
    MyText::Overrides bold;
    bold.fontWeight = 600;
    texts->addWidget(MyText::headlineSmall(figure, bold));
    // Copied from bold, so the label keeps the weight of 600 and is muted as well.
    MyText::Overrides muted = bold;
    muted.muted = true;
    texts->addWidget(MyText::bodySmall(StringExtensions::capitalizeWords(Translator::translate(key)), muted));
    row->addLayout(texts, 1);
    row->addWidget(iconBox(icon, color));
    MyCard *result = card(body);
    result->setObjectName(key);
    return result;
}

QWidget *DashboardPage::_buildRevenueCard() {
    const auto &colors = AdminTheme::content();
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins({});
    layout->addWidget(cardTitle(tr_("revenue")));
    layout->addWidget(statRow({statColumn(tr_("target"), QStringLiteral("3.02%"), colors.danger),
                               statColumn(tr_("last_week"), QStringLiteral("$ 2.1k"), colors.primary),
                               statColumn(tr_("last_month"), QStringLiteral("$ 1.2k"), colors.danger)}));
    // The points are asked for again on each rebuild; the three figures above the chart are fixed
    // texts and are not worked out from them.
    layout->addWidget(DashboardCharts::revenue(m_controller->revenueChartData()));
    MyCard *result = card(body);
    result->setObjectName(QStringLiteral("revenue"));
    return result;
}

QWidget *DashboardPage::_buildComparisonCard() {
    const auto &colors = AdminTheme::content();
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins({});
    layout->addWidget(cardTitle(capitalized("product_comparison")));
    layout->addWidget(
        statRow({statColumn(tr_("product") + QStringLiteral(" 1"), QStringLiteral("40.2%"), colors.danger),
                 statColumn(tr_("product") + QStringLiteral(" 2"), QStringLiteral("24.5%"), colors.primary),
                 statColumn(tr_("Product") + QStringLiteral(" 3"), QStringLiteral("32.5%"), colors.danger)}));
    layout->addWidget(DashboardCharts::comparison(m_controller->comparisonChartData()));
    MyCard *result = card(body);
    result->setObjectName(QStringLiteral("product_comparison"));
    return result;
}

// Builds a card with a title, a link and an empty table. The object names derive from titleKey, so
// "customers" gives customers for the card, customers_view_all for the link and customers_table
// for the table. viewAll has to be a const method of the controller without arguments.
QWidget *DashboardPage::_buildTableCard(const QString &titleKey, const QStringList &columnKeys,
                                        void (DashboardController::*viewAll)() const) {
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins({});
    auto *top = new QHBoxLayout;
    const QString title = StringExtensions::capitalizeWords(Translator::translate(titleKey));
    top->addWidget(cardTitle(title), 1);
    MyText::Overrides link;
    link.themeColor = &AdminTheme::primaryOnSurface;
    link.fontWeight = 600;
    // The click handler holds this guarded pointer rather than the page, so a click after the
    // controller is gone does nothing.
    const QPointer<DashboardController> controller = m_controller;
    auto *button = MyButton::text(MyText::labelLarge(capitalized("view_all"), link), [controller, viewAll] {
        if (controller)
            (controller.data()->*viewAll)();
    });
    // Both table cards show the same link text; adding the title tells them apart for screen
    // readers.
    button->setAccessibleName(capitalized("view_all") + QStringLiteral(": ") + title);
    button->setObjectName(titleKey + QStringLiteral("_view_all"));
    top->addWidget(button);
    layout->addLayout(top);

    QStringList headers;
    for (const QString &key : columnKeys)
        headers << Translator::translate(key);
    // The column count follows from columnKeys, so a new key is enough to add a column.
    auto *table = new QTableWidget(0, int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setAccessibleName(title);
    table->setObjectName(titleKey + QStringLiteral("_table"));
    table->verticalHeader()->hide();
    // No column gets narrower than 120, so the six customer columns need 720 and the five product
    // columns 600; in less space the table scrolls sideways.
    table->horizontalHeader()->setMinimumSectionSize(DashboardMetrics::tableColumnWidth);
    table->horizontalHeader()->setDefaultSectionSize(DashboardMetrics::tableColumnWidth);
    // In a wider table the last column takes the rest: at 800 with five columns it gets 800 - 4 *
    // 120 = 320.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFixedHeight(DashboardMetrics::tableHeight);
    table->setFrameShape(QFrame::NoFrame);
    layout->addWidget(table);
    MyCard *result = card(body);
    result->setObjectName(titleKey);
    return result;
}

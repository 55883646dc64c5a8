// The dashboard's sample series, the page built from them (cards, charts,
// tables), its "view all" links, accessible names and screenshots.

#include "../account/PageLook.h"

#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/dashboard/DashboardController.h"
#include "core/navigation/NavigationService.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/dashboard/DashboardCharts.h"
#include "ui/views/dashboard/DashboardPage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QSplineSeries>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

namespace {

// Finds a chart by the accessible name of its view, at any depth in the page. Gives null when no
// view matches, so callers check the result before using it.
QChart *chartNamed(const QWidget &page, const QString &name) {
    for (auto *view : page.findChildren<QChartView *>()) {
        if (view->accessibleName() == name)
            return view->chart();
    }
    return nullptr;
}

// Collects the texts in the order findChildren returns the labels. figureCards compares the whole
// list, so that order counts.
QStringList textsOf(const QWidget &widget) {
    QStringList texts;
    for (auto *text : widget.findChildren<MyText *>())
        texts << text->text();
    return texts;
}

// Takes the colour by value, so the theme's own colour stays unchanged.
QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

} // namespace

class TestDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first look is the common starting point. Tests that apply another one return to it at
    // their end, since the look is shared by the whole run.
    void initTestCase() { pagelook::apply(pagelook::looks[0]); }

    void sampleSeries_data();
    void sampleSeries();
    void figureCards_data();
    void figureCards();
    void revenueChart();
    void comparisonChart();
    void seriesNamesFollowTheLanguage();
    void emptyTables_data();
    void emptyTables();
    void viewAllOpensItsPath_data();
    void viewAllOpensItsPath();
    void controllerLivesWithThePage();
    void everyControlHasAName();
    void screenshots();
};

// Each row holds the expected series as days before 1 September 2023, with the values of both
// products. In the revenue row, 180 days back is 5 March and 30 days back is 2 August.
void TestDashboard::sampleSeries_data() {
    QTest::addColumn<bool>("revenue");
    QTest::addColumn<QList<int>>("daysBack");
    QTest::addColumn<QList<double>>("first");
    QTest::addColumn<QList<double>>("second");
    QTest::newRow("revenue") << true << QList<int>{180, 150, 120, 90, 60, 30}
                             << QList<double>{20, 24, 22, 28, 26, 30}
                             << QList<double>{24, 28, 26, 32, 30, 34};
    QTest::newRow("comparison") << false << QList<int>{6, 5, 4, 3, 2, 1}
                                << QList<double>{20, 24, 28, 26, 30, 28}
                                << QList<double>{24, 28, 24, 32, 26, 32};
}

void TestDashboard::sampleSeries() {
    QFETCH(bool, revenue);
    QFETCH(QList<int>, daysBack);
    QFETCH(QList<double>, first);
    QFETCH(QList<double>, second);
    DashboardController controller;
    const auto &points = revenue ? controller.revenueChartData() : controller.comparisonChartData();
    // Compared first, as the loop below indexes the expected lists by the number of points.
    QCOMPARE(points.size(), daysBack.size());
    for (qsizetype index = 0; index < points.size(); ++index) {
        // daysTo is negative for an earlier date, hence the minus sign: from 1 September to 26
        // August is -6, for the expected value 6.
        QCOMPARE(QDate(2023, 9, 1).daysTo(points[index].date), -daysBack[index]);
        QCOMPARE(points[index].first, first[index]);
        QCOMPARE(points[index].second, second[index]);
    }
    QVERIFY(controller.trendingProducts().isEmpty());
    QVERIFY(controller.customers().isEmpty());
}

void TestDashboard::figureCards_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("label");
    QTest::newRow("revenue") << "total_revenue"
                             << "$12,000"
                             << "Total Revenue";
    QTest::newRow("sales") << "today_sales"
                           << "127"
                           << "Today's Sales";
    QTest::newRow("delivery") << "on_delivery"
                              << "248"
                              << "On Delivery";
    QTest::newRow("visits") << "website_visits"
                            << "125k"
                            << "Website Visits";
}

// The card is found by its object name, and its texts must be exactly the figure followed by the
// label. A swapped pair or an additional text fails too.
void TestDashboard::figureCards() {
    QFETCH(QString, key);
    QFETCH(QString, figure);
    QFETCH(QString, label);
    DashboardPage page;
    auto *card = page.findChild<MyCard *>(key);
    QVERIFY(card);
    QCOMPARE(textsOf(*card), (QStringList{figure, label}));
}

void TestDashboard::revenueChart() {
    DashboardPage page;
    QChart *chart = chartNamed(page, QStringLiteral("Revenue"));
    QVERIFY(chart);
    QCOMPARE(chart->legend()->alignment(), Qt::AlignBottom);
    const auto series = chart->series();
    QCOMPARE(series.size(), 2);
    const auto &colors = AdminTheme::content();
    // The same order as the series: product A in the primary colour, product B in the danger
    // colour, both partly transparent at 150 of 255.
    const QList<QColor> expected{withAlpha(colors.primary, 150), withAlpha(colors.danger, 150)};
    const auto &points = page.controller()->revenueChartData();
    for (int index = 0; index < 2; ++index) {
        auto *line = qobject_cast<QSplineSeries *>(series[index]);
        QVERIFY(line);
        QCOMPARE(line->name(), index == 0 ? QStringLiteral("Product A") : QStringLiteral("Product B"));
        QCOMPARE(line->pen().color(), expected[index]);
        QCOMPARE(line->count(), points.size());
        // One point is enough to show that the lines are not swapped: at index 2 the first series
        // has 22 and the second 26.
        QCOMPARE(line->at(2).y(), index == 0 ? points[2].first : points[2].second);
    }
    // value(0) gives null when the chart has no such axis, and qobject_cast gives null for another
    // axis type, so the next check covers both cases.
    auto *dates = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(dates);
    // The axis runs exactly from the first point to the last, 180 to 30 days before 1 September,
    // with no margin at either side.
    QCOMPARE(dates->min().date(), QDate(2023, 9, 1).addDays(-180));
    QCOMPARE(dates->max().date(), QDate(2023, 9, 1).addDays(-30));
    QCOMPARE(dates->format(), QStringLiteral("MMM"));
    auto *values = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(values);
    QCOMPARE(values->min(), 16.0);
    // Anchored at the minimum, the ticks fall on 16, 20, 24 and so on, in steps of 4.
    QCOMPARE(values->tickAnchor(), 16.0);
    QCOMPARE(values->tickInterval(), 4.0);
    // The upper end is left open: it must reach 34, the highest value of the second series, but
    // may lie above it.
    QVERIFY(values->max() >= 34);
}

// Unlike the revenue chart, the days are text categories and not dates, and the two products are
// bar sets inside a single series.
void TestDashboard::comparisonChart() {
    DashboardPage page;
    QChart *chart = chartNamed(page, QStringLiteral("Product comparison"));
    QVERIFY(chart);
    auto *columns = qobject_cast<QBarSeries *>(chart->series().value(0));
    QVERIFY(columns);
    const auto sets = columns->barSets();
    QCOMPARE(sets.size(), 2);
    const auto &colors = AdminTheme::content();
    QCOMPARE(sets[0]->label(), QStringLiteral("Product A"));
    QCOMPARE(sets[1]->label(), QStringLiteral("Product B"));
    QCOMPARE(sets[0]->color(), withAlpha(colors.primary, 178));
    QCOMPARE(sets[1]->color(), withAlpha(colors.danger, 178));
    // The fourth day tells the sets apart: product B has 32 there, product A 26.
    QCOMPARE(sets[1]->at(3), 32.0);
    auto *days = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(days);
    // Six to one days before 1 September, oldest first, so the series ends on the day before the
    // reference date.
    QCOMPARE(days->categories(), (QStringList{"26 Aug", "27 Aug", "28 Aug", "29 Aug", "30 Aug", "31 Aug"}));
    auto *values = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(values);
    QCOMPARE(values->min(), 8.0);
    QCOMPARE(values->tickInterval(), 4.0);
    QVERIFY(values->max() >= 32);
}

void TestDashboard::seriesNamesFollowTheLanguage() {
    pagelook::apply(pagelook::looks[2]);
    const QString product = Translator::translate(QStringLiteral("Product"));
    // Makes sure this look really has a translation; if the word came back unchanged, the name
    // checks below could pass on untranslated text.
    QVERIFY(product != QStringLiteral("Product"));
    {
        // The page is built after the look is applied, and the braces destroy it before the first
        // look returns, so it does not go through a second change.
        DashboardPage page;
        QChart *chart = chartNamed(page, Translator::translate(QStringLiteral("revenue")));
        QVERIFY(chart);
        QCOMPARE(chart->series().value(0)->name(), product + QStringLiteral(" A"));
        QCOMPARE(chart->series().value(1)->name(), product + QStringLiteral(" B"));
    }
    pagelook::apply(pagelook::looks[0]);
}

void TestDashboard::emptyTables_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("trending products")
        << "trending_products" << QStringList{"ID", "Name", "Price", "Stock", "Action"};
    QTest::newRow("customers") << "customers"
                               << QStringList{"ID", "Name", "Phone", "Balance", "Orders", "Action"};
}

// With no sample rows, the table must still be there and show its headings. They are compared as a
// list, which fixes their number and order.
void TestDashboard::emptyTables() {
    QFETCH(QString, key);
    QFETCH(QStringList, columns);
    DashboardPage page;
    auto *table = page.findChild<QTableWidget *>(key + "_table");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 0);
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, columns);
}

void TestDashboard::viewAllOpensItsPath_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::newRow("trending products") << "trending_products_view_all"
                                       << "/operations/master_tests";
    QTest::newRow("customers") << "customers_view_all"
                               << "/operations/workspaces";
}

// Clicks the button itself instead of calling the navigator, so the link from button to path is
// part of the test.
void TestDashboard::viewAllOpensItsPath() {
    QFETCH(QString, button);
    QFETCH(QString, path);
    // Signed in, as on the dashboard: the pages' guards let the path open.
    isLoggedIn = true;
    NavigationService navigator;
    // The service keeps a pointer to this local object, so it has to be set back to null before
    // the test returns.
    NavigationService::setNavigatorKey(&navigator);
    DashboardPage page;
    // Shown first so that the layout has placed the button; the click goes to its centre.
    page.show();
    auto *link = page.findChild<MyButton *>(button);
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(navigator.current());
    QCOMPARE(navigator.current()->path(), path);
    // A single entry means the click opened the path once, with nothing else beneath it.
    QCOMPARE(navigator.stack().size(), std::size_t(1));
    // The path must also lead to a page, not just be recorded as current.
    QVERIFY(!navigator.current()->page().isEmpty());
    NavigationService::setNavigatorKey(nullptr);
    isLoggedIn = false;
}

void TestDashboard::controllerLivesWithThePage() {
    {
        DashboardPage page;
        QCOMPARE(ControllerRegistry::instance().find<DashboardController>(), page.controller());
        // A theme or language change rebuilds the page from the same controller.
        emit page.controller()->refreshed({});
        // A test slot does not return to the event loop, so widgets waiting for a deferred delete
        // are removed here. Otherwise the charts from before the rebuild could still be counted
        // and give 4 instead of 2.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.findChildren<QChartView *>().size(), 2);
    }
    // Leaving the braces destroyed the page, which must have taken its controller out of the
    // registry.
    QVERIFY(!ControllerRegistry::instance().find<DashboardController>());
}

void TestDashboard::everyControlHasAName() {
    DashboardPage page;
    page.resize(1400, 1200);
    page.show();
    // The list is built a second time for the message, so a failure names the controls concerned.
    QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
             qPrintable(pagelook::unnamedControls(page).join(", ")));
}

// Builds a new page for every look and saves it under the look's name. The height limit rejects a
// picture in which the page has collapsed, since the width alone is given.
void TestDashboard::screenshots() {
    for (const auto &look : pagelook::looks) {
        pagelook::apply(look);
        DashboardPage page;
        const QImage shot = pagelook::grab(page, 1400);
        QVERIFY(shot.height() > 800);
        QVERIFY(pagelook::save(shot, QStringLiteral("dashboard-%1").arg(look.name)));
    }
    pagelook::apply(pagelook::looks[0]);
}

// Widgets and charts need a full QApplication, so the variant without a user interface would not
// do here.
QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"

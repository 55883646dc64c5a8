/*
 * Builds two charts from a list of dated points that carry two values each. Both use the same bare
 * chart, value axis, faint grid lines and transparent view of fixed height. The first and second
 * value become product A and B, told apart by a bool that also picks the colour and the name. A
 * click on a line or column shows its value in a tool tip.
 */
#include "ui/views/dashboard/DashboardCharts.h"

#include "core/services/Translator.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/dashboard/DashboardMetrics.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLegend>
#include <QSplineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int valueStep = 4;
constexpr int revenueAxisStart = 16;
constexpr int comparisonAxisStart = 8;

QColor seriesColor(bool first, int alpha) {
    QColor color = first ? AdminTheme::content().primary : AdminTheme::content().danger;
    color.setAlpha(alpha);
    return color;
}

// Starts from 0, so an empty list gives 0 and negative values do not count.
double highestValue(const QList<DashboardChartPoint> &points) {
    double highest = 0;
    for (const auto &point : points)
        highest = std::max({highest, point.first, point.second});
    return highest;
}

// From `start` in steps of 4, up to the first step above every value.
QValueAxis *valueAxis(int start, const QList<DashboardChartPoint> &points) {
    auto *axis = new QValueAxis;
    // The added step leaves room above a value that falls exactly on a tick. From 16, a highest
    // value of 36 gives 20 / 4 = 5, plus 1, so 6 steps and a top of 40; 38 gives 5.5, rounded up
    // to 6, plus 1, and a top of 44.
    const int steps = int(std::ceil((highestValue(points) - start) / valueStep)) + 1;
    axis->setRange(start, start + steps * valueStep);
    // Ticks are counted from the anchor at a fixed interval, so the labels read 16, 20, 24 however
    // high the axis goes.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(start);
    axis->setTickInterval(valueStep);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

QChart *baseChart() {
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins({0, 0, 0, 0});
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(AdminTheme::content().onBackground);
    chart->setLocalizeNumbers(false);
    return chart;
}

void styleAxis(QAbstractAxis *axis) {
    axis->setLabelsColor(AdminTheme::content().onBackground);
    QColor grid = AdminTheme::content().onBackground;
    grid.setAlpha(30);
    axis->setGridLineColor(grid);
    axis->setLinePenColor(grid);
}

QChartView *viewOf(QChart *chart, const QString &name) {
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(DashboardMetrics::chartHeight);
    view->setAccessibleName(name);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

void showTip(const QString &series, const QString &day, double value) {
    QToolTip::showText(QCursor::pos(), QStringLiteral("%1\n%2: %3").arg(day, series).arg(value));
}

} // namespace

QString DashboardCharts::seriesName(bool first) {
    return Translator::translate(QStringLiteral("Product")) +
           (first ? QStringLiteral(" A") : QStringLiteral(" B"));
}

QChartView *DashboardCharts::revenue(const QList<DashboardChartPoint> &points) {
    QChart *chart = baseChart();
    auto *dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("MMM"));
    dates->setTickCount(points.size());
    // The range runs from the first to the last point, so the list has to be in date order; an
    // empty list has neither.
    if (!points.isEmpty())
        dates->setRange(points.first().date.startOfDay(), points.last().date.startOfDay());
    styleAxis(dates);
    QValueAxis *values = valueAxis(revenueAxisStart, points);
    styleAxis(values);
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);

    for (const bool first : {true, false}) {
        auto *series = new QSplineSeries;
        series->setName(seriesName(first));
        QPen pen(seriesColor(first, DashboardMetrics::seriesAlpha));
        pen.setWidth(3);
        series->setPen(pen);
        // A date axis measures in milliseconds since the epoch. Using the start of the day, as the
        // range does, puts the first and last point exactly on the ends of the axis.
        for (const auto &point : points)
            series->append(double(point.date.startOfDay().toMSecsSinceEpoch()),
                           first ? point.first : point.second);
        chart->addSeries(series);
        series->attachAxis(dates);
        series->attachAxis(values);
        const QString name = series->name();
        // The signal reports the position clicked on the curve, so the month is worked out from x
        // and the value is rounded.
        QObject::connect(series, &QXYSeries::clicked, series, [name](const QPointF &point) {
            const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(point.x())).date();
            showTip(name, QLocale::c().toString(day, QStringLiteral("MMM yyyy")), std::round(point.y()));
        });
    }
    return viewOf(chart, Translator::translate(QStringLiteral("revenue")));
}

QChartView *DashboardCharts::comparison(const QList<DashboardChartPoint> &points) {
    QChart *chart = baseChart();
    // Columns need a category axis; its categories are the days, so it reads as a date axis by days.
    auto *days = new QBarCategoryAxis;
    // The axis takes a category only once, so the points need distinct days.
    for (const auto &point : points)
        days->append(QLocale::c().toString(point.date, QStringLiteral("dd MMM")));
    styleAxis(days);
    QValueAxis *values = valueAxis(comparisonAxisStart, points);
    styleAxis(values);
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);

    auto *series = new QBarSeries;
    for (const bool first : {true, false}) {
        auto *set = new QBarSet(seriesName(first));
        // The opacity is a fraction: 0.7 * 255 = 178.5, cut to an alpha of 178.
        const QColor color = seriesColor(first, int(DashboardMetrics::columnOpacity * 255));
        set->setColor(color);
        set->setBorderColor(color);
        for (const auto &point : points)
            set->append(first ? point.first : point.second);
        series->append(set);
        const QStringList labels = days->categories();
        // The index counts the columns of the set, which were appended in the order of the points,
        // so it finds the matching day label too.
        QObject::connect(set, &QBarSet::clicked, set, [set, labels](int index) {
            showTip(set->label(), labels.value(index), set->at(index));
        });
    }
    chart->addSeries(series);
    series->attachAxis(days);
    series->attachAxis(values);
    return viewOf(chart, Translator::translate(QStringLiteral("product_comparison")));
}

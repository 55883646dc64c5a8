/*
 * Turns a list of order figures into a card with a title, two legend chips and a bar chart. card()
 * builds the header and calls chart(), which in turn calls description() for the text that
 * assistive tools read. Chips and bars take their colours from the same two functions, so the
 * legend matches the chart. The figures are read once while building: new data needs a new card or
 * chart.
 */
#include "ui/views/operations/manage_workspace/WorkspaceOrdersChart.h"

#include "core/services/Translator.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace M = ManageWorkspaceMetrics;

namespace {

const QString kTitle = QStringLiteral("Orders & Revenue");

QColor received() {
    QColor color = QColor::fromRgba(M::dangerRed);
    color.setAlpha(M::seriesAlpha);
    return color;
}

QColor sent() {
    QColor color = AdminTheme::content().primary;
    color.setAlpha(M::seriesAlpha);
    return color;
}

QLabel *chip(const QString &text, const QColor &color) {
    auto *chip = new QLabel(text);
    chip->setAlignment(Qt::AlignCenter);
    chip->setFixedWidth(M::chipWidth);
    // The alpha is written out as a number from 0 to 255, because the plain colour name would drop
    // it and the chip would look stronger than its bars.
    chip->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); color: white; font-weight: bold; "
                       "border-radius: 14px; padding: 5px 0; }")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(color.alpha()));
    chip->setAccessibleName(text);
    chip->setObjectName(QStringLiteral("seriesChip"));
    return chip;
}

void plainAxis(QAbstractAxis *axis) {
    axis->setLineVisible(false);
    axis->setGridLineVisible(false);
    axis->setLabelsColor(AdminTheme::content().onBackground);
}

} // namespace

QString WorkspaceOrdersChart::description(const QList<OrderChartData> &data) {
    // The member pointer picks which figure is read, so one lambda serves both halves. A group
    // labelled New with 3 received and 1 sent gives "New 3" in the first half and "New 1" in the
    // second. An empty list leaves the two translated words with nothing after their colons.
    const auto series = [&data](const QString &key, double OrderChartData::*value) {
        QStringList bars;
        for (const auto &group : data)
            bars << QStringLiteral("%1 %2").arg(group.label, QString::number(group.*value));
        return Translator::translate(key) + QStringLiteral(": ") + bars.join(QStringLiteral(", "));
    };
    return series(QStringLiteral("received"), &OrderChartData::received) + QStringLiteral("; ") +
           series(QStringLiteral("sent"), &OrderChartData::sent);
}

QChartView *WorkspaceOrdersChart::chart(const QList<OrderChartData> &data) {
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins({0, 0, 0, 0});
    chart->legend()->hide();
    // Keeps the axis figures in plain digits whatever the locale.
    chart->setLocalizeNumbers(false);

    auto *receivedSet = new QBarSet(Translator::translate(QStringLiteral("received")));
    auto *sentSet = new QBarSet(Translator::translate(QStringLiteral("sent")));
    receivedSet->setColor(received());
    receivedSet->setBorderColor(Qt::transparent);
    sentSet->setColor(sent());
    sentSet->setBorderColor(Qt::transparent);
    QStringList labels;
    // Starting from zero gives an empty list a defined maximum too.
    double highest = 0;
    for (const auto &group : data) {
        labels << group.label;
        *receivedSet << group.received;
        *sentSet << group.sent;
        highest = std::max({highest, group.received, group.sent});
    }
    auto *series = new QBarSeries;
    series->setBarWidth(M::barWidth);
    series->append(receivedSet);
    series->append(sentSet);
    chart->addSeries(series);

    auto *groups = new QBarCategoryAxis;
    // Labels and bar values were appended in the same loop, so position i in the categories and in
    // both sets belongs to the same group.
    groups->append(labels);
    plainAxis(groups);
    auto *values = new QValueAxis;
    // A tenth is added above the tallest bar and rounded up: 34 becomes 37.4 and then 38. With no
    // orders at all the top is 1, so the axis does not collapse to an empty range.
    values->setRange(0, std::max(1.0, std::ceil(highest * 1.1)));
    values->setLabelFormat(QStringLiteral("%d"));
    // Works on the range already set, so it has to come after setRange; it may widen the range to
    // reach round tick values.
    values->applyNiceNumbers();
    plainAxis(values);
    chart->addAxis(groups, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // Attaching works only when the series and the axis both belong to the chart already, hence
    // the order of these calls.
    series->attachAxis(groups);
    series->attachAxis(values);

    // A single click shows the bar's value, with no header line.
    QObject::connect(series, &QBarSeries::clicked, series, [](int index, QBarSet *set) {
        // The index is the group's position within the clicked set, so a sent bar of 8 shows the
        // translated word for sent followed by 8.
        QToolTip::showText(QCursor::pos(), QStringLiteral("%1: %2").arg(set->label()).arg(set->at(index)));
    });

    // The view takes ownership of the chart, and with it the series and axes. The view itself has
    // no parent yet and belongs to the caller.
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(M::chartHeight);
    view->setAccessibleName(kTitle);
    // The bars as words: reached with Tab, read out with the title.
    view->setAccessibleDescription(description(data));
    // Tab gives it the focus, a mouse click does not.
    view->setFocusPolicy(Qt::TabFocus);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

QWidget *WorkspaceOrdersChart::card(const QList<OrderChartData> &data) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(16);
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    MyText::Overrides look;
    look.fontWeight = 700;
    look.muted = true;
    header->addWidget(MyText::titleMedium(kTitle, look));
    header->addSpacing(M::chartTitleGap);
    header->addWidget(chip(Translator::translate(QStringLiteral("received")), received()));
    header->addSpacing(M::chipGap);
    header->addWidget(chip(Translator::translate(QStringLiteral("sent")), sent()));
    // Keeps the title and the chips together at the start when the card is wider than they need.
    header->addStretch();
    column->addLayout(header);
    column->addWidget(chart(data));
    MyCard::Options options;
    options.borderRadius = M::cardRadius;
    auto *card = new MyCard(content, options);
    card->setAccessibleName(kTitle);
    return card;
}

#pragma once

#include <QPointer>
#include <QWidget>

#include "core/controllers/dashboard/DashboardController.h"
class QVBoxLayout;

// The landing page's content: four figure cards, the revenue and product
// comparison charts and the two (empty) tables. It registers its controller
// when built and removes it when destroyed; the frame around it is the
// caller's.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget *parent = nullptr);
    ~DashboardPage() override;

    DashboardController *controller() const { return m_controller; }

private:
    void rebuild();
    QWidget *_buildHeader();
    QWidget *_buildGrid();
    QWidget *_buildFigureCard(const QString &figure, const QString &key, const QString &icon,
                              const QColor &color);
    QWidget *_buildRevenueCard();
    QWidget *_buildComparisonCard();
    QWidget *_buildTableCard(const QString &titleKey, const QStringList &columnKeys,
                             void (DashboardController::*viewAll)() const);

    QPointer<DashboardController> m_controller;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
};

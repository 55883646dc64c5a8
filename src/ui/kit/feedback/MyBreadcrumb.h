#pragma once

#include "ui/kit/MyConstant.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

// The trail of the current page, starting with the console's home item. On
// mobile-sized windows it shows its mobile button instead (or nothing).
class MyBreadcrumb : public QWidget {
    Q_OBJECT
public:
    static constexpr int separatorSpacing = 10;

    explicit MyBreadcrumb(const QList<MyBreadcrumbItem> &items, QWidget *mobile = nullptr,
                          QWidget *parent = nullptr);

    // Shows another trail (the same one in a new language).
    void setItems(const QList<MyBreadcrumbItem> &items);

    // The items in order, the home item first.
    const QList<MyBreadcrumbItem> &items() const { return m_items; }
    bool showsMobile() const { return m_mobileShown; }
    // The entries that react to a tap (one per clickable item).
    QList<QWidget *> clickableEntries() const { return m_clickable; }

Q_SIGNALS:
    // An item without an action was tapped: open its route.
    void routeRequested(const QString &route);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void buildTrail();
    QWidget *buildEntry(const MyBreadcrumbItem &item);

    QList<MyBreadcrumbItem> m_items;
    QPointer<QWidget> m_mobile;
    QWidget *m_trail = nullptr;
    QList<QWidget *> m_clickable;
    QWidget *m_watchedWindow = nullptr;
    bool m_mobileShown = false;
};

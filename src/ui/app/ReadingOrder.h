#pragma once

#include <QObject>

class QWidget;

// A screen reader reads a widget's children in the order the widget holds
// them, which is the order they were made or last given a parent: a section
// rebuilt on a refresh would be read after everything built with the page.
// Installed on the application, this keeps the children that a widget's
// layout places in the layout's order whenever the layout changes, so the
// reading order follows what the user sees. Children outside the layout
// (overlays) keep their place.
class ReadingOrder : public QObject {
    Q_OBJECT
public:
    explicit ReadingOrder(QObject *parent = nullptr);

    // Puts the laid-out children of widget in their layout's order.
    static void follow(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

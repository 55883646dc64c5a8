#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QBoxLayout;
class QWidget;

// The floating menu button stands over the visible top end of the page.
// The page is wider than the window at most sizes and scrolls sideways, so
// a fixed end margin on the header row does not keep the breadcrumb out
// from under the button: this keeps the row's end margin at the button's
// room plus whatever of the row lies beyond the visible end.
class TrailClearOfMenu : public QObject {
    Q_OBJECT
public:
    // room: the button's width and its distance from the end.
    TrailClearOfMenu(QWidget *row, QBoxLayout *layout, int room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void update();

    QWidget *m_row;
    QBoxLayout *m_layout;
    int m_room;
    QPointer<QAbstractScrollArea> m_scroll;
    QPointer<QWidget> m_content;
};

#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A number on a small pill (a disc for one digit), hidden at 0. Counts above
// 99 show as "99+". A screen reader reads the label, if any, and the count.
class MyCountBadge : public QWidget {
    Q_OBJECT
public:
    explicit MyCountBadge(int count = 0, QWidget *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    // What the count counts, read before it ("Running downloads").
    void setLabel(const QString &label);
    // The pill's colour: the theme's error colour when absent.
    void setColor(std::optional<QColor> color);
    // The text drawn on the pill.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();

    int m_count = 0;
    QString m_label;
    std::optional<QColor> m_color;
    bool m_hiddenByCount = false;
};

#pragma once

#include "widgets/text/MyTextStyle.h"

#include <QWidget>

#include <functional>
#include <optional>

class MyText;

// A text cut with an ellipsis after a number of lines, whose tooltip shows the
// whole text on hover.
class ExpandableTextWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int flexUnit = 50;

    // In the given style (body-medium when absent) and width (unbounded when
    // absent), cut after maxLines lines.
    static ExpandableTextWidget *toolTip(const QString &text, int maxLines = 1,
                                         const std::optional<TextStyle> &textStyle = {},
                                         std::optional<int> width = {});
    // One line whose width is multiplierAt(window width) x 50, followed as the
    // window resizes. The multiplier comes from a per-size text of the grid ("xl-4 lg-3 md-5").
    static ExpandableTextWidget *flex(std::function<int(int windowWidth)> multiplierAt, const QString &text);

    MyText *label() const { return m_label; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ExpandableTextWidget(const QString &text, int maxLines, const std::optional<TextStyle> &textStyle);
    void followWindowWidth();

    MyText *m_label = nullptr;
    std::function<int(int)> m_multiplierAt;
    QWidget *m_watchedWindow = nullptr;
};

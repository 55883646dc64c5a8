#pragma once

#include "core/utils/responsive/MyScreenMedia.h"
#include "ui/kit/text/MyTextStyle.h"

#include <QWidget>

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
    // One line whose width is the spec's value for the window's screen size
    // x 50 (the grid's reading of "xl-4 lg-3 md-5"; 1 without a spec),
    // followed as the window resizes.
    static ExpandableTextWidget *flex(const std::optional<QString> &spec, const QString &text);

    MyText *label() const { return m_label; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ExpandableTextWidget(const QString &text, int maxLines, const std::optional<TextStyle> &textStyle);
    void followWindowWidth();

    MyText *m_label = nullptr;
    std::optional<MyScreenMediaMap<int>> m_flex;
    QWidget *m_watchedWindow = nullptr;
};

#pragma once

#include "ui/kit/text/MyTextStyle.h"
#include "ui/kit/text/MyTextType.h"

#include <QLabel>

#include <functional>
#include <optional>

struct MyTextOverrides {
    std::optional<TextStyle> style;
    std::optional<int> fontWeight;
    std::optional<qreal> fontSize;
    std::optional<qreal> letterSpacing;
    std::optional<QColor> color;
    bool muted = false;
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    int maxLines = 0; // 0: no limit
    bool ellipsis = true;
    // A colour of the theme (a link's primary), read again whenever the
    // theme changes; it takes the place of color.
    std::function<QColor()> themeColor;
};

// A text of the console's type scale. Screens name a type and override a
// property or two; an explicit style replaces everything else. A text whose
// colour comes from the theme takes the new theme's colour when the theme
// changes (the application's style sheet is replaced then).
class MyText : public QLabel {
    Q_OBJECT
public:
    using Overrides = MyTextOverrides;

    MyText(const QString &text, MyTextType type, const Overrides &overrides = {}, QWidget *parent = nullptr);

    static MyText *displayLarge(const QString &text, const Overrides &overrides = {});
    static MyText *displayMedium(const QString &text, const Overrides &overrides = {});
    static MyText *displaySmall(const QString &text, const Overrides &overrides = {});
    static MyText *headlineLarge(const QString &text, const Overrides &overrides = {});
    static MyText *headlineMedium(const QString &text, const Overrides &overrides = {});
    static MyText *headlineSmall(const QString &text, const Overrides &overrides = {});
    static MyText *titleLarge(const QString &text, const Overrides &overrides = {});
    static MyText *titleMedium(const QString &text, const Overrides &overrides = {});
    static MyText *titleSmall(const QString &text, const Overrides &overrides = {});
    static MyText *labelLarge(const QString &text, const Overrides &overrides = {});
    static MyText *labelMedium(const QString &text, const Overrides &overrides = {});
    static MyText *labelSmall(const QString &text, const Overrides &overrides = {});
    static MyText *bodyLarge(const QString &text, const Overrides &overrides = {});
    static MyText *bodyMedium(const QString &text, const Overrides &overrides = {});
    static MyText *bodySmall(const QString &text, const Overrides &overrides = {});

    // The style that a type with these overrides resolves to.
    static TextStyle resolveStyle(MyTextType type, const Overrides &overrides);

    const TextStyle &textStyle() const { return m_style; }
    void setTextColor(const QColor &color);
    int maxLines() const { return m_maxLines; }
    // The lines that are drawn, the last one cut with an ellipsis when the
    // text does not fit in maxLines lines of the current width.
    QStringList visibleLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 0 || wordWrap(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QStringList layoutLines(int width) const;
    void applyStyle();
    void applyAlignment();

    MyTextType m_type;
    Overrides m_overrides;
    TextStyle m_style;
    int m_maxLines = 0;
    bool m_ellipsis = true;
    Qt::Alignment m_alignment;
};

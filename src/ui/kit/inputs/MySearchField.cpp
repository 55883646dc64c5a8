/*
 * Turns typing into delayed search requests and paints its own hint while the field is empty. A
 * text change updates the clear button and restarts one shared timer; its timeout runs fire, which
 * compares the text with m_lastSearched before emitting searchRequested. clearSearch goes round
 * the timer and emits at once, leaving both the timer and m_lastSearched reset so that no late
 * request follows. Colours come from the theme and are applied again through changeEvent.
 */
#include "ui/kit/inputs/MySearchField.h"

#include "core/services/Translator.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/LanguageFollower.h"
#include "ui/kit/inputs/InputMetrics.h"
#include "ui/kit/text/MyTextStyle.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>

MySearchField::MySearchField(const QString &hint, QWidget *parent)
    : QLineEdit(parent)
    , m_hint(hint)
    , m_search(new QAction(this))
    , m_clear(new QAction(this))
    , m_shortcut(new QShortcut(QKeySequence::Find, this)) {
    setAccessibleName(hint);
    setFixedWidth(InputMetrics::kSearchWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_timer.setSingleShot(true);
    // Qt's default coarse timer may miss its interval by about five percent; the precise type aims
    // at the millisecond.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MySearchField::fire);
    // This also runs for text set by code, so such a change starts the timer just as typing does.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        restartTimer();
    });

    LanguageFollower::follow(
        this, [action = m_search] { action->setText(Translator::translate(QStringLiteral("search"))); });
    connect(m_search, &QAction::triggered, this, [this] { setFocus(Qt::OtherFocusReason); });
    addAction(m_search, QLineEdit::LeadingPosition);
    m_clear->setText(clearName);
    connect(m_clear, &QAction::triggered, this, &MySearchField::clearSearch);
    addAction(m_clear, QLineEdit::TrailingPosition);
    // Hidden after it has its button, so that the button hears of it.
    m_clear->setVisible(false);

    // A window-wide shortcut matches only while its widget is visible, so
    // hidden pages of a stack leave it to the shown one.
    m_shortcut->setContext(Qt::WindowShortcut);
    connect(m_shortcut, &QShortcut::activated, this, [this] {
        setFocus(Qt::ShortcutFocusReason);
        selectAll();
    });
    applyStyle();
}

void MySearchField::setHasResults(std::function<bool()> hasResults) {
    m_hasResults = std::move(hasResults);
}

void MySearchField::translateWith(const QString &hintKey, const QString &nameKey) {
    LanguageFollower::follow(this, [this, hintKey, nameKey] {
        m_hint = Translator::translate(hintKey);
        setAccessibleName(nameKey.isEmpty() ? m_hint : Translator::translate(nameKey));
        // The hint is painted by this class, so a new one needs an explicit repaint.
        update();
    });
}

void MySearchField::setShortcutTip(bool shown) {
    setToolTip(shown ? shortcutTip : QString());
}

void MySearchField::restartTimer() {
    // A field without a callback takes the delay for no results. Starting a running timer begins
    // its wait anew, so of several quick changes only the last leads to fire.
    const bool results = m_hasResults && m_hasResults();
    m_timer.start(results ? InputMetrics::kSearchDelayWithResults : InputMetrics::kSearchDelayWithoutResults);
}

void MySearchField::fire() {
    // Going from "ab" to "abc" and back to "ab" before the timer fires asks for nothing if "ab"
    // was searched last.
    if (text() == m_lastSearched)
        return;
    m_lastSearched = text();
    Q_EMIT searchRequested(m_lastSearched);
}

void MySearchField::clearSearch() {
    clear();
    // When there was text, clear has just emitted textChanged and so restarted the timer; stopping
    // it before clear would leave that new run pending.
    m_timer.stop();
    // With the last text forgotten, typing the same word again after clearing searches for it
    // again.
    m_lastSearched.clear();
    Q_EMIT searchRequested(QString());
}

void MySearchField::keyPressEvent(QKeyEvent *event) {
    // Esc on an empty field goes on to the base class, so it can still reach a parent such as a
    // dialog.
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clearSearch();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MySearchField::paintEvent(QPaintEvent *event) {
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || m_hint.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The hint starts after the leading icon's button.
    for (const auto *button : findChildren<QToolButton *>()) {
        if (button->defaultAction() != m_search)
            continue;
        // In a right-to-left layout the leading button sits at the right, so the hint's right edge
        // moves instead of its left. min and max can only narrow the area, never widen it past the
        // style's contents rectangle.
        if (layoutDirection() == Qt::RightToLeft)
            area.setRight(std::min(area.right(), button->geometry().left() - InputMetrics::kSearchPaddingX));
        else
            area.setLeft(std::max(area.left(), button->geometry().right() + InputMetrics::kSearchPaddingX));
    }
    MyTextStyle::Options hintStyle;
    hintStyle.fontSize = InputMetrics::kSearchHintPixelSize;
    hintStyle.fontWeight = 500;
    QColor color = AdminTheme::primaryOnSurface();
    color.setAlpha(InputMetrics::kSearchHintAlpha);
    hintStyle.color = color;
    const auto style = MyTextStyle::getStyle(hintStyle);
    QPainter painter(this);
    painter.setFont(style.font);
    painter.setPen(style.color);
    const QString elided = QFontMetrics(style.font).elidedText(m_hint, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignVCenter | QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft),
                     elided);
}

void MySearchField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
    QLineEdit::changeEvent(event);
}

void MySearchField::applyStyle() {
    const auto &colors = AdminTheme::content();
    QColor fill = colors.primary;
    fill.setAlpha(InputMetrics::kSearchFillAlpha);
    const QString sheet = QStringLiteral("QLineEdit { background: %1; border: none; border-radius: %2px;"
                                         " padding: %3px %4px; color: %5; font-size: %6px; }")
                              .arg(fill.name(QColor::HexArgb))
                              .arg(InputMetrics::kSearchRadius)
                              .arg(InputMetrics::kSearchPaddingY)
                              .arg(InputMetrics::kSearchPaddingX)
                              .arg(colors.onBackground.name())
                              .arg(InputMetrics::kSearchTextPixelSize);
    // setStyleSheet raises a StyleChange event, which calls applyStyle again through changeEvent;
    // this comparison ends the recursion on the second pass.
    if (styleSheet() == sheet)
        return;
    setStyleSheet(sheet);
    const QColor primary = AdminTheme::primaryOnSurface();
    m_search->setIcon(KitIcons::icon(KitIcons::Kind::search, primary, InputMetrics::kSearchIconSize));
    m_clear->setIcon(KitIcons::icon(KitIcons::Kind::close, primary, InputMetrics::kSearchClearIconSize));
}

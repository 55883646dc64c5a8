#pragma once

#include <QLineEdit>
#include <QTimer>

#include <functional>

class QAction;
class QShortcut;

// A filled, dense search input (250 wide unless its owner sets another
// width) with a leading search icon, a hint, and a clear button while it
// holds text. It searches by itself after typing
// stops: every text change restarts a one-shot timer of 1500 ms when the
// owner shows results at that moment and 200 ms when it does not; when the
// timer fires it asks for a search only if the text differs from the last
// text searched, and remembers it.
//
// Clearing (the clear button, Esc or clearSearch) empties the field, stops
// the pending timer, forgets the last text searched and asks for a search of
// the empty text at once: owners treat the empty text as "searching off",
// which needs no request. Deleting the text key by key goes through the
// timer like any other change.
//
// Ctrl+F (the platform's Find keys) focuses the field, but only while it is
// visible: of the pages in a stack, only the shown page's field reacts.
class MySearchField : public QLineEdit {
    Q_OBJECT
public:
    static inline const QString clearName = QStringLiteral("Clear search");
    static inline const QString shortcutTip = QStringLiteral("CTRL+F");

    explicit MySearchField(const QString &hint, QWidget *parent = nullptr);

    // Asked at each text change: are results on screen now?
    void setHasResults(std::function<bool()> hasResults);
    // The hint, and the accessible name (from nameKey, else the hint), in the
    // current language now and again after every language change.
    void translateWith(const QString &hintKey, const QString &nameKey = {});
    // Shows "CTRL+F" as the field's tooltip.
    void setShortcutTip(bool shown);

    const QString &hint() const { return m_hint; }
    const QString &lastSearched() const { return m_lastSearched; }
    bool isSearchPending() const { return m_timer.isActive(); }
    // The wait chosen at the last text change.
    int pendingDelay() const { return m_timer.interval(); }
    QAction *clearAction() const { return m_clear; }
    QShortcut *findShortcut() const { return m_shortcut; }

    void clearSearch();

Q_SIGNALS:
    void searchRequested(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restartTimer();
    void fire();
    void applyStyle();

    QString m_hint;
    QString m_lastSearched;
    std::function<bool()> m_hasResults;
    QTimer m_timer;
    QAction *m_search;
    QAction *m_clear;
    QShortcut *m_shortcut;
};

#pragma once

#include <QFrame>

class QHBoxLayout;
class QLineEdit;

// The bar across the top of the page area: the menu toggle and the search
// field on the start side; the theme switch, language selector,
// notifications, downloads slot and account entry on the end side.
class TopBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int barHeight = 60;
    static constexpr int sidePadding = 24;
    static constexpr int searchWidth = 200;
    static constexpr int backgroundAlpha = 246;

    explicit TopBar(QWidget *parent = nullptr);

    // Rebuilds the bar for the current theme, language and user.
    void rebuild();
    // Where the downloads bar goes.
    QWidget *downloadsSlot() const { return m_downloadsSlot; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QWidget *m_downloadsSlot = nullptr;
};

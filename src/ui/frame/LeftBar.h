#pragma once

#include <QFrame>
#include <QMap>

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

// The left menu: the logo header and the menu entries, full (244 wide) or
// condensed (70 wide, icons only, groups open as pop-ups). It rebuilds its
// entries when the condensed flag, the theme, the language or the current
// page changes.
class LeftBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int fullWidth = 244;
    static constexpr int condensedWidth = 70;
    static constexpr int headerHeight = 70;
    static constexpr int animationMs = 200;
    static constexpr int popupWidth = 190;

    // `alwaysFull`: the drawer of the small-window frame never condenses.
    explicit LeftBar(bool alwaysFull = false, QWidget *parent = nullptr);

    bool isCondensed() const;
    // Rebuilds the entries from the current settings and address.
    void rebuild();
    // Whether the group at this menu index is open.
    bool isGroupOpen(int index) const { return m_openGroups.value(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildHeader(QVBoxLayout *layout, bool condensed);
    void buildEntries(QVBoxLayout *layout, bool condensed);
    void animateWidth(int target);

    bool m_alwaysFull;
    QMap<int, bool> m_openGroups;
    QWidget *m_body = nullptr;
    QVariantAnimation *m_widthAnimation;
};

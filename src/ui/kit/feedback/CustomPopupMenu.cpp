/*
 * Turns a face widget into a button that opens built content above a tinted layer. Mouse, keyboard
 * and assistive tools go through toggle(), which opens or closes the menu and then reports the new
 * state. open() makes both layers children of the top-level window, so they can cover more than
 * the menu's own area, and watches that window for resizes; close() takes all of this down again.
 * The content is positioned from the face rectangle recorded on opening.
 */
#include "ui/kit/feedback/CustomPopupMenu.h"

#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/KeptAction.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
// The tinted full-window layer; a tap on it closes the menu.
class Scrim : public QWidget {
public:
    Scrim(QWidget *window, std::function<void()> onTap)
        : QWidget(window)
        , m_onTap(std::move(onTap)) {
        setAccessibleName(Translator::translate(QStringLiteral("close_menu")));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QColor tint = AdminTheme::content().onBackground;
        tint.setAlpha(CustomPopupMenu::scrimAlpha);
        QPainter(this).fillRect(rect(), tint);
    }
    void mouseReleaseEvent(QMouseEvent *) override { runKeptAction(m_onTap); }

private:
    std::function<void()> m_onTap;
};

// Assistive tools see the face as a menu button that opens and closes with
// its press action, as a tap or the keyboard does; a plain widget would be
// an inert filler to them.
class PopupMenuAccessible : public QAccessibleWidget {
public:
    explicit PopupMenuAccessible(CustomPopupMenu *menu)
        : QAccessibleWidget(menu, QAccessible::ButtonMenu) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.expandable = true;
        // Both flags come from the same isOpen(), so a screen reader never sees the menu as
        // expanded and collapsed at once.
        state.expanded = menu()->isOpen();
        state.collapsed = !menu()->isOpen();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }
    // Press and show-menu both toggle, so either one also closes an open menu. Other names, such
    // as the focus action, go to the base class.
    void doAction(const QString &name) override {
        if (name == pressAction() || name == showMenuAction())
            menu()->toggle();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the factory below creates this interface for CustomPopupMenu objects
    // alone.
    CustomPopupMenu *menu() const { return static_cast<CustomPopupMenu *>(widget()); }
};

// Qt offers a factory the class names along an object's inheritance chain. Returning null for
// other names leaves those objects to the other factories.
QAccessibleInterface *popupMenuAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String(CustomPopupMenu::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new PopupMenuAccessible(static_cast<CustomPopupMenu *>(object));
    return nullptr;
}
} // namespace

CustomPopupMenu::CustomPopupMenu(QWidget *face, std::function<QWidget *()> contentBuilder,
                                 Placement placement, int offsetX, int offsetY,
                                 std::function<void(bool)> onChange,
                                 std::function<void(CloseFunction)> registerClose, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(contentBuilder))
    , m_placement(placement)
    , m_offset(offsetX, offsetY)
    , m_onChange(std::move(onChange)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Clicks pass through the face to this widget; otherwise a face that handles the mouse itself
    // could keep them from mouseReleaseEvent().
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(face);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A function-level static runs its initialiser once, so the factory is installed with the
    // first menu and not again for later ones.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(popupMenuAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    if (registerClose)
        registerClose([self = QPointer<CustomPopupMenu>(this)] {
            // The receiver may keep this function longer than the menu lives. The QPointer is null
            // by then, and a late call does nothing.
            if (self)
                self->close();
        });
}

CustomPopupMenu::~CustomPopupMenu() {
    // The layers belong to the window, not to the menu, so they would outlive it without this. If
    // the window has already deleted them, the pointers are null and deleting them has no effect.
    delete m_scrim;
    delete m_content;
}

QRect CustomPopupMenu::placeContent(const QRect &face, const QSize &content, const QRect &window,
                                    Placement placement, QPoint offset, Qt::LayoutDirection direction) {
    const bool rightToLeft = direction == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    // With a face at x = 500, 40 wide, content 200 wide and an x offset of 8, "right" gives 548,
    // or 292 when mirrored; "bottom" gives 508, or 332 when mirrored. The far edge is written as
    // left plus width because QRect::right() is one pixel less.
    if (placement == Placement::right) {
        x = rightToLeft ? face.left() - content.width() - offset.x()
                        : face.left() + face.width() + offset.x();
        y = face.top() + offset.y();
    } else {
        x = rightToLeft ? face.left() + face.width() - content.width() - offset.x()
                        : face.left() + offset.x();
        y = face.top() + face.height() + offset.y();
    }
    // The end edge first, then the start edge: content wider than the window
    // keeps its start visible.
    x = std::max(window.left(), std::min(x, window.left() + window.width() - content.width()));
    // In a window 600 high starting at 0, content 200 high wanted at y = 548 moves up to 400.
    // Content 700 high gives -100, which is raised to 0, so its top stays visible.
    y = std::max(window.top(), std::min(y, window.top() + window.height() - content.height()));
    return QRect(QPoint(x, y), content);
}

QPoint CustomPopupMenu::contentPosition() const {
    const QWidget *content = m_content.data();
    const QSize size = content ? content->size() : QSize();
    const QWidget *top = window();
    return placeContent(m_faceRect, size, top->rect(), m_placement, m_offset, layoutDirection()).topLeft();
}

void CustomPopupMenu::toggle() {
    if (m_open) {
        close();
        // The callback runs after the state has changed, so isOpen() already agrees with the value
        // passed to it.
        runKeptAction(m_onChange, false);
        return;
    }
    open();
    runKeptAction(m_onChange, true);
}

void CustomPopupMenu::open() {
    QWidget *top = window();
    // Recorded in window coordinates, the system that the layers, as children of the window, are
    // positioned in.
    m_faceRect = QRect(mapTo(top, QPoint(0, 0)), size());
    m_scrim = new Scrim(top, [this] { close(); });
    m_scrim->setGeometry(top->rect());
    m_scrim->show();
    m_scrim->raise();
    m_content = m_builder ? m_builder() : new QWidget;
    m_content->setParent(top);
    // The size must be settled before contentPosition() is asked, since both mirroring and keeping
    // the content inside the window depend on it.
    m_content->adjustSize();
    m_content->move(contentPosition());
    m_content->show();
    // Raised after the scrim, so the content lies above it and its clicks do not count as taps on
    // the tinted layer.
    m_content->raise();
    // Tab goes from the face into the entries, not past the whole window.
    FocusOrder::placeAfter(this, m_content);
    top->installEventFilter(this);
    m_open = true;
}

void CustomPopupMenu::close() {
    if (QWidget *top = window())
        top->removeEventFilter(this);
    // Off the screen at once; deleted later, as the close may come from inside the content.
    for (QWidget *layer : {m_scrim.data(), m_content.data()}) {
        if (layer) {
            layer->hide();
            layer->deleteLater();
        }
    }
    // Deferred deletion would leave these pointers set until the event loop runs. Clearing them
    // now keeps scrim() and content() from returning layers that are on their way out.
    m_scrim = nullptr;
    m_content = nullptr;
    m_open = false;
}

bool CustomPopupMenu::eventFilter(QObject *watched, QEvent *event) {
    if (m_scrim && watched == window() && event->type() == QEvent::Resize) {
        m_scrim->setGeometry(window()->rect());
        if (m_content)
            m_content->move(contentPosition());
    }
    return QWidget::eventFilter(watched, event);
}

void CustomPopupMenu::mouseReleaseEvent(QMouseEvent *event) {
    // The widget that got the press also gets the release, even outside its bounds, so dragging
    // off the face before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
    QWidget::mouseReleaseEvent(event);
}

void CustomPopupMenu::hideEvent(QHideEvent *event) {
    if (m_open)
        close();
    QWidget::hideEvent(event);
}

void CustomPopupMenu::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
        toggle();
        return;
    }
    // Escape is taken only while the menu is open. Otherwise it goes on to the base class and can
    // still reach a parent, such as a dialog that closes on it.
    if (event->key() == Qt::Key_Escape && m_open) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// A face that opens an anchored pop-up on a tap: a tinted layer over the whole
// window (a tap on it closes the menu) and the built content placed below or
// beside the face. "Right" means towards the end of the text direction, so
// the pop-up opens to the left of the face in a right-to-left layout; the
// content always stays inside the window.
class CustomPopupMenu : public QWidget {
    Q_OBJECT
public:
    enum class Placement { bottom, right };
    using CloseFunction = std::function<void()>;

    static constexpr int scrimAlpha = 12;

    CustomPopupMenu(QWidget *face, std::function<QWidget *()> contentBuilder,
                    Placement placement = Placement::bottom, int offsetX = 0, int offsetY = 0,
                    std::function<void(bool open)> onChange = {},
                    std::function<void(CloseFunction)> registerClose = {}, QWidget *parent = nullptr);
    ~CustomPopupMenu() override;

    bool isOpen() const { return m_open; }
    QWidget *scrim() const { return m_scrim; }
    QWidget *content() const { return m_content; }
    // Where the content's top-left corner goes, in window coordinates.
    QPoint contentPosition() const;
    // Where content of that size goes beside a face, both in window
    // coordinates: below it (start edges aligned) or after it, shifted by
    // the offsets (mirrored in a right-to-left layout), then moved the least
    // needed to lie inside the window.
    static QRect placeContent(const QRect &face, const QSize &content, const QRect &window,
                              Placement placement, QPoint offset, Qt::LayoutDirection direction);

    // A tap on the face.
    void toggle();
    void close();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A face that leaves the screen (its page was covered) takes its pop-up along.
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();

    std::function<QWidget *()> m_builder;
    Placement m_placement;
    QPoint m_offset;
    std::function<void(bool)> m_onChange;
    bool m_open = false;
    QRect m_faceRect; // in window coordinates, when last opened
    QPointer<QWidget> m_scrim;
    QPointer<QWidget> m_content;
};

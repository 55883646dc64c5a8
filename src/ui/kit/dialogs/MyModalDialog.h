#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class MyDialogBox;

// A modal dialog drawn over the whole window: a dimmed layer covering the
// window and a box placed on it. Where the box goes, given the size of the
// window, is the placement's choice; fixedSize() centres a box of one size.
// Esc and the box's close button close it with no result.
//
// Dialogs are shown with showAndWait(), which waits without blocking the
// interface loop, as the file dialogs do.
class MyModalDialog : public QDialog {
    Q_OBJECT
public:
    using Placement = std::function<QRect(const QSize &window)>;

    // A box of the given size centred in the window; cut to the window when
    // the window is smaller in either direction.
    static QRect centred(const QSize &box, const QSize &window);
    static Placement fixedSize(const QSize &box);

    // Over the window of host (follows its position and size) when there is
    // one. The dialog has no parent: its owner decides when it goes away.
    MyModalDialog(MyDialogBox *box, Placement placement, QWidget *host = nullptr);

    // The same dialog as a plain child of parent, filling it: a preview for
    // the kit gallery, never modal.
    static MyModalDialog *embedded(MyDialogBox *box, Placement placement, QWidget *parent);

    MyDialogBox *box() const { return m_box; }

    // Shows the dialog and waits until it is closed; true when it was
    // accepted. A host that goes away rejects it.
    static QCoro::Task<bool> showAndWait(std::shared_ptr<MyModalDialog> dialog);
    // A dialog owned by a shared handle that deletes it once control is back
    // in the event loop, never inside its own signal.
    static std::shared_ptr<MyModalDialog> make(MyDialogBox *box, Placement placement, QWidget *host);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followHost();

    MyDialogBox *m_box = nullptr;
    Placement m_placement;
    QPointer<QWidget> m_host;
};

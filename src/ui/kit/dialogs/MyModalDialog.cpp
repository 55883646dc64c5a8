/*
 * Lays a dialog box on a frameless, translucent window that is kept over a host window. Moves,
 * resizes and the destruction of the host arrive through an event filter and a signal, and a
 * change of size ends in resizeEvent(), which asks the placement where the box goes. Callers get a
 * shared handle from make() and pass it to showAndWait(), whose coroutine resumes when the dialog
 * finishes.
 */
#include "ui/kit/dialogs/MyModalDialog.h"

#include "ui/kit/dialogs/DialogMetrics.h"
#include "ui/kit/dialogs/MyDialogBox.h"
#include "ui/kit/text/MyText.h"

#include <QCoroSignal>
#include <QEvent>
#include <QPainter>
#include <QWindow>

QRect MyModalDialog::centred(const QSize &box, const QSize &window) {
    // A 400x300 box in a 1000x800 window lands at (300, 250). In a 360x800 window it is cut to
    // 360x300 and lands at (0, 250).
    const QSize shown = box.boundedTo(window);
    return QRect(QPoint((window.width() - shown.width()) / 2, (window.height() - shown.height()) / 2), shown);
}

MyModalDialog::Placement MyModalDialog::fixedSize(const QSize &box) {
    return [box](const QSize &window) { return centred(box, window); };
}

MyModalDialog::MyModalDialog(MyDialogBox *box, Placement placement, QWidget *host)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_box(box)
    , m_placement(std::move(placement))
    , m_host(host ? host->window() : nullptr) {
    // The dialog becomes the parent of the box, so deleting the dialog deletes the box with it.
    m_box->setParent(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::NoFocus);
    if (m_box->title())
        setAccessibleName(m_box->title()->text());
    connect(m_box, &MyDialogBox::closeRequested, this, &QDialog::reject);
    if (m_host) {
        m_host->installEventFilter(this);
        // Rejecting makes the dialog finish, so a coroutine waiting in showAndWait() resumes
        // instead of staying suspended after its host is gone.
        connect(m_host.data(), &QObject::destroyed, this, &QDialog::reject);
        followHost();
    }
}

MyModalDialog *MyModalDialog::embedded(MyDialogBox *box, Placement placement, QWidget *parent) {
    auto *dialog = new MyModalDialog(box, std::move(placement));
    // Qt::Widget replaces the top-level window flags, and the next two lines undo the modality and
    // translucency set by the constructor. No host was passed, so followHost() leaves the geometry
    // alone.
    dialog->setParent(parent, Qt::Widget);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAttribute(Qt::WA_TranslucentBackground, false);
    return dialog;
}

std::shared_ptr<MyModalDialog> MyModalDialog::make(MyDialogBox *box, Placement placement, QWidget *host) {
    return std::shared_ptr<MyModalDialog>(new MyModalDialog(box, std::move(placement), host),
                                          [](MyModalDialog *dialog) { dialog->deleteLater(); });
}

void MyModalDialog::followHost() {
    const QWidget *host = m_host.data();
    if (!host)
        return;
    setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
}

void MyModalDialog::showEvent(QShowEvent *event) {
    followHost();
    QDialog::showEvent(event);
    // The native window handle may not exist before the dialog is shown, so the transient parent,
    // which ties the dialog to its host for the window manager, is set here.
    if (m_host && m_host->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(m_host->windowHandle());
}

bool MyModalDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        followHost();
    return QDialog::eventFilter(watched, event);
}

void MyModalDialog::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    m_box->setGeometry(m_placement(size()));
}

void MyModalDialog::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, DialogMetrics::kScrimAlpha));
}

// The handle is taken by value: the coroutine's own copy keeps the dialog alive across the wait
// even if the caller drops its handle.
QCoro::Task<bool> MyModalDialog::showAndWait(std::shared_ptr<MyModalDialog> dialog) {
    // Modal for the whole application: the window behind it takes no input.
    dialog->setResult(0);
    dialog->show();
    dialog->activateWindow();
    // With a time-out argument the wait ends with no value instead of
    // reading a missing one should the dialog ever go away unanswered.
    const std::optional<int> result =
        co_await qCoro(dialog.get(), &QDialog::finished, std::chrono::milliseconds{-1});
    co_return result &&*result == QDialog::Accepted;
}

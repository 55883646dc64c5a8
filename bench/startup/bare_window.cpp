// A bare Qt window: prints the milliseconds from process start to its first
// paint and its resident memory, then exits, like the console does with
// --exit-after-first-paint.
#include "helpers/utils/ProcessClock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Window : public QWidget {
protected:
    bool event(QEvent *event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::printf("first paint after %.1f ms, resident %ld KiB\n", ProcessClock::millisecondsSinceStart(),
                            ProcessClock::residentKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return handled;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

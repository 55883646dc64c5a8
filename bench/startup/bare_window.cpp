// A bare Qt window that reports its first paint the same way the console
// does with --exit-after-first-paint.
#include "core/utils/FirstPaintProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    FirstPaintProbe::watch(&window);
    window.show();
    return app.exec();
}

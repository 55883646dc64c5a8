#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The console's self-check: once the first window has painted, saves it as
// a picture, prints where its fonts and language texts came from, and quits
// with 0 (1 when the picture could not be written). Lets a packaged copy show
// that it starts and finds what it ships without a display.
class FirstWindowShot : public QObject {
public:
    FirstWindowShot(QWidget *window, QString path);

    static void watch(QWidget *window, const QString &path) { new FirstWindowShot(window, path); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    QWidget *m_window;
    QString m_path;
    bool m_seen = false;
};

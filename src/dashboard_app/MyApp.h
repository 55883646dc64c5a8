#pragma once

#include <QWidget>

class AppNotifier;

// The application window. The page stack and routes are not built yet: the
// window says so and shows whether a stored session was found.
class MyApp : public QWidget {
    Q_OBJECT
public:
    MyApp(AppNotifier *notifier, QWidget *parent = nullptr);

private:
    void rebuild();
};

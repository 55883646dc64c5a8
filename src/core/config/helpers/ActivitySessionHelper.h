#pragma once

#include <QString>

#include <functional>

// Ends the session when the platform server answers 401: empties the
// session boxes, drops workspace interceptors, opens the login page over the
// open pages and tells the administrator when prompted.
class ActivitySessionHelper {
public:
    // What the interface does at a session end; set by the application frame.
    struct Screen {
        std::function<void()> openLoginOnTop;
        std::function<void(const QString &messageKey)> showInformation;
    };

    static void logout(bool isPrompted = false);
    // Starts emptying the user, token and sign-in boxes without waiting; the
    // downloads box stays.
    static void emptySessionBoxes();
    static void setScreen(Screen screen);

private:
    static Screen &screen();
};

#pragma once

#include "core/controllers/MyController.h"

// The controller of the signed-in frame: refreshes the frame when the theme
// or language changes (through MyController) and ends the session from the
// account menus.
class LayoutController : public MyController {
    Q_OBJECT
public:
    using MyController::MyController;

    // Starts emptying the session boxes, disposes of every live controller,
    // clears the signed-in flag and replaces all open pages by the login page.
    static void logout();
};

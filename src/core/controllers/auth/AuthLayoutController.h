#pragma once

#include "core/controllers/MyController.h"

// The frame of the authentication pages. It only names the frame's scaffold
// and scroll area, so that tests and the frame find them.
class AuthLayoutController : public MyController {
    Q_OBJECT
public:
    using MyController::MyController;

    static constexpr auto scaffoldKey = "auth_layout_scaffold";
    static constexpr auto scrollKey = "auth_layout_scroll";
};

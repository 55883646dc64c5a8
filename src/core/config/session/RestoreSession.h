#pragma once

#include <QCoroTask>

class ServiceLocator;

// Start-up's reading of the stored session: the signed-in flag into
// isLoggedIn and the stored user into myUser (absent when none is stored).
QCoro::Task<void> restoreSession(ServiceLocator &locator);

#pragma once

#include "core/config/http_modules/TarvexProDatabaseModule.h"

#include <QCoroTask>
#include <QSettings>

#include <functional>

class FileDialogs;
class ServiceLocator;

// What the program and tests supply when the registry is filled.
struct DependencyOverrides {
    std::shared_ptr<QSettings> preferences;
    TarvexProDatabaseModule::Settings database;
    // The file and folder dialogs; the widget-free layers only see this
    // interface (the window supplies the real dialogs, tests a fake).
    std::function<std::shared_ptr<FileDialogs>()> fileDialogs;
};

// Fills the registry in its fixed order and lifetimes; completes when every
// entry, including the awaited one, is registered.
QCoro::Task<void> configureDependencies(ServiceLocator &locator, DependencyOverrides overrides = {});

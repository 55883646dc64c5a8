#pragma once

#include "config/http_modules/TarvexProDatabaseModule.h"

#include <QCoroTask>
#include <QSettings>

class ServiceLocator;

// What tests and the command line may replace when the registry is filled.
struct DependencyOverrides {
    std::shared_ptr<QSettings> preferences;
    TarvexProDatabaseModule::Settings database;
};

// Fills the registry in its fixed order and lifetimes; completes when every
// entry, including the awaited one, is registered.
QCoro::Task<void> configureDependencies(ServiceLocator &locator, DependencyOverrides overrides = {});

#pragma once

#include <QSettings>

#include <memory>

class ConsoleLogger;
class HttpClient;
class StorageHelper;

// Builders of the services whose concrete class differs from the type they
// are registered as.
class RegisterModule {
public:
    static std::shared_ptr<HttpClient> httpClient(const QString &baseUrl, std::shared_ptr<ConsoleLogger> logger);
    static std::shared_ptr<ConsoleLogger> logger();
    static std::shared_ptr<StorageHelper> storageHelper();
    static std::shared_ptr<QSettings> preferences();
};

#pragma once

#include <QSettings>

#include <memory>

class ConsoleLogger;
class ExcelHelper;
class FileDialogs;
class FilePickerHelper;
class HttpClient;
class StorageHelper;

// Builders of the services whose concrete class differs from the type they
// are registered as.
class RegisterModule {
public:
    static std::shared_ptr<HttpClient> httpClient(const QString &baseUrl,
                                                  std::shared_ptr<ConsoleLogger> logger);
    static std::shared_ptr<ConsoleLogger> logger();
    static std::shared_ptr<StorageHelper> storageHelper();
    static std::shared_ptr<ExcelHelper> excelHelper(std::shared_ptr<FileDialogs> fileDialogs);
    static std::shared_ptr<FilePickerHelper> filePickerHelper(std::shared_ptr<FileDialogs> fileDialogs);
    static std::shared_ptr<QSettings> preferences();
};

/*
 * Creates the concrete services that are registered under more general types. The storage and
 * Excel helpers fetch their HTTP modules from the process-wide registry, so those must be
 * registered before these builders run; the other builders use only what they are given.
 */
#include "core/config/di/RegisterModule.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileFilePicker.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/http_modules/HttpSettings.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/log/ConsoleLogger.h"
#include "core/network/http/HttpClient.h"

std::shared_ptr<HttpClient> RegisterModule::httpClient(const QString &baseUrl,
                                                       std::shared_ptr<ConsoleLogger> logger) {
    return HttpClient::init(HttpSettings::main(baseUrl), std::move(logger));
}

std::shared_ptr<ConsoleLogger> RegisterModule::logger() {
    return std::make_shared<ConsoleLogger>();
}

std::shared_ptr<StorageHelper> RegisterModule::storageHelper() {
    // TarvexAssetHttpModule is registered as a factory, so the helper gets a module of its own.
    return std::make_shared<MobileStorageHelper>(serviceLocator().get<TarvexAssetHttpModule>());
}

std::shared_ptr<ExcelHelper> RegisterModule::excelHelper(std::shared_ptr<FileDialogs> fileDialogs) {
    // This module is a lazy singleton, so the helper shares it with the remote data sources.
    return std::make_shared<MobileExcelHelper>(serviceLocator().get<TarvexProHttpModule>(),
                                               std::move(fileDialogs));
}

std::shared_ptr<FilePickerHelper> RegisterModule::filePickerHelper(std::shared_ptr<FileDialogs> fileDialogs) {
    return std::make_shared<MobileFilePicker>(std::move(fileDialogs));
}

std::shared_ptr<QSettings> RegisterModule::preferences() {
    // A default QSettings finds its place from the organization and application names, which must
    // be set on the application before this runs.
    return std::make_shared<QSettings>();
}

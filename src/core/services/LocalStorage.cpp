/*
 * Keeps one process-wide settings handle and passes the theme between it and ThemeCustomizer as
 * JSON text. init has to run before initData, which uses the handle unchecked; preferences gives
 * null before init and after reset.
 */
#include "core/services/LocalStorage.h"

#include "core/settings/ThemeCustomizer.h"

#include <stdexcept>

std::shared_ptr<QSettings> &LocalStorage::store() {
    static std::shared_ptr<QSettings> preferences;
    return preferences;
}

QCoro::Task<void> LocalStorage::init(std::shared_ptr<QSettings> preferences) {
    store() = preferences ? std::move(preferences) : std::make_shared<QSettings>();
    initData();
    co_return;
}

void LocalStorage::initData() {
    ThemeCustomizer::fromJSON(store()->value(QLatin1String(kThemeCustomizerKey)).toString());
}

void LocalStorage::setCustomizer(const ThemeCustomizer &settings) {
    if (!store())
        throw std::logic_error("Call LocalStorage.init() to initialize local storage");
    store()->setValue(QLatin1String(kThemeCustomizerKey), settings.toJSON());
    // Writes to permanent storage now rather than at some later point.
    store()->sync();
}

std::shared_ptr<QSettings> LocalStorage::preferences() {
    return store();
}

void LocalStorage::reset() {
    store().reset();
}

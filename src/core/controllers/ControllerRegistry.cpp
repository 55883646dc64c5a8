/*
 * Holds controllers through QPointers, so an entry whose controller was deleted elsewhere reads as
 * null. Disposal goes through deleteLater(), which leaves the object alive until control is back
 * in the event loop.
 */
#include "core/controllers/ControllerRegistry.h"

#include <algorithm>

ControllerRegistry &ControllerRegistry::instance() {
    static ControllerRegistry registry;
    return registry;
}

bool ControllerRegistry::removeObject(QObject *mine) {
    if (!mine)
        return false;
    // Entries whose controller was deleted elsewhere go too.
    bool found = false;
    std::erase_if(m_controllers, [&](const auto &entry) {
        if (entry.second.data() == mine) {
            found = true;
            return true;
        }
        return entry.second.isNull();
    });
    if (found)
        mine->deleteLater();
    return found;
}

void ControllerRegistry::clear() {
    for (auto &[type, controller] : m_controllers) {
        if (controller)
            controller->deleteLater();
    }
    // A QPointer turns null only at the real deletion, so the entries must go now or find() would
    // still give controllers that are about to die.
    m_controllers.clear();
}

std::size_t ControllerRegistry::size() const {
    return std::count_if(m_controllers.begin(), m_controllers.end(),
                         [](const auto &entry) { return !entry.second.isNull(); });
}

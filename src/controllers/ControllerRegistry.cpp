/*
 * Keeps one process-wide collection of controllers by type and retires them with deleteLater(),
 * which leaves their destruction to the event loop.
 */
#include "controllers/ControllerRegistry.h"

ControllerRegistry &ControllerRegistry::instance() {
    static ControllerRegistry registry;
    return registry;
}

void ControllerRegistry::removeType(std::type_index type) {
    for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it) {
        if (it->first == type) {
            if (it->second)
                it->second->deleteLater();
            // Erasing invalidates the iterator, so the search must end here.
            m_controllers.erase(it);
            return;
        }
    }
}

void ControllerRegistry::clear() {
    for (auto &[type, controller] : m_controllers) {
        if (controller)
            controller->deleteLater();
    }
    m_controllers.clear();
}

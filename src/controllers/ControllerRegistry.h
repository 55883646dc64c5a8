#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

// The live screen controllers, one per controller type. A page creates and
// registers its controller when first shown and removes it when it leaves
// the stack; a sign-out disposes of all of them.
class ControllerRegistry {
public:
    static ControllerRegistry &instance();

    // The registered controller of type T, created with args when none is.
    template <class T, class... Args> T *put(Args &&...args) {
        if (T *existing = find<T>())
            return existing;
        auto *controller = new T(std::forward<Args>(args)...);
        m_controllers.push_back({std::type_index(typeid(T)), controller});
        return controller;
    }

    template <class T> T *find() const {
        for (const auto &[type, controller] : m_controllers) {
            if (type == std::type_index(typeid(T)))
                return qobject_cast<T *>(controller.data());
        }
        return nullptr;
    }

    template <class T> void remove() { removeType(std::type_index(typeid(T))); }
    // Disposes of every controller (sign-out).
    void clear();
    std::size_t size() const { return m_controllers.size(); }

private:
    void removeType(std::type_index type);

    // Controllers are deleted later: a controller may be disposed of from
    // inside one of its own calls (its page's sign-out button).
    std::vector<std::pair<std::type_index, QPointer<QObject>>> m_controllers;
};

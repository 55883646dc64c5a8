#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

// The live screen controllers, found by controller type.
//
// Ownership: every registered controller belongs to exactly one owner, the
// page that registered it, which hands it back with remove(mine) when it
// leaves the stack; "Log out" disposes of all of them with clear().
//
// Several controllers of one type may be registered at once: a "replace all
// pages" builds the new page (and its controller) before the old page is
// deleted, and two pages of one type may stand on the stack. The registry
// keeps them in registration order and find<T>() gives the most recently
// registered live one, so the top page's components find the top page's
// controller; when that page leaves, the page below still owns a working
// controller and find<T>() gives it again.
class ControllerRegistry {
public:
    static ControllerRegistry &instance();

    // A fresh controller of type T built from args, registered as the one
    // that find<T>() gives. Earlier controllers of type T are not deleted:
    // they stay with the pages that registered them until those remove them.
    template <class T, class... Args> T *replace(Args &&...args) {
        auto *controller = new T(std::forward<Args>(args)...);
        m_controllers.push_back({std::type_index(typeid(T)), controller});
        return controller;
    }

    // The controller that find<T>() gives, or a new one registered as by
    // replace<T>() when there is none. For components that join whatever
    // controller of that type is live; a page that owns its controller
    // builds it with replace<T>().
    template <class T, class... Args> T *put(Args &&...args) {
        if (T *existing = find<T>())
            return existing;
        return replace<T>(std::forward<Args>(args)...);
    }

    // The most recently registered live controller of type T, or null.
    template <class T> T *find() const {
        const std::type_index wanted(typeid(T));
        for (auto it = m_controllers.rbegin(); it != m_controllers.rend(); ++it) {
            if (it->first == wanted && it->second)
                return qobject_cast<T *>(it->second.data());
        }
        return nullptr;
    }

    // Removes and deletes (later) `mine` only while it is registered, so a
    // page hands back its own controller and never one that a newer page of
    // the same type registered. Returns false, doing nothing, when `mine` is
    // null or no longer registered (a sign-out already disposed of it).
    template <class T> bool remove(T *mine) { return removeObject(static_cast<QObject *>(mine)); }

    // Disposes of every controller (sign-out).
    void clear();
    // Live registered controllers.
    std::size_t size() const;

private:
    bool removeObject(QObject *mine);

    // Controllers are deleted later: a controller may be disposed of from
    // inside one of its own calls (its page's sign-out button).
    std::vector<std::pair<std::type_index, QPointer<QObject>>> m_controllers;
};

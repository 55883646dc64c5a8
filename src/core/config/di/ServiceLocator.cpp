/*
 * Stores each service under its type and name and produces it according to its lifetime. An entry
 * starts with either a builder or a finished instance; a lazy singleton gains its instance at the
 * first lookup and returns it from then on.
 */
#include "core/config/di/ServiceLocator.h"

#include "core/network/http/RequestScope.h"

ServiceLocator &serviceLocator() {
    static ServiceLocator instance;
    return instance;
}

void ServiceLocator::add(std::type_index type, const QString &name, Lifetime lifetime,
                         std::function<std::shared_ptr<void>()> build, std::shared_ptr<void> instance) {
    const Key key{type, name};
    // Thrown before anything is changed, so the earlier entry stays in force.
    if (m_entries.contains(key))
        throw std::logic_error(std::string("Service registered twice: ") + type.name() + " " +
                               name.toStdString());
    m_entries.emplace(key, Entry{lifetime, std::move(build), std::move(instance)});
    // The map sorts by key, so the order of registration is kept separately.
    m_order.push_back(EntryInfo{type, name, lifetime});
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type, const QString &name) {
    const auto it = m_entries.find(Key{type, name});
    if (it == m_entries.end())
        throw std::logic_error(std::string("Service not registered: ") + type.name() +
                               (name.isEmpty() ? "" : " named " + name.toStdString()));
    Entry &entry = it->second;
    switch (entry.lifetime) {
    case Lifetime::factory:
        return entry.build();
    case Lifetime::lazySingleton:
        if (!entry.instance) {
            // Shared by every owner, so it belongs to none: a singleton first
            // looked up while a page builds its repositories must not take
            // that page's requests' token.
            const RequestScope::Binding unowned(nullptr);
            // If build() throws, instance stays null and the next lookup tries again.
            entry.instance = entry.build();
        }
        return entry.instance;
    case Lifetime::eagerSingleton:
    case Lifetime::preResolvedAsync:
        return entry.instance;
    }
    return {};
}

void ServiceLocator::reset() {
    // Instances still held elsewhere live on; the same services may then be registered anew.
    m_entries.clear();
    m_order.clear();
}

#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

// The process-wide table from service type (and optional instance name) to
// a way of producing the instance, with four lifetimes.
class ServiceLocator {
public:
    enum class Lifetime { factory, lazySingleton, eagerSingleton, preResolvedAsync };

    struct EntryInfo {
        std::type_index type;
        QString name;
        Lifetime lifetime;
    };

    template <typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> build, const QString &name = {}) {
        add(
            typeid(T), name, Lifetime::factory, [build] { return std::shared_ptr<void>(build()); }, nullptr);
    }
    template <typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> build, const QString &name = {}) {
        add(
            typeid(T), name, Lifetime::lazySingleton, [build] { return std::shared_ptr<void>(build()); },
            nullptr);
    }
    // Built now, while registering.
    template <typename T> void registerSingleton(std::shared_ptr<T> instance, const QString &name = {}) {
        add(typeid(T), name, Lifetime::eagerSingleton, {}, std::shared_ptr<void>(std::move(instance)));
    }
    // Awaits the creation; every lookup then gives that instance.
    template <typename T>
    QCoro::Task<void> registerSingletonAsync(std::function<QCoro::Task<std::shared_ptr<T>>()> create,
                                             QString name = {}) {
        std::shared_ptr<T> instance = co_await create();
        add(typeid(T), name, Lifetime::preResolvedAsync, {}, std::shared_ptr<void>(std::move(instance)));
    }

    // Fails at once (std::logic_error) for a type that was never registered.
    template <typename T> std::shared_ptr<T> get(const QString &name = {}) {
        return std::static_pointer_cast<T>(resolve(typeid(T), name));
    }
    template <typename T> bool isRegistered(const QString &name = {}) const {
        return m_entries.contains(Key{typeid(T), name});
    }

    // Entries in registration order, for start-up checks and tests.
    const std::vector<EntryInfo> &entries() const { return m_order; }
    void reset();

private:
    struct Key {
        std::type_index type;
        QString name;
        bool operator<(const Key &other) const {
            return type != other.type ? type < other.type : name < other.name;
        }
    };
    struct Entry {
        Lifetime lifetime;
        std::function<std::shared_ptr<void>()> build;
        std::shared_ptr<void> instance;
    };

    void add(std::type_index type, const QString &name, Lifetime lifetime,
             std::function<std::shared_ptr<void>()> build, std::shared_ptr<void> instance);
    std::shared_ptr<void> resolve(std::type_index type, const QString &name);

    std::map<Key, Entry> m_entries;
    std::vector<EntryInfo> m_order;
};

// The one registry of the process.
ServiceLocator &serviceLocator();

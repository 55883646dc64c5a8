/*
 * Two maps point at the same shared codecs, one keyed by type id and one by C++ type, and
 * registerCodec keeps them in step. It makes its checks before it touches either map, so a refused
 * codec leaves both as they were. The lookups hand out raw pointers to codecs the registry shares
 * ownership of, so a pointer should not be kept across a registration that may replace its codec.
 */
#include "core/database/BoxCodecRegistry.h"

#include "core/database/BoxStoreException.h"

#include <cxxabi.h>

#include <cstdlib>

QString BoxCodecRegistry::typeName(std::type_index type) {
    int status = 0;
    // The returned buffer is malloc'ed and must be freed here; on failure it is null, which free
    // accepts.
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

void BoxCodecRegistry::registerCodec(std::shared_ptr<BoxCodec> codec) {
    if (!codec)
        throw BoxStoreException(QStringLiteral("Cannot register an empty record codec."));
    const int id = codec->typeId();
    if (id < 0)
        throw BoxStoreException(QStringLiteral("Record type id %1 is negative.").arg(id));
    const std::type_index type = codec->type();

    if (auto it = m_byId.find(id); it != m_byId.end() && !(*it->second == *codec))
        throw BoxStoreException(QStringLiteral("Record type id %1 is already registered for %2.")
                                    .arg(id)
                                    .arg(typeName(it->second->type())));
    // With type A held under id 3, registering A under id 5 is refused here.
    if (auto it = m_byType.find(type); it != m_byType.end() && it->second->typeId() != id)
        throw BoxStoreException(QStringLiteral("The type %1 is already registered with type id %2.")
                                    .arg(typeName(type))
                                    .arg(it->second->typeId()));

    // An equal codec registered again may handle another C++ type than the
    // one it replaces: drop the old type's entry first.
    if (auto it = m_byId.find(id); it != m_byId.end())
        m_byType.erase(it->second->type());
    m_byId[id] = codec;
    m_byType[type] = std::move(codec);
}

const BoxCodec *BoxCodecRegistry::codecForTypeId(int typeId) const {
    auto it = m_byId.find(typeId);
    return it == m_byId.end() ? nullptr : it->second.get();
}

const BoxCodec *BoxCodecRegistry::codecForType(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second.get();
}

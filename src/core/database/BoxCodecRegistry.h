#pragma once

#include "core/database/BoxCodec.h"

#include <QString>

#include <memory>
#include <typeindex>
#include <unordered_map>

// The record codecs a store knows, by type id and by C++ type.
class BoxCodecRegistry {
public:
    // Adds a codec. Registering an equal codec again replaces it; a type id
    // or C++ type that another codec already holds is refused.
    void registerCodec(std::shared_ptr<BoxCodec> codec);

    // nullptr when no codec is registered for the id or type.
    const BoxCodec *codecForTypeId(int typeId) const;
    const BoxCodec *codecForType(std::type_index type) const;

    static QString typeName(std::type_index type);

private:
    std::unordered_map<int, std::shared_ptr<BoxCodec>> m_byId;
    std::unordered_map<std::type_index, std::shared_ptr<BoxCodec>> m_byType;
};

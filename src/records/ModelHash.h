#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Pieces for the hashes of value records. A record's hash starts from its
// type's name, so records of different types with equal fields differ.
namespace ModelHash {

template <class T> size_t of(const std::optional<T> &value, size_t seed = 0) {
    return value ? qHash(*value, seed) : qHash(nullptr, seed);
}

// Records compared by identity hash as their address.
template <class T> size_t identity(const std::shared_ptr<T> &value, size_t seed = 0) {
    return qHash(static_cast<const void *>(value.get()), seed);
}

template <class T> size_t list(const QList<T> &values, size_t seed = 0) {
    return qHashRange(values.cbegin(), values.cend(), seed);
}

} // namespace ModelHash

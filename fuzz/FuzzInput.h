#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes libFuzzer hands a target, with the first byte taken off as a
// selector where a target drives several entry points.
struct FuzzInput {
    FuzzInput(const uint8_t *data, size_t size)
        : selector(size > 0 ? data[0] : 0)
        , rest(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0) {}

    QByteArray bytes() const { return QByteArray(rest.data(), static_cast<qsizetype>(rest.size())); }

    uint8_t selector;
    std::string rest;
};

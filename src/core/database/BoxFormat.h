#pragma once

#include <QtGlobal>

// The encoding of box values: one tag byte per value, then its payload.
// Lengths, counts and type ids are unsigned LEB128 varints; integers are
// zigzag varints; reals are the 8 bytes of the IEEE double, little-endian.
namespace BoxFormat {

enum Tag : quint8 {
    NullTag = 0,
    FalseTag = 1,
    TrueTag = 2,
    IntTag = 3,
    DoubleTag = 4,
    StringTag = 5, // varint byte length, UTF-8
    BytesTag = 6,  // varint byte length, bytes
    ListTag = 7,   // varint count, values
    RecordTag = 8, // varint type id, payload written by the record's codec
};

// Lists and records nested deeper than this are refused, so hostile data
// cannot exhaust the stack.
constexpr int kMaxDepth = 64;

} // namespace BoxFormat

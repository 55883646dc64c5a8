#pragma once

#include "core/utils/responsive/MyDisplayType.h"
#include "core/utils/responsive/MyScreenMediaType.h"

#include <QString>

#include <map>

template <typename Value> using MyScreenMediaMap = std::map<MyScreenMediaType, Value>;

// Classifies window widths and reads the per-size spec strings of the grid
// ("xl-3 lg-6 sm-12", "xl-1400 lg-1340 md-1000").
class MyScreenMedia {
public:
    static constexpr int kDefaultSpan = 12;

    static MyScreenMediaType getTypeFromWidth(double width);

    // Every size mapped to the value its spec gives, spread upward; 12 where
    // nothing smaller gives one.
    static MyScreenMediaMap<int> getFlexedDataFromString(const QString &spec);
    static MyScreenMediaMap<MyDisplayType> getDisplayDataFromString(const QString &spec);

    // A size without a value takes the value of the next smaller size; xs
    // takes the default.
    template <typename Value>
    static MyScreenMediaMap<Value> getFilledMedia(const MyScreenMediaMap<Value> &partial,
                                                  const Value &fallback) {
        MyScreenMediaMap<Value> filled;
        Value previous = fallback;
        for (const auto type : ScreenMediaTypes::all) {
            if (const auto it = partial.find(type); it != partial.end())
                previous = it->second;
            filled[type] = previous;
        }
        return filled;
    }
};

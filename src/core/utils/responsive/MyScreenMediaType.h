#pragma once

#include <QString>

#include <array>

// The six named screen sizes, smallest first. The order is what classifies a
// width and what spreads a spec's values upward.
enum class MyScreenMediaType { xs, sm, md, lg, xl, xxl };

namespace ScreenMediaTypes {

inline constexpr std::array<MyScreenMediaType, 6> all{MyScreenMediaType::xs, MyScreenMediaType::sm,
                                                      MyScreenMediaType::md, MyScreenMediaType::lg,
                                                      MyScreenMediaType::xl, MyScreenMediaType::xxl};

// Exclusive upper bound of the window width, in logical pixels.
constexpr double upperBound(MyScreenMediaType type) {
    switch (type) {
    case MyScreenMediaType::xs:
        return 576;
    case MyScreenMediaType::sm:
        return 768;
    case MyScreenMediaType::md:
        return 1200;
    case MyScreenMediaType::lg:
        return 1400;
    case MyScreenMediaType::xl:
        return 1800;
    case MyScreenMediaType::xxl:
        return 4000;
    }
    return 4000;
}

// The text that names the size in spec strings ("xl-3 lg-6").
QString token(MyScreenMediaType type);

// Narrow layouts take over on extra small windows.
constexpr bool isMobile(MyScreenMediaType type) {
    return type == MyScreenMediaType::xs;
}

} // namespace ScreenMediaTypes

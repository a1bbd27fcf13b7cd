#pragma once
// Small enumerations shared by texts and layout groups.

#include <array>

#include "platform/serial/Fields.h"

namespace bagfire::platform::ui {

/// Where content sits in its box: row (upper, middle, lower) times column (left, center, right).
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1 along an axis (0 horizontal: left to right; 1 vertical: top to bottom).
inline float AnchorFraction(TextAnchor a, int axis) {
    int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

constexpr auto SerialEnumNames(TextAnchor) {
    using A = TextAnchor;
    return std::array{EnumName<A>{A::UpperLeft, "UpperLeft"},     EnumName<A>{A::UpperCenter, "UpperCenter"},
                      EnumName<A>{A::UpperRight, "UpperRight"},   EnumName<A>{A::MiddleLeft, "MiddleLeft"},
                      EnumName<A>{A::MiddleCenter, "MiddleCenter"}, EnumName<A>{A::MiddleRight, "MiddleRight"},
                      EnumName<A>{A::LowerLeft, "LowerLeft"},     EnumName<A>{A::LowerCenter, "LowerCenter"},
                      EnumName<A>{A::LowerRight, "LowerRight"}};
}

} // namespace bagfire::platform::ui

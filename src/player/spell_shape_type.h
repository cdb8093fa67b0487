#pragma once

#include <string_view>

namespace Torvane {

/// The shapes a stroke drawn over the battlefield can be recognised as.
enum class SpellShapeType { Point = 0, Line = 1, Circle = 2, Triangle = 3, V = 4 };

constexpr std::string_view NameOf(SpellShapeType type) {
    switch (type) {
        case SpellShapeType::Point: return "Point";
        case SpellShapeType::Line: return "Line";
        case SpellShapeType::Circle: return "Circle";
        case SpellShapeType::Triangle: return "Triangle";
        case SpellShapeType::V: return "V";
    }
    return "?";
}

}  // namespace Torvane

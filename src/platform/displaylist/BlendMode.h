// How a display object's pixels combine with what lies under them.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

// Auto takes the mode of the nearest ancestor that names one (normal at the stage).
enum class BlendMode { Auto, Normal, Add, Multiply, Screen };

inline std::optional<BlendMode> blendModeFromName(std::string_view name)
{
    if (name == "auto")
        return BlendMode::Auto;
    if (name == "normal")
        return BlendMode::Normal;
    if (name == "add")
        return BlendMode::Add;
    if (name == "multiply")
        return BlendMode::Multiply;
    if (name == "screen")
        return BlendMode::Screen;
    return std::nullopt;
}

inline const char* blendModeName(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Auto: return "auto";
    case BlendMode::Normal: return "normal";
    case BlendMode::Add: return "add";
    case BlendMode::Multiply: return "multiply";
    case BlendMode::Screen: return "screen";
    }
    return "auto";
}

} // namespace plat

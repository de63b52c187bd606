// How a display object's pixels combine with what lies under them on the GPU.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

// Auto takes the mode of the nearest ancestor that names one (normal at the stage).
enum class DisplayBlendMode { Auto, Normal, Add, Multiply, Screen };

inline std::optional<DisplayBlendMode> displayBlendModeFromName(std::string_view name)
{
    if (name == "auto")
        return DisplayBlendMode::Auto;
    if (name == "normal")
        return DisplayBlendMode::Normal;
    if (name == "add")
        return DisplayBlendMode::Add;
    if (name == "multiply")
        return DisplayBlendMode::Multiply;
    if (name == "screen")
        return DisplayBlendMode::Screen;
    return std::nullopt;
}

inline const char* displayBlendModeName(DisplayBlendMode mode)
{
    switch (mode) {
    case DisplayBlendMode::Auto: return "auto";
    case DisplayBlendMode::Normal: return "normal";
    case DisplayBlendMode::Add: return "add";
    case DisplayBlendMode::Multiply: return "multiply";
    case DisplayBlendMode::Screen: return "screen";
    }
    return "auto";
}

} // namespace plat

// Sees every text as it is drawn, from the text boxes rendered to bitmaps and the engine's glyph
// texts alike: how the scripted play finds texts that show a raw key. Empty: nothing watches.
#pragma once

#include <functional>
#include <string>

namespace plat {

struct TextWatch {
    static inline std::function<void(const std::string&)> drawn;
};

} // namespace plat

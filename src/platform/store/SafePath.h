// The one check for relative paths made from outside data (settings, replies, documents): plain
// segments of letters, digits, "_", "." and "-", none of them "." or "..", nothing absolute; and a
// resolved file that stays inside its root even through symbolic links.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace plat {

class SafePath {
public:
    static bool isSafeRelative(std::string_view path);
    // root / path when the path is safe and the result lies inside root; none otherwise.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view path);
};

} // namespace plat

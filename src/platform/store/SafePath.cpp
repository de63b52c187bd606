/*
 * Checks a relative path twice: first as text, segment by segment, then on disk with symbolic
 * links followed. The second check runs only for a path that passed the first, and no path comes
 * back when either fails. The file itself need not exist.
 */
#include "platform/store/SafePath.h"

#include <algorithm>
#include <system_error>

namespace plat {

namespace {

bool isSafeSegment(std::string_view segment)
{
    if (segment.empty())
        return false;
    // ".", ".." and any other run of dots name no file of ours.
    if (std::all_of(segment.begin(), segment.end(), [](char c) { return c == '.'; }))
        return false;
    return std::all_of(segment.begin(), segment.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
            || c == '-';
    });
}

bool isInside(const std::filesystem::path& root, const std::filesystem::path& candidate)
{
    // Compares whole path components, not characters: with root /app/data, the path /app/data2/x
    // differs at data2 and is outside.
    auto [rootEnd, candidateAt] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return rootEnd == root.end();
}

} // namespace

bool SafePath::isSafeRelative(std::string_view path)
{
    if (path.empty())
        return false;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!isSafeSegment(segment))
            return false;
        if (slash == std::string_view::npos)
            return true;
        // After a trailing slash start equals the length, so "a/" ends in an empty segment and is
        // refused, as are "/a" and "a//b".
        start = slash + 1;
    }
}

std::optional<std::filesystem::path> SafePath::resolve(const std::filesystem::path& root, std::string_view path)
{
    if (!isSafeRelative(path))
        return std::nullopt;
    std::error_code error;
    std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error)
        return std::nullopt;
    // A trailing slash would leave an empty last component in base, which isInside could not match
    // to the file's own component.
    if (base.filename().empty())
        base = base.parent_path();
    const std::filesystem::path joined = base / std::filesystem::path(path);
    // A link inside the root may still point out of it.
    const std::filesystem::path real = std::filesystem::weakly_canonical(joined, error);
    if (error || !isInside(base, real))
        return std::nullopt;
    return joined;
}

} // namespace plat

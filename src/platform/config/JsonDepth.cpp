/*
 * Measures nesting in two forms: raw text, through the scan helper that tracks strings and
 * brackets, and parsed values, through an explicit stack. Both of() and members() are callbacks on
 * the same scan, so they agree on what counts as a bracket. Nothing here validates JSON; malformed
 * text still yields numbers and ranges.
 */
#include "platform/config/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace plat {

namespace {

// Calls visit(position, character, depth) for every character outside strings, with the depth
// before the character; and quoted(begin, end, depth) for the inside of every string.
template <class Visit, class Quoted> void scan(std::string_view text, Visit visit, Quoted quoted)
{
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t stringStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is passed over whatever it is, so an escaped quote
            // does not end the string and a doubled backslash does not escape the quote behind it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inString = false;
                quoted(stringStart, i, depth);
            }
            continue;
        }
        // Visited before the depth changes, so an opening bracket reports the level outside it and
        // a closing one the level inside it; the brace closing the top object arrives with depth
        // 1.
        visit(i, c, depth);
        if (c == '"') {
            inString = true;
            stringStart = i + 1;
        } else if (c == '[' || c == '{') {
            // A stray closing bracket at depth 0 is ignored, since the unsigned count would wrap.
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

} // namespace

size_t JsonDepth::of(std::string_view text)
{
    size_t deepest = 0;
    scan(
        text,
        [&](size_t, char c, size_t depth) {
            if (c == '[' || c == '{')
                deepest = std::max(deepest, depth + 1);
        },
        [](size_t, size_t, size_t) {});
    return deepest;
}

// In {"a":[[1]],"b":2} the colon at offset 4 opens a's value at 5, the brackets raise its depth to
// 1 and then 2, and the comma at 10 ends it. Member b gets 15 to 16 with depth 0.
std::vector<JsonDepth::Member> JsonDepth::members(std::string_view text)
{
    std::vector<Member> found;
    bool topIsObject = false;
    bool seenTop = false;
    bool inValue = false;
    std::string pendingKey;
    Member member;
    scan(
        text,
        [&](size_t at, char c, size_t depth) {
            if (!seenTop && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                seenTop = true;
                topIsObject = c == '{';
            }
            if (!topIsObject)
                return;
            if (depth == 1 && c == ':' && !inValue) {
                inValue = true;
                member = Member{pendingKey, at + 1, 0, 0};
            } else if (depth == 1 && inValue && (c == ',' || c == '}')) {
                member.end = at;
                found.push_back(member);
                inValue = false;
            } else if (inValue && (c == '[' || c == '{')) {
                // The level outside the bracket already counts the top object, which makes it
                // equal to the nesting within the value.
                member.depth = std::max(member.depth, depth);
            }
        },
        [&](size_t begin, size_t end, size_t depth) {
            // Strings inside a value are skipped, so text values do not replace the key.
            if (topIsObject && depth == 1 && !inValue)
                pendingKey = std::string(text.substr(begin, end - begin));
        });
    // A text cut off inside a value still reports that member, reaching to the end.
    if (inValue) {
        member.end = text.size();
        found.push_back(member);
    }
    return found;
}

size_t JsonDepth::ofValue(const nlohmann::json& value)
{
    size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, size_t>> open{{&value, 0}};
    while (!open.empty()) {
        // Copied out before the pop, as pushing children may move the stack's storage. The
        // pointers refer into the caller's value, which must stay unchanged during the walk.
        auto [node, depth] = open.back();
        open.pop_back();
        if (!node->is_structured())
            continue;
        deepest = std::max(deepest, depth + 1);
        for (const nlohmann::json& child : *node)
            open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

} // namespace plat

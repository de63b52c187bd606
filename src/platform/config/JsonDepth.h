// How deep the arrays and objects of a JSON text nest, found by one pass over the text without
// parsing it. The JSON library builds, copies and frees values by recursion, so a text nested
// deeply enough overflows the stack; texts from outside are measured before they are parsed.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class JsonDepth {
public:
    // Deeper than any document, settings value or skeleton file of the game nests.
    static constexpr size_t DOCUMENT_LIMIT = 64;

    // One member of a top-level object: its key as written (escapes kept), where its value lies
    // in the text, and how deep the value nests (0 for a number or a text, 1 for [1], ...).
    struct Member {
        std::string key;
        size_t begin = 0;
        size_t end = 0;
        size_t depth = 0;
    };

    // The deepest nesting of the text; 0 when it holds no array or object. Strings are skipped
    // with their escapes; a text that is no JSON still gets a number.
    static size_t of(std::string_view text);
    // The members of the text's top-level object, in order; none when the top value is no object.
    static std::vector<Member> members(std::string_view text);
    // The nesting of a parsed value, walked without recursion.
    static size_t ofValue(const nlohmann::json& value);
};

} // namespace plat

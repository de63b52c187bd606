// Texts that other players wrote (names, comments, mails, chat) as the screens show them: plain
// text only, nothing in them is interpreted, control characters never reach the text renderer.
#pragma once

#include <string>

namespace tav {

class PlayerText {
public:
    // The display form of a mail or comment: line feeds and carriage returns removed, the
    // full-width exclamation mark as "!".
    static std::string deleteBR(const std::string& text);
    // One line: deleteBR, then every other control character (and a broken UTF-8 byte) dropped.
    static std::string line(const std::string& text);
    // At most `characters` code points, "..." standing for the rest.
    static std::string clip(const std::string& text, size_t characters);
};

} // namespace tav

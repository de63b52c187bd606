#pragma once

#include <functional>
#include <string>

namespace tav {

// "CommentInputPopupDialog": the profile comment shown at opening, and what to run with the text
// the server accepted.
struct CommentInputArguments {
    std::function<void(const std::string& text)> callback;
    std::string comment;
};

} // namespace tav

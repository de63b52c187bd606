#pragma once

#include "platform/bitmap/Bitmap.h"

#include <memory>
#include <string>

namespace tav {

// "WebViewDialog": the page to show and, when extraButton is set, a button of that picture in the
// dialog's top bar that loads extraUrl into the same view and removes itself.
struct WebViewArguments {
    std::string url;
    std::shared_ptr<plat::Bitmap> extraButton;
    std::string extraUrl;
};

} // namespace tav

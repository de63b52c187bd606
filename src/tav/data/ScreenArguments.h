// What a screen hands to a screen or dialog of another feature folder that it opens by class name
// through the state factory: the argument each such class is made with.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

// "TalkEventState": the stand-alone talk screen plays the talk and runs then() when it ends.
struct TalkEventArguments {
    int32_t talkId = 0;
    std::function<void()> then;
};

// "WebViewDialog": the page to show and, when extraButton is set, a button of that picture in the
// dialog's top bar that loads extraUrl into the same view and removes itself.
struct WebViewArguments {
    std::string url;
    std::shared_ptr<plat::Bitmap> extraButton;
    std::string extraUrl;
};

// "MetalShopDialog": the premium-currency shop of a kind (1 stamina, 2 money for premium currency,
// 3 premium currency from the store). callback runs after every completed purchase and once more
// when the shop closes; closeCallback runs on close.
struct MetalShopArguments {
    int kind = 0;
    std::function<void()> callback;
    std::function<void()> closeCallback;
};

} // namespace tav

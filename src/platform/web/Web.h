// The platform's browser and web views, chosen at start-up: the desktop ones unless another was
// installed (tests install recorders).
#pragma once

#include "platform/process/ProcessReset.h"
#include "platform/web/Browser.h"
#include "platform/web/WebView.h"

#include <functional>
#include <memory>

namespace plat {

class Web {
public:
    using WebViewMaker = std::function<std::unique_ptr<WebView>()>;

    static std::shared_ptr<Browser> browser();
    // A new view: the installed maker's, else a desktop view over the packaged files and browser().
    static std::unique_ptr<WebView> createWebView();
    static void installBrowser(std::shared_ptr<Browser> browser);
    static void installWebViews(WebViewMaker maker);
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};
};

} // namespace plat

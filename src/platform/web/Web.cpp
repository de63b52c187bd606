/*
 * Holds the process-wide choice of browser and web view maker. Installers overwrite the shared
 * slots, the getters read them and fall back to the desktop classes, and a reset empties both.
 */
#include "platform/web/Web.h"

#include "platform/store/PackagedFiles.h"
#include "platform/web/desktop/DesktopWebView.h"
#include "platform/web/desktop/XdgBrowser.h"

namespace plat {

namespace {

struct Installed {
    std::shared_ptr<Browser> browser;
    Web::WebViewMaker webViews;
};

Installed& installed()
{
    static Installed web;
    return web;
}

} // namespace

std::shared_ptr<Browser> Web::browser()
{
    auto& web = installed();
    // The default is built on first use and kept, so later callers share one XdgBrowser and its
    // list of started processes.
    if (!web.browser)
        web.browser = std::make_shared<XdgBrowser>();
    return web.browser;
}

std::unique_ptr<WebView> Web::createWebView()
{
    if (const auto& maker = installed().webViews)
        return maker();
    return std::make_unique<DesktopWebView>(PackagedFiles::root(), browser());
}

void Web::installBrowser(std::shared_ptr<Browser> browser) { installed().browser = std::move(browser); }

void Web::installWebViews(WebViewMaker maker) { installed().webViews = std::move(maker); }

void Web::resetForTests() { installed() = Installed{}; }

} // namespace plat

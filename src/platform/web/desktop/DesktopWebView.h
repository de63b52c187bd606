// The web view of a desktop, which has no page renderer to lay over the canvas: a packaged page
// under "rsrc/html/" is read and handed back for the game to show as text, a web address goes to
// the system browser, and anything else is refused.
#pragma once

#include "platform/web/Browser.h"
#include "platform/web/WebView.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plat {

class DesktopWebView : public WebView {
public:
    static constexpr const char* PAGE_FOLDER = "rsrc/html/";
    // A page is a few screens of text; a larger file is no page of ours.
    static constexpr size_t MAX_PAGE_BYTES = 1 << 20;

    DesktopWebView(std::filesystem::path packagedRoot, std::shared_ptr<Browser> browser);

    void attach(const WebViewport& viewport) override { viewport_ = viewport; }
    void loadURL(const std::string& url) override;
    void remove() override { removed_ = true; }
    const WebPage& page() const override { return page_; }
    const WebViewport& viewport() const { return viewport_; }

    // The packaged path ("rsrc/html/...") a file address names inside the root; none for any
    // other address.
    std::optional<std::string> packagedPathOf(const std::string& url) const;

private:
    void refuse(const std::string& url, const std::string& reason);
    void showPackaged(const std::string& url, const std::string& path);

    std::filesystem::path root_;
    std::shared_ptr<Browser> browser_;
    WebViewport viewport_;
    WebPage page_;
    bool removed_ = false;
};

} // namespace plat

// A web view laid over the game's canvas at a rectangle of the screen, showing a web address or a
// packaged page, and what it made of the last address it was given.
#pragma once

#include <string>

namespace plat {

// In screen pixels.
struct WebViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WebPage {
    enum class Kind {
        // Nothing loaded yet.
        None,
        // A packaged page whose markup the view hands back for the game to show.
        Document,
        // A web address handed to the system browser.
        Browser,
        // An address the view would not or could not show; `reason` says why.
        Refused,
    };
    Kind kind = Kind::None;
    std::string url;
    std::string html;
    std::string reason;
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual void attach(const WebViewport& viewport) = 0;
    virtual void loadURL(const std::string& url) = 0;
    // Detaches the view for good: later loads do nothing.
    virtual void remove() = 0;
    virtual const WebPage& page() const = 0;
};

} // namespace plat

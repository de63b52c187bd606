// A web page or a packaged HTML page in the platform's web view, under a thin bar with a close
// button (and, for some callers, a button of their own). Pushed at once, without the loading
// wait, and handed back so that the caller can add its button or load another page. Only packaged
// pages under "rsrc/html/" and web addresses of the game's own hosts are loaded; anything else is
// refused with a log line and the view stays empty.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/web/WebView.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class ButtonBase;
class PictureButton;
class ZoTextLabel;

class WebViewDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "WebViewDialog";
    static constexpr const char* PAGE_FOLDER = "rsrc/html/";
    static constexpr int BAR_HEIGHT = 60;
    static constexpr int BAR_LINE_HEIGHT = 3;
    static constexpr uint32_t BAR_COLOR = 0xFF3D9999;
    static constexpr uint32_t BAR_LINE_COLOR = 0xFF408080;
    static constexpr uint32_t PAGE_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t PAGE_TEXT_COLOR = 0xFF333333;
    static constexpr const char* CLOSE_PICTURE = "btn_web_close";

    using Callback = std::function<void()>;

    // An empty address loads nothing yet.
    WebViewDialog(const std::string& url, Callback callback);

    // A text without ":/" names a packaged page. The dialog is pushed at once and returned.
    static std::shared_ptr<WebViewDialog> show(const std::string& pathOrUrl, Callback callback = {});
    // The address the web view is given for a packaged path or an address: the path as a file
    // address of the platform ("file:///android_asset/" on Android, the packaged folder's file
    // address elsewhere); an address unchanged. None for a path outside the packaged pages.
    static std::optional<std::string> addressOf(const std::string& pathOrUrl);

    void loadURL(const std::string& url);
    // Replaces an earlier extra button: its right side 115 px in from the bar's right edge, 4 px down.
    void setExtraButton(const std::shared_ptr<ButtonBase>& button);
    void removeExtraButton();

    void create() override;
    void dispose() override;

    const plat::WebView* webView() const { return webView_.get(); }
    const std::shared_ptr<zokr::ZoSprite>& bar() const { return bar_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<ButtonBase>& extraButton() const { return extraButton_; }
    // What the desktop shows where the page would be: a packaged page's text, or a line saying
    // where the page went or that it was refused.
    std::string shownText() const;

    // The text of a page's body by the kit's HTML rules, the ends of blocks taken as line breaks.
    static std::string pageText(const std::string& html);

private:
    // Why an address may not be loaded; none when it may.
    static std::optional<std::string> refusalOf(const std::string& url);
    void close();
    void showPage();

    std::string url_;
    Callback callback_;
    std::unique_ptr<plat::WebView> webView_;
    std::optional<std::string> refused_;
    bool created_ = false;
    std::shared_ptr<zokr::ZoSprite> bar_;
    std::shared_ptr<zokr::ZoSprite> page_;
    std::shared_ptr<ZoTextLabel> text_;
    std::shared_ptr<PictureButton> closeButton_;
    std::shared_ptr<ButtonBase> extraButton_;
};

} // namespace tav

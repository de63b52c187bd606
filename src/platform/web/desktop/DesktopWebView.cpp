/*
 * Sorts an address into one of three outcomes and leaves the result in page_. loadURL tries the
 * web schemes first, then asks packagedPathOf for a path under the page folder, and refuses what
 * neither accepts. A packaged page goes through showPackaged, which reads it whole into the page's
 * html.
 */
#include "platform/web/desktop/DesktopWebView.h"

#include "platform/store/FileBytes.h"
#include "platform/store/SafePath.h"

#include <system_error>

namespace plat {

namespace {

constexpr const char* FILE_SCHEME = "file://";
// The form a packaged file takes on Android, where the pages are assets of the package.
constexpr const char* ASSET_PREFIX = "file:///android_asset/";

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

DesktopWebView::DesktopWebView(std::filesystem::path packagedRoot, std::shared_ptr<Browser> browser)
    : root_(std::move(packagedRoot))
    , browser_(std::move(browser))
{
}

std::optional<std::string> DesktopWebView::packagedPathOf(const std::string& url) const
{
    std::string relative;
    if (startsWith(url, ASSET_PREFIX)) {
        relative = url.substr(std::string(ASSET_PREFIX).size());
    } else if (startsWith(url, FILE_SCHEME)) {
        const std::filesystem::path file = url.substr(std::string(FILE_SCHEME).size());
        if (!file.is_absolute())
            return std::nullopt;
        std::error_code error;
        const std::filesystem::path base = std::filesystem::absolute(root_, error);
        if (error)
            return std::nullopt;
        // Both sides are normalised before they are compared, so ".." steps are resolved first.
        // With the root /opt/game, /opt/game/rsrc/html/a.html gives "rsrc/html/a.html", while
        // /opt/game/rsrc/html/../b.txt gives "b.txt" and fails the folder test below.
        relative = file.lexically_normal().lexically_relative(base.lexically_normal()).generic_string();
    } else {
        return std::nullopt;
    }
    if (!startsWith(relative, PAGE_FOLDER) || !SafePath::isSafeRelative(relative))
        return std::nullopt;
    return relative;
}

void DesktopWebView::loadURL(const std::string& url)
{
    if (removed_)
        return;
    if (startsWith(url, "http://") || startsWith(url, "https://")) {
        if (!browser_ || !browser_->open(url)) {
            refuse(url, "the browser did not take it");
            return;
        }
        page_ = WebPage{WebPage::Kind::Browser, url, "", ""};
        return;
    }
    if (const auto path = packagedPathOf(url)) {
        showPackaged(url, *path);
        return;
    }
    refuse(url, "not a packaged page or a web address");
}

void DesktopWebView::showPackaged(const std::string& url, const std::string& path)
{
    const auto file = SafePath::resolve(root_, path);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        refuse(url, "no packaged page " + path);
        return;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory;
    // exactly MAX_PAGE_BYTES still passes.
    const auto size = std::filesystem::file_size(*file, error);
    if (error || size > MAX_PAGE_BYTES) {
        refuse(url, "the page " + path + " is too large");
        return;
    }
    try {
        const std::vector<uint8_t> bytes = FileBytes::read(*file);
        page_ = WebPage{WebPage::Kind::Document, url, std::string(bytes.begin(), bytes.end()), ""};
    } catch (const FileError& fault) {
        refuse(url, fault.what());
    }
}

void DesktopWebView::refuse(const std::string& url, const std::string& reason)
{
    page_ = WebPage{WebPage::Kind::Refused, url, "", reason};
}

} // namespace plat

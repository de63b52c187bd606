/*
 * Places a platform web view under a bar of the dialog's own and keeps a label with a text version
 * of the page. show() turns a path into an address, loadURL() either loads it or notes the reason
 * in refused_, and showPage() puts the outcome into the label. Loading and setExtraButton() may
 * come before create(): their results wait in members, and create() applies both at its end.
 */
#include "tav/ui/WebViewDialog.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/WebAddressRule.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/CanvasSize.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/SafePath.h"
#include "platform/web/Web.h"

#include <algorithm>
#include <cctype>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* ANDROID_ASSETS = "file:///android_asset/";
constexpr double PAGE_WIDTH = plat::CanvasSize::width;
constexpr double TEXT_INSET = 20;
constexpr double TEXT_SIZE = 22;
constexpr double CLOSE_RIGHT = 29;
constexpr double CLOSE_DOWN = 6;
constexpr double EXTRA_RIGHT = 115;
constexpr double EXTRA_DOWN = 4;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Blanks beside a line break and breaks at the ends show nothing in a page.
std::string trimBreaks(std::string text)
{
    const std::string br = "<br>";
    // pageText() has already folded runs of blanks into one, so taking one blank from each side is
    // enough: "a <br> b" becomes "a<br>b".
    for (size_t at = text.find(br); at != std::string::npos; at = text.find(br, at + 1)) {
        if (at > 0 && text[at - 1] == ' ') {
            text.erase(at - 1, 1);
            // The erased blank stood before the break, which has moved one place to the left.
            --at;
        }
        if (at + br.size() < text.size() && text[at + br.size()] == ' ')
            text.erase(at + br.size(), 1);
    }
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    // Taking off a break can uncover a blank or another break, so this goes on until neither is
    // left: "One<br><br>" becomes "One".
    while (true) {
        if (!text.empty() && text.back() == ' ')
            text.pop_back();
        else if (text.size() >= br.size() && text.compare(text.size() - br.size(), br.size(), br) == 0)
            text.erase(text.size() - br.size());
        else
            break;
    }
    return text;
}

} // namespace

WebViewDialog::WebViewDialog(const std::string& url, Callback callback)
    : callback_(std::move(callback))
    , webView_(plat::Web::createWebView())
{
    // The view is placed in screen units, not canvas units: with a zoom of 1.5 and no offset the
    // 60 px bar puts its top at 90.
    const double zoom = Zo::zoom();
    plat::WebViewport viewport;
    viewport.x = Zo::offsetX;
    viewport.y = zokr::ZoNumber::toInt32(Zo::offsetY + BAR_HEIGHT * zoom);
    viewport.width = zokr::ZoNumber::toInt32(PAGE_WIDTH * zoom);
    viewport.height = zokr::ZoNumber::toInt32((plat::CanvasSize::height - BAR_HEIGHT) * zoom);
    webView_->attach(viewport);
    loadURL(url);
}

std::shared_ptr<WebViewDialog> WebViewDialog::show(const std::string& pathOrUrl, Callback callback)
{
    const auto address = addressOf(pathOrUrl);
    // The dialog starts with no address, so a path that is turned down still gives the caller a
    // dialog, one that says so.
    auto dialog = std::make_shared<WebViewDialog>("", std::move(callback));
    if (address) {
        dialog->loadURL(*address);
    } else {
        // Set directly, since loadURL() would clear refused_ again; create() shows it later.
        dialog->refused_ = "no packaged page " + pathOrUrl;
        zokr::ZoLogger::writeDebugLog("WebViewDialog: refused " + pathOrUrl + ": it is no packaged page");
    }
    Zo::pushState(dialog);
    return dialog;
}

std::optional<std::string> WebViewDialog::addressOf(const std::string& pathOrUrl)
{
    // Anything with ":/" passes through unjudged here; loadURL() asks refusalOf() about it.
    if (pathOrUrl.find(":/") != std::string::npos)
        return pathOrUrl;
    // The path names a file of the package; it must stay among the pages.
    if (!startsWith(pathOrUrl, PAGE_FOLDER) || !plat::SafePath::isSafeRelative(pathOrUrl))
        return std::nullopt;
    if (Zo::isAndroidPlatform())
        return ANDROID_ASSETS + pathOrUrl;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(plat::PackagedFiles::root() / pathOrUrl, error);
    if (error)
        return std::nullopt;
    return "file://" + file.lexically_normal().string();
}

std::optional<std::string> WebViewDialog::refusalOf(const std::string& url)
{
    if (startsWith(url, "http://") || startsWith(url, "https://"))
        return WebAddressRule::refusal(url);
    // The web view loads a file address only when it names one of the packaged pages.
    if (startsWith(url, "file://"))
        return std::nullopt;
    return "neither a web address nor a packaged page";
}

void WebViewDialog::loadURL(const std::string& url)
{
    url_ = url;
    // A refusal belongs to one address, so the earlier one must go before the new address is
    // judged.
    refused_.reset();
    if (url.empty())
        return;
    if (auto why = refusalOf(url)) {
        refused_ = std::move(why);
    } else if (webView_) {
        webView_->loadURL(url);
        // The web view can turn an address down as well; its reason is taken over, so both kinds
        // of refusal are logged and shown alike.
        if (webView_->page().kind == plat::WebPage::Kind::Refused)
            refused_ = webView_->page().reason;
    }
    if (refused_)
        zokr::ZoLogger::writeDebugLog("WebViewDialog: refused " + url + ": " + *refused_);
    showPage();
}

std::string WebViewDialog::pageText(const std::string& html)
{
    // Lowering goes byte by byte and keeps the length, so a position found in folded is valid in
    // html too. Tags are searched in folded and text is copied from html, which keeps its letter
    // case.
    const std::string folded = lower(html);
    size_t start = 0;
    size_t end = html.size();
    // Without a body tag the whole text counts. A body tag that never closes leaves nothing, and a
    // missing end tag takes everything to the end.
    if (const size_t body = folded.find("<body"); body != std::string::npos) {
        const size_t open = folded.find('>', body);
        start = open == std::string::npos ? html.size() : open + 1;
        const size_t close = folded.find("</body", start);
        end = close == std::string::npos ? html.size() : close;
    }
    // Line breaks of the source are blanks in a page; the ends of blocks break lines.
    static const char* const blockEnds[]
        = {"</p>", "</h1>", "</h2>", "</h3>", "</h4>", "</h5>", "</h6>", "</div>", "</li>", "</tr>", "<hr>"};
    std::string out;
    // "<p>One</p> <p>Two</p>" gains a "<br>" after each "</p>"; trimBreaks() drops the blank after
    // the first and the break at the end, and the label then shows One and Two on two lines.
    for (size_t i = start; i < end; ++i) {
        const char c = html[i];
        if (c == '<') {
            bool block = false;
            for (const char* tag : blockEnds) {
                const std::string t = tag;
                if (folded.compare(i, t.size(), t) == 0) {
                    // The tag itself stays in the text; the label drops it with the other markup.
                    out += html.substr(i, t.size()) + "<br>";
                    // One less than the tag's length, as the loop's own step adds the last one.
                    i += t.size() - 1;
                    block = true;
                    break;
                }
            }
            if (block)
                continue;
        }
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        // A blank is added only after something other than a blank, so indentation and line ends
        // of the source shrink to one blank and none leads the text.
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return trimBreaks(out);
}

void WebViewDialog::showPage()
{
    // There is no label before create(), which calls this again once it has made one.
    if (!text_)
        return;
    const UiTexts& texts = UiPorts::textSource();
    // Tested before the page, because an address turned down by refusalOf() never reached the web
    // view.
    if (refused_) {
        text_->setText(texts.getTextPlain("This page cannot be shown."));
        return;
    }
    const plat::WebPage none;
    // dispose() drops the web view; an empty page then takes its place.
    const plat::WebPage& page = webView_ ? webView_->page() : none;
    switch (page.kind) {
    case plat::WebPage::Kind::Document:
        text_->setHtmlText(pageText(page.html));
        break;
    case plat::WebPage::Kind::Browser:
        text_->setText(texts.getTextPlain("The page opened in the web browser:") + " " + page.url);
        break;
    case plat::WebPage::Kind::None:
    case plat::WebPage::Kind::Refused:
        // A new label already holds this single blank, so setting it there causes no render.
        text_->setText(" ");
        break;
    }
}

std::string WebViewDialog::shownText() const { return text_ ? text_->getText() : ""; }

void WebViewDialog::create()
{
    ForeDrawingLayer fore;
    // The font name and the close picture used below come from CommonUIDesc, so it must be set up
    // first.
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();

    page_ = std::make_shared<zokr::ZoSprite>(0, BAR_HEIGHT);
    page_->load(plat::Bitmap(int(PAGE_WIDTH), plat::CanvasSize::height - BAR_HEIGHT, PAGE_COLOR));
    add(page_);
    text_ = std::make_shared<ZoTextLabel>(TEXT_INSET, BAR_HEIGHT + TEXT_INSET, uint32_t(PAGE_WIDTH - 2 * TEXT_INSET),
                                          CommonUIDesc::gothicFontName, TEXT_SIZE, std::nullopt, PAGE_TEXT_COLOR,
                                          "left", 0, std::nullopt, true);
    add(text_);

    plat::Bitmap bar(int(PAGE_WIDTH), BAR_HEIGHT, BAR_COLOR);
    // The line fills the bar's last 3 rows, 57 to 59.
    bar.fillRect({0, BAR_HEIGHT - BAR_LINE_HEIGHT, int(PAGE_WIDTH), BAR_LINE_HEIGHT}, BAR_LINE_COLOR);
    bar_ = std::make_shared<zokr::ZoSprite>(0, 0);
    bar_->load(bar);
    add(bar_);

    const auto picture = CommonUIDesc::builtIn(CLOSE_PICTURE);
    closeButton_ = std::make_shared<PictureButton>(ButtonPicture(picture), picture->bitmap.width(),
                                                   picture->bitmap.height());
    closeButton_->setType(ButtonBase::TYPE_CANCEL);
    LayoutManager::align(*closeButton_, LayoutManager::RIGHT_TOP, -CLOSE_RIGHT, CLOSE_DOWN, 0, 0,
                         LayoutBox(0, 0, PAGE_WIDTH, BAR_HEIGHT));
    closeButton_->setButtonCallback(guard([this] { close(); }));
    add(closeButton_);
    setHardwareBackKeyButton(closeButton_);

    // Must be set before the call below, as setExtraButton() only stores the button while this is
    // false.
    created_ = true;
    if (extraButton_)
        setExtraButton(extraButton_);
    showPage();
}

void WebViewDialog::setExtraButton(const std::shared_ptr<ButtonBase>& button)
{
    // create() passes extraButton_ itself by reference. The comparison keeps removeExtraButton()
    // from resetting the very pointer that button refers to.
    if (extraButton_ && extraButton_ != button)
        removeExtraButton();
    // A null button ends here: the earlier one is removed and none takes its place.
    extraButton_ = button;
    if (!button || !created_)
        return;
    button->x = PAGE_WIDTH - EXTRA_RIGHT - button->width;
    button->y = EXTRA_DOWN;
    // Setting the same button again moves it to its place without adding it a second time.
    const auto& members = this->members();
    if (std::find(members.begin(), members.end(), button) == members.end())
        add(button);
}

void WebViewDialog::removeExtraButton()
{
    if (!extraButton_)
        return;
    remove(extraButton_);
    extraButton_.reset();
}

void WebViewDialog::close()
{
    // The pop disposes this dialog; the callback must still run after it.
    auto keep = shared_from_this();
    // Copied before the pop, so the call does not depend on a member of a disposed dialog. Since
    // it runs after the pop, a state pushed by the callback is not the one popped.
    const Callback callback = callback_;
    Zo::popState();
    if (callback)
        callback();
}

void WebViewDialog::dispose()
{
    ZoState::dispose();
    // The check lets a second dispose() pass; loadURL() tests the same pointer and loads nothing
    // afterwards.
    if (webView_) {
        webView_->remove();
        webView_.reset();
    }
}

} // namespace tav

/*
 * Fetches a list of promotions, loads a picture for each entry and shows them one after another
 * before switching to the world state. Control runs from create through onComplete to
 * pictureArrived, which counts the answers and starts the show with the last one. From then on a
 * tap or the close button leads to nextCrossPromotion until listArray_ is empty. Failures of the
 * address, request or list end in toWorld, where left_ lets the switch happen only once.
 */
#include "tav/title/CrossPromotion.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/app/AppRuntime.h"
#include "platform/bitmap/Matrix2D.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/Http.h"
#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/util/ZoU.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

bool isAndroidPackage(const std::string& id)
{
    // [A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+
    if (id.empty() || !std::isalpha(static_cast<unsigned char>(id[0])))
        return false;
    size_t dots = 0;
    // The previous character exposes empty segments: "a..b" fails at the second dot and "a.b."
    // after the loop, while "ab" fails for having no dot.
    char previous = 0;
    for (char c : id) {
        if (c == '.') {
            if (previous == '.')
                return false;
            ++dots;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
        previous = c;
    }
    return dots > 0 && previous != '.';
}

bool isDigits(const std::string& id)
{
    // The empty test is needed because all_of is true for an empty range.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

plat::Bitmap CrossPromotion::imageSizeCompressor(const plat::Bitmap& picture)
{
    const double width = picture.width();
    const double height = picture.height();
    if (width <= 0 || height <= 0)
        return plat::Bitmap(int(BOX_WIDTH), int(BOX_HEIGHT), 0);
    double factor = 0;
    int resultWidth = 0;
    int resultHeight = 0;
    // Comparing the aspect ratios picks the side that fills the box. A picture twice as wide as
    // the box and equally high gets the factor 0.5: full box width, half the box height. The other
    // side is rounded down but kept at 1 or more, so an extremely thin picture still has a valid
    // bitmap.
    if (width / height >= BOX_WIDTH / BOX_HEIGHT) {
        factor = BOX_WIDTH / width;
        resultWidth = int(BOX_WIDTH);
        resultHeight = std::max(1, int(std::floor(height * factor)));
    } else {
        factor = BOX_HEIGHT / height;
        resultWidth = std::max(1, int(std::floor(width * factor)));
        resultHeight = int(BOX_HEIGHT);
    }
    plat::Bitmap result(resultWidth, resultHeight, 0);
    plat::Matrix2D matrix;
    matrix.scale(factor, factor);
    result.draw(picture, matrix);
    return result;
}

std::string CrossPromotion::storefrontOf(const std::string& language)
{
    // With a dash, only what follows the first one is looked up: "zh-TW" gives "tw". Without one
    // the language itself is the key, so "ko" gives "kr". A key the map does not hold gives "us".
    std::string part = lower(language);
    if (const size_t dash = part.find('-'); dash != std::string::npos)
        part = part.substr(dash + 1);
    static const std::map<std::string, std::string> contryMap{{"ko", "kr"}, {"en", "us"}, {"pt", "pt"},
                                                              {"id", "id"}, {"tw", "tw"}, {"fr", "fr"}};
    const auto found = contryMap.find(part);
    return found == contryMap.end() ? "us" : found->second;
}

std::optional<std::string> CrossPromotion::storeUrlOf(const std::string& id)
{
    // The id comes from a downloaded list: only a store id of the platform becomes an address.
    if (Zo::isAndroidPlatform()) {
        if (!isAndroidPackage(id))
            return std::nullopt;
        return "market://details?id=" + id;
    }
    if (!isDigits(id))
        return std::nullopt;
    const auto* runtime = Zo::runtime();
    const std::string language = runtime ? runtime->device().language : "";
    return "https://itunes.apple.com/" + storefrontOf(language) + "/app/id" + id + "?mt=8";
}

std::string CrossPromotion::region()
{
    const auto* runtime = Zo::runtime();
    if (!runtime || runtime->device().languages.empty())
        return "empty";
    const std::string& tag = runtime->device().languages.front();
    const size_t dash = tag.find('-');
    if (dash == std::string::npos || dash + 1 >= tag.size())
        return "empty";
    // "en-US" gives "US". Everything after the first dash is taken, so a tag with a second dash
    // fails the test below and yields "empty".
    const std::string code = tag.substr(dash + 1);
    // A region code is letters or digits; anything else is no region.
    if (!std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c); }))
        return "empty";
    return code;
}

void CrossPromotion::create()
{
    const bool android = Zo::isAndroidPlatform();
    const auto address = GameSetting::getOtherTextWithOutKey(android ? "url.tovanel.crosspromotion" : "url.tovanel.crosspromotion.ios");
    if (!address || address->empty()) {
        toWorld();
        return;
    }
    busy_ = std::make_shared<LoadingDialog>(0);
    busy_->open(false);
    std::string url = GameSetting::replaceFirst(*address, "%1", android ? "aos" : "ios");
    url = GameSetting::replaceFirst(url, "%2", plat::HttpClient::percentEncode(region()));
    // Only an http or https address is requested. The loading dialog is already open here, so it
    // has to be closed before leaving.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        closeBusy();
        toWorld();
        return;
    }
    plat::HttpRequest request;
    request.method = plat::HttpRequest::Method::Get;
    request.url = url;
    request.kind = plat::HttpKind::Document;
    plat::Http::client().start(std::move(request), guard([this](plat::HttpResult&& result) {
        if (result.failure != plat::HttpFailure::None) {
            closeBusy();
            toWorld();
            return;
        }
        onComplete(std::string(result.body.begin(), result.body.end()));
    }));
}

void CrossPromotion::onComplete(const std::string& reply)
{
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw. It is
    // not an object, so both lookups below fall back to end() and the reply is rejected.
    const auto document = nlohmann::json::parse(reply, nullptr, false);
    const auto count = document.is_object() ? document.find("notilistcnt") : document.end();
    notilistcnt_ = count != document.end() && count->is_number() ? count->get<int>() : 0;
    const auto list = document.is_object() ? document.find("notilist") : document.end();
    if (document.is_discarded() || notilistcnt_ <= 0 || list == document.end() || !list->is_array()) {
        closeBusy();
        toWorld();
        return;
    }
    // The announced count rules, not the length of the list: surplus entries are ignored, while a
    // list that is too short, or an entry without a text url, abandons the whole promotion. No
    // picture load has begun by then.
    for (int i = 0; i < notilistcnt_; ++i) {
        if (size_t(i) >= list->size() || !(*list)[i].is_object() || !(*list)[i].value("url", nlohmann::json()).is_string()) {
            closeBusy();
            toWorld();
            return;
        }
        const auto& item = (*list)[i];
        Entry entry;
        entry.url = item["url"].get<std::string>() + ".png";
        // The cache file is named after the whole address, never after a part of it that the
        // list chooses: two games cannot share a file, and no name leaves the cache folder.
        entry.path = plat::Crypto::hexEncode(plat::Crypto::md5(entry.url)) + ".png";
        // An entry without a text id is still shown.
        entry.id = item.value("id", nlohmann::json()).is_string() ? item["id"].get<std::string>() : "";
        entry.index = i;
        listArray_.push_back(entry);
    }
    // The loop walks a copy because a load answered within the call could reach
    // nextCrossPromotion, which pops from listArray_. The index ties each picture to its entry
    // whatever the order of arrival.
    for (const Entry& entry : std::vector<Entry>(listArray_)) {
        const int index = entry.index;
        RsrcManager::loadImageDirectly(entry.url, entry.path, guard([this, index](const std::shared_ptr<plat::Bitmap>& picture) {
            pictureArrived(index, picture);
        }));
    }
}

void CrossPromotion::pictureArrived(int index, const std::shared_ptr<plat::Bitmap>& picture)
{
    if (left_)
        return;
    // A failed picture is replaced by a blank pixel and still counted; otherwise arrived_ would
    // never reach notilistcnt_ and the loading dialog would stay open. With three entries the
    // first two answers return below and the third starts the show.
    imgMap_[index] = picture ? imageSizeCompressor(*picture) : plat::Bitmap(1, 1, 0);
    if (++arrived_ < notilistcnt_)
        return;
    closeBusy();
    nextCrossPromotion();
}

void CrossPromotion::nextCrossPromotion()
{
    if (listArray_.empty()) {
        toWorld();
        return;
    }
    // Copied before pop_back destroys the element.
    const Entry entry = listArray_.back();
    listArray_.pop_back();
    showCrossPromotion(entry);
}

void CrossPromotion::showCrossPromotion(const Entry& entry)
{
    if (left_)
        return;
    ForeDrawingLayer fore;
    shown_ = entry;
    plat::Bitmap canvas(int(Zo::width), int(Zo::height), BACKDROP_COLOR);
    if (const auto found = imgMap_.find(entry.index); found != imgMap_.end())
        canvas.copyPixels(found->second, found->second.rect(), int(PICTURE_LEFT), 0, true);
    // The first entry creates the sprite and its click handler; later entries only load a new
    // canvas into it. The handler reads shown_, so it acts on the entry now on screen.
    if (!promotionCanvas_) {
        promotionCanvas_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
        promotionCanvas_->load(canvas);
        promotionCanvas_->enableMouseClicks(true);
        promotionCanvas_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { openStore(); });
        add(promotionCanvas_);
    } else {
        promotionCanvas_->load(canvas);
    }
    if (!closeButton_) {
        closeButton_ = std::make_shared<PictureButton>(CommonUIDesc::builtIn("mat_close"), 71, 73);
        closeButton_->x = Zo::width - 35 - 71;
        closeButton_->y = 0;
        closeButton_->setType(PictureButton::TYPE_CANCEL);
        closeButton_->setButtonCallback(guard([this] { nextCrossPromotion(); }));
        add(closeButton_);
        setHardwareBackKeyButton(closeButton_);
    }
}

void CrossPromotion::openStore()
{
    if (!shown_)
        return;
    // An id that gives no store address opens nothing, but the tap still moves on to the next
    // entry.
    if (const auto url = storeUrlOf(shown_->id))
        zokr::ZoU::openURL(*url);
    nextCrossPromotion();
}

// Does nothing when no dialog is open, so the failure paths and dispose can call it without
// checking.
void CrossPromotion::closeBusy()
{
    if (!busy_)
        return;
    busy_->close();
    busy_->dispose();
    busy_.reset();
}

void CrossPromotion::toWorld()
{
    if (left_)
        return;
    left_ = true;
    ZoUtil::switchScreen(WORLD_STATE);
}

void CrossPromotion::dispose()
{
    // Set first, so that a picture arriving late is dropped and toWorld can no longer switch the
    // screen.
    left_ = true;
    closeBusy();
    ZoState::dispose();
}

} // namespace tav

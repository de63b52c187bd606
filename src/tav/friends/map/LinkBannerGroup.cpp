/*
 * Chooses one banner from the settings' table, starts loading its picture and later places it in
 * the group. The choice and the load happen in the constructors; setup() belongs after isLoaded(),
 * because it reads the banner's size once and does not lay out again when a picture arrives later.
 */
#include "tav/friends/map/LinkBannerGroup.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/friends/map/DialogSystemMailChecker.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace tav {

LinkBannerButton::LinkBannerButton(std::shared_ptr<LinkBannerDef> def)
    : def_(std::move(def))
{
    // Android takes its own link when there is one and falls back to the common link otherwise.
    link_ = zokr::Zo::isAndroidPlatform() && !def_->urlForAndroid.empty() ? def_->urlForAndroid : def_->url;
    useAffect = !link_.empty();
    // Counted before the load starts, so a callback that runs at once still brings it back to 0. A
    // null or empty picture also ends the wait, leaving the button without a face.
    ++pending_;
    RsrcManager::loadLinkBanner(def_->bannerId, guard([this](const std::shared_ptr<const plat::Bitmap>& picture) {
        --pending_;
        if (picture && !picture->empty())
            showFace(*picture);
    }));
    setButtonCallback(guard([this] { tapped(); }));
}

void LinkBannerButton::setBasePosition(double px, double py)
{
    baseX = px;
    baseY = py;
}

void LinkBannerButton::tapped()
{
    const auto& tokens = def_->attributionToken;
    // The event needs both tokens; with fewer, the tap goes on without recording one.
    if (tokens && tokens->size() >= 2)
        NativeExtensions::trackEvent(tanative::AttributionTokenPair{(*tokens)[0], (*tokens)[1]},
                                     UserDataWrapper::wrapper.getUid());
    auto mail = std::make_shared<ReceivedSystemMailData>();
    mail->type = int8_t(link_.empty() ? -1 : ReceivedSystemMailData::TYPE_DIALOG_MESSAGE);
    mail->title = def_->title;
    mail->message = def_->message;
    mail->url = link_;
    DialogSystemMailChecker::processDialogMail(mail);
}

LinkBannerGroup::LinkBannerGroup()
{
    // The table has no order and the menu shows a single banner: the lowest id stands.
    const auto& table = GameSetting::getLinkBanners();
    std::shared_ptr<LinkBannerDef> chosen;
    for (const auto& [id, def] : table)
        if (def && (!chosen || def->id < chosen->id))
            chosen = def;
    if (chosen)
        banners_.push_back(std::make_shared<LinkBannerButton>(chosen));
}

bool LinkBannerGroup::isLoaded() const
{
    // The banners become children only in setup(), so until then they have to be asked directly.
    for (const auto& banner : banners_)
        if (!banner->isLoaded())
            return false;
    return ZoGroup::isLoaded();
}

void LinkBannerGroup::setup()
{
    double y = 0;
    double w = 0;
    for (const auto& banner : banners_) {
        banner->x = 0;
        banner->y = y;
        banner->setBasePosition(0, y);
        add(banner);
        y += banner->height + GAP;
        w = std::max(w, banner->width);
    }
    width = w;
    // Takes the last gap off again: one banner 100 high leaves y at 105 and the height at 100.
    height = banners_.empty() ? 0 : y - GAP;
}

} // namespace tav

/*
 * Requests the picture of each listed event that has data when the button is built, and keeps
 * those that arrive in a record shared with the loader's answers. The first banner's picture goes
 * on the face by itself once it arrives; for later ones reloadBanner chooses a picture and
 * refresh, called after it, shows it.
 */
#include "tav/friends/map/EventBannerButton.h"

#include "tav/common/RsrcManager.h"

namespace tav {

EventBannerButton::EventBannerButton(int width, int height, std::optional<std::string> firstBannerId,
                                     const std::optional<EventDataWrapper::Events>& events, Loader loader)
    : firstId_(std::move(firstBannerId))
{
    this->width = width;
    this->height = height;
    state_->owner = this;
    if (!loader)
        loader = [](const std::string& id, std::function<void(const Picture&)> cb) {
            RsrcManager::loadBannerPicture(id, [cb = std::move(cb)](const RsrcManager::Picture& picture) { cb(picture); });
        };
    if (!events)
        return;
    for (const auto& event : *events) {
        if (!event || !event->getData())
            continue;
        const std::string id = event->getBannerID();
        ++state_->pending;
        // Held weakly, so an answer that comes after the button is destroyed finds no record and
        // returns.
        const std::weak_ptr<Loads> weak = state_;
        loader(id, [weak, id](const Picture& picture) {
            const auto loads = weak.lock();
            if (!loads)
                return;
            // Counted down before the picture is checked, so a failed load does not keep isLoaded
            // false for good.
            --loads->pending;
            if (!picture || picture->empty())
                return;
            loads->pictures.emplace_back(id, picture);
            EventBannerButton* owner = loads->owner;
            // The check on shown_ keeps a late first picture from replacing one that reloadBanner
            // has already chosen.
            if (owner && owner->firstId_ && *owner->firstId_ == id && !owner->shown_) {
                owner->shown_ = picture;
                owner->shownId_ = id;
                owner->refresh();
            }
        });
    }
}

EventBannerButton::~EventBannerButton() { state_->owner = nullptr; }

void EventBannerButton::reloadBanner(const std::string& bannerId)
{
    for (const auto& [id, picture] : state_->pictures)
        if (id == bannerId) {
            shown_ = picture;
            shownId_ = id;
            return;
        }
}

void EventBannerButton::refresh()
{
    if (!shown_)
        return;
    showFace(*shown_);
    width = shown_->width();
    height = shown_->height();
}

std::vector<std::string> EventBannerButton::loadedBannerIDs() const
{
    std::vector<std::string> ids;
    for (const auto& entry : state_->pictures)
        ids.push_back(entry.first);
    return ids;
}

void EventBannerButton::dispose()
{
    state_->owner = nullptr;
    ButtonBase::dispose();
}

} // namespace tav

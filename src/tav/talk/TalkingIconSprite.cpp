/*
 * Polls a voice on each update() and shows, animates or hides a built-in icon to match. The icon
 * is on while the voice plays; afterwards it leaves either at once or through a short swing whose
 * callback hides it.
 */
#include "tav/talk/TalkingIconSprite.h"

#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoSprite.h"

namespace tav {

TalkingIconSprite::TalkingIconSprite()
{
    width = WIDTH;
    height = HEIGHT;
    icon_ = std::make_shared<zokr::ZoSprite>();
    icon_->load(CommonUIDesc::builtIn("talking"));
    icon_->visible = false;
}

void TalkingIconSprite::attachIcon()
{
    // A group takes members once it is owned, so the icon joins on first use.
    if (!attached_) {
        attached_ = true;
        add(icon_);
    }
}

void TalkingIconSprite::affect(int32_t type, int32_t ms, std::function<void()> callback)
{
    attachIcon();
    icon_->affect(type, ms, std::move(callback));
}

void TalkingIconSprite::update()
{
    attachIcon();
    ZoGroup::update();
    if (voicePlaying()) {
        if (!icon_->visible) {
            icon_->visible = true;
            swinging_ = false;
            icon_->affect(zokr::ZoModel::AFFECTION_ELASTIC);
        }
        return;
    }
    // A hidden icon needs no farewell, and a swing under way must not be started again on the next
    // update.
    if (!icon_->visible || swinging_)
        return;
    // An affection still on the icon when the voice ends is cleared and the icon hides without a
    // swing.
    if (icon_->hasAffection()) {
        icon_->affect(zokr::ZoModel::AFFECTION_NONE);
        icon_->visible = false;
        return;
    }
    swinging_ = true;
    icon_->affect(zokr::ZoModel::AFFECTION_SWING_FAST, SWING_MS, guard([this] {
        icon_->visible = false;
        swinging_ = false;
    }));
}

} // namespace tav

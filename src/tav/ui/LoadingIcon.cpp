/*
 * Delays and smooths the busy display with two deadlines in real-time milliseconds. show and hide
 * only set or clear these deadlines; update, called as part of the group, compares them with the
 * clock and makes the pictures appear or fade. Both pictures are made destroyed and are revived by
 * update, so calling show alone draws nothing.
 */
#include "tav/ui/LoadingIcon.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

std::shared_ptr<zokr::ZoSprite> centredPicture(const char* name)
{
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(CommonUIDesc::builtIn(name));
    sprite->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
    LayoutManager::align(*sprite, LayoutManager::CENTER_MIDDLE);
    sprite->pivot.x = sprite->width / 2;
    sprite->pivot.y = sprite->height / 2;
    // Nothing shows until the first appearance.
    sprite->destroy();
    return sprite;
}

} // namespace

void LoadingIcon::setup()
{
    if (singleton)
        singleton->dispose();
    singleton = std::make_shared<LoadingIcon>();
    singleton->add(singleton->character_);
    singleton->add(singleton->text_);
    zokr::Zo::getFrontGroup()->add(singleton);
}

LoadingIcon::LoadingIcon()
    : character_(centredPicture(CHARACTER_PICTURE))
    , text_(centredPicture(TEXT_PICTURE))
    , lastRealTime_(zokr::Zo::realTime)
{
}

void LoadingIcon::show()
{
    if (showTime_ < 0)
        showTime_ = int64_t(zokr::Zo::realTime) + SHOW_DELAY_MS;
    hideTime_ = -1;
}

void LoadingIcon::hide()
{
    // Without a show there is nothing to hide, and a repeated call must not move the deadline.
    // After a show at 1000 the icon is due at 1300, so a hide at 1500 takes effect at 1900. A hide
    // at 1100 clears the due time, and the icon never appears.
    if (showTime_ < 0)
        return;
    hideTime_ = std::max<int64_t>(zokr::Zo::realTime, showTime_ + MIN_SHOWN_MS);
    showTime_ = -1;
}

void LoadingIcon::update()
{
    ZoGroup::update();
    const uint32_t now = zokr::Zo::realTime;
    const double elapsed = double(uint32_t(now - lastRealTime_));
    lastRealTime_ = now;
    // The text turns 0.1 degrees per millisecond, 1.6 for a 16 ms frame, and at most 5 degrees per
    // update, so a stall does not make it jump.
    if (text_ && !text_->disposed)
        text_->angle = std::fmod(text_->angle + std::min(5.0, elapsed * 0.1), 360.0);

    if (!shown_) {
        if (showTime_ >= 0 && int64_t(now) >= showTime_) {
            for (const auto& sprite : {character_, text_}) {
                sprite->affect(zokr::ZoModel::AFFECTION_NONE);
                sprite->revive();
            }
            shown_ = true;
        }
        return;
    }
    if (hideTime_ >= 0 && int64_t(now) >= hideTime_) {
        shown_ = false;
        hideTime_ = -1;
        for (const auto& sprite : {character_, text_}) {
            std::weak_ptr<zokr::ZoSprite> weak = sprite;
            sprite->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_TIMER, FADE_MS, [weak] {
                if (auto s = weak.lock())
                    s->destroy();
            });
        }
    }
}

} // namespace tav

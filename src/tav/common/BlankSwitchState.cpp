/*
 * Keeps a picture from construction until create(), which puts it on the front layer and requests
 * the next state in the same call. A capture that is null or empty counts as none, and create()
 * then switches without a sprite.
 */
#include "tav/common/BlankSwitchState.h"

#include "tav/common/ZoUtil.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

BlankSwitchState::BlankSwitchState(std::shared_ptr<zokr::ZoState> nextState, std::optional<plat::Bitmap> screenshot)
    : nextState_(std::move(nextState))
    , screenshot_(std::move(screenshot))
{
    if (!screenshot_) {
        if (const plat::Bitmap* shot = takeAndGetScreenShotBitmapData(); shot && !shot->empty())
            screenshot_ = *shot;
    }
}

void BlankSwitchState::create()
{
    if (screenshot_) {
        auto sprite = std::make_shared<zokr::ZoSprite>();
        sprite->load(*screenshot_);
        sprite->make(0, 0);
        sprite->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
        add(sprite);
        screenshot_.reset();
    }
    ZoUtil::switchState(nextState_);
}

} // namespace tav

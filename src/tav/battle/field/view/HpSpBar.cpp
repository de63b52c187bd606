/*
 * Builds a gauge bar out of small sprites on the back drawing layer and shows ratios by scaling
 * them. setup() has to run before the ratio setters and before the group's size is read, since it
 * makes the sprites and takes the size from the frame.
 */
#include "tav/battle/field/view/HpSpBar.h"

#include "tav/battle/field/view/EscapeCountTimeText.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace tav {

namespace {

std::shared_ptr<zokr::ZoSprite> part(const std::string& picture, double x, double y)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->load(CommonUIDesc::builtIn(picture));
    sprite->drawingLayer = zokr::Zo::DRAWINGLAYER_BACK;
    return sprite;
}

} // namespace

void HpSpBar::setup()
{
    frameSprite = part("mat_hp", 0, 0);
    frameSprite->setAlpha(FRAME_ALPHA);
    add(frameSprite);
    width = frameSprite->width;
    height = frameSprite->height;
    hpSprite = part("hpgauge", 3, 3);
    hpSprite->color(HP_COLOR);
    // Scaled from the left edge.
    hpSprite->origin.x = 0;
    hpSprite->pivot.x = 0;
    add(hpSprite);
    setHpRatio(1);
    spSprite = part("skillgauge", 3, 9);
    spSprite->origin.x = 0;
    spSprite->pivot.x = 0;
    add(spSprite);
    setSpRatio(0);
}

void HpSpBar::setupEscapeCount(const std::shared_ptr<RoboModel>& model, const std::shared_ptr<zokr::ZoFont>& font)
{
    escapeText = std::make_shared<EscapeCountTimeText>(model, 30, -22, font);
    escapeText->drawingLayer = zokr::Zo::DRAWINGLAYER_BACK;
    add(escapeText);
    escapeSprite = part("escape", 6, -22);
    add(escapeSprite);
}

// Ratio 1 gives green and blue 1, ratio 0.5 gives 0.4, and from one sixth down both stay 0, so the
// frame is fully red before HP runs out.
void HpSpBar::setHpRatio(double ratio)
{
    hpSprite->scale.x = ratio;
    const double gb = std::max(0.0, 1.2 * ratio - 0.2);
    frameSprite->setColor(1, gb, gb);
}

void HpSpBar::setSpRatio(double ratio) { spSprite->scale.x = ratio; }

} // namespace tav

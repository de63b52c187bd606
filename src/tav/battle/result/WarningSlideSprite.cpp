/*
 * Scrolls one picture inside a fixed-size group by shifting its child sprite on each update. The
 * constructor requests the picture, setup() builds the sprite from it and so belongs after
 * isLoaded(), and update() moves it once setMove() has given a direction and a time above zero.
 */
#include "tav/battle/result/WarningSlideSprite.h"

#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* PICTURE = "warningslide";

} // namespace

WarningSlideSprite::WarningSlideSprite()
    : loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    UiPorts::assetSource().loadUI(PICTURE, loads_->into(PICTURE));
}

bool WarningSlideSprite::isLoaded() const
{
    return loads_->done() && ZoGroup::isLoaded();
}

void WarningSlideSprite::setup()
{
    band_ = std::make_shared<zokr::ZoSprite>(0, 0);
    if (const auto picture = loads_->get(PICTURE))
        band_->load(*picture);
    add(band_);
}

void WarningSlideSprite::setMove(bool move, int type, int32_t time)
{
    move_ = move;
    type_ = type;
    time_ = time;
}

void WarningSlideSprite::update()
{
    ZoGroup::update();
    if (!move_ || time_ <= 0)
        return;
    // Zo::dt is turned from seconds into ms: with time_ 400 and a frame of 0.02 s the step is 80 *
    // (20 / 400) = 4 px.
    const double step = MOVE_WIDTH * (Zo::dt * 1000 / time_);
    if (type_ == TYPE_RIGHT) {
        mvx_ += step;
        if (mvx_ > MOVE_WIDTH)
            mvx_ = 0;
    } else {
        mvx_ -= step;
        if (mvx_ < -MOVE_WIDTH)
            mvx_ = 0;
    }
    if (band_)
        band_->x = mvx_;
}

void WarningSlideSprite::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

#include "tav/ui/GaugeSprite.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// Halves upwards, as every rounding of the gauge.
int rounded(double value) { return zokr::ZoNumber::toInt32(std::floor(value + 0.5)); }

} // namespace

GaugeSprite::GaugeSprite(double width, double height, int inset, uint32_t backColor, uint32_t fillColor)
    : zokr::ZoSprite(0, 0)
    , inset_(inset)
    , backColor_(backColor)
    , fillColor_(fillColor)
    , canvas_(std::max(1, zokr::ZoNumber::toInt32(width)), std::max(1, zokr::ZoNumber::toInt32(height)))
{
    drawFill(100);
}

void GaugeSprite::setup(double init, int loop, double rest, int time, Callback loopCallback, Callback finishedCallback)
{
    const double units = rest >= init ? (rest - init + loop * 100.0) * ROUND_VALUE
                                      : (100 - init + rest + (loop - 1) * 100.0) * ROUND_VALUE;
    sumRate_ = rounded(units);
    rate_ = rounded(init * ROUND_VALUE);
    restRate_ = rounded(rest * ROUND_VALUE);
    addRate_ = time != 0 ? double(sumRate_) / time : 0;
    oldRate_ = rate_;
    loopCallback_ = std::move(loopCallback);
    finishedCallback_ = std::move(finishedCallback);
    directDisabled_ = (init == rest && loop == 0) || addRate_ <= SLOWEST_RATE;
    drawFill(rate_ / double(ROUND_VALUE));
    if (directDisabled_)
        finishWait_ = time;
}

void GaugeSprite::update()
{
    zokr::ZoSprite::update();
    if (gaugeStop || disposed)
        return;
    // The callbacks may dispose the gauge.
    auto keep = shared_from_this();
    const double dt = zokr::Zo::dt * 1000;
    if (directDisabled_) {
        if (finishWait_ <= 0) {
            if (restRate_ != rate_ && restRate_ % FULL <= rate_ % FULL && loopCallback_)
                loopCallback_();
            drawFill(rounded(restRate_ / double(ROUND_VALUE)));
            gaugeStop = true;
            if (finishedCallback_)
                finishedCallback_();
        }
        if (dt > 0)
            finishWait_ -= zokr::ZoNumber::toInt32(dt);
        return;
    }
    if (sumRate_ <= 0) {
        drawFill(rounded(restRate_ / double(ROUND_VALUE)));
        gaugeStop = true;
        if (finishedCallback_)
            finishedCallback_();
        return;
    }
    oldRate_ = rate_;
    if (dt > 0) {
        const int step = zokr::ZoNumber::toInt32(std::min(double(FULL), addRate_ * dt));
        rate_ += step;
        sumRate_ -= step;
    }
    if (rate_ != oldRate_ && rate_ % FULL <= oldRate_ % FULL && loopCallback_)
        loopCallback_();
    if (disposed)
        return;
    const int shown = sumRate_ <= 0 ? std::min(restRate_, rate_) : rate_;
    drawFill(std::fmod(shown / double(ROUND_VALUE), 100.0));
}

void GaugeSprite::drawFill(double percent)
{
    shown_ = percent;
    canvas_.fill(backColor_);
    const double innerWidth = canvas_.width() - 2.0 * inset_;
    // The fill's end pieces show even at 0 %.
    const int w = std::max(1, zokr::ZoNumber::toInt32(innerWidth * 0.01 * percent));
    const int h = std::max(1, canvas_.height() - 2 * inset_);
    canvas_.fillRect({inset_, inset_, w, h}, fillColor_);
    overwrite(canvas_);
}

void GaugeSprite::dispose()
{
    zokr::ZoSprite::dispose();
    canvas_ = plat::Bitmap();
    loopCallback_ = nullptr;
    finishedCallback_ = nullptr;
}

} // namespace tav

#include "tav/ui/GaugeBase.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::ZoNumber;

GaugeBase::GaugeBase(double w, double h)
{
    width = w;
    height = h;
}

void GaugeBase::setup(double init, int loop, double rest, int time, Callback loopCallback, Callback finishedCallback)
{
    // A decrease counts as one wrap, and loop includes it.
    const double units = rest >= init ? (rest - init + loop * 100.0) * ROUND_VALUE
                                      : (100.0 - init + rest + (loop - 1) * 100.0) * ROUND_VALUE;
    sumRate = ZoNumber::roundedInt(units);
    rate = ZoNumber::roundedInt(init * ROUND_VALUE);
    restRate = ZoNumber::roundedInt(rest * ROUND_VALUE);
    // No time at all jumps to the end on the next frame, as too slow a gauge does.
    addRate = time != 0 ? double(sumRate) / time : 0;
    oldRate = rate;
    loopCallback_ = std::move(loopCallback);
    finishedCallback_ = std::move(finishedCallback);
    directDisabled = (init == rest && loop == 0) || addRate <= MIN_RATE;
    drawAt(rate / double(ROUND_VALUE));
    if (directDisabled)
        finishWait = time;
}

void GaugeBase::update()
{
    ZoSprite::update();
    if (gaugeStop || disposed)
        return;
    // A callback may dispose the gauge and drop it from its group.
    const auto keep = shared_from_this();
    const double dt = zokr::Zo::dt * 1000;
    if (directDisabled)
        wait(dt);
    else
        animate(dt);
}

void GaugeBase::animate(double dt)
{
    if (sumRate <= 0) {
        finish(ZoNumber::rounded(restRate / double(ROUND_VALUE)));
        return;
    }
    oldRate = rate;
    if (dt > 0) {
        // At most one full wrap a frame, so that no wrap goes unreported.
        const int step = ZoNumber::toInt32(std::min(double(FULL), addRate * dt));
        rate += step;
        sumRate -= step;
    }
    if (rate != oldRate && rate % FULL <= oldRate % FULL && loopCallback_) {
        const Callback callback = loopCallback_;
        callback();
        if (disposed)
            return;
    }
    const int shown = sumRate <= 0 ? std::min(restRate, rate) : rate;
    drawAt(std::fmod(shown / double(ROUND_VALUE), 100.0));
}

void GaugeBase::wait(double dt)
{
    if (finishWait <= 0) {
        if (restRate != rate && restRate % FULL <= rate % FULL && loopCallback_) {
            const Callback callback = loopCallback_;
            callback();
            if (disposed)
                return;
        }
        finish(ZoNumber::rounded(restRate / double(ROUND_VALUE)));
    }
    if (dt > 0)
        finishWait -= ZoNumber::toInt32(dt);
}

void GaugeBase::finish(double percent)
{
    drawAt(percent);
    gaugeStop = true;
    if (finishedCallback_) {
        const Callback callback = finishedCallback_;
        callback();
    }
}

void GaugeBase::drawAt(double percent)
{
    shown_ = percent;
    ++draws_;
    overwrite(face(percent));
}

} // namespace tav

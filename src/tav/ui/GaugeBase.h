// The animation both fill gauges share: from a start to an end percentage through a number of wraps
// past 100 % in a given time, reporting each wrap and the end, held by gaugeStop, skippable; too
// slow an animation waits out its time and jumps. Values are hundredths of a percent.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>

namespace tav {

class GaugeBase : public zokr::ZoSprite {
public:
    using Callback = std::function<void()>;

    static constexpr int ROUND_VALUE = 100;
    static constexpr int FULL = 100 * ROUND_VALUE;
    // At most this many units per ms animate; slower gauges wait and jump.
    static constexpr double MIN_RATE = 0.2;

    // Prepares the animation and draws the start; gaugeStop is left as it is.
    void setup(double init, int loop, double rest, int time = 2000, Callback loopCallback = {},
               Callback finishedCallback = {});
    // An animating gauge finishes on its next frame without the wraps it leaves out.
    void skip() { sumRate = 0; }
    void update() override;

    // The running value, counted on across wraps.
    int rate = 0;
    int restRate = 0;
    int sumRate = 0;
    double addRate = 0;
    int oldRate = 0;
    bool gaugeStop = false;
    bool directDisabled = false;
    int finishWait = -1;

    // The percentage the fill was last drawn at, and the draws since construction.
    double shownPercent() const { return shown_; }
    int drawCount() const { return draws_; }

protected:
    GaugeBase(double width, double height);
    // The face at p percent of the fill.
    virtual plat::Bitmap face(double percent) = 0;
    void drawAt(double percent);

private:
    void animate(double dt);
    void wait(double dt);
    void finish(double percent);

    Callback loopCallback_;
    Callback finishedCallback_;
    double shown_ = 100;
    int draws_ = 0;
};

} // namespace tav

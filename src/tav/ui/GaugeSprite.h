// A plain coloured bar that runs from a start to an end percentage through a number of wraps past
// 100 % in a given time, reporting each wrap and the end; it can be held, and skipped to its end.
// Values are kept in hundredths of a percent and the running value counts on across wraps.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>

namespace tav {

class GaugeSprite : public zokr::ZoSprite {
public:
    static constexpr int ROUND_VALUE = 100;
    static constexpr int FULL = 100 * ROUND_VALUE;
    // At most this many units per ms the gauge does not animate: it waits and jumps to its end.
    static constexpr double SLOWEST_RATE = 0.2;

    using Callback = std::function<void()>;

    GaugeSprite(double width, double height, int inset = 0, uint32_t backColor = 0xFF40807A,
                uint32_t fillColor = 0xFFFFF04C);

    // From init % to rest % (fractions allowed), passing 100 % `loop` times, in `time` ms; drawn at init %.
    void setup(double init, int loop, double rest, int time = 2000, Callback loopCallback = {},
               Callback finishedCallback = {});
    // An animating gauge finishes on its next frame, without the wraps it leaves out.
    void skip() { sumRate_ = 0; }
    void update() override;
    void dispose() override;

    // While set the gauge stands still; the gauge sets it when it finishes.
    bool gaugeStop = false;

    // The percentage the fill shows now.
    double shownPercent() const { return shown_; }
    int rate() const { return rate_; }

private:
    void drawFill(double percent);

    int inset_;
    uint32_t backColor_;
    uint32_t fillColor_;
    plat::Bitmap canvas_;
    int rate_ = FULL;
    int restRate_ = FULL;
    int sumRate_ = 0;
    double addRate_ = 0;
    int oldRate_ = FULL;
    bool directDisabled_ = false;
    int finishWait_ = -1;
    double shown_ = 100;
    Callback loopCallback_;
    Callback finishedCallback_;
};

} // namespace tav

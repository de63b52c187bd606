// The timeline every result screen plays: named steps run one after another, each handed the
// continuation to the next, which works once, so that no step runs twice and none is entered
// before the one before it ends; and the closing tap, accepted only once the last step allows it
// and acted on once. Timers and answers run through the owning screen's guard.
#pragma once

#include "zokr/ZoLife.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoGroup;
}

namespace tav {

class ZoTextLabel;

class ResultPhaseChain {
public:
    using Next = std::function<void()>;
    using Step = std::function<void(const Next& next)>;

    static constexpr int LABEL_WIDTH = 300;
    static constexpr double LABEL_BOTTOM_GAP = 20;
    static constexpr const char* TAP_TEXT = "battle.reward.please.tap";

    // The life of the owning screen, which outlives the chain.
    explicit ResultPhaseChain(const zokr::ZoLife& owner);

    ResultPhaseChain& then(std::string name, Step step);
    // Runs the first step.
    void start();
    // fn after ms of game time, while the screen lives.
    void after(int32_t ms, std::function<void()> fn);
    // fn, run only while the screen lives (its guard).
    template <class Fn> auto guard(Fn fn) const { return owner_.guard(std::move(fn)); }

    // The closing prompt: the menu music, the pulsing tap label centred above the bottom edge of
    // the screen, and taps accepted from now on; the first one runs the action.
    void showTapLabel(zokr::ZoGroup& screen, std::function<void()> action);
    // A press on the screen (the pointer just pressed) or the back key where a screen lets it act:
    // runs the action when taps are accepted, and at most once.
    bool tap();
    // The screen's update: a press of this frame counts as a tap.
    void pollTap();
    bool tapEnabled() const { return tapEnabled_; }

    // The names of the steps entered so far, in order.
    const std::vector<std::string>& reached() const { return reached_; }
    const std::shared_ptr<ZoTextLabel>& tapLabel() const { return tapLabel_; }

private:
    void run(size_t index);

    const zokr::ZoLife& owner_;
    std::vector<std::pair<std::string, Step>> steps_;
    std::vector<std::string> reached_;
    size_t entered_ = 0;
    bool tapEnabled_ = false;
    std::function<void()> tapAction_;
    std::shared_ptr<ZoTextLabel> tapLabel_;
};

} // namespace tav

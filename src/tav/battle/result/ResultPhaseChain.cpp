/*
 * Plays a queue of named steps one at a time, then waits for a single tap. Steps are queued first
 * and start enters step 0; after that the chain moves only when a step calls the guarded
 * continuation it was given. The count of entered steps is the single cursor that decides which
 * index may run.
 */
#include "tav/battle/result/ResultPhaseChain.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/input/ZoInputDevices.h"

namespace tav {

using zokr::Zo;

ResultPhaseChain::ResultPhaseChain(const zokr::ZoLife& owner)
    : owner_(owner)
{
}

ResultPhaseChain& ResultPhaseChain::then(std::string name, Step step)
{
    steps_.emplace_back(std::move(name), std::move(step));
    return *this;
}

void ResultPhaseChain::start()
{
    if (entered_ == 0)
        run(0);
}

void ResultPhaseChain::run(size_t index)
{
    // With entered_ at 2 only run(2) passes; the same continuation called again finds 3 and
    // returns. Past the last step nothing happens.
    if (index >= steps_.size() || index != entered_)
        return;
    // Advanced before the step is called, because a step may call next at once and re-enter run.
    entered_ = index + 1;
    reached_.push_back(steps_[index].first);
    // The continuation is good for one use: a later call finds the chain moved on.
    const Next next = guard([this, index] { run(index + 1); });
    steps_[index].second(next);
}

void ResultPhaseChain::after(int32_t ms, std::function<void()> fn)
{
    Zo::scheduleCallback(ms, guard(std::move(fn)));
}

void ResultPhaseChain::showTapLabel(zokr::ZoGroup& screen, std::function<void()> action)
{
    ForeDrawingLayer fore;
    CommonUIDesc::playMenuMusic();
    tapLabel_ = std::make_shared<ZoTextLabel>(0, 0, LABEL_WIDTH, CommonUIDesc::gothicFontName, 23,
        plat::BitmapFilter(CommonUIDesc::GLOW_GRAY), 0xFFFFFFFF, "center");
    tapLabel_->setText(GameSetting::getUIText(TAP_TEXT));
    tapLabel_->x = (Zo::width - LABEL_WIDTH) / 2.0;
    tapLabel_->y = Zo::height - LABEL_BOTTOM_GAP - tapLabel_->height;
    tapLabel_->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO, -1);
    screen.add(tapLabel_);
    tapAction_ = std::move(action);
    tapEnabled_ = true;
}

bool ResultPhaseChain::tap()
{
    if (!tapEnabled_)
        return false;
    // State is cleared before the action runs, so a nested tap does nothing and a label the action
    // shows keeps its own action.
    tapEnabled_ = false;
    const auto action = std::move(tapAction_);
    tapAction_ = nullptr;
    if (action)
        action();
    return true;
}

void ResultPhaseChain::pollTap()
{
    if (tapEnabled_ && Zo::mouse() && Zo::mouse()->isJustPressed())
        tap();
}

} // namespace tav

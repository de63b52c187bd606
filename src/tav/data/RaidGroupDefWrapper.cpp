/*
 * Picks the boss to show for a raid group and keeps a countdown that moves only when getRestTime
 * is called. Each such call takes off the time since the last one and stores the new reading.
 */
#include "tav/data/RaidGroupDefWrapper.h"

#include "tav/data/GameSetting.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace tav {

// The group must not be null, as the getters dereference it. The countdown starts here, not at the
// first poll.
RaidGroupDefWrapper::RaidGroupDefWrapper(std::shared_ptr<RaidGroupDef> group, double restTime)
    : group_(std::move(group)), restTime_(restTime), lastUpdateTime_(zokr::Zo::timer())
{
}

std::shared_ptr<RaidGroupDefWrapper> RaidGroupDefWrapper::getRaidGroupDefWrapper(std::shared_ptr<RaidGroupDef> group,
                                                                                 double restTime)
{
    return std::make_shared<RaidGroupDefWrapper>(std::move(group), restTime);
}

std::shared_ptr<RoboDef> RaidGroupDefWrapper::getIndicateBossDef() const
{
    if (group_->dummyRoboId > 0)
        return GameSetting::getRoboDef(group_->dummyRoboId);
    return group_->boss ? GameSetting::getRoboDef(group_->boss->roboId) : nullptr;
}

double RaidGroupDefWrapper::getRestTime()
{
    if (restTime_ <= 0)
        return 0;
    const uint32_t now = zokr::Zo::timer();
    // Unsigned subtraction stays right when the timer wraps: from 4294967290 to 10 gives 16 ms.
    const int32_t elapsed = int32_t(now - lastUpdateTime_);
    lastUpdateTime_ = now;
    restTime_ = std::max(0.0, restTime_ - elapsed);
    return restTime_;
}

} // namespace tav

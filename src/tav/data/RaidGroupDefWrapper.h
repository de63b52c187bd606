// The view of one raid group of the settings, as the raid lobby lists it: the boss it shows and
// the group's remaining time, counted down on the real-time clock by each poll.
#pragma once

#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/RoboDef.h"

#include <cstdint>
#include <memory>

namespace tav {

class RaidGroupDefWrapper {
public:
    RaidGroupDefWrapper(std::shared_ptr<RaidGroupDef> group, double restTime);
    static std::shared_ptr<RaidGroupDefWrapper> getRaidGroupDefWrapper(std::shared_ptr<RaidGroupDef> group,
                                                                       double restTime);

    std::shared_ptr<RoboDef> getIndicateBossDef() const;
    bool isPermanent() const { return group_->permanent; }
    bool isGuildRaidBattle() const { return group_->guildRaidBattle; }
    // The remaining ms, less the real time since the previous call; 0 once run out.
    double getRestTime();

private:
    std::shared_ptr<RaidGroupDef> group_;
    double restTime_;
    uint32_t lastUpdateTime_;
};

} // namespace tav

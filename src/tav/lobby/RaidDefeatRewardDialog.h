// What defeating the raid boss gives, level by level up to its maximum, with the prizes already
// won marked (none in the rescue variant, which explains the rescuers' share), scrolled to the
// current level while touches wait. Only its close button closes it.
#pragma once

#include "tav/lobby/RaidDefeatRewardGroup.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidDefeatRewardDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 540;
    static constexpr int WINDOW_HEIGHT = 566;
    static constexpr int AREA_TOP = 78;
    static constexpr int AREA_WIDTH = 534;
    static constexpr int LIST_WIDTH = 532;
    static constexpr int LIST_HEIGHT = 448;
    static constexpr int AREA_HEIGHT = 452;
    static constexpr int DESC_ALLOWANCE = 33;
    static constexpr uint32_t CURTAIN = 0x80000000;

    RaidDefeatRewardDialog(const RaidDefeatRewardGroup::Rewards& rewards, int32_t level, int32_t maxLevel, bool acquired,
                           bool disableAcquiredCheck, bool isRescue);
    static std::shared_ptr<RaidDefeatRewardDialog> show(const RaidDefeatRewardGroup::Rewards& rewards, int32_t level,
                                                        int32_t maxLevel, bool acquired, bool disableAcquiredCheck,
                                                        bool isRescue = false);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    int allowance() const { return allowance_; }
    const std::shared_ptr<RaidDefeatRewardGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    // Touches wait from create until the list has scrolled to the current level.
    bool focused() const { return focused_; }

private:
    bool isRescue_;
    std::shared_ptr<UiLoads> loads_;
    std::string description_;
    int descriptionHeight_ = 0;
    int allowance_ = 0;
    std::shared_ptr<RaidDefeatRewardGroup> listGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
    bool focused_ = false;
};

} // namespace tav

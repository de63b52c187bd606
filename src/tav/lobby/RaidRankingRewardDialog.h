// The prizes of one raid ranking by brackets of places, scrolled to the bracket of the player's
// place while touches wait. Only its close button closes it.
#pragma once

#include "tav/lobby/RaidRankingRewardGroup.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>

namespace zokr {
class ZoGroup;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidRankingRewardDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 540;
    static constexpr int WINDOW_HEIGHT = 566;
    static constexpr int AREA_TOP = 78;
    static constexpr int AREA_WIDTH = 534;
    static constexpr int AREA_HEIGHT = 452;
    static constexpr int LIST_WIDTH = 532;
    static constexpr int LIST_HEIGHT = 448;
    static constexpr uint32_t CURTAIN = 0x80000000;

    // place: the player's place in the ranking, 0 or less for none.
    RaidRankingRewardDialog(int32_t place, const RaidRankingRewardGroup::Brackets& list);
    static std::shared_ptr<RaidRankingRewardDialog> show(int32_t place, const RaidRankingRewardGroup::Brackets& list);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<RaidRankingRewardGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    bool focused() const { return focused_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidRankingRewardGroup> listGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
    bool focused_ = false;
};

} // namespace tav

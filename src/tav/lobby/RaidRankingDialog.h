// The raid ranking screen over the raid lobby: the raid events that keep rankings on the left,
// and the selected event's rankings on the right. Only its close button closes it.
#pragma once

#include "tav/data/RaidRankingDataWrapper.h"
#include "tav/lobby/RaidRankingGroup.h"
#include "tav/lobby/RaidRankingPanel.h"

#include "zokr/ZoState.h"

#include <memory>

namespace zokr {
class ZoGroup;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidRankingDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 958;
    static constexpr int WINDOW_HEIGHT = 630;
    static constexpr int TITLE_BAND = 62;
    static constexpr int LIST_WIDTH = 327;
    static constexpr int LIST_HEIGHT = 538;
    static constexpr int PANEL_WIDTH = 596;
    static constexpr int PANEL_HEIGHT = 524;
    static constexpr uint32_t CURTAIN = 0x80000000;
    // The purple of the ranking screen over the raid windows' fill.
    static constexpr uint32_t FRAME_TINT = 0x50803CA0;

    explicit RaidRankingDialog(const RaidRankingDataWrapper::Wrappers& list);
    static std::shared_ptr<RaidRankingDialog> show(const RaidRankingDataWrapper::Wrappers& list);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<RaidRankingGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<RaidRankingPanel>& rankingPanel() const { return rankingPanel_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidRankingGroup> listGroup_;
    std::shared_ptr<RaidRankingPanel> rankingPanel_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav

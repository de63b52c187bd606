// The right side of the raid ranking screen: the tabs of the selected event's ranking kinds, the
// top rows of the selected ranking with the player's own row among them, the player's place and
// points, and the button to the ranking's prize table.
#pragma once

#include "tav/data/RaidRankingDataWrapper.h"
#include "tav/lobby/RaidRankingKindGroup.h"
#include "tav/lobby/RankingListGroup.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class TextButton;
class UiLoads;

class RaidRankingPanel : public zokr::ZoGroup {
public:
    static constexpr int TOP_HEIGHT = 447;
    static constexpr int BAR_HEIGHT = 70;
    static constexpr int TABS_HEIGHT = 79;
    static constexpr int HEADER_HEIGHT = 22;
    static constexpr int LIST_TOP = 105;
    static constexpr int LIST_WIDTH = 590;
    static constexpr int LIST_HEIGHT = 327;
    static constexpr int PRIZE_WIDTH = 167;
    static constexpr int PRIZE_HEIGHT = 62;
    static constexpr uint32_t PLACE_COLOR = 0xFFFFF04C;

    RaidRankingPanel(int w, int h, std::shared_ptr<RaidRankingDataWrapper> wrapper);

    void setup();
    // Another event: its first tab selected and its ranking shown.
    void reload(std::shared_ptr<RaidRankingDataWrapper> wrapper);
    // Switches to the ranking of that id of the event shown. A switch with rows holds input until
    // their pictures are in; a later switch outdates it, and one that never loads ends in the
    // empty state when the input lock runs out.
    void pressKindButtonCallback(int32_t rankingId);
    bool isLoaded() const override;
    void dispose() override;

    const std::shared_ptr<RaidRankingDataWrapper>& wrapper() const { return raidRankingDataWrapper_; }
    int32_t initialRankingId() const { return initialRankingId_; }
    const std::shared_ptr<RaidRankingKindGroup>& rankingKindGroup() const { return rankingKindGroup_; }
    const std::shared_ptr<RankingListGroup>& rankingList() const { return rankingList_; }
    const std::shared_ptr<TextButton>& rankingButton() const { return rankingButton_; }
    // The ranking whose labels are shown (-1 none), and the texts of the last drawing: the points
    // header, then the own lines (or the not-played text).
    int32_t shownRankingId() const { return shownRankingId_; }
    const std::vector<std::string>& shownTexts() const { return shownTexts_; }
    bool switching() const { return switching_; }

private:
    void refresh(const std::shared_ptr<RaidRankingData>& rankingData = nullptr,
                 const std::shared_ptr<RankPrizeDefWrapper>& prizeWrapper = nullptr);
    void awaitRows(uint64_t generation, std::shared_ptr<RaidRankingData> rankingData, int32_t rankingId, uint32_t since);
    void finishSwitch(uint64_t generation);
    plat::Bitmap drawTop(const std::shared_ptr<RaidRankingData>& rankingData);
    plat::Bitmap drawBar(const std::shared_ptr<RaidRankingData>& rankingData);

    std::shared_ptr<RaidRankingDataWrapper> raidRankingDataWrapper_;
    int32_t initialRankingId_ = -1;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidRankingKindGroup> rankingKindGroup_;
    std::shared_ptr<RankingListGroup> rankingList_;
    std::shared_ptr<TextButton> rankingButton_;
    std::shared_ptr<zokr::ZoSprite> top_;
    std::shared_ptr<zokr::ZoSprite> bar_;
    std::shared_ptr<zokr::ZoGroup> scrollBarGroup_;
    int32_t shownRankingId_ = -1;
    std::vector<std::string> shownTexts_;
    // Each switch gets the next number; a wait for rows of an older one stops.
    uint64_t generation_ = 0;
    bool switching_ = false;
};

} // namespace tav

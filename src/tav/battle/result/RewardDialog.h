// The result screen of a won campaign stage: the clear title with the clear rank and time, the
// reward multipliers, the coins, the rank points with the rank gauge, the deck experience, the
// dropped items, the evolutions they caused and the supporter follow step, in one fixed timed
// sequence; it ends with a tap on the pulsing prompt or, when a raid boss shows up, by handing over
// to the encounter.
#pragma once

#include "tav/battle/result/ResultScreen.h"
#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/RewardData.h"
#include "tav/ui/LayoutManager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class RewardDialog : public ResultScreen {
public:
    static constexpr const char* CLASS_NAME = "RewardDialog";
    static constexpr const char* ENCOUNTER = "AppearRaidBossState";
    static constexpr std::array<const char*, 1> SEATS{ENCOUNTER};
    static constexpr int TITLE_HEIGHT = 214;
    static constexpr uint32_t TITLE_COLOR = 0xB336B3B3;
    static constexpr uint32_t BACKDROP_COLOR = 0x80000000;
    static constexpr int32_t FOLLOW_LEAD_IN_MS = 450;
    static constexpr int32_t RAID_WAIT_MS = 2400;
    static constexpr int32_t DECK_STEP_MS = 2400;

    // What the campaign mode hands over with the finish reply.
    struct Arguments {
        std::shared_ptr<CampaignDef> campaignDef;
        bool firstClear = false;
        std::shared_ptr<RewardData> rewardData;
        Robos oldRobo;
        Robos newRobo;
        std::optional<std::vector<int32_t>> newRoboFlag;
        int32_t clearTime = 0;
        int32_t eventRewardBonus = 0;
        Callback callback;
    };

    explicit RewardDialog(Arguments arguments);

    void create() override;

    const std::shared_ptr<CampaignClearRankParam>& clearRank() const { return clearRank_; }
    int32_t missionRate() const { return missionRate_; }
    // The total multiplier's distance from the right end of the reward line.
    double totalShift() const { return totalShift_; }
    const std::shared_ptr<zokr::ZoGroup>& titleBand() const { return band_; }

    // Where the clear-rank panel's parts stand on the panel, as drawn: the box of the bonus lines,
    // their heading, each line's sprite and the rank letter.
    struct ClearRankBoxes {
        LayoutBox bonusBox;
        LayoutBox heading;
        std::vector<LayoutBox> lines;
        LayoutBox letter;
    };
    const ClearRankBoxes& clearRankBoxes() const { return clearRankBoxes_; }

    // The clear-rank bonus lines: each text with its colour.
    static std::vector<std::pair<std::string, uint32_t>> bonusLines(const CampaignClearRankParam& rank);

private:
    void buildTitleBand();
    void phaseRewardTitle(const ResultPhaseChain::Next& next);
    void phaseFinishLabel(const ResultPhaseChain::Next& next);
    void phaseAppearRaidBoss();

    Arguments arguments_;
    RewardData& reward_;
    std::shared_ptr<CampaignClearRankParam> clearRank_;
    int32_t missionRate_ = 100;
    double totalShift_ = 0;
    ClearRankBoxes clearRankBoxes_;
    std::shared_ptr<zokr::ZoGroup> band_;
};

} // namespace tav

// The result screen of a ranked match against a recorded deck: victory or defeat with the win
// streak and the league, the reward multiplier, the coins, the league points before and after,
// the match deck's experience, the items with notes on the streak and point marks they reached,
// the evolutions they caused, and the tap that hands control back. A match has no supporter.
#pragma once

#include "tav/battle/result/ResultFormats.h"
#include "tav/battle/result/ResultScreen.h"
#include "tav/data/compati/ItemParam.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class MatchRewardDialog : public ResultScreen {
public:
    static constexpr const char* CLASS_NAME = "MatchRewardDialog";
    static constexpr int TITLE_TOP = 30;
    static constexpr int TITLE_HEIGHT = 184;
    static constexpr uint32_t WIN_COLOR = 0xDC36B3B3;
    static constexpr uint32_t LOSE_COLOR = 0x99333333;
    static constexpr uint32_t BACKDROP_COLOR = 0x80000000;
    static constexpr uint32_t UP_COLOR = 0xFFFFF04C;
    static constexpr uint32_t DOWN_COLOR = 0xFF4180FF;
    static constexpr uint32_t GREY_LEAGUE = 0xFFB3B3B3;
    static constexpr double TITLE_SPEED = 5000;
    static constexpr int32_t DECK_STEP_MS = 2000;

    // What the match mode hands over with its finish reply.
    struct Arguments {
        bool isWin = false;
        int32_t addExp = 0;
        int32_t addMoney = 0;
        int32_t rewardBoostValue = 0;
        int32_t addMatchPoint = 0;
        int32_t winChain = 0;
        int32_t maxWinChain = 0;
        std::optional<std::vector<std::shared_ptr<ItemParam>>> items;
        Robos oldRobo;
        Robos newRobo;
        std::optional<std::vector<int32_t>> isExcessFlags;
        std::optional<std::vector<int32_t>> newRoboFlag;
        Callback callback;
    };

    explicit MatchRewardDialog(Arguments arguments);

    void create() override;

    const Arguments& arguments() const { return arguments_; }
    // The note line under the item band, from the player's marks before the battle.
    std::string rewardNote() const;
    const std::shared_ptr<zokr::ZoGroup>& titleBand() const { return band_; }
    const std::string& arrow() const { return arrow_; }
    const std::shared_ptr<zokr::ZoSprite>& leagueImage() const { return league_; }

private:
    void buildTitleBand();
    void phasePoints(const ResultPhaseChain::Next& next);

    Arguments arguments_;
    std::shared_ptr<LeagueDef> leagueDef_;
    std::shared_ptr<zokr::ZoGroup> band_;
    std::shared_ptr<zokr::ZoSprite> league_;
    std::string arrow_;
};

} // namespace tav

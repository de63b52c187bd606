// The result screen of a raid battle, for its owner and for a rescuer: the boss group's HP drains
// to what is left (a break stamp when nothing is), the damage dealt, the reward heading, coins and
// rank points, the raid deck's experience, a one-time notice, the items with their prize types,
// evolutions, the supporter follow step, then the owner's rescue request or the rescuer's thanks
// mail, and the tap that hands control back to the raid mode.
#pragma once

#include "tav/battle/result/ResultScreen.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/RewardData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RaidBossHpSprite;

class RaidRewardDialog : public ResultScreen {
public:
    static constexpr const char* CLASS_NAME = "RaidRewardDialog";
    static constexpr const char* RESCUE_DIALOG = "RaidBattleRescueDialog";
    static constexpr std::array<const char*, 1> SEATS{RESCUE_DIALOG};
    static constexpr int TITLE_HEIGHT = 214;
    static constexpr uint32_t TITLE_COLOR = 0xB336B3B3;
    static constexpr uint32_t BACKDROP_COLOR = 0x80000000;
    static constexpr int32_t DRAIN_MS = 1000;
    static constexpr int32_t DECK_STEP_MS = 2400;
    static constexpr int32_t NOTICE_ID = 11;
    static constexpr int32_t FOLLOW_LEAD_IN_MS = 450;
    static constexpr int32_t RESCUE_DELAY_MS = 600;

    // What the raid mode hands over with its finish reply.
    struct Arguments {
        int32_t result = 0;
        std::shared_ptr<RaidBattleInfoWrapper> info;
        int32_t currentHp = 0;
        std::shared_ptr<RewardData> rewardData;
        Robos oldRobo;
        Robos newRobo;
        std::optional<std::vector<int32_t>> newRoboFlag;
        Callback callback;
    };

    explicit RaidRewardDialog(Arguments arguments);

    void create() override;

    const Arguments& arguments() const { return arguments_; }
    int32_t damageValue() const { return damageValue_; }
    // The HP left after the server's verdict.
    int32_t currentHp() const { return currentHp_; }
    const std::shared_ptr<RaidBossHpSprite>& hpGauge() const { return hp_; }
    const std::shared_ptr<zokr::ZoSprite>& breakStamp() const { return break_; }
    // The players an owner may ask for rescue: friends or guild members not yet in the raid.
    std::vector<std::shared_ptr<UserProfileData>> rescueCandidates() const;

private:
    void buildTitleBand();
    void phaseDefeatLogo(const ResultPhaseChain::Next& next);
    void phaseShowDamage(const ResultPhaseChain::Next& next);
    // The one-time notice of the raid result, while its flag is still unseen.
    void phaseNotice(const ResultPhaseChain::Next& next);
    void phaseRequestRescue(const ResultPhaseChain::Next& next);
    void sendThanks(const ResultPhaseChain::Next& next);

    Arguments arguments_;
    RewardData& reward_;
    RaidBattleInfoWrapper& info_;
    int32_t damageValue_ = 0;
    int32_t currentHp_ = 0;
    ResultPhaseChain::Next drained_;
    std::shared_ptr<zokr::ZoGroup> band_;
    std::shared_ptr<RaidBossHpSprite> hp_;
    std::shared_ptr<zokr::ZoSprite> break_;
};

} // namespace tav

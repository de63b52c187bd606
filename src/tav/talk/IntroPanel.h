// The cut-scene that opens every battle: two shutters part to a letterbox, the player's robo and
// the opponent's rush in and clash, an optional intro talk plays, and then a stage logo and a FIGHT
// logo drop in (stage and match battles) or a raid-boss panel with the boss's HP slides through
// (raids). The battle screen pushes it over itself and drives it through BattleDemo.
#pragma once

#include "tav/talk/TalkPanel.h"

#include "tav/data/BattleDemo.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tav {

class IntroPanel : public TalkPanel, public BattleDemo {
public:
    static constexpr const char* CLASS_NAME = "IntroPanel";

    enum class Mode { Stage, Match, Raid };

    static constexpr double SHUTTER_TOP_RISE = 218;
    static constexpr double SHUTTER_TOP_SPEED = 940;
    static constexpr double SHUTTER_BOTTOM_DROP = 116;
    static constexpr double SHUTTER_BOTTOM_SPEED = 500;
    static constexpr int32_t CLASH_MS = 500;
    static constexpr int32_t TALK_MS = 1600;
    static constexpr int32_t FIGHT_MS = 1300;
    static constexpr int32_t RAID_FIGHT_MS = 500;
    static constexpr double RUSH_REACH = 470;
    static constexpr double RUSH_SPEED = 2400;
    static constexpr double BOUNCE_SPEED = 1200;
    static constexpr double TALK_SINK = 20;
    static constexpr int32_t CLASH_SHAKE_MS = 350;
    static constexpr int32_t shutterTopHeight = 260;

    IntroPanel(std::shared_ptr<ZoneDef> zone, std::shared_ptr<CampaignDef> campaign, std::shared_ptr<TalkDef> talk,
               int32_t leaderRoboId, std::shared_ptr<GhostBattleData> oppGhostData = nullptr,
               std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper = nullptr);
    ~IntroPanel() override;

    void setup() override;
    void startDemo(std::function<void()> callback) override;
    void finishDemo(std::function<void()> callback) override;

    // The robo numbers in "STAGE  " + prefix + "-" + n: n is (zone - 1) mod 10 + 1, with the sign
    // of the dividend, so zone 0 gives 0.
    static int32_t stageNumber(int32_t zoneId) { return (zoneId - 1) % 10 + 1; }
    static std::string stageLabel(const ZoneDef& zone);

    // ---- what tests look at ----
    Mode mode() const { return mode_; }
    int32_t leftRoboId() const { return leftId_; }
    int32_t rightRoboId() const { return rightId_; }
    const std::shared_ptr<zokr::ZoSprite>& demoShutterTop() const { return shutterTop; }
    const std::shared_ptr<zokr::ZoSprite>& demoShutterBottom() const { return shutterBottom; }
    const std::shared_ptr<zokr::ZoSprite>& getStageLogo() const { return stageLogo; }
    const std::shared_ptr<zokr::ZoSprite>& getFightLogo() const { return fightLogo; }
    const std::shared_ptr<zokr::ZoSprite>& getGhostBattleInfo() const { return ghostBattleInfo; }
    const std::shared_ptr<zokr::ZoSprite>& getBlackScreen() const { return blackScreen; }
    const std::shared_ptr<zokr::ZoSprite>& getGlowRed() const { return glowRed; }
    const std::shared_ptr<zokr::ZoSprite>& getRaidBossSprite() const { return raidBossSprite; }
    const std::shared_ptr<zokr::ZoSprite>& getRaidInfoSprite() const { return raidInfoSprite; }
    const std::shared_ptr<zokr::ZoSprite>& getRaidHpLittleMore() const { return raidHpLittleMore; }
    // The width the HP bar's fill was drawn at, and the stage text the logo shows.
    double raidHpFillWidth() const { return hpFillWidth_; }
    const std::string& stageLabelText() const { return stageText_; }

private:
    // Runs fn on this panel while it is alive and not disposed.
    Callback later(std::function<void(IntroPanel&)> fn);
    void chooseRobos();
    void buildRaidPanel();
    void buildStageLogo();
    void buildMatchBand();
    void clash();
    void rush(Slot slot, double offset, double sink, Callback passedFirst);
    void showFight();
    void showRaidFight();
    void raidPanelArrived();

    std::shared_ptr<ZoneDef> zone;
    std::shared_ptr<CampaignDef> campaign;
    int32_t leaderRoboId;
    std::shared_ptr<GhostBattleData> oppGhostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;

    // The intro's own pair, not the talk's.
    std::shared_ptr<zokr::ZoSprite> shutterTop;
    std::shared_ptr<zokr::ZoSprite> shutterBottom;
    std::shared_ptr<zokr::ZoSprite> stageLogo;
    std::shared_ptr<zokr::ZoSprite> fightLogo;
    std::shared_ptr<zokr::ZoSprite> ghostBattleInfo;
    std::shared_ptr<zokr::ZoSprite> blackScreen;
    std::shared_ptr<zokr::ZoSprite> glowRed;
    std::shared_ptr<zokr::ZoSprite> raidBossSprite;
    std::shared_ptr<RoboDef> raidBossDef;
    std::shared_ptr<zokr::ZoSprite> raidInfoSprite;
    std::shared_ptr<zokr::ZoSprite> raidHpLittleMore;
    std::shared_ptr<plat::Sound> sound1;
    std::shared_ptr<plat::Sound> sound2;
    std::shared_ptr<plat::Sound> sound3;

    Mode mode_ = Mode::Stage;
    int32_t leftId_ = -1;
    int32_t rightId_ = -1;
    double hpFillWidth_ = 0;
    std::string stageText_;
    std::map<std::string, Picture> loaded_;
};

} // namespace tav

// The raid lobby: the raids the player takes part in (the own raid and the rescue requests) in the
// list on the left, the selected raid's boss with its level, HP and owner, its prize tables and the
// players who fought it, the raid deck, the battle items, which bosses can appear and the raid
// rankings, and the start button that enters the battle, or, while the own raid cools down, counts
// down and offers the paid skip. It keeps updating under its dialogs.
#pragma once

#include "tav/data/arguments/RaidBattleArguments.h"
#include "tav/lobby/RaidList.h"

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class BattleItemPurchaseContainer;
class ConsumptionGroup;
class DeckSelectButton;
class PictureButton;
class RaidAppearNumData;
class RaidGroupDefWrapper;
class StartZoneButton;
class UiLoads;
class Value;

class RaidBattleState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "RaidBattleState";
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr const char* BATTLE_STATE = "BattleGameState";
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr const char* RANK_UP_DIALOG = "PlayerRankUpDialog";
    // A reload replaces the lobby with a new one made from a new raid list.
    static constexpr std::array<const char*, 6> SEATS{WORLD_STATE,      BATTLE_STATE,   LESS_MONEY_DIALOG,
                                                      METAL_SHOP_DIALOG, RANK_UP_DIALOG, CLASS_NAME};

    static constexpr int STATE_OK = 0;
    static constexpr int STATE_NOTEXIST_LEADER = 1;
    static constexpr int STATE_SHORTAGE_STAMINA = 2;
    static constexpr int STATE_OVER_ROBO = 3;
    static constexpr int32_t DECK_TYPE = 2;
    static constexpr int32_t SHOP_STAMINA = 1;
    static constexpr int32_t SHOP_MONEY = 2;
    static constexpr uint32_t GOLD = 0xFFFFD24C;
    static constexpr int PRIZE_WIDTH = 156;
    static constexpr int PRIZE_HEIGHT = 58;
    static constexpr int PRIZE_PITCH = 66;
    static constexpr int SIDE_WIDTH = 214;
    static constexpr int SIDE_HEIGHT = 68;
    static constexpr int LIST_TOP = 72;
    static constexpr int32_t RANK_UP_DELAY_MS = 500;
    static constexpr int32_t NOTICE_DELAY_MS = 300;

    explicit RaidBattleState(const RaidBattleArguments& arguments);

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;

    // The raid list's selection callback.
    void refreshRaidInfoView(const std::shared_ptr<RaidBattleInfoWrapper>& info);
    void startBattleCallback();
    void timeCrunchCallback();
    void buyBattleItemCallback(int32_t id);
    void refresh();
    int getState() const;

    // The raid entry for the selected raid with the current raid deck.
    void enterRaid();
    // A new raid list, and a new lobby from it.
    static void reload();
    // The text of a raid request's error code, and the message that is followed by a reload.
    static void showErrorAndReload(const std::string& key);
    // The milliseconds of an "en-US" number text ("3,600,000"); 0 for a text that is none.
    static double parseRestTime(const std::string& text);

    const std::shared_ptr<RaidList::Raids>& raids() const { return raids_; }
    const std::vector<std::shared_ptr<RaidGroupDefWrapper>>& appearanceRaidWrapperList() const { return appearance_; }
    const std::vector<std::shared_ptr<RaidAppearNumData>>& raidAppearNumDataList() const { return appearNum_; }
    bool existsActiveRaidRanking() const { return rankingRunning_; }
    const std::shared_ptr<RaidBattleInfoWrapper>& activeInfo() const { return activeInfo_; }
    const std::shared_ptr<RaidList>& raidList() const { return raidList_; }
    const std::shared_ptr<StartZoneButton>& startButton() const { return startButton_; }
    bool startShown() const;
    // Whether the start button's tap runs the cool-down skip (else the start check).
    bool startSkips() const { return skipFace_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<PictureButton>& defeatPrizeButton() const { return defeatPrize_; }
    const std::shared_ptr<PictureButton>& rescuerButton() const { return rescuer_; }
    const std::shared_ptr<PictureButton>& rescueDefeatPrizeButton() const { return rescueDefeatPrize_; }
    const std::shared_ptr<PictureButton>& rescuePrizeButton() const { return rescuePrize_; }
    const std::shared_ptr<PictureButton>& appearanceButton() const { return appearanceButton_; }
    const std::shared_ptr<PictureButton>& rankingButton() const { return rankingButton_; }
    const std::shared_ptr<BattleItemPurchaseContainer>& itemPanel() const { return itemPanel_; }
    const std::shared_ptr<ConsumptionGroup>& consumptionGroup() const { return consumption_; }
    // The texts of the boss view as last drawn, top to bottom; empty without a raid.
    const std::vector<std::string>& bossTexts() const { return bossTexts_; }
    static bool shown(const std::shared_ptr<PictureButton>& button);

private:
    void loadCutin(const std::shared_ptr<RaidBattleInfoWrapper>& info, std::function<void(const std::shared_ptr<plat::Bitmap>&)> then);
    void drawBossView(const std::shared_ptr<RaidBattleInfoWrapper>& info, const std::shared_ptr<const plat::Bitmap>& cutin);
    void arrivalNotice();
    void reinforceNotice();
    void openDeckChoice();
    void openRanking();
    void openRescuers();
    // The selected raid's prizes: the owner's defeat (or random defeat) table, a rescuer's defeat
    // or random table.
    void openPrizes(bool rescue, bool defeat);
    void leave();
    static void show(const std::shared_ptr<PictureButton>& button, bool on);

    std::shared_ptr<RaidList::Raids> raids_;
    std::vector<std::shared_ptr<RaidGroupDefWrapper>> appearance_;
    std::vector<std::shared_ptr<RaidAppearNumData>> appearNum_;
    bool appearancePresent_ = false;
    bool rankingRunning_ = false;
    int32_t lastRank_ = 0;
    int32_t rewardMetal_ = 0;
    std::shared_ptr<RaidBattleInfoWrapper> activeInfo_;

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<UiLoads> viewLoads_;
    bool backgroundArrived_ = false;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::shared_ptr<zokr::ZoSprite> bossView_;
    std::shared_ptr<StartZoneButton> startButton_;
    std::shared_ptr<BattleItemPurchaseContainer> itemPanel_;
    std::shared_ptr<ConsumptionGroup> consumption_;
    std::shared_ptr<RaidList> raidList_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<DeckSelectButton> deckButton_;
    std::shared_ptr<PictureButton> defeatPrize_;
    std::shared_ptr<PictureButton> rescuer_;
    std::shared_ptr<PictureButton> rescueDefeatPrize_;
    std::shared_ptr<PictureButton> rescuePrize_;
    std::shared_ptr<PictureButton> appearanceButton_;
    std::shared_ptr<PictureButton> rankingButton_;
    std::vector<std::string> bossTexts_;
    bool skipFace_ = false;
    bool leaving_ = false;
};

} // namespace tav

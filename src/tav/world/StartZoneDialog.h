// The dialog between a tapped zone and its battle: the zone's modes with their drops, first-clear
// prizes and clear ranks, the deck that will fight, the battle items, the robo-drop boost and the
// player's resources. Its start button only works out a start state and hands it to the opener.
#pragma once

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class BattleItemPurchaseContainer;
class CheckBox;
class ClearRankContainer;
class ConsumptionGroup;
class DeckSelectButton;
class ModeListGroup;
class PictureButton;
class RewardListGroup;
class StartZoneButton;
class UiLoads;
class ZoneDefWrapper;

class StartZoneDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "StartZoneDialog";
    static constexpr int STATE_OK = 0;
    static constexpr int STATE_NOTEXIST_LEADER = 1;
    static constexpr int STATE_SHORTAGE_STAMINA = 2;
    static constexpr int STATE_OVER_ROBO = 3;
    static constexpr int DECK_TYPE = 0;
    static constexpr uint32_t DIM_COLOR = 0xBB000000;
    static constexpr uint32_t EVENT_BALLOON_COLOR = 0xFFE55CB8;
    static constexpr double SLIDE_SPEED = 3000;
    static constexpr double ITEM_SLIDE_SPEED = 2000;
    static constexpr int BOOST_EVALUATION_DELAY_MS = 150;
    static constexpr int BOOST_FADE_OUT_MS = 300;
    // Opened by class name with the shortage dialog's and the shops' arguments.
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr std::array<const char*, 2> SEATS{LESS_MONEY_DIALOG, METAL_SHOP_DIALOG};
    static constexpr int SHOP_MONEY = 2;

    using StartCallback = std::function<void(int state, int32_t campaignIndex, StartZoneDialog& dialog, bool staminaBoost)>;

    // What the world map opens the dialog with.
    struct Arguments {
        std::shared_ptr<ZoneDefWrapper> zone;
        StartCallback start;
        std::function<void()> cancel;
    };

    explicit StartZoneDialog(Arguments arguments);
    static bool show(std::shared_ptr<ZoneDefWrapper> zone, StartCallback start = {}, std::function<void()> cancel = {});

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;

    int getState() const;
    // Re-reads the resource row and the battle items.
    void refresh();
    void buyBattleItemCallback(int32_t itemId);
    // The start button's press.
    void start();
    // The back button and the back key.
    void back();
    void toggleBoost(bool checked);

    // The stage label: the planet's prefix, then the zone's number on the planet.
    static std::string stageNumberText(int32_t zoneId);

    const std::shared_ptr<ZoneDefWrapper>& zone() const { return zone_; }
    int32_t selectedCampaign() const;
    bool staminaBoost() const { return staminaBoost_; }
    // The boost panel is shown (its fade-out does not count) and offers these figures.
    bool boostShown() const { return boostShown_; }
    const std::string& boostStaminaLine() const { return boostStaminaLine_; }
    const std::string& boostDropLine() const { return boostDropLine_; }
    bool randomPrizeLabel() const { return randomPrizeLabel_; }
    bool eventBalloon() const { return eventBalloon_; }
    const std::string& stagePrefix() const { return stagePrefix_; }

    const std::shared_ptr<StartZoneButton>& startButton() const { return startButton_; }
    const std::shared_ptr<ModeListGroup>& modeList() const { return modeList_; }
    const std::shared_ptr<RewardListGroup>& rewardList() const { return rewardList_; }
    const std::shared_ptr<ClearRankContainer>& clearRank() const { return clearRank_; }
    const std::shared_ptr<DeckSelectButton>& deckButton() const { return deckButton_; }
    const std::shared_ptr<BattleItemPurchaseContainer>& itemPanel() const { return itemPanel_; }
    const std::shared_ptr<ConsumptionGroup>& consumption() const { return consumption_; }
    const std::shared_ptr<CheckBox>& boostCheck() const { return boostCheck_; }
    const std::shared_ptr<PictureButton>& backButton() const { return backButton_; }

private:
    void modeChanged();
    void evaluateBoost();
    void refreshStartButton();
    void setupRewards();
    void showBoostPanel(bool offered);
    void openDeckChoice();

    std::shared_ptr<ZoneDefWrapper> zone_;
    StartCallback startCallback_;
    std::function<void()> cancelCallback_;
    std::shared_ptr<UiLoads> loads_;
    bool staminaBoost_ = false;
    bool boostShown_ = false;
    // Bumped by every evaluation, so that a fade-out ending after a newer offer leaves the panel up.
    int32_t boostEvaluation_ = 0;
    bool randomPrizeLabel_ = false;
    bool eventBalloon_ = false;
    std::string stagePrefix_;
    std::string boostStaminaLine_;
    std::string boostDropLine_;

    std::shared_ptr<StartZoneButton> startButton_;
    std::shared_ptr<ModeListGroup> modeList_;
    std::shared_ptr<RewardListGroup> rewardList_;
    std::shared_ptr<ConsumptionGroup> consumption_;
    std::shared_ptr<ClearRankContainer> clearRank_;
    std::shared_ptr<DeckSelectButton> deckButton_;
    std::shared_ptr<BattleItemPurchaseContainer> itemPanel_;
    std::shared_ptr<zokr::ZoGroup> content_;
    std::shared_ptr<zokr::ZoSprite> boostPanel_;
    std::shared_ptr<zokr::ZoSprite> boostLines_;
    std::shared_ptr<CheckBox> boostCheck_;
    std::shared_ptr<PictureButton> backButton_;
    double itemPanelX_ = 0;
};

} // namespace tav

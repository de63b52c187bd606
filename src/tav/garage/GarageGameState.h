// The garage: the current deck's slots over the planet's field, the deck tabs "A" to "D", the
// planet's cost and level limits, the coins, and the owned robos as a paged card list with its
// sort tabs. Cards are dragged into slots and deck robos between slots or out of the deck; a tap
// opens the robo's detail screen, from which robos are sold. Deck edits stay in the player model
// until the back button sends the whole deck set once.
#pragma once

#include "tav/garage/GarageBaseState.h"
#include "tav/garage/GarageGameManager.h"
#include "tav/garage/RoboPanel.h"
#include "zokr/ZoStateFactory.h"
#include "tav/ui/DeckRoboSprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoExtendedSprite;
class ZoGroup;
class ZoSprite;
}

namespace tav {

class CardListSortContainer;
class HelpButton;
class MoneyPanel;
class PictureButton;
class RoboCountPager;
class RoboDataWrapper;
class StockCardSprite;
class UiLoads;
class Value;

class GarageGameState : public GarageBaseState, public GarageGameManager {
public:
    static constexpr const char* CLASS_NAME = "GarageGameState";
    // Opened by class name: the world map on leaving, the robo detail screen's combine screen.
    static constexpr const char* WORLD_STATE = "WorldGameState";
    // Too few coins for a grade evolution: the shortage dialog, and from it the coin shop.
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr int32_t SHOP_MONEY = 2;
    // The detail screen opens the combine screen for the garage.
    static constexpr auto SEATS = zokr::ZoStateFactory::joinSeats(
        std::array<const char*, 3>{WORLD_STATE, LESS_MONEY_DIALOG, METAL_SHOP_DIALOG}, RoboPanel::SEATS);
    static constexpr std::array<const char*, 4> DECK_LABELS{"A", "B", "C", "D"};
    static constexpr uint32_t OVER_CAPACITY_COLOR = 0xFFFF5050;
    static constexpr uint32_t CURRENT_TAB_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t OTHER_TAB_COLOR = 0xFF666666;
    static constexpr uint32_t LIMIT_VALUE_COLOR = 0xFF4CA6FF;
    static constexpr int TAB_SIZE = 43;
    static constexpr int TAB_PITCH = 54;
    static constexpr int SLOTS_PER_DECK = 8;
    static constexpr int32_t NOTICE_DELAY_MS = 400;

    GarageGameState();
    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    std::shared_ptr<zokr::ZoGroup> getDeckBgGroup() override { return deckBgGroup_; }
    std::shared_ptr<DeckListContainer> getDeckListContainer() override { return deckList_; }
    std::shared_ptr<CardListContainer> getCardListContainer() override { return cardList_; }
    void moneyUpdated() override;
    void updateStatus() override;

    // The player's answers: the back button, a deck tab, a card dropped on the deck, a sale.
    void leave();
    void selectDeck(int index);
    void cardDragFinished(zokr::ZoExtendedSprite& copy, StockCardSprite& card);
    void processRoboSell(const std::shared_ptr<RoboDataWrapper>& robo);
    void processGradeEvolution(const std::shared_ptr<RoboDataWrapper>& robo);
    void openRoboPanel(const std::shared_ptr<RoboDataWrapper>& robo);
    // The robo-collection achievements the number of owned robos reaches, highest first.
    static std::vector<std::string> roboNumAchievements(int32_t owned);
    static void checkAchievementRoboNum(int32_t owned);
    // The leader tip, once no garage notice is pending: its help button on the leader slot, and
    // its balloon until the tip was read.
    void updateTips();
    int notice() const { return notice_; }
    const std::shared_ptr<HelpButton>& tipButton() const { return tipButton_; }
    bool showsTipBalloon() const;
    // Empties the slots the server named in its answer to the deck set: deck v / 8, slot v % 8.
    static void clearSlots(const Value& reply);

    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::vector<std::shared_ptr<zokr::ZoExtendedSprite>>& deckTabs() const { return tabs_; }
    const std::vector<uint32_t>& tabColors() const { return tabColors_; }
    const std::shared_ptr<CardListSortContainer>& sortTabs() const { return sortTabs_; }
    const std::shared_ptr<MoneyPanel>& moneyPanel() const { return money_; }
    int32_t shownRoboCount() const;
    uint32_t roboCountColor() const;
    int currentPageIndex() const { return currentPageIndex_; }
    int maxPageNum() const { return maxPageNum_; }
    bool pageControlsShown() const;
    const std::shared_ptr<PictureButton>& nextPageButton() const;
    const std::shared_ptr<PictureButton>& previousPageButton() const;
    bool hasCostBadge() const { return costBadge_ != nullptr; }
    bool hasLevelBadge() const { return levelBadge_ != nullptr; }

private:
    void pageChanged(int index, int lastIndex);
    void recolorTabs();
    void deckRoboPressed(const DeckRoboSprite::RoboPointer& robo);
    void deckRoboReleased(const DeckRoboSprite::RoboPointer& robo, int index,
                          const std::shared_ptr<RoboDataWrapper>& data);
    void addLimitBadges();
    void setupScroll();
    void showTip();
    void checkFirstRobo();
    void settleNotice(int32_t index, std::function<void()> then);
    static void switchToWorld();
    void gradeEvolved(const std::shared_ptr<RoboDataWrapper>& robo, const Value& reply, int32_t cost);
    void gradeEvolutionShown(int32_t evolvedAway, int32_t shownKey, bool newRobo);

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoGroup> evoInfoGroup_;
    std::shared_ptr<zokr::ZoGroup> lightGroup_;
    std::shared_ptr<zokr::ZoGroup> lightOverGroup_;
    std::shared_ptr<zokr::ZoGroup> deckBgGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<CardListContainer> cardList_;
    std::shared_ptr<DeckListContainer> deckList_;
    std::shared_ptr<CardListSortContainer> sortTabs_;
    std::shared_ptr<MoneyPanel> money_;
    std::shared_ptr<PictureButton> back_;
    std::vector<std::shared_ptr<zokr::ZoExtendedSprite>> tabs_;
    std::vector<uint32_t> tabColors_;
    std::shared_ptr<RoboCountPager> pager_;
    std::shared_ptr<zokr::ZoSprite> costBadge_;
    std::shared_ptr<zokr::ZoSprite> levelBadge_;
    int currentPageIndex_ = 1;
    int maxPageNum_ = 1;
    bool leaving_ = false;
    int notice_ = -1;
    std::shared_ptr<HelpButton> tipButton_;
    std::shared_ptr<zokr::ZoExtendedSprite> tipBalloon_;
    int32_t tipState_ = 0;
};

} // namespace tav

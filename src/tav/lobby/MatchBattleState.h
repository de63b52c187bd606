// The lobby of ranked matches against recorded decks: the player's league, place and points, the
// league's top list with the player's own row, the league's prize table, the win streak with the
// next streak and point rewards and, when the server names a rival, the revenge option. From here
// the player picks the match deck, buys battle items and enters a match; the screen is left back
// to the world map, into the battle, or to the world map when the server refuses the entry.
#pragma once

#include "tav/data/arguments/MatchBattleArguments.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/ZoneDef.h"

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoGroup;
class ZoSprite;
}

namespace tav {

class BattleItemPurchaseContainer;
class CheckBox;
class ConsumptionGroup;
class DeckSelectButton;
class PictureButton;
class RankingListGroup;
class StartZoneButton;
class UiLoads;
class Value;

class MatchBattleState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "MatchBattleState";
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr const char* BATTLE_STATE = "BattleGameState";
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr const char* REWARD_DIALOG = "ChainVictoryRewardDialog";
    static constexpr std::array<const char*, 5> SEATS{WORLD_STATE, BATTLE_STATE, LESS_MONEY_DIALOG, METAL_SHOP_DIALOG,
                                                      REWARD_DIALOG};

    static constexpr int STATE_OK = 0;
    static constexpr int STATE_NOTEXIST_LEADER = 1;
    static constexpr int STATE_SHORTAGE_STAMINA = 2;
    static constexpr int STATE_OVER_ROBO = 3;
    static constexpr int32_t DECK_TYPE = 1;
    static constexpr int SHOP_STAMINA = 1;
    static constexpr int REVENGE_HEIGHT = 108;
    static constexpr int PANEL_WIDTH = 620;
    static constexpr int PANEL_HEIGHT = 424;
    static constexpr int LIST_WIDTH = 614;
    static constexpr int LIST_HEIGHT = 326;
    static constexpr int LEFT_WIDTH = 250;
    static constexpr int LEFT_HEIGHT = 304;
    static constexpr int MAX_PRIZE_ROWS = 5;
    // A top list shorter than this is short: the own row, below every row, is appended.
    static constexpr size_t SHORT_LIST = 20;
    static constexpr int NOTICE_DELAY_MS = 300;
    static constexpr uint32_t PLACE_COLOR = 0xFFFFF04C;
    static constexpr uint32_t PRIZE_COLOR = 0xFFF2EBEB;
    static constexpr uint32_t STREAK_COLOR = 0xFFFFEA00;
    static constexpr uint32_t RIVAL_COLOR = 0xFFFF4C4C;

    explicit MatchBattleState(const MatchBattleArguments& arguments);

    // The top list with the player's own row put in, and the place shown.
    struct Arrangement {
        std::vector<std::shared_ptr<RankingRecord>> rows;
        int32_t place = 0;
    };
    // `own` carries the player's points of the info; none leaves the list as received.
    static Arrangement arrangeMyRecord(const std::optional<std::vector<std::shared_ptr<RankingRecord>>>& topRecords,
                                       bool played, int32_t roughPlace, std::shared_ptr<RankingRecord> own);

    // One line of the league's prize table.
    struct PrizeRow {
        int32_t head = 0;
        std::string text;
        bool lit = false;
        bool stone = false;
        int32_t amount = 0;
    };
    static std::vector<PrizeRow> prizeRows(int32_t leagueId, int32_t place);
    // The wins still needed for the next streak reward above the best streak; none when no reward is left.
    static std::optional<int32_t> streakRest(int32_t leagueId, int32_t best, int32_t current);
    // The next point reward's threshold above the best points; none when no reward is left.
    static std::optional<int32_t> nextPointReward(int32_t leagueId, int32_t best);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    int getState() const;
    // The start button's press.
    void start();
    // Re-reads the resource row and the battle items.
    void refresh();
    void buyBattleItemCallback(int32_t itemId);
    void setRevengeChecked(bool checked);

    int32_t myPlace() const { return myPlace_; }
    int32_t myPoint() const { return myPoint_; }
    bool isRevengeMode() const { return rival_ != nullptr; }
    bool revengeChecked() const { return revengeChecked_; }
    int heightOffset() const { return isRevengeMode() ? REVENGE_HEIGHT : 0; }
    int32_t price() const;
    const std::vector<std::shared_ptr<RankingRecord>>& rows() const { return rows_; }
    const std::vector<PrizeRow>& shownPrizes() const { return prizes_; }
    // The texts of the left panel's place and point lines, and of the streak and point lines.
    const std::string& placeLine() const { return placeLine_; }
    const std::string& pointLine() const { return pointLine_; }
    const std::optional<int32_t>& shownStreakRest() const { return streakRest_; }
    const std::optional<int32_t>& shownPointReward() const { return pointReward_; }
    bool hasPointReward() const { return hasPointReward_; }
    const std::shared_ptr<RankingListGroup>& rankingList() const { return list_; }
    const std::shared_ptr<StartZoneButton>& startButton() const { return startButton_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<PictureButton>& winsRewardButton() const { return winsButton_; }
    const std::shared_ptr<PictureButton>& pointRewardButton() const { return pointButton_; }
    const std::shared_ptr<PictureButton>& infoButton() const { return infoButton_; }
    const std::shared_ptr<DeckSelectButton>& deckButton() const { return deckButton_; }
    const std::shared_ptr<BattleItemPurchaseContainer>& itemPanel() const { return itemPanel_; }
    const std::shared_ptr<ConsumptionGroup>& consumption() const { return consumption_; }
    const std::shared_ptr<CheckBox>& revengeBox() const { return revengeBox_; }

private:
    void enter();
    void entered(const Value& reply);
    void leave();
    void openDeckChoice();
    void refreshStartButton();
    void refreshRevengePanel();
    // Once the background is in, it and the veil and panels over it never change: they are drawn
    // as one picture from then on.
    void flattenBackdrop();
    void showReinforcement();
    plat::Bitmap drawLeftPanel();
    plat::Bitmap drawCentrePanel();
    plat::Bitmap drawStreakPanel();
    std::shared_ptr<const plat::Bitmap> picture(const std::string& name) const;

    std::shared_ptr<ZoneDef> zone_;
    std::shared_ptr<GhostBattleInfo> info_;
    std::shared_ptr<RankingRecord> rival_;
    std::vector<std::shared_ptr<RankingRecord>> rows_;
    int32_t leagueId_ = 0;
    int32_t myPlace_ = 0;
    int32_t myPoint_ = 0;
    bool revengeChecked_ = false;
    bool hasPointReward_ = false;
    bool leaving_ = false;
    std::vector<PrizeRow> prizes_;
    std::string placeLine_;
    std::string pointLine_;
    std::optional<int32_t> streakRest_;
    std::optional<int32_t> pointReward_;

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoGroup> backgroundLayer_;
    std::shared_ptr<zokr::ZoSprite> background_;
    // Over the background until the three are flattened into it.
    std::shared_ptr<zokr::ZoSprite> veil_;
    std::shared_ptr<zokr::ZoSprite> panels_;
    std::shared_ptr<RankingListGroup> list_;
    std::shared_ptr<StartZoneButton> startButton_;
    std::shared_ptr<BattleItemPurchaseContainer> itemPanel_;
    std::shared_ptr<ConsumptionGroup> consumption_;
    std::shared_ptr<DeckSelectButton> deckButton_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<PictureButton> winsButton_;
    std::shared_ptr<PictureButton> pointButton_;
    std::shared_ptr<PictureButton> infoButton_;
    std::shared_ptr<zokr::ZoSprite> revengePanel_;
    std::shared_ptr<CheckBox> revengeBox_;
    plat::Bitmap rivalIcon_;
};

} // namespace tav

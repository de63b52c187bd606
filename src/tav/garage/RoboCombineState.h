// The combine screen: one owned robo, the target, in the slot at the left, up to six materials in
// the slots beside it, the card list with its sort tabs below, and the preview with the combine
// button at the right. Cards are dragged from the list into the slots, slot cards between slots or
// back over the list; the combine is confirmed, asked of the server and its result shown. The slots
// live as long as the screen; the back button builds a new garage.
#pragma once

#include "tav/garage/GarageBaseState.h"
#include "tav/garage/RoboPanel.h"
#include "tav/ui/DeckRoboSprite.h"
#include "zokr/ZoStateFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zokr {
class ZoEntity;
class ZoExtendedSprite;
class ZoGroup;
class ZoSprite;
}

namespace tav {

class CardListContainer;
class CardListSortContainer;
class ConsumptionGroup;
class DeckRoboCardSprite;
class PictureButton;
class RoboCombineInfo;
class RoboCountPager;
class RoboDataWrapper;
class StockCardSprite;
class UiLoads;
class Value;
class ZoDisplaySprite;

class RoboCombineState : public GarageBaseState {
public:
    static constexpr const char* CLASS_NAME = "RoboCombineState";
    static constexpr const char* GARAGE_STATE = "GarageGameState";
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr int32_t SHOP_MONEY = 2;
    static constexpr auto SEATS = zokr::ZoStateFactory::joinSeats(
        std::array<const char*, 3>{GARAGE_STATE, LESS_MONEY_DIALOG, METAL_SHOP_DIALOG}, RoboPanel::SEATS);
    static constexpr int MATERIALS = 6;
    static constexpr int TARGET_X = 5;
    static constexpr int TARGET_Y = 194;
    static constexpr int MATERIAL_X = 185;
    static constexpr int MATERIAL_PITCH_X = 105;
    static constexpr int MATERIAL_Y = 105;
    static constexpr int MATERIAL_PITCH_Y = 121;
    static constexpr int PREVIEW_WIDTH = 508;
    static constexpr int PREVIEW_HEIGHT = 313;
    // The material check's answers.
    static constexpr int MATERIAL_OK = 0;
    static constexpr int MATERIAL_EVOLUTION_CONFLICT = 1;
    static constexpr int MATERIAL_AT_CAP = 2;

    explicit RoboCombineState(std::shared_ptr<RoboDataWrapper> robo);
    bool isLoaded() const override;
    void create() override;
    void dispose() override;
    void onResume(const zokr::ZoState& source) override;

    // The slot a sprite dropped there lands in: the largest overlap, the earlier slot on equal
    // ones, the first empty material slot for one beyond it; -1 for none.
    int moveIndex(const zokr::ZoEntity& sprite) const;
    // Whether robo may go into material slot `slot` (1 to 6).
    int canAddCombineRobos(const RoboDataWrapper& robo, int slot) const;
    bool combineEnabled() const;
    // The player's answers: a card dropped, the preview's button, a sale from the detail screen.
    void cardDragFinished(zokr::ZoExtendedSprite& copy, StockCardSprite& card);
    void combineDecide(int32_t cost);
    void processRoboSell(const std::shared_ptr<RoboDataWrapper>& robo);
    // Takes the material of slot s (1 to 6) out; the later ones move up.
    void takeOut(int slot);

    const std::shared_ptr<RoboDataWrapper>& target() const { return defaultRobo_; }
    const std::vector<std::shared_ptr<RoboDataWrapper>>& materials() const { return combineRobos_; }
    // The materials by level, ascending: what the preview, the cost and the request use.
    std::vector<std::shared_ptr<RoboDataWrapper>> sortedRoboCombineData() const;
    const std::shared_ptr<DeckRoboSprite>& targetSlot() const { return targetSlot_; }
    const std::vector<std::shared_ptr<DeckRoboCardSprite>>& materialSlots() const { return materialSlots_; }
    const std::shared_ptr<RoboCombineInfo>& preview() const { return preview_; }
    const std::shared_ptr<CardListContainer>& getCardListContainer() const { return cardList_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<ConsumptionGroup>& consumption() const { return consumption_; }
    bool showsDragHint() const;
    const std::shared_ptr<RoboCountPager>& pager() const { return pager_; }

private:
    // The robo in slot s (0 the target); none when empty.
    std::shared_ptr<RoboDataWrapper> slotRobo(int slot) const;
    int slotOf(int32_t key) const;
    void setRobo(const std::shared_ptr<RoboDataWrapper>& robo, int slot = 0);
    void rebuildPreview();
    void placeMaterial(const std::shared_ptr<RoboDataWrapper>& robo, int slot);
    void askPlacement(const std::shared_ptr<RoboDataWrapper>& robo, int slot);
    bool overflowsAsTarget(const RoboDataWrapper& robo) const;
    void slotPressed(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite);
    void slotReleased(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite, int index,
                      const std::shared_ptr<RoboDataWrapper>& robo, int releaseType);
    void swapSlots(int from, int to);
    void openPanel(const std::shared_ptr<RoboDataWrapper>& robo, bool sellDisable);
    void favoriteChanged(int32_t key);
    void combined(const Value& reply, int32_t cost, int32_t level, int32_t cap, int32_t hp, int32_t atk,
                  int32_t grade, int32_t draw);
    void showResult(bool evolution, bool flag, int32_t level, int32_t cap, int32_t hp, int32_t atk, int32_t grade,
                    int32_t draw);
    void pageChanged(int index, int lastIndex);

    std::shared_ptr<RoboDataWrapper> defaultRobo_;
    std::vector<std::shared_ptr<RoboDataWrapper>> combineRobos_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoGroup> backgroundGroup_;
    std::shared_ptr<zokr::ZoGroup> figureGroup_;
    std::shared_ptr<zokr::ZoGroup> numberGroup_;
    std::shared_ptr<zokr::ZoGroup> slotGroup_;
    std::shared_ptr<zokr::ZoGroup> lightGroup_;
    std::shared_ptr<zokr::ZoGroup> lightOverGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<DeckRoboSprite> targetSlot_;
    std::vector<std::shared_ptr<DeckRoboCardSprite>> materialSlots_;
    std::shared_ptr<CardListContainer> cardList_;
    std::shared_ptr<CardListSortContainer> sortTabs_;
    std::shared_ptr<RoboCombineInfo> preview_;
    std::shared_ptr<ConsumptionGroup> consumption_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<zokr::ZoSprite> hint_;
    // The combine's result while it is open: the swinging hint, near the top, stood against the
    // result's title band, so it comes back when the result closes.
    std::weak_ptr<zokr::ZoState> result_;
    std::shared_ptr<RoboCountPager> pager_;
    int currentPageIndex_ = 1;
    int maxPageNum_ = 1;
    bool combining_ = false;
};

} // namespace tav

// The gacha screen: the machines of the gachas the server offers as panels the player swipes
// through, under the header of premium currency and gacha tickets. A draw goes to the server, plays
// the capsule animation, hands the drawn robos to the result show and the summary, and applies the
// reply to the player once; a redraw gacha's provisional result can be drawn again until kept.
#pragma once

#include "tav/data/compati/Value.h"
#include "tav/gacha/GachaDrawReply.h"
#include "tav/gacha/GachaItemContainer.h"

#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class ConsumptionGroup;
class GachaDataWrapper;
class PictureButton;
class SkeletonSprite;
class SwipeableGroup;
class UiLoads;
class ZoDisplaySpriteGroup;

class GachaState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "GachaState";
    // The screen leaves only to the world map; its panels open the shortage dialog and the shop, its
    // links the web view.
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr const char* WEB_VIEW_DIALOG = "WebViewDialog";
    static constexpr auto SEATS = zokr::ZoStateFactory::joinSeats(std::array<const char*, 2>{WORLD_STATE, WEB_VIEW_DIALOG},
                                                                  GachaItemContainer::SEATS);
    static constexpr uint32_t VEIL_COLOR = 0x4D000000;
    static constexpr uint32_t PLAYING_VEIL_COLOR = 0x77000000;
    static constexpr int PLAYING_WIDTH = 1200;
    static constexpr int PLAYING_HEIGHT = 680;
    static constexpr int PANEL_LEFT = 10;
    static constexpr int PANEL_DOWN = 32;
    static constexpr int32_t COVER_MS = 1200;
    static constexpr int32_t COVER_FULL_MS = 600;
    static constexpr int32_t FLASH_MS = 600;
    static constexpr int32_t NOTICE_DELAY_MS = 400;
    static constexpr const char* CAPSULE_FILE = "rsrc/other/gacha_skit.png";
    static constexpr int CAPSULE_SIZE = 640;
    // The gacha notice's element the screen clears, and the value it leaves there (done).
    static constexpr int32_t NOTICE_DONE = 2;

    // The playable gacha list of the reply to PACKET_GET_GACHALIST: a list of ShopGachaData.
    explicit GachaState(const Value& playableGachaList);

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;

    void refresh();
    void updateGachaList(const Value& gachaList);
    // The panel order: sort index, then gacha id; -1, 0 or 1.
    static int sortHandlerListId(const GachaItemContainer& a, const GachaItemContainer& b);
    void playGachaCallback(const std::shared_ptr<GachaDataWrapper>& gacha);
    void processRedraw(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply);
    void gachaView(const std::shared_ptr<GachaDataWrapper>& gacha, std::function<void()> callback);

    // The marks of a final draw's items: new (a robo the player never had, the first copy only) and
    // bonus (bit i of the flags); and of a provisional one (the first of its id in the result).
    using Marks = std::pair<std::vector<int32_t>, std::vector<int32_t>>;
    static Marks provisionalMarks(const GachaDrawReply& reply);

    // For the tests.
    const std::vector<std::shared_ptr<GachaItemContainer>>& panels() const { return panels_; }
    const std::shared_ptr<SwipeableGroup>& gachaItemGroup() const { return gachaItemGroup_; }
    const std::shared_ptr<ConsumptionGroup>& consumptionGroup() const { return consumptionGroup_; }
    const std::shared_ptr<PictureButton>& backButton() const { return backButton_; }
    const std::shared_ptr<PictureButton>& campaignButton() const { return campaignButton_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& prizeListLink() const { return prizeList_; }
    const std::shared_ptr<zokr::ZoSprite>& playingBg() const { return playingBg_; }
    const std::shared_ptr<SkeletonSprite>& capsule() const { return capsule_; }
    int32_t notice() const { return notice_; }
    // What the last final draw gave the result show.
    const Marks& lastMarks() const { return lastMarks_; }

private:
    std::shared_ptr<GachaItemContainer> makePanel(const std::shared_ptr<GachaDataWrapper>& gacha);
    void sortPanels();
    void layoutPanels();
    void leave();
    Marks applyFinal(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply, bool marked);
    void charge(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaRewardData& reward);
    void clearNotice();
    void showFinal(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply);
    void closeFinal(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply);
    void closeKept(const GachaDrawReply& reply);
    void coverThen(std::function<void()> atFull, std::function<void()> atEnd);
    void requestRedraw(const std::shared_ptr<GachaDataWrapper>& gacha, int answer);
    void showMessages(std::vector<std::pair<int, std::string>> messages);
    void removePlayingBg();
    std::shared_ptr<zokr::ZoSprite> fullScreen(uint32_t color);

    std::vector<std::shared_ptr<GachaDataWrapper>> initial_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<SwipeableGroup> gachaItemGroup_;
    std::vector<std::shared_ptr<GachaItemContainer>> panels_;
    std::shared_ptr<ConsumptionGroup> consumptionGroup_;
    std::shared_ptr<ZoDisplaySpriteGroup> gachaGroup_;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::shared_ptr<zokr::ZoSprite> playingBg_;
    std::shared_ptr<SkeletonSprite> capsule_;
    std::shared_ptr<PictureButton> backButton_;
    std::shared_ptr<PictureButton> campaignButton_;
    std::shared_ptr<zokr::ZoExtendedSprite> prizeList_;
    int32_t notice_ = -1;
    int32_t savedLayer_;
    Marks lastMarks_;
    std::vector<int32_t> extraMarks_;
    bool leaving_ = false;
};

} // namespace tav

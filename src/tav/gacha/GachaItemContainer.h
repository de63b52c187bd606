// One gacha machine on the gacha screen: its title, the scrolling description, the slideshow of its
// pictures, the guaranteed-draw label and balloon, the count-down, the line-up button and the play
// button. The play button asks for confirmation and checks the robo box and the holdings before the
// screen's play operation is called; the panel also counts the gacha's rests down.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoStateFactory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class GachaDataWrapper;
class GachaLineupButton;
class GachaTimeCountPanel;
class PictureButton;
class PlayGachaButton;
class ScrollGroup;
class UiLoads;
class UserDataWrapper;

class GachaItemContainer : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 295;
    static constexpr int HEIGHT = 427;
    static constexpr int32_t CHANGE_PICTURE_TIME = 5000;
    static constexpr int32_t CROSS_FADE_MS = 500;
    static constexpr int PICTURE_WIDTH = 289;
    static constexpr int PICTURE_HEIGHT = 258;
    static constexpr int DESC_WIDTH = 269;
    static constexpr int DESC_HEIGHT = 30;
    static constexpr int BALLOON_STRIP = 30;
    static constexpr int32_t SETUP_RECHECK_MS = 50;
    static constexpr uint32_t DECISION_COUNT_COLOR = 0xFFFFEA00;
    static constexpr uint32_t DECISION_END_COLOR = 0xFF404040;
    // The shortage dialog and the premium-currency shop it leads to, opened by class name.
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr std::array<const char*, 2> SEATS{LESS_MONEY_DIALOG, METAL_SHOP_DIALOG};

    // What the play checks come to, in the order they are made.
    enum class PlayCheck { BOX_FULL, SHORT_CHARGE_METAL, SHORT_METAL, SHORT_MONEY, SHORT_TICKET, PLAY };

    using PlayCallback = std::function<void(const std::shared_ptr<GachaDataWrapper>&)>;

    GachaItemContainer(double x, double y, double width, double height, std::shared_ptr<GachaDataWrapper> gacha,
                       PlayCallback callback, std::function<void()> refreshCallback);

    // A ticket play while the player holds the tickets of one play; a gacha without tickets is
    // always paid with currency, one without a price always with tickets.
    static bool isPlayTicket(const GachaDataWrapper& gacha, const UserDataWrapper& user);
    static PlayCheck playCheck(const GachaDataWrapper& gacha, const UserDataWrapper& user);
    static std::string backgroundImage(int32_t colorType);
    static std::string titleImage(int32_t labelType);
    static bool arrayEquals(const std::vector<int32_t>& a, const std::vector<int32_t>& b) { return a == b; }

    bool isLoaded() const override;
    void setup();
    void refresh();
    void update() override;
    void updateGachaData(std::shared_ptr<GachaDataWrapper> newGacha);
    bool isPlayable() const;
    int32_t getGachaID() const;
    int32_t getSortIndex() const;
    void updatePicture(int32_t id);
    void dispose() override;

    bool updateFlag = false;

    // What the panel shows, for the screen's tests.
    const std::shared_ptr<GachaDataWrapper>& gachaData() const { return gachaData_; }
    const std::shared_ptr<PlayGachaButton>& playButton() const { return playButton_; }
    const std::shared_ptr<GachaLineupButton>& listButton() const { return listButton_; }
    const std::shared_ptr<PictureButton>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<GachaTimeCountPanel>& timeCountPanel() const { return timeCountPanel_; }
    const std::shared_ptr<zokr::ZoSprite>& decisionSprite() const { return decisionSprite_; }
    const std::shared_ptr<zokr::ZoSprite>& balloon() const { return balloon_; }
    std::string decisionImage() const;
    std::string balloonImage() const;
    int32_t shownPictureId() const { return oldPictureId_; }
    int32_t pictureCount() const { return pictureId_; }
    bool changingPicture() const { return lockChangePicture_; }
    uint32_t nextChangePictureTime() const { return nextChangePictureTime_; }

private:
    void play();
    void answerCheck();
    void openShop(int kind);
    void showLessMoney(int32_t type, const std::string& key, int shopKind);
    void drawBalloon();
    void placeLabels();
    bool decisionShown() const;
    bool balloonShown() const;

    std::shared_ptr<GachaDataWrapper> gachaData_;
    PlayCallback callback_;
    std::function<void()> refreshCallback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PlayGachaButton> playButton_;
    std::shared_ptr<GachaLineupButton> listButton_;
    std::shared_ptr<zokr::ZoSprite> panel_;
    std::shared_ptr<ScrollGroup> desc_;
    std::shared_ptr<zokr::ZoSprite> picture_;
    std::shared_ptr<zokr::ZoSprite> switchPicture_;
    std::shared_ptr<PictureButton> reloadButton_;
    std::shared_ptr<GachaTimeCountPanel> timeCountPanel_;
    std::shared_ptr<zokr::ZoSprite> decisionSprite_;
    std::shared_ptr<zokr::ZoSprite> balloon_;
    std::string shownDecision_;
    // What the picture sprite shows, for the cross-fade's copy of the old picture.
    plat::Bitmap shownPicture_;
    int32_t pictureId_ = 0;
    int32_t oldPictureId_ = -1;
    uint32_t nextChangePictureTime_ = 0;
    bool lockChangePicture_ = false;
    // A newer picture request makes the answer of an older one do nothing.
    int32_t pictureToken_ = 0;
};

} // namespace tav

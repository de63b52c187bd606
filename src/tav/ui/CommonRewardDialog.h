// The full-screen presentation of items just received outside a battle: cards drop in one after
// another, a band names them, the evolution presentation follows when a received robo raised the
// grade of an owned one, a notice follows when items went to the mail box, and a blinking prompt
// waits for the press that closes the dialog.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"

#include "platform/bitmap/Bitmap.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoExtendedSprite;
class ZoGroup;
class ZoSprite;
}

namespace tav {

class UiLoads;
class ZoTextLabel;

class CommonRewardDialog : public zokr::ZoState {
public:
    using Items = std::vector<std::shared_ptr<ItemParam>>;
    // Entries may be null; so may the whole array.
    using Robos = std::optional<std::vector<std::shared_ptr<RoboData>>>;
    using Flags = std::optional<std::vector<int32_t>>;
    using Callback = std::function<void()>;

    enum class Phase { Falling, Banner, Evolution, Mail, Tap, Closing };

    static constexpr int CARD_WIDTH = 118;
    static constexpr int CARD_HEIGHT = 134;
    static constexpr int CARD_PICTURE_X = 9;
    static constexpr int CARD_PICTURE_Y = 17;
    static constexpr int32_t ITEM_INTERVAL_MS = 200;
    static constexpr double FALL_SPEED = 2000;
    static constexpr int32_t LIGHT_MS = 200;
    static constexpr int32_t PHASE_DELAY_MS = 500;
    static constexpr uint32_t DIM_COLOR = 0x99000000;
    static constexpr uint32_t BAND_COLOR = 0xDD36B3B3;
    static constexpr int BAND_HEIGHT = 110;
    static constexpr double BAND_BOTTOM_ABOVE = 132;
    static constexpr double BAND_SPEED = 5000;
    static constexpr uint32_t DESC_COLOR = 0xFFFFEA00;

    CommonRewardDialog(Items items, Robos oldRobo, Robos newRobo, Flags newRoboFlag, bool existsSendMailItem,
                       std::string rewardDesc, Callback callback);
    // Pushed behind the loading wait until its pictures are in.
    static std::shared_ptr<CommonRewardDialog> show(Items items, Robos oldRobo, Robos newRobo, Flags newRoboFlag,
                                                    bool existsSendMailItem, const std::string& rewardDesc,
                                                    Callback callback = {});

    // "treasure" when a robo, free premium currency, a gacha ticket or a challenge cube is among
    // the items, else "acquired".
    static std::string soundOf(const Items& items);
    // Whether some owned robo evolved.
    static bool anyEvolution(const Robos& oldRobo);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    Phase phase() const { return phase_; }
    // The item cards, in the order they started to fall.
    const std::vector<std::shared_ptr<zokr::ZoGroup>>& cards() const { return cards_; }
    const std::shared_ptr<zokr::ZoSprite>& band() const { return band_; }
    const std::shared_ptr<zokr::ZoSprite>& caption() const { return caption_; }
    const std::shared_ptr<ZoTextLabel>& prompt() const { return prompt_; }
    const std::shared_ptr<ZoTextLabel>& description() const { return description_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& dim() const { return dim_; }
    // The names the band shows, joined.
    std::string itemNames() const;

private:
    void startItem(size_t i);
    void landed(size_t i);
    void drawCard(size_t i, const std::shared_ptr<const plat::Bitmap>& picture);
    void requestPicture(size_t i);
    void startBanner();
    void showCaption();
    void evolutionPhase();
    void mailPhase();
    void tapPhase();
    void showPrompt();
    void pressed();

    Items items_;
    Robos oldRobo_;
    Robos newRobo_;
    Flags newRoboFlag_;
    bool existsSendMailItem_;
    std::string rewardDesc_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    Phase phase_ = Phase::Falling;
    bool accepting_ = false;
    std::shared_ptr<zokr::ZoExtendedSprite> dim_;
    std::vector<std::shared_ptr<zokr::ZoGroup>> cards_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> faces_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> lights_;
    std::shared_ptr<zokr::ZoSprite> band_;
    std::shared_ptr<zokr::ZoSprite> caption_;
    std::shared_ptr<ZoTextLabel> description_;
    std::shared_ptr<ZoTextLabel> prompt_;
};

} // namespace tav

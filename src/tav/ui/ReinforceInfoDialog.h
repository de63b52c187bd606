// The notice of the robos reinforced for a time: a title, a row of their cards under glowing
// lights (swiped when wider than its box), a description and a close button.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoGroup;
class ZoSprite;
}

namespace tav {

class LocalData;
class PictureButton;
class ReinforcedRoboWrapper;
class SwipeableGroup;
class UiLoads;

class ReinforceInfoDialog : public zokr::ZoState {
public:
    static constexpr int TYPE_LOGIN = 0;
    static constexpr int TYPE_PLANET = 1;
    static constexpr int CARD_WIDTH = 118;
    static constexpr int CARD_HEIGHT = 134;
    static constexpr int ROW_WIDTH = 714;
    static constexpr int ROW_HEIGHT = 154;
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_BASE_HEIGHT = 356;
    static constexpr uint32_t DIM_COLOR = 0x77000000;
    static constexpr uint32_t BAND_COLOR = 0xF5FAFAF2;
    static constexpr uint32_t DESC_COLOR = 0xFF4D3F14;
    static constexpr const char* SP_ROBO_MARK = "ico_sprobo";
    static constexpr const char* YELLOW_BOX = "mat_yellow";
    static constexpr const char* CARD_LIGHT = "card_light2";

    // Only the keys are read: the robo ids.
    using Robos = std::map<int32_t, std::shared_ptr<ReinforcedRoboWrapper>>;
    using Callback = std::function<void()>;

    ReinforceInfoDialog(const Robos& robos, std::string title, std::string desc, Callback callback);
    // The type is not kept: the dialog looks the same for both.
    static std::shared_ptr<ReinforceInfoDialog> show(int type, const Robos& robos, const std::string& title,
                                                     const std::string& desc, Callback callback = {});

    // The notice of robos reinforced on a planet or in a lobby; none for robos with nothing to tell.
    static void showPlanetNotice(const Robos& robos);
    // A lobby tells its reinforced robos once on this device, which seen records: the robos of the
    // match (or raid) lobby, none once told.
    static Robos untoldInLobby(bool LocalData::*seen, bool match, bool raid);
    // Records the lobby's notice as told, then shows it.
    static void tellInLobby(bool LocalData::*seen, const Robos& robos);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The robo ids in the order of the row.
    const std::vector<int32_t>& roboIds() const { return ids_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& cards() const { return cards_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& lights() const { return lights_; }
    // Whether the row is wider than its box and so follows swipes; how far it is scrolled.
    bool rowScrolls() const;
    double rowScroll() const;
    const std::shared_ptr<SwipeableGroup>& row() const { return cardGroup_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }
    double windowHeight() const { return windowHeight_; }
    double windowY() const { return windowY_; }
    // Whether a card shows its cost.
    bool showsCost(size_t position) const { return position < costShown_.size() && costShown_[position]; }

private:
    void drawCard(size_t position, const std::shared_ptr<const plat::Bitmap>& picture);
    void close();

    std::vector<int32_t> ids_;
    std::string title_;
    std::string desc_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> cards_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> lights_;
    std::vector<bool> costShown_;
    std::shared_ptr<SwipeableGroup> cardGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> closeButton_;
    double windowHeight_ = 0;
    double windowY_ = 0;
    bool pulsing_ = false;
};

} // namespace tav

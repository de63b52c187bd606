// The upgrade screen: the player-wide upgrades, one panel each, swiped sideways, bought level by
// level for coins. Those priced in premium currency show their price but are not sold here. The
// screen leaves only back to the world map.
#pragma once

#include "tav/shop/UpgradeItemContainer.h"

#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class ConsumptionGroup;
class PictureButton;
class SwipeableGroup;
class UiLoads;

class UpgradeState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "UpgradeState";
    static constexpr const char* WORLD_STATE = "WorldGameState";
    // The resource row opens the currency shops by name.
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr std::array<const char*, 2> SEATS{WORLD_STATE, METAL_SHOP_DIALOG};
    static constexpr int PANEL_X = 20;
    static constexpr int PANEL_PITCH = 216;
    static constexpr int PANEL_DROP = 24;
    static constexpr int NOTICE_DELAY_MS = 600;
    // The tutorial notice of the first visit, and the one a combine-limit upgrade completes.
    static constexpr int32_t NOTICE_UPGRADE = 3;
    static constexpr int32_t NOTICE_COMBINE = 5;
    static constexpr int32_t NOTICE_TYPE_UPGRADE = 3;
    static constexpr int32_t NOTICE_DONE = 2;

    UpgradeState();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;
    // Re-reads the resource row and every panel.
    void refresh();

    const std::vector<std::shared_ptr<UpgradeItemContainer>>& panels() const { return panels_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<ConsumptionGroup>& consumptionGroup() const { return consumption_; }
    int32_t notice() const { return notice_; }

private:
    void buy(const std::shared_ptr<UpgradeDefWrapper>& upgrade);
    void send(const std::shared_ptr<UpgradeDefWrapper>& upgrade);
    void completeNotice(int32_t upgradeId);
    void leave();
    static int32_t backgroundField();

    std::shared_ptr<UiLoads> loads_;
    bool backgroundArrived_ = false;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::shared_ptr<SwipeableGroup> upgradeItemGroup_;
    std::shared_ptr<ConsumptionGroup> consumption_;
    std::vector<std::shared_ptr<UpgradeItemContainer>> panels_;
    std::shared_ptr<PictureButton> back_;
    int32_t notice_ = -1;
    bool leaving_ = false;
};

} // namespace tav

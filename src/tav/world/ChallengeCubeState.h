// The challenge cube screen: the unlocking devices at the top, the cube places at the bottom, the
// resource bar, and the four actions, each confirmed and then asked of the server: set a cube on a
// device by dragging it there, open a ready cube, charge a device's uses, destroy a cube.
#pragma once

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat {
class TextField;
}

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class ChallengeCubeGroup;
class ChallengeCubeSprite;
class ChallengeCubeUnlockingDeviceGroup;
class ConsumptionGroup;
class PictureButton;
class UiLoads;
class Value;

class ChallengeCubeState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "ChallengeCubeState";
    // Opened by class name: the world map (no argument), the shortage question (LessMoneyArguments),
    // the premium-currency shop (MetalShopArguments) and the web view (WebViewArguments).
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr const char* WEB_VIEW_DIALOG = "WebViewDialog";
    static constexpr std::array<const char*, 4> SEATS{WORLD_STATE, LESS_MONEY_DIALOG, METAL_SHOP_DIALOG, WEB_VIEW_DIALOG};
    static constexpr int METAL_SHOP_STORE = 3;
    static constexpr int32_t NOTICE_CUBE_ENABLED = 12;
    static constexpr int32_t TYPE_CUBE = 7;
    static constexpr int32_t NOTICE_DONE = 2;
    static constexpr int32_t NOTICE_DELAY_MS = 600;
    static constexpr uint32_t FULL_COLOR = 0xFFFF5050;
    static constexpr double SLOTS_WIDTH = 1130;
    static constexpr double SLOTS_HEIGHT = 175;
    static constexpr double DEVICES_WIDTH = 1040;
    static constexpr double DEVICES_HEIGHT = 267;

    ChallengeCubeState();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // What a tap on a device does: open its ready cube, else charge it.
    void pressDevice(int32_t deviceId);

    const std::shared_ptr<ChallengeCubeGroup>& cubeGroup() const { return cubes_; }
    const std::shared_ptr<ChallengeCubeUnlockingDeviceGroup>& deviceGroup() const { return devices_; }
    const std::shared_ptr<PictureButton>& backButton() const { return backButton_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& lineupLink() const { return lineup_; }
    // The held count as shown and its colour.
    int32_t shownCount() const { return shownCount_; }
    uint32_t countColor() const { return countColor_; }

private:
    void drawBackground(const std::shared_ptr<const plat::Bitmap>& field);
    void updateCount();
    void bindBackKey();
    void goBack();
    void onRelease(ChallengeCubeSprite& slot, double x, double y, std::function<void()> done);
    void onClick(ChallengeCubeSprite& slot);
    void destroyCube(int32_t key);
    void unlock(int32_t deviceId);
    void charge(int32_t deviceId);
    void sendCharge(int32_t deviceId);
    void storeDevice(const Value& record);
    void refreshAll();

    std::shared_ptr<UiLoads> loads_;
    int pending_ = 0;
    std::shared_ptr<const plat::Bitmap> field_;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::shared_ptr<ChallengeCubeGroup> cubes_;
    std::shared_ptr<ChallengeCubeUnlockingDeviceGroup> devices_;
    std::shared_ptr<ConsumptionGroup> bar_;
    std::shared_ptr<PictureButton> backButton_;
    std::shared_ptr<zokr::ZoExtendedSprite> lineup_;
    std::shared_ptr<zokr::ZoSprite> count_;
    int32_t shownCount_ = 0;
    uint32_t countColor_ = 0xFFFFFFFF;
};

} // namespace tav

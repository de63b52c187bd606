// The cut-scene that ends a stage-clear result screen when a raid boss shows up: the screen
// darkens, two warning bands race in from opposite sides and keep scrolling, a warning caption
// slides in, the screen flashes red twice, the boss's cut-in shows in a red glow, and a panel with
// the boss's name and level slides in. It calls back 2400 ms after the panel has arrived and stays
// until its caller leaves it.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class UiLoads;
class WarningSlideSprite;

class AppearRaidBossState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "AppearRaidBossState";
    static constexpr uint32_t BLACK = 0xA0000000;
    static constexpr int32_t BLACK_FADE_MS = 300;
    static constexpr double SPEED = 4000;
    static constexpr double BAND_STOP = 528;
    static constexpr int32_t BAND_SCROLL_MS = 500;
    static constexpr int32_t FLASH_MS = 1200;
    static constexpr int32_t REVEAL_MS = 900;
    static constexpr int PANEL_WIDTH = 888;
    static constexpr int PANEL_HEIGHT = 298;
    static constexpr double PANEL_BOTTOM_GAP = 50;
    static constexpr double ENCOUNTER_TOP = 110;
    static constexpr int32_t CALLBACK_MS = 2400;

    struct Arguments {
        int32_t roboId = 0;
        int32_t level = 0;
        int32_t dummyRoboId = 0;
        std::function<void()> callback;
        bool isGuildRaidBattle = false;
    };

    explicit AppearRaidBossState(Arguments arguments);

    // The robo shown: the dummy when above 0, else the boss.
    int32_t shownRoboId() const { return arguments_.dummyRoboId > 0 ? arguments_.dummyRoboId : arguments_.roboId; }
    // "raid.info.name" with the shown robo's name and the boss's level.
    std::string panelText() const;

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<WarningSlideSprite>& topBand() const { return top_; }
    const std::shared_ptr<WarningSlideSprite>& bottomBand() const { return bottom_; }
    const std::shared_ptr<zokr::ZoSprite>& panel() const { return panel_; }
    const std::shared_ptr<zokr::ZoSprite>& cutin() const { return cutin_; }
    // The cut-in as shown, tinted; empty until it shows.
    const plat::Bitmap& cutinPicture() const { return cutinPicture_; }
    bool called() const { return called_; }
    // The top of the encounter caption on the screen once the panel is in place; 0 before.
    double encounterCaptionTop() const { return encounterY_; }
    const std::vector<std::string>& loaded() const { return requested_; }

private:
    void slideIn();
    void flash();
    void showPanel();
    // The encounter caption's top in the panel.
    double encounterTop(double panelTop, double captionHeight, double nameHeight) const;
    std::shared_ptr<zokr::ZoSprite> centred(const plat::Bitmap& picture);

    Arguments arguments_;
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::string> requested_;
    std::shared_ptr<WarningSlideSprite> top_;
    std::shared_ptr<WarningSlideSprite> bottom_;
    std::shared_ptr<zokr::ZoSprite> black_;
    std::shared_ptr<zokr::ZoSprite> glow_;
    std::shared_ptr<zokr::ZoSprite> cutin_;
    plat::Bitmap cutinPicture_;
    std::shared_ptr<zokr::ZoSprite> red_;
    std::shared_ptr<zokr::ZoSprite> caption_;
    std::shared_ptr<zokr::ZoSprite> panel_;
    double encounterY_ = 0;
    bool called_ = false;
};

} // namespace tav

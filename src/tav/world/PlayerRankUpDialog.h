// The announcement that the player's rank rose in the battle just won: the new rank, the premium
// currency granted for it, the stamina charge that comes with it and the upgrades whose level cap
// rose. It only displays; the battle's reply has already changed the player.
#pragma once

#include "tav/data/arguments/PlayerRankUpArguments.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class UiLoads;

class PlayerRankUpDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "PlayerRankUpDialog";
    static constexpr uint32_t DIM_COLOR = 0x77000000;
    static constexpr int32_t HALO_MS = 200;
    static constexpr int32_t VOICE_AFTER_HALO_MS = 2700;
    static constexpr int32_t TAP_ENABLE_MS = 2100;
    static constexpr int32_t CLOSE_MS = 500;
    static constexpr int WINDOW_WIDTH = 626;
    static constexpr int WINDOW_HEIGHT = 400;
    static constexpr uint32_t METAL_COLOR = 0xFFFFF04C;
    static constexpr uint32_t STAMINA_COLOR = 0xFFA6FF4C;
    static constexpr uint32_t RAISED_COLOR = 0xFFFFF04C;
    static constexpr uint32_t UNCHANGED_COLOR = 0xFF808080;
    static constexpr int32_t FIRST_UPGRADE = 1;
    static constexpr int32_t LAST_UPGRADE = 9;

    // What the dialog is opened with by class name (the world map and the raid lobby open it).
    using Arguments = PlayerRankUpArguments;

    // One piece of text of the window, at its place from the window's top-left corner.
    struct Line {
        std::string text;
        uint32_t color;
        double x;
        double y;
    };

    explicit PlayerRankUpDialog(Arguments arguments);
    static bool show(int32_t lastRank, int32_t rewardMetal, std::function<void()> callback);

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;
    void onHardwareBackKeyDown() override;

    int32_t newRank() const { return newRank_; }
    bool clickEnabled() const { return clickEnabled_; }
    // The reward lines, then the upgrade heading and list when some cap rose.
    const std::vector<Line>& lines() const { return lines_; }
    const std::shared_ptr<zokr::ZoSprite>& windowSprite() const { return windowSprite_; }
    const std::shared_ptr<zokr::ZoSprite>& halo() const { return halo_; }

private:
    void buildLines();
    void close();

    Arguments arguments_;
    int32_t newRank_ = 0;
    bool clickEnabled_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::vector<Line> lines_;
    std::shared_ptr<zokr::ZoSprite> windowSprite_;
    std::shared_ptr<zokr::ZoSprite> halo_;
};

} // namespace tav

// The world map's raid button: the number of raids the player takes part in, a running rescue
// request and the countdown of the player's own raid boss, redrawn only when one of them changes.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class UiLoads;

class RaidBattleButton : public ButtonBase {
public:
    static constexpr int WIDTH = 138;
    static constexpr int HEIGHT = 111;
    static constexpr uint32_t NEXT_COLOR = 0xFFFFD24C;
    static constexpr uint32_t ESCAPE_COLOR = 0xFFFF794C;
    // The dark plate the count-down stands on across the bottom, laid only while a count-down
    // shows: the picture keeps that place for its own word, so no empty plate waits there. The
    // plate's tint is drawn opaque, or the word would show through it under the count-down.
    static constexpr int PLATE_HEIGHT = 50;
    static constexpr int PLATE_INSET = 5;
    static constexpr double PLATE_ALPHA_MULTIPLIER = 4;

    RaidBattleButton();

    bool isLoaded() const override;
    void update() override;
    void dispose() override;

    // Seconds as hours (two digits at least), minutes and seconds: 360000 reads 100:00:00.
    static std::string timeText(int32_t seconds);

    // The last drawn state.
    int32_t raidNum = -1;
    bool waiting = false;
    int32_t restTime = 0;
    bool raidRequiredRescue = false;
    bool access = true;
    int redraws() const { return redraws_; }
    // What the last drawing shows: the badge count (0 none), the caption key and time (empty for
    // none) and the rescue notice.
    int32_t shownBadge() const { return shownBadge_; }
    const std::string& shownCaption() const { return shownCaption_; }
    const std::string& shownTime() const { return shownTime_; }
    bool shownRescue() const { return shownRescue_; }

private:
    void compose();

    std::shared_ptr<UiLoads> loads_;
    bool drawnOnce_ = false;
    int redraws_ = 0;
    int32_t shownBadge_ = 0;
    std::string shownCaption_;
    std::string shownTime_;
    bool shownRescue_ = false;
};

} // namespace tav

// The large button that starts a battle: the start face with a caption and the stamina cost, or the
// rematch face that counts down to the next battle. What a press does is the owner's.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class UiLoads;

class StartZoneButton : public ButtonBase {
public:
    static constexpr int TYPE_START = 0;
    static constexpr int TYPE_RANDOMBATTLE = 1;
    static constexpr int TYPE_REVENGE = 2;
    static constexpr int TYPE_REMATCH = 3;
    static constexpr int WIDTH = 284;
    static constexpr int HEIGHT = 124;

    StartZoneButton();

    bool isLoaded() const;
    // Redraws when not drawn yet or when a value differs from the last drawing; answers whether it drew.
    bool refresh(int32_t useStamina, int type = TYPE_START, int32_t restTime = 0);
    void dispose() override;

    // The caption picture of a type.
    static const char* captionOf(int type);
    // Seconds as hours, minutes and seconds, each of two digits at least: 3725 reads 01:02:05.
    static std::string timeText(int32_t restTime);

    // The values last drawn.
    int32_t useStamina = 0;
    int startType = TYPE_START;
    int32_t restTime = 0;
    bool drawn() const { return drawn_; }
    // The texts of the last face: the cost (start faces) or the time left (rematch face).
    const std::string& shownText() const { return shownText_; }
    const plat::Bitmap& face() const { return face_; }

private:
    void drawStart();
    void drawRematch();

    std::shared_ptr<UiLoads> loads_;
    bool drawn_ = false;
    std::string shownText_;
    plat::Bitmap face_;
};

} // namespace tav

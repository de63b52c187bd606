// The pieces the player's resource panels are made of: the dark bar behind a number, the number's
// text field, the count-down labels, and the plus button with the touch area that makes the whole
// panel press it.
#pragma once

#include "tav/ui/PictureButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/ZoGroup.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class PanelParts {
public:
    static constexpr double HEIGHT = 46;
    static constexpr double BAR_HEIGHT = 32;
    static constexpr double NUMBER_HEIGHT = 36;
    static constexpr double PLUS_SIZE = 36;
    static constexpr double COUNTDOWN_HEIGHT = 22;

    // The dark bar, right-aligned and vertically centred in a panel of the width.
    static void stampBar(plat::Bitmap& canvas, double barWidth);
    static constexpr double NUMBER_SIZE = 24;
    static constexpr double SMALLEST_NUMBER_SIZE = 12;

    // A "title" 24 px white number with the black glow.
    static std::shared_ptr<plat::TextField> numberField(double width, plat::TextAlign align);
    // Sets the text at `size` px, or as much smaller as keeps it within `room` px: the largest
    // balances (999,999,999) are wider than the counters' fields at 24 px. Answers how far to lower
    // the field so that the smaller text stands where the middle of the full-size one would.
    static double fitNumber(plat::TextField& field, const std::string& text, double room, double size = NUMBER_SIZE);
    // Places the field with its right edge at `right`, vertically centred, and draws the text, kept
    // right of `left` (the panel's icon).
    static void stampNumber(plat::Bitmap& canvas, plat::TextField& field, const std::string& text, double right,
                            double left = 0);
    static std::shared_ptr<ZoTextLabel> countdownLabel(double x, uint32_t width, const std::string& alignment,
                                                       const std::string& text);
    // The last two characters of "0" followed by the number.
    static std::string twoDigits(int value);

    // The plus button at the panel's right edge, and a touch area over the whole panel bound to it.
    struct Plus {
        std::shared_ptr<PictureButton> button;
        std::shared_ptr<zokr::ZoExtendedSprite> touch;
    };
    static Plus makePlus(double panelWidth, std::function<void()> callback);
};

} // namespace tav

// The "n / max" counter of the result shows: the count right-aligned beside the fixed maximum,
// with the gacha-ball icon at the left unless it is left out.
#pragma once

#include "zokr/ZoSprite.h"

namespace tav {

class CardCounter : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 200;
    static constexpr int WIDTH_WITHOUT_ICON = 125;
    static constexpr int HEIGHT = 73;
    static constexpr double MAX_FIELD_WIDTH = 75;
    static constexpr double COUNT_FIELD_WIDTH = 50;
    static constexpr double FONT_SIZE = 36;

    CardCounter(int num, int max, bool iconDisabled = false);
    void refresh(int num);

    int count() const { return num_; }
    int maximum() const { return max_; }

private:
    void redraw();

    int num_;
    int max_;
    bool iconDisabled_;
};

} // namespace tav

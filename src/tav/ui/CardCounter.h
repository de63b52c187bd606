// The "n / max" counter of the result shows, with the gacha-ball icon unless told otherwise.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/TextField.h"

#include <memory>

namespace tav {

class CardCounter : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 200;
    static constexpr int NARROW_WIDTH = 125;
    static constexpr int HEIGHT = 73;

    CardCounter(int num, int max, bool iconDisabled = false);

    // Redraws with a new count; the maximum stays.
    void refresh(int num);

    const int max;
    const bool iconDisabled;
    const std::shared_ptr<plat::TextField>& countText() const { return count_; }
    const std::shared_ptr<plat::TextField>& maxText() const { return max_; }

private:
    std::shared_ptr<plat::TextField> count_;
    std::shared_ptr<plat::TextField> max_;
};

} // namespace tav

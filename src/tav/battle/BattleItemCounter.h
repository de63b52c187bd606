// The count under a battle-item button: items still usable out of those allowed this battle, grey
// while none are left or items cannot be used, gold while all are left; hidden unless more than
// one may be used.
#pragma once

#include "tav/ui/ZoTextLabel.h"

#include <cstdint>

namespace tav {

class BattleItemCounter : public ZoTextLabel {
public:
    static constexpr int WIDTH = 74;
    static constexpr int HEIGHT = 24;
    static constexpr uint32_t COLOR_NONE = 0xFF777777;
    static constexpr uint32_t COLOR_FULL = 0xFFFFE000;
    static constexpr uint32_t COLOR_SOME = 0xFFFFFFFF;

    BattleItemCounter();

    void setup(int32_t max);
    void refresh(int32_t num, bool enable);
    int32_t getMax() const { return max_; }
    uint32_t shownColor() const { return color_; }

private:
    int32_t max_ = 0;
    uint32_t color_ = 0;
};

} // namespace tav

// The question-mark button of a gacha panel that opens the gacha's line-up.
#pragma once

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>

namespace tav {

class ButtonBase;

class GachaLineupButton : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 52;
    static constexpr int HEIGHT = 49;

    explicit GachaLineupButton(std::function<void()> callback);
    // Puts the button into the group, once the group has its owner.
    void setup();
    const std::shared_ptr<ButtonBase>& button() const { return button_; }

private:
    std::shared_ptr<ButtonBase> button_;
};

} // namespace tav

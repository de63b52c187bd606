// A price button: the orange frame with a currency picture or mark at the left and the price with
// thousands commas, right-aligned.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "platform/bitmap/TextField.h"

#include <memory>

namespace tav {

class MoneyButton : public ButtonBase {
public:
    static constexpr int TYPE_MONEY = 0;
    static constexpr int TYPE_MONEY_LARGE = 1;
    static constexpr int TYPE_STONE = 2;
    static constexpr int TYPE_STONE_LARGE = 3;
    static constexpr int TYPE_REALMONEY = 4;
    // The publisher edition's currency mark takes this much more room.
    static constexpr int REALMONEY_EXTRA_WIDTH = 45;

    MoneyButton(int kind, int width, int height, double price = 0);

    void refresh(double price);

    int kind;
    const plat::Bitmap& brush() const { return brush_; }
    const std::shared_ptr<plat::TextField>& priceText() const { return priceText_; }
    const std::shared_ptr<plat::TextField>& markText() const { return markText_; }

private:
    int buttonWidth_;
    int buttonHeight_;
    plat::Bitmap background_;
    std::shared_ptr<plat::TextField> markText_;
    std::shared_ptr<plat::TextField> priceText_;
    plat::Bitmap brush_;
};

} // namespace tav

// The combine preview's button: its caption on the orange face and, in a box at its right, the coin
// cost of the combine with the coin icon, or dashes when there is none.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <memory>

namespace plat {
class TextField;
}

namespace tav {

class UiLoads;

class RoboCombineButton : public ButtonBase {
public:
    static constexpr int WIDTH = 410;
    static constexpr int HEIGHT = 81;
    static constexpr int PRICE_BOX_WIDTH = 174;
    static constexpr int PRICE_BOX_HEIGHT = 55;
    static constexpr uint32_t PRICE_BOX_TINT = 0xC35F00;

    explicit RoboCombineButton(int32_t price = -1);

    bool isLoaded() const override;
    void setup();
    // Redraws with the price; below 0 there is none.
    void refresh(int32_t price = -1);
    void dispose() override;

    int32_t price() const { return price_; }
    // "---" without a price.
    const std::string& shownPrice() const { return shownPrice_; }

private:
    std::shared_ptr<UiLoads> loads_;
    int32_t price_;
    std::string shownPrice_;
    std::shared_ptr<plat::TextField> priceText_;
    std::shared_ptr<plat::TextField> dashText_;
};

} // namespace tav

// The premium-currency balance button of the resource row: its picture with the balance on it;
// the row opens the premium-currency shop from it.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "platform/bitmap/TextField.h"

#include <memory>

namespace tav {

class UiLoads;

class MetalButton : public ButtonBase {
public:
    static constexpr int WIDTH = 125;
    static constexpr int HEIGHT = 69;

    // At x = canvas width - 125 - offset, y 4.
    explicit MetalButton(double offset = 0);

    // Redraws with the amount, with thousands commas.
    void setValue(int amount);
    // Once its picture has arrived.
    bool isLoaded() const override;

    const std::shared_ptr<plat::TextField>& valueText() const { return value_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<plat::TextField> value_;
};

} // namespace tav

// The premium-currency balance split into free and paid currency, with a close button.
#pragma once

#include "tav/shop/ShopDialog.h"

#include <memory>
#include <string>

namespace tav {

class MetalInfoDialog : public ShopDialog {
public:
    static constexpr const char* CLASS_NAME = "MetalInfoDialog";
    static constexpr int WINDOW_WIDTH = 508;
    static constexpr int WINDOW_HEIGHT = 380;

    MetalInfoDialog();
    static std::shared_ptr<MetalInfoDialog> show();

    const std::string& shownFree() const { return shownFree_; }
    const std::string& shownPaid() const { return shownPaid_; }

protected:
    void drawWindow(plat::Bitmap& window) override;

private:
    std::string shownFree_;
    std::string shownPaid_;
};

} // namespace tav

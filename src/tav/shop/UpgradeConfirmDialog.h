// The question before an upgrade's next level is bought: its name and description, the level now
// and after, and the price in its currency, run or cancel.
#pragma once

#include "tav/data/UpgradeDefWrapper.h"
#include "tav/shop/ShopDialog.h"

#include <memory>
#include <string>

namespace tav {

class UpgradeConfirmDialog : public ShopDialog {
public:
    static constexpr int WINDOW_WIDTH = 510;
    static constexpr int WINDOW_HEIGHT = 410;

    UpgradeConfirmDialog(std::shared_ptr<UpgradeDefWrapper> upgrade, Callback callback);
    static std::shared_ptr<UpgradeConfirmDialog> show(std::shared_ptr<UpgradeDefWrapper> upgrade, Callback callback);

    // The description with its first line break taken out.
    static std::string shortDescription(std::string description);

    const std::string& shownLevels() const { return shownLevels_; }
    const std::string& shownPrice() const { return shownPrice_; }
    const std::string& shownDescription() const { return shownDescription_; }

protected:
    void drawWindow(plat::Bitmap& window) override;

private:
    std::shared_ptr<UpgradeDefWrapper> data_;
    int32_t level_;
    std::string shownLevels_;
    std::string shownPrice_;
    std::string shownDescription_;
};

} // namespace tav

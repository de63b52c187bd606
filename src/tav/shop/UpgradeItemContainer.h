// One upgrade's panel in the upgrade screen: name, description and icon, the level bought of the
// highest the player's rank allows, and either the buy button with the next level's price or the
// rank at which more levels open. A tap anywhere on the panel acts as a push of its button.
#pragma once

#include "tav/data/UpgradeDefWrapper.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace plat {
class Bitmap;
}

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class MoneyButton;
class UiLoads;

class UpgradeItemContainer : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 196;
    static constexpr int HEIGHT = 395;
    static constexpr int BUTTON_WIDTH = 178;
    static constexpr int BUTTON_HEIGHT = 45;
    static constexpr int LEVEL_WIDTH = 146;
    static constexpr int LEVEL_HEIGHT = 36;
    static constexpr int NEXT_WIDTH = 178;
    static constexpr int NEXT_HEIGHT = 42;
    static constexpr const char* NO_LEVEL = "-";
    using Callback = std::function<void(const std::shared_ptr<UpgradeDefWrapper>& upgrade)>;

    // The tint of a panel's frame, which groups the upgrades by id.
    static std::string frameOf(int32_t id);
    // The level text: "-" while the rank opens no level, else "level/max".
    static std::string levelText(int32_t level, int32_t max);
    // The next-rank text: the max label when the cap never rises again, else the next rank's.
    static std::string nextRankText(int32_t nextRank);

    UpgradeItemContainer(std::shared_ptr<UpgradeDefWrapper> upgrade, double x, double y, double width, double height,
                         Callback callback);

    bool isLoaded() const override;
    void setup();
    void refresh();
    void dispose() override;

    const std::shared_ptr<UpgradeDefWrapper>& upgradeData() const { return upgradeData_; }
    const std::shared_ptr<MoneyButton>& moneyButton() const { return moneyButton_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& panel() const { return panel_; }
    const std::shared_ptr<zokr::ZoSprite>& nextRankPanel() const { return nextPanel_; }
    const std::string& shownLevel() const { return shownLevel_; }
    // Empty while the next-rank panel is hidden.
    const std::string& shownNextRank() const { return shownNext_; }

private:
    std::shared_ptr<UpgradeDefWrapper> upgradeData_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoExtendedSprite> panel_;
    std::shared_ptr<zokr::ZoSprite> levelPanel_;
    std::shared_ptr<zokr::ZoSprite> nextPanel_;
    std::shared_ptr<MoneyButton> moneyButton_;
    std::string shownLevel_;
    std::string shownNext_;
};

} // namespace tav

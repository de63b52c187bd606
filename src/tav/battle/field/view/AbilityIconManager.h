// One icon at a time out of a robo's buffs (or debuffs), switching every second; icons whose
// effect has left the model go within a tenth of a second.
#pragma once

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <memory>

namespace tav {

class AbilityIconSprite;
class RoboModel;

class AbilityIconManager : public zokr::ZoGroup {
public:
    static constexpr uint32_t CHECK_ALIVE_INTERVAL = 100;
    static constexpr uint32_t SWITCH_ICON_INTERVAL = 1000;
    static constexpr double SIZE = 64;

    explicit AbilityIconManager(std::shared_ptr<RoboModel> model);

    void addIcon(int32_t efxId);
    void update() override;
    void dispose() override;

    // The icon shown, or none.
    std::shared_ptr<AbilityIconSprite> shownIcon() const;

    std::shared_ptr<RoboModel> model;
    long displayIconIndex = -1;
    int32_t lastDisplayIconEfxId = -1;
    uint32_t checkAliveTime = 0;
    uint32_t switchIconTime = 0;

private:
    AbilityIconSprite& icon(size_t i) const;
    void checkAlive();
    void refresh();
};

} // namespace tav

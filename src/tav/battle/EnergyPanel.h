// The energy read-out at the bottom right of the battle screen: the energy held and the maximum,
// "+N" pop-ups for gains other than the steady accrual (at most one every 500 ms, a burst coming
// out one after another), and a shake when a card costs more than the energy held.
#pragma once

#include "zokr/ZoGroup.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zokr {
class ZoSprite;
class ZoText;
}

namespace tav {

class ZoTextLabel;

class EnergyPanel : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 240;
    static constexpr int HEIGHT = 28;
    static constexpr uint32_t ENERGY_COLOR = 0xFFFFCC00;
    static constexpr uint32_t POPUP_COLOR = 0xFFFFFF33;
    static constexpr int32_t POPUP_INTERVAL_MS = 500;
    static constexpr int32_t POPUP_SHOWN_MS = 700;
    static constexpr int32_t LACK_MS = 600;
    static constexpr std::array<double, 5> offsets{0, 2, 12, 18, 7};

    // Built with the maximum energy of the player's upgrades at this moment. A group takes its
    // members only once it is owned, hence the maker.
    static std::shared_ptr<EnergyPanel> create();

    // Shows the value at once.
    void setEnergy(int32_t val);
    // Energy rose by val to energy.
    void addEnergy(int32_t energy, int32_t val);
    void lack();
    int32_t getCurrentEnergy() const { return currentEnergy; }
    void dispose() override;

    std::shared_ptr<zokr::ZoSprite> energyIcon;
    std::shared_ptr<ZoTextLabel> maxEnergyLabel;
    std::shared_ptr<zokr::ZoText> energyLabel;
    std::array<std::shared_ptr<zokr::ZoText>, 5> additionArray;

private:
    EnergyPanel() = default;
    void build();

    // Pop-up i joins the panel on its rising path with the panel showing what it holds, and leaves
    // 700 ms later.
    void popUp(size_t i);

    size_t additionIndex_ = 0;
    uint32_t lastAdditionTime_ = 0;
    int32_t currentEnergy = 0;
};

} // namespace tav

#include "tav/ui/BoostGroup.h"

#include "tav/data/UserDataWrapper.h"

#include <algorithm>

namespace tav {

BoostGroup::BoostGroup()
{
    const size_t n = UserDataWrapper::isInitialized() && UserDataWrapper::wrapper.getBoostTicketTimes()
        ? UserDataWrapper::wrapper.getBoostTicketTimes()->size()
        : 0;
    for (size_t i = 0; i < n; ++i)
        panels_.push_back(std::make_shared<BoostPanel>(int(i)));
    width = double(n) * PANEL_WIDTH + double(std::max<size_t>(n, 1) - 1) * GAP;
    height = PANEL_HEIGHT;
}

bool BoostGroup::isLoaded() const
{
    return std::all_of(panels_.begin(), panels_.end(), [](const auto& panel) { return panel->isLoaded(); });
}

void BoostGroup::setup()
{
    for (const auto& panel : panels_) {
        panel->setup();
        panel->setVisible(false);
        panel->y = 0;
        add(panel);
    }
}

void BoostGroup::update()
{
    ZoGroup::update();
    int bits = 0;
    for (size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i]->getCountEnabled())
            bits |= 1 << i;
    // Packed only when the set of running boosts changes.
    if (bits == enableBitFlag)
        return;
    int k = 0;
    for (size_t i = panels_.size(); i-- > 0;) {
        const auto& panel = panels_[i];
        if (!panel->getCountEnabled()) {
            panel->setVisible(false);
            continue;
        }
        panel->setVisible(true);
        panel->x = width - PANEL_WIDTH - k * (PANEL_WIDTH + GAP);
        ++k;
    }
    enableBitFlag = bits;
}

} // namespace tav

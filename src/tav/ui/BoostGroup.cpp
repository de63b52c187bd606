/*
 * Builds one panel for each boost ticket time in the player model, then on every update adds
 * panels for entries that have appeared since and repositions them when the set of counting panels
 * differs. A panel's index serves as its boost id and as its bit in the mask. setup belongs after
 * isLoaded turns true; panels for later entries are added only once it has run.
 */
#include "tav/ui/BoostGroup.h"

#include "tav/data/UserDataWrapper.h"

#include <algorithm>

namespace tav {

namespace {

size_t boostCount()
{
    return UserDataWrapper::isInitialized() && UserDataWrapper::wrapper.getBoostTicketTimes()
        ? UserDataWrapper::wrapper.getBoostTicketTimes()->size()
        : 0;
}

// The max keeps the unsigned gap count from wrapping below zero when there are no panels. Three
// panels give 3 * 170 + 2 * 10 = 530.
double widthFor(size_t n) { return double(n) * BoostGroup::PANEL_WIDTH + double(std::max<size_t>(n, 1) - 1) * BoostGroup::GAP; }

} // namespace

BoostGroup::BoostGroup()
{
    const size_t n = boostCount();
    for (size_t i = 0; i < n; ++i)
        panels_.push_back(std::make_shared<BoostPanel>(int(i)));
    width = widthFor(n);
    height = PANEL_HEIGHT;
}

bool BoostGroup::isLoaded() const
{
    return std::all_of(panels_.begin(), panels_.end(), [](const auto& panel) { return panel->isLoaded(); });
}

void BoostGroup::setup()
{
    for (const auto& panel : panels_)
        placePanel(panel);
    setUp_ = true;
}

void BoostGroup::placePanel(const std::shared_ptr<BoostPanel>& panel)
{
    panel->setup();
    // Panels start hidden because enableBitFlag starts at 0: while no boost runs the mask matches,
    // and update returns before the loop that hides them.
    panel->setVisible(false);
    panel->y = 0;
    add(panel);
}

void BoostGroup::addPanelsForNewBoosts()
{
    const size_t n = boostCount();
    if (n > panels_.size()) {
        const double grown = widthFor(n) - width;
        for (size_t i = panels_.size(); i < n; ++i) {
            panels_.push_back(std::make_shared<BoostPanel>(int(i)));
            loading_.push_back(panels_.back());
        }
        width += grown;
        // Growing from one panel to two takes the width from 170 to 350, so x drops by 180.
        x -= grown;
        // The packing runs again once the new panels count.
        enableBitFlag = -1;
    }
    for (auto it = loading_.begin(); it != loading_.end();) {
        // A late panel is already in panels_, but it cannot count before its own setup, so its bit
        // stays clear until it is placed.
        if (!(*it)->isLoaded()) {
            ++it;
            continue;
        }
        placePanel(*it);
        it = loading_.erase(it);
    }
}

void BoostGroup::update()
{
    if (setUp_)
        addPanelsForNewBoosts();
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
        // At width 530 the running panels land at x 360, 180 and 0, with no gap left for a hidden
        // one.
        panel->x = width - PANEL_WIDTH - k * (PANEL_WIDTH + GAP);
        ++k;
    }
    enableBitFlag = bits;
}

} // namespace tav

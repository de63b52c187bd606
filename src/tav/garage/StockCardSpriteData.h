// What the card list keeps of one owned robo whether or not its card is on screen: the robo, its
// reinforcement glow, the groups its card draws its extras into and whether it darkens. Light, so
// that the list sorts these and never the cards.
#pragma once

#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
}

namespace tav {

class RoboDataWrapper;
struct RoboData;

class StockCardSpriteData {
public:
    static constexpr int WIDTH = 216;
    static constexpr int HEIGHT = 168;

    StockCardSpriteData(std::shared_ptr<zokr::ZoGroup> lightGroup, std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                        std::shared_ptr<zokr::ZoGroup> evoInfoGroup, bool darkenEnabled);

    // Wraps the record.
    void init(std::shared_ptr<RoboData> record, bool reinforced);
    void init(std::shared_ptr<RoboDataWrapper> robo, bool reinforced);

    const std::shared_ptr<zokr::ZoGroup>& getLightGroup() const { return lightGroup_; }
    const std::shared_ptr<zokr::ZoGroup>& getLightOverGroup() const { return lightOverGroup_; }
    // Null in the combine screen's list and for a card added after a grade evolution.
    const std::shared_ptr<zokr::ZoGroup>& getEvoInfoGroup() const { return evoInfoGroup_; }
    bool isReinforced() const { return reinforced_; }
    bool darkenEnabled() const { return darkenEnabled_; }
    // The definition's name in UTF-16 units, the order the name sorts use.
    const std::u16string& sortName() const { return sortName_; }

    std::shared_ptr<RoboDataWrapper> robodata;

private:
    std::shared_ptr<zokr::ZoGroup> lightGroup_;
    std::shared_ptr<zokr::ZoGroup> lightOverGroup_;
    std::shared_ptr<zokr::ZoGroup> evoInfoGroup_;
    bool darkenEnabled_;
    bool reinforced_ = false;
    std::u16string sortName_;
};

} // namespace tav

// One raid event on the left of the raid ranking screen: its banner in the event's enemy tint on
// the row's background, and its name. The selected row slides 20 px out to the right; a release
// selects the row unless the press moved more than 3 px (a scroll of the list).
#pragma once

#include "tav/data/RaidRankingDataWrapper.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class UiLoads;

class RaidRankingItem : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 95;
    static constexpr int MOVE_WIDTH = 20;
    static constexpr int MOVE_TIME = 100;
    // A press that moves further than this, across or along, is a scroll.
    static constexpr int PRESS_SLACK = 3;
    using Callback = std::function<void(int idx)>;

    RaidRankingItem(int idx, int w, int h, std::shared_ptr<RaidRankingDataWrapper> wrapper, Callback callback);

    bool isLoaded() const override;
    void setup();
    // Straight to the place the selection asks for.
    void skip();
    void update() override;
    void dispose() override;

    // The path of an event's banner.
    static std::string bannerPath(int32_t bannerId);

    const int idx;
    const std::shared_ptr<RaidRankingDataWrapper> raidRankingDataWrapper;
    bool selected = false;
    const std::shared_ptr<zokr::ZoExtendedSprite>& item() const { return item_; }

private:
    double target() const { return selected ? MOVE_WIDTH : 0; }

    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoExtendedSprite> item_;
};

} // namespace tav

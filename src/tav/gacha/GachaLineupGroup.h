// The scrolled list of a gacha's line-up cards, in the line-up's order, with the highlights of the
// robos reinforced now anywhere the player can play. The highlights are entries of the list too, so
// that they scroll with their cards and are clipped at the same edges; only the cards measure it.
#pragma once

#include "tav/data/GameSetting.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class GachaLineupSprite;
class ProbableItemDef;

class GachaLineupGroup : public SwipeableGroup {
public:
    static constexpr int WIDTH = 272;
    static constexpr int HEIGHT = 450;
    static constexpr int PITCH_X = 256;
    static constexpr int PITCH_Y = 174;
    static constexpr int32_t WAIT_MS = 200;

    using List = std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>;

    explicit GachaLineupGroup(List list);
    // Extra cards a row holds beside the first.
    static int columnsFor(double listWidth) { return int(listWidth / PITCH_X) - 1; }
    void setup();
    void setupGroup();
    bool isLoaded() const override;

    const std::vector<std::shared_ptr<GachaLineupSprite>>& cards() const { return cards_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& lights() const { return lights_; }
    bool laidOut() const { return laidOut_; }

private:
    List list_;
    int columnNum_;
    GameSetting::ReinforcedWrappers rainforcedMap_;
    std::vector<std::shared_ptr<GachaLineupSprite>> cards_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> lights_;
    bool laidOut_ = false;
};

} // namespace tav

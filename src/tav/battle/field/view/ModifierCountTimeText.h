// The whole seconds left of a timed ability over a cell's robo. It belongs to the cell: a robo
// knocked elsewhere leaves it behind, and it goes when its time is over or the cell has no live
// robo.
#pragma once

#include "zokr/text/ZoText.h"

#include <cstdint>
#include <memory>

namespace tav {

class SectionSprite;
struct AbilityDef;

class ModifierCountTimeText : public zokr::ZoText {
public:
    // The cell outlives the text: both go with the battle field.
    ModifierCountTimeText(const SectionSprite& section, std::shared_ptr<const AbilityDef> ability,
                          std::shared_ptr<zokr::ZoFont> font, std::string align = "left", double offsetX = 0,
                          double offsetY = 0);

    void update() override;

    const SectionSprite& section;
    std::shared_ptr<const AbilityDef> ability;
    double offsetX;
    double offsetY;
    uint32_t starttime;
    int32_t time;

private:
    void place();
};

} // namespace tav

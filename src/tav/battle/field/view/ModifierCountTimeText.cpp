/*
 * Counts a timed text down on a cell and disposes it when the time has run out or the cell has no
 * living robo. Each update checks that first, then follows the robo, and sets a new text only when
 * the whole second changes.
 */
#include "tav/battle/field/view/ModifierCountTimeText.h"

#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/data/compati/AbilityDef.h"

#include "zokr/Zo.h"

#include <string>

namespace tav {

// The base is built first, while def still holds the ability; after the move into ability, time
// has to be read from there.
ModifierCountTimeText::ModifierCountTimeText(const SectionSprite& cell, std::shared_ptr<const AbilityDef> def,
                                             std::shared_ptr<zokr::ZoFont> font, std::string alignment, double ox,
                                             double oy)
    : ZoText(0, 0, std::move(font), std::to_string(def->time / 1000), 0, std::move(alignment))
    , section(cell)
    , ability(std::move(def))
    , offsetX(ox)
    , offsetY(oy)
    , starttime(zokr::Zo::now)
    , time(ability->time)
{
    place();
}

void ModifierCountTimeText::place()
{
    if (const RoboSprite* robo = section.getRobo())
        make(robo->x + robo->width / 2 + offsetX, robo->y + robo->height / 2 + offsetY);
}

void ModifierCountTimeText::update()
{
    if (disposed)
        return;
    const int64_t left = int64_t(time) - int64_t(zokr::Zo::now - starttime);
    if (left < 0 || !section.isRoboAlive()) {
        dispose();
        return;
    }
    place();
    ZoText::update();
    const std::string shown = std::to_string(left / 1000);
    if (shown != text())
        text(shown);
}

} // namespace tav

/*
 * Borrows the one shared cost label to draw a number onto a face, then restores its colour; text
 * and position stay changed, so each user must set its own.
 */
#include "tav/ui/CardCost.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include <string>

namespace tav {

void CardCost::stamp(plat::Bitmap& face, int32_t cost, uint32_t color, double x, double y)
{
    auto& label = CommonUIDesc::roboCardSpriteCostLabel;
    if (!label || face.empty())
        return;
    const uint32_t before = label->format().color;
    UiTextFields::setColor(*label, color);
    UiTextFields::setText(*label, std::to_string(cost));
    label->setPosition(x, y);
    label->drawOnto(face);
    UiTextFields::setColor(*label, before);
}

} // namespace tav

/*
 * Draws the energy held with an icon that hugs the number, the maximum beside it, and rising
 * pop-ups for gains. addEnergy() either pops up now or books the next free 500 ms slot, and both
 * ways end in popUp(). That refreshes the number from currentEnergy, so a late pop-up shows the
 * newest value, not the one its own gain led to.
 */
#include "tav/battle/EnergyPanel.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include <string>

namespace tav {

using zokr::Zo;

std::shared_ptr<EnergyPanel> EnergyPanel::create()
{
    std::shared_ptr<EnergyPanel> panel(new EnergyPanel());
    panel->build();
    return panel;
}

void EnergyPanel::build()
{
    width = WIDTH;
    height = HEIGHT;
    energyLabel = std::make_shared<zokr::ZoText>(0, 0, CommonUIDesc::numberFontLargeZo, "", 180, "right");
    energyLabel->color(ENERGY_COLOR);
    add(energyLabel);
    energyIcon = std::make_shared<zokr::ZoSprite>(0, 2, CommonUIDesc::ImgEnergy());
    add(energyIcon);
    maxEnergyLabel = std::make_shared<ZoTextLabel>(170, 14, 70, CommonUIDesc::NUMBER_FONT, 18, CommonUIDesc::GLOW_BLACK,
                                                   0xFFFFFFFF, "left", 0xFF000000);
    maxEnergyLabel->setText("/" + std::to_string(UserDataWrapper::wrapper.getMaxEnergy()));
    add(maxEnergyLabel);
    for (auto& text : additionArray) {
        text = std::make_shared<zokr::ZoText>(0, 0, CommonUIDesc::numberFontSmallZo, "");
        text->color(POPUP_COLOR);
    }
}

void EnergyPanel::setEnergy(int32_t val)
{
    currentEnergy = val;
    if (!energyLabel)
        return;
    energyLabel->text(std::to_string(val));
    // The number is right-aligned in a box 180 wide, so the icon follows its width and stays 10 to
    // its left: a 60 wide number and a 24 wide icon give x = 180 - 60 - 24 - 10 = 86.
    energyIcon->x = energyLabel->x + 180 - energyLabel->width - energyIcon->width - 10;
}

void EnergyPanel::addEnergy(int32_t energy, int32_t val)
{
    const size_t i = additionIndex_++ % additionArray.size();
    additionArray[i]->text("+" + std::to_string(val));
    // Gains at 1000, 1100 and 1200 ms, after a quiet spell, pop up at 1000, 1500 and 2000. The
    // signed difference keeps the comparison right when the unsigned time wraps.
    if (int32_t(Zo::now - (lastAdditionTime_ + POPUP_INTERVAL_MS)) > 0) {
        lastAdditionTime_ = Zo::now;
        currentEnergy = energy;
        popUp(i);
        return;
    }
    currentEnergy = energy;
    lastAdditionTime_ += POPUP_INTERVAL_MS;
    Zo::scheduleCallback(int32_t(lastAdditionTime_ - Zo::now), guard([this, i] { popUp(i); }));
}

void EnergyPanel::popUp(size_t i)
{
    const std::shared_ptr<zokr::ZoText>& text = additionArray[i];
    const double x = 120 + offsets[i];
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(x, -8, -1).add(x, -18, 70).add(x, -32, 30);
    remove(text);
    add(text);
    text->followPath(path);
    setEnergy(currentEnergy);
    std::weak_ptr<zokr::ZoText> shown = text;
    Zo::scheduleCallback(POPUP_SHOWN_MS, guard([this, shown] {
        if (auto popup = shown.lock())
            remove(popup);
    }));
}

void EnergyPanel::lack()
{
    energyIcon->affect(zokr::ZoModel::AFFECTION_CRASH_SHORT, LACK_MS);
    maxEnergyLabel->affect(zokr::ZoModel::AFFECTION_CRASH_SHORT, LACK_MS);
    energyLabel->affect(zokr::ZoModel::AFFECTION_CRASH_SHORT, LACK_MS);
}

void EnergyPanel::dispose()
{
    // Pop-up labels are members of the group only while shown, so the idle ones have to be
    // disposed here.
    for (auto& text : additionArray) {
        if (text && !text->disposed)
            text->dispose();
    }
    ZoGroup::dispose();
    energyLabel.reset();
}

} // namespace tav

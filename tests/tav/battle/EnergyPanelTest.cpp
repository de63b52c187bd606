// The energy read-out: the number, the icon beside it, the pop-ups of gains at most one per 500 ms,
// and the shake of a card that costs too much.
#include "support/BattleScreenRig.h"

#include "tav/battle/EnergyPanel.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::BattleScreenRig;
using tav::EnergyPanel;

namespace {

// Each test builds its own table, so pop-ups and energy never carry over. The rig is declared
// before the panel, so it is constructed first and destroyed last.
struct PanelTable {
    BattleScreenRig rig;
    std::shared_ptr<EnergyPanel> panel;

    PanelTable()
    {
        // Set before the panel is created; the first test reads this 20 back as "/20".
        BattleScreenRig::setUpgradeValue(1, 20);
        panel = EnergyPanel::create();
        zokr::Zo::state()->add(panel);
        // Well past the start of the game clock, so a first gain has no pop-up before it.
        rig.runFor(800);
    }
    // The pop-up texts now shown by the panel.
    std::vector<std::string> popups() const
    {
        std::vector<std::string> shown;
        // An entry counts only while it is also a member of the panel. The result keeps the order
        // of additionArray, which the tests expect oldest first.
        for (const auto& text : panel->additionArray) {
            const auto& members = panel->members();
            if (std::find(members.begin(), members.end(), text) != members.end())
                shown.push_back(text->text());
        }
        return shown;
    }
};

} // namespace

TEST(EnergyPanel, ShowsTheValueWithTheIconLeftOfTheNumberAndTheMaximum)
{
    PanelTable table;
    EXPECT_EQ(table.panel->maxEnergyLabel->getText(), "/20");
    // One digit, then two, so the icon has to follow a number whose width changes.
    for (int32_t value : {3, 17}) {
        table.panel->setEnergy(value);
        EXPECT_EQ(table.panel->energyLabel->text(), std::to_string(value));
        // The icon ends 10 short of a number set flush right in a width of 180. With the label at
        // x 0, a number 40 wide and an icon 30 wide, the icon stands at 180 - 40 - 30 - 10 = 100.
        EXPECT_DOUBLE_EQ(table.panel->energyIcon->x, table.panel->energyLabel->x + 180 - table.panel->energyLabel->width
                                                         - table.panel->energyIcon->width - 10);
    }
}

TEST(EnergyPanel, ABurstOfGainsComesOutAsPopUps500MsApartWithTheNumberCatchingUp)
{
    PanelTable table;
    table.panel->setEnergy(4);
    // The first argument is the new total and the second the gain shown: 4 + 2 = 6, later 6 + 3 =
    // 9 and 9 + 1 = 10.
    table.panel->addEnergy(6, 2);
    table.rig.runFor(48);
    table.panel->addEnergy(9, 3);
    table.rig.runFor(48);
    table.panel->addEnergy(10, 1);
    EXPECT_EQ(table.popups(), std::vector<std::string>{"+2"});
    EXPECT_EQ(table.panel->energyLabel->text(), "6") << "the later gains wait for their pop-ups";

    // With the 96 ms already run this stops at about 484 ms, just short of the second pop-up; the
    // next 32 ms cross the limit.
    table.rig.runFor(500 - 96 - 16);
    EXPECT_EQ(table.popups(), std::vector<std::string>{"+2"});
    table.rig.runFor(32);
    EXPECT_EQ(table.popups(), (std::vector<std::string>{"+2", "+3"}));
    // The number jumps to the latest total, 10, although "+3" belongs to 9 and "+1" is still
    // waiting.
    EXPECT_EQ(table.panel->energyLabel->text(), "10");

    table.rig.runFor(500);
    EXPECT_EQ(table.popups(), (std::vector<std::string>{"+3", "+1"})) << "each leaves 700 ms after it came";
    // The last pop-up came at about 1000 ms and leaves at about 1700; this runs to about 1800.
    table.rig.runFor(800);
    EXPECT_TRUE(table.popups().empty());
}

TEST(EnergyPanel, TooLittleEnergyShakesTheIconTheMaximumAndTheNumber)
{
    PanelTable table;
    table.panel->lack();
    for (const zokr::ZoModel* piece : std::initializer_list<const zokr::ZoModel*>{
             table.panel->energyIcon.get(), table.panel->maxEnergyLabel.get(), table.panel->energyLabel.get()})
        EXPECT_EQ(piece->affectionType(), zokr::ZoModel::AFFECTION_CRASH_SHORT);
    table.rig.runFor(620);
    EXPECT_FALSE(table.panel->energyIcon->hasAffection());
}

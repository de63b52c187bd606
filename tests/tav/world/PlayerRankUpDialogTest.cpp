// The rank-up announcement on the UI rig: its lines from the rank gained, the rules and the
// upgrade caps, and when a tap or the back key closes it.
#include "support/UiRig.h"

#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UpgradeItemDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/world/PlayerRankUpDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <tuple>

using strelltest::UiRig;
using strelltest::linear;
using tav::PlayerRankUpDialog;

namespace {

// Sets up texts and rules, then opens the dialog for one change of rank. The tests add their
// upgrades before open, so that the caps are in place when the dialog is built.
struct RankRig : UiRig {
    RankRig()
    {
        startScreen();
        texts->texts = {{"rankup.desc.metal.1", "got "}, {"rankup.desc.metal.2", " stones"},
                        {"rankup.desc.battery.1", "charged "}, {"rankup.desc.battery.2", " stamina"},
                        {"rankup.desc.upgrade", "caps rose"}};
        // The charge is per rank gained: going from 2 to 5 gives 3 * 10 = 30 stamina.
        model().rule().rankupStaminaCharge = 10;
    }
    // The second table holds the cap by player rank. It either climbs from 10 at rank 1 to 100 at
    // rank 10, or stays at 50 throughout; the first table is the same for both, so only the cap
    // can differ.
    void upgrade(int32_t id, bool enabled, bool rises)
    {
        auto& added = model().addUpgrade(id, linear({{1, 1}}),
                                         rises ? linear({{1, 10}, {10, 100}}) : linear({{1, 50}, {100, 50}}));
        added.enable = enabled;
        added.name = "up" + std::to_string(id);
    }
    std::shared_ptr<PlayerRankUpDialog> open(int32_t lastRank, int32_t newRank, int32_t metal)
    {
        // The arguments carry only the old rank. The dialog takes the new one from the player
        // record, so this must be set before it is constructed.
        player().playerRank = newRank;
        closed = 0;
        auto dialog = std::make_shared<PlayerRankUpDialog>(PlayerRankUpDialog::Arguments{lastRank, metal, [this] { ++closed; }});
        zokr::Zo::pushState(dialog);
        frame();
        return dialog;
    }
    int closed = 0;
};

std::vector<std::string> textsOf(const PlayerRankUpDialog& dialog)
{
    std::vector<std::string> out;
    for (const auto& line : dialog.lines())
        out.push_back(line.text);
    return out;
}

} // namespace

TEST(PlayerRankUpDialog, LinesFollowTheRanksGainedAndTheUpgradeCaps)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int32_t, bool, bool>> upgrades;
        int32_t lastRank;
        int32_t newRank;
        int32_t metal;
        std::vector<std::string> texts;
        std::vector<uint32_t> listColors;
    };
    const uint32_t raised = PlayerRankUpDialog::RAISED_COLOR;
    const uint32_t grey = PlayerRankUpDialog::UNCHANGED_COLOR;
    // A metal count of 0 is still written out, so these six lines are there in every case.
    const std::vector<std::string> rewards3 = {"got ", "0", " stones", "charged ", "30", " stamina"};
    // Any cap that rose brings up the heading and the list, even that of a disabled upgrade, but
    // only enabled upgrades are listed. In the last case upgrade 2 rises unseen, so the heading
    // stands over up1 alone, in grey.
    const std::vector<Case> cases = {
        {"three ranks, no cap change", {{1, true, false}}, 2, 5, 0, rewards3, {}},
        {"a cap rose", {{1, true, true}, {2, true, false}, {3, false, true}}, 2, 5, 0,
         {"got ", "0", " stones", "charged ", "30", " stamina", "caps rose", "-up1", "-up2"}, {raised, grey}},
        {"only a hidden upgrade's cap rose", {{1, true, false}, {2, false, true}}, 1, 2, 7,
         {"got ", "7", " stones", "charged ", "10", " stamina", "caps rose", "-up1"}, {grey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankRig rig;
        for (const auto& [id, enabled, rises] : c.upgrades)
            rig.upgrade(id, enabled, rises);
        auto dialog = rig.open(c.lastRank, c.newRank, c.metal);
        EXPECT_EQ(dialog->newRank(), c.newRank);
        EXPECT_EQ(textsOf(*dialog), c.texts);
        std::vector<uint32_t> colors;
        // Six reward lines and the heading come first, so the listed upgrades start at index 7.
        // Without a list there are only six lines, and the colours stay empty.
        for (size_t i = 7; i < dialog->lines().size(); ++i)
            colors.push_back(dialog->lines()[i].color);
        EXPECT_EQ(colors, c.listColors);
        // More than eight lines means at least two listed upgrades, so both indexes below exist.
        if (dialog->lines().size() > 8) {
            // Two columns: the first listed upgrade on the left, the second on the right.
            EXPECT_EQ(dialog->lines()[7].x, 122);
            EXPECT_EQ(dialog->lines()[8].x, 336);
            EXPECT_EQ(dialog->lines()[8].y, 180);
        }
    }
}

TEST(PlayerRankUpDialog, TapsCountOnlyAfter2100MsAndOnce)
{
    RankRig rig;
    auto dialog = rig.open(1, 2, 0);
    // Both ways of closing are tried just before the limit. The 700 ms that follow are longer than
    // a close takes, so an early press that had counted would show up in the count.
    rig.runFor(2000);
    UiRig::pointerDown(100, 100);
    rig.frame();
    UiRig::pointerUp(100, 100);
    dialog->onHardwareBackKeyDown();
    rig.runFor(700);
    EXPECT_EQ(rig.closed, 0);

    rig.runFor(200);
    EXPECT_TRUE(dialog->clickEnabled());
    UiRig::pointerDown(100, 100);
    // The frame between press and release lets the dialog see the two as separate events.
    rig.frame();
    UiRig::pointerUp(100, 100);
    rig.frame();
    // The first tap switches clicking off at once, before the closing motion ends, and this is
    // what keeps the callback from running twice.
    EXPECT_FALSE(dialog->clickEnabled());
    // A second tap while it closes changes nothing.
    UiRig::pointerDown(100, 100);
    rig.frame();
    UiRig::pointerUp(100, 100);
    rig.runFor(300);
    // The callback waits for the closing motion: not yet called about 300 ms after the tap, called
    // once by about 600 ms.
    EXPECT_EQ(rig.closed, 0);
    rig.runFor(300);
    EXPECT_EQ(rig.closed, 1);
    EXPECT_NE(zokr::Zo::states().back(), dialog);
}

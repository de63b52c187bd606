/*
 * Tests the dialog that shows evolved robos one after another, and the panel comparing a robo
 * before and after. Each round runs from a flash through a cut-in to the panel, whose button leads
 * to the next robo or closes the dialog. The tests wait for such stages by polling frames, and use
 * fixed waits where a moment inside a stage matters. The dialog gets two lists matched by index,
 * and its callback must come after it has left the state stack.
 */
#include "support/ShowRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/ui/BrightContainer.h"
#include "tav/ui/CardCounter.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/ui/FlashContainer.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/GetRoboTitle.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::EvolutionDialog;
using tav::EvolutionInfo;
using zokr::Zo;

namespace {

struct EvolutionDialogTest : ::testing::Test {
    strelltest::ShowRig rig;
    int callbacks = 0;

    EvolutionDialogTest()
    {
        // ZoUtil holds state that outlives a single test, so it is reset before anything else is
        // set up.
        tav::ZoUtil::resetForTests();
        rig.addRobo(100, 2);
        rig.addRobo(101, 3);
        rig.addRobo(160, 4);
        rig.startScreen();
    }
    std::shared_ptr<tav::RoboData> robo(int32_t key, int32_t id, int32_t grade) { return rig.own(key, id, 10, grade); }
    // Shows the dialog with a callback that counts its calls. The check inside the callback keeps
    // the order: the owner may open another state at that point, so this dialog must be gone by
    // then.
    std::shared_ptr<EvolutionDialog> open(EvolutionDialog::Robos before, EvolutionDialog::Robos after)
    {
        auto dialog = EvolutionDialog::show(std::move(before), std::move(after), {}, [this] {
            EXPECT_EQ(Zo::getStateDesignationClass<EvolutionDialog>(), nullptr) << "called after the pop";
            ++callbacks;
        });
        EXPECT_EQ(Zo::state(), dialog);
        return dialog;
    }
    // Runs frames until the condition holds, counting 16 ms for each. The condition is tested
    // before the frame, so one that already holds costs no time; with the default limit it is
    // tested at most 251 times.
    bool until(const std::function<bool()>& done, int limit = 4000)
    {
        for (int t = 0; t <= limit; t += 16) {
            if (done())
                return true;
            rig.frame();
        }
        return false;
    }
    void backKey() { Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK)); }
};

} // namespace

TEST_F(EvolutionDialogTest, OnlyTheEvolvedRobosShowInTurnWithTheirCounter)
{
    // A null entry in the first list means there is nothing to compare, so its partner is passed
    // over. Of the four pairs only indices 1 and 3 remain, which gives a count of 2.
    auto dialog = open({nullptr, robo(1, 100, 0), nullptr, robo(2, 101, 1)},
                       {robo(9, 160, 0), robo(1, 100, 1), robo(8, 160, 0), robo(2, 101, 2)});
    EXPECT_EQ(dialog->count(), 2);
    ASSERT_TRUE(dialog->counter()->visible);
    EXPECT_EQ(dialog->counter()->countText()->text(), "1");
    EXPECT_EQ(dialog->counter()->max, 2);
    // The back key does nothing during the opening flash.
    rig.runFor(300);
    backKey();
    ASSERT_TRUE(until([&] { return dialog->panel() != nullptr; }));
    EXPECT_EQ(dialog->shown(), 0);
    // Another robo follows, so the button reads "next"; on the last one it reads "close".
    EXPECT_EQ(dialog->panel()->type(), EvolutionInfo::TYPE_NEXT);
    EXPECT_EQ(dialog->panel()->buttonCaption(), "txt_next");
    EXPECT_EQ(dialog->panel()->rows().at(0).newValue, "1") << "robo A, grade 0 to 1";
    EXPECT_EQ(dialog->banner()->type(), tav::GetRoboTitle::TYPE_EVOLUTION);
    EXPECT_EQ(dialog->glow(), nullptr) << "rarity 2 has no glow";
    EXPECT_EQ(rig.assets->requestsOf({"cutin/"}).front(), "cutin/160");

    rig.runFor(400);
    backKey();
    rig.runFor(16);
    ASSERT_NE(dialog->flash(), nullptr) << "the back key acts as the button on a shown panel";
    // The counter must not change as soon as the button is pressed: the text is swapped while the
    // flash covers it.
    rig.runFor(700);
    EXPECT_EQ(dialog->counter()->countText()->text(), "2") << "the counter turns at full white";
    ASSERT_TRUE(until([&] { return dialog->panel() != nullptr; }));
    EXPECT_EQ(dialog->shown(), 1);
    EXPECT_EQ(dialog->panel()->buttonCaption(), "txt_close");
    ASSERT_NE(dialog->glow(), nullptr) << "rarity 3 has the glow";
    EXPECT_EQ(dialog->glow()->halo(), nullptr) << "but no halo";
    rig.runFor(400);
    rig.tap(*dialog->panel()->button());
    rig.runFor(200);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NE(Zo::state(), dialog);
}

TEST_F(EvolutionDialogTest, ASingleRoboHasNoCounterAndATapSkipsTheChangeFlash)
{
    // The same robo at grades 0 and 1 makes a single pair, and a counter over one robo would tell
    // nothing.
    auto single = open({robo(1, 160, 0)}, {robo(1, 160, 1)});
    EXPECT_FALSE(single->counter()->visible);
    ASSERT_TRUE(until([&] { return single->panel() != nullptr; }));
    ASSERT_NE(single->glow(), nullptr);
    EXPECT_NE(single->glow()->halo(), nullptr) << "rarity 4 has the halo";
    rig.runFor(400);
    backKey();
    rig.runFor(200);
    EXPECT_EQ(callbacks, 1) << "the last panel's button closes";

    auto pair = open({robo(1, 100, 0), robo(2, 101, 0)}, {robo(1, 100, 1), robo(2, 101, 1)});
    ASSERT_TRUE(until([&] { return pair->panel() != nullptr; }));
    rig.runFor(400);
    rig.tap(*pair->panel()->button());
    ASSERT_TRUE(until([&] { return pair->flash() != nullptr; }));
    // 300 ms is inside the flash but before its peak, so the old panel must still be there. The
    // tap then does at once what the peak would have done.
    rig.runFor(300);
    ASSERT_NE(pair->panel(), nullptr) << "not yet full white";
    rig.tap(*pair->flash());
    rig.frame();
    EXPECT_EQ(pair->flash(), nullptr);
    EXPECT_EQ(pair->shown(), 1) << "the next cut-in starts at once";
    EXPECT_EQ(pair->counter()->countText()->text(), "2");
    EXPECT_EQ(pair->panel(), nullptr) << "the previous robo's displays went";
    // Runs past the moment at which the skipped flash would have peaked. Were its steps still
    // active, they would advance the dialog a second time.
    rig.runFor(400);
    EXPECT_EQ(pair->shown(), 1) << "the flash's own later steps do nothing";
    EXPECT_NE(pair->cutin(), nullptr);
}

TEST_F(EvolutionDialogTest, NothingEvolvedClosesAtOnce)
{
    // Both partners are null, so the count is 0. The callback still has to come exactly once, or
    // the caller would wait for ever.
    auto dialog = open({nullptr, nullptr}, {robo(1, 100, 1), robo(2, 100, 1)});
    rig.frames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NE(Zo::state(), dialog);
}

TEST_F(EvolutionDialogTest, PanelRowsColourWhatRose)
{
    rig.addSkill(7, "boost", 1);
    // The skill is given to the robo's definition, so it holds for both the old and the new robo
    // wrapped below.
    rig.settings().roboTable.find(100)->get()->skills = std::vector<int32_t>{7};
    auto before = rig.wrap(robo(1, 100, 0));
    auto after = rig.wrap(robo(2, 100, 1));
    // The new robo comes before the old one in the argument list; swapping them would turn each
    // rise into a fall.
    auto panel = std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, after, before, nullptr);
    ASSERT_TRUE(panel->isLoaded());
    panel->setup();
    const auto& rows = panel->rows();
    // The rows are grade, level with its cap, appear count and HP. The size is asserted because
    // the checks below index into them.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].oldValue, "10/" + std::to_string(before->getMaxLevel()));
    EXPECT_EQ(rows[1].newColor, EvolutionInfo::YELLOW) << "the new cap is always yellow";
    EXPECT_EQ(rows[2].newColor, EvolutionInfo::WHITE) << "the same appear count";
    EXPECT_EQ(rows[3].newColor, EvolutionInfo::YELLOW) << "a higher HP";
    EXPECT_TRUE(panel->hasSkillRow());

    // A skill of a kind that evolution does not strengthen has no row.
    rig.addSkill(7, "boost", int16_t(tav::SkillDef::IGNORE_EVOLUTION_SKILL.front()));
    // Both robos have grade 1 and level 10, so no value rises and the HP row stays white.
    auto plain = std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, rig.wrap(robo(3, 100, 1)),
                                                 rig.wrap(robo(4, 100, 1)), nullptr);
    plain->setup();
    EXPECT_FALSE(plain->hasSkillRow());
    EXPECT_EQ(plain->rows()[3].newColor, EvolutionInfo::WHITE) << "the same HP";
}

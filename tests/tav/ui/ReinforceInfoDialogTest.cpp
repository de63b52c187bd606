/*
 * Opens the reinforcement dialog over a set of robos and checks its cards, the swiping of their
 * row, its height and the ways to close it. open() shows the dialog and lets 300 ms pass, and
 * drag() and the rig's tap() then feed pointer events through Zo while frames run between them.
 * The `closed` counter is shared by every dialog a test opens, so its expected value adds up over
 * the test.
 */
#include "support/ShowRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/ui/SwipeableGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::ReinforceInfoDialog;
using zokr::Zo;

namespace {

struct ReinforceInfoDialogTest : ::testing::Test {
    strelltest::ShowRig rig;
    int closed = 0;

    ReinforceInfoDialogTest()
    {
        // The ZoUtil state is static and outlives a test, so it is reset before the rig is filled.
        tav::ZoUtil::resetForTests();
        for (int32_t id : {100, 101, 130, 160, 200, 300, 400})
            rig.addRobo(id);
        // Makes 130 the one material among these robos, the case whose card hides its cost.
        rig.settings().roboTable.find(130)->get()->paramType = tav::RoboDef::PARAM_MATERIAL;
        rig.startScreen();
    }
    std::shared_ptr<ReinforceInfoDialog> open(std::vector<int32_t> ids, const std::string& desc = "desc")
    {
        ReinforceInfoDialog::Robos robos;
        for (int32_t id : ids)
            robos[id] = nullptr;
        auto dialog = ReinforceInfoDialog::show(ReinforceInfoDialog::TYPE_PLANET, robos, "Reinforced", desc,
                                                [this] { ++closed; });
        // The dialog becomes the current state at once, before any frame has run.
        EXPECT_EQ(Zo::state(), dialog);
        rig.runFor(300);
        return dialog;
    }
    // Four moves a frame apart, then the finger rests `hold` ms before it lifts.
    void drag(const zokr::ZoEntity& area, float dx, uint32_t hold = 0)
    {
        const float x = float(area.globalX() + area.width / 2);
        const float y = float(area.globalY() + area.height / 2);
        // The press is taken on the frame after the one that saw the finger go down.
        Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, x, y));
        rig.frames(2);
        for (int step = 1; step <= 4; ++step) {
            Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerMove, x + dx * float(step) / 4, y));
            rig.frame();
        }
        // With `hold` at 0 the finger lifts right after its last move, which makes the gesture a
        // flick; resting 300 ms makes it a slow drag.
        rig.runFor(hold);
        Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, x + dx, y));
        rig.frame();
    }
};

} // namespace

TEST_F(ReinforceInfoDialogTest, CardsStandByRoboIdAndAMaterialShowsNoCost)
{
    // The ids go in out of order on purpose: 160, 100, 130 must come out as 100, 130, 160, with
    // the card pictures requested in that order too.
    auto dialog = open({160, 100, 130});
    EXPECT_EQ(dialog->roboIds(), (std::vector<int32_t>{100, 130, 160}));
    EXPECT_EQ(rig.assets->requestsOf({"card/"}), (std::vector<std::string>{"card/100", "card/130", "card/160"}));
    // The cards stand 118 px apart, here at 0, 118 and 236.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(dialog->cards()[i]->x, 118.0 * double(i));
    EXPECT_TRUE(dialog->showsCost(0));
    EXPECT_FALSE(dialog->showsCost(1));
    EXPECT_EQ(dialog->lights().size(), 3u);
}

TEST_F(ReinforceInfoDialogTest, OnlyARowWiderThanItsBoxSwipesAndItSpringsBackToItsEnd)
{
    // Three cards take 3 * 118 = 354 px and fit the box, so a drag of 200 px must leave the row at
    // 0 and no bar shows.
    auto few = open({100, 101, 130});
    EXPECT_FALSE(few->rowScrolls());
    drag(*few->row(), -200, 300);
    rig.runFor(500);
    EXPECT_DOUBLE_EQ(few->rowScroll(), 0);
    EXPECT_FALSE(few->row()->isBarVisible());
    rig.tap(*few->closeButton());
    rig.runFor(200);

    auto many = open({100, 101, 130, 160, 200, 300, 400});
    ASSERT_TRUE(many->rowScrolls()) << "7 cards are 826 px";
    EXPECT_TRUE(many->row()->isBarVisible());
    // A slow drag moves the row by all but a tap's slack of 15 px, and a release long after the last
    // move leaves it there.
    drag(*many->row(), -60, 300);
    rig.runFor(500);
    // 60 px of drag less the 15 px of slack is 45.
    EXPECT_NEAR(many->rowScroll(), 45, 1);
    // A quick flick flies on past the end; the row springs back until its end meets the range's end.
    drag(*many->row(), -200);
    rig.runFor(3000);
    // The range ends where the last card meets the box's end: 826 - 711 = 115 px. The 3000 ms
    // before it give the flight and the spring time to come to rest.
    EXPECT_NEAR(many->rowScroll(), 7 * 118 - (714 - 3), 2);
    EXPECT_EQ(many->row()->swipeState(), tav::SwipeableGroup::STATE_IDLE);
}

TEST_F(ReinforceInfoDialogTest, ALongDescriptionGrowsTheWindowAndTheBackKeyCloses)
{
    auto shortOne = open({100}, "one line");
    const double shortHeight = shortOne->windowHeight();
    // The back key has to end in the same callback as the close button, so `closed` goes to 1 here
    // and to 2 after the tap below.
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    rig.runFor(200);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(Zo::state(), shortOne);

    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "a long description that wraps onto further lines ";
    auto longOne = open({100}, text);
    EXPECT_GT(longOne->windowHeight(), shortHeight + 40);
    rig.tap(*longOne->closeButton());
    rig.runFor(200);
    EXPECT_EQ(closed, 2);
}

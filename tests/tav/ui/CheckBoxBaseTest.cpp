/*
 * Taps and drags check boxes on a rig and compares the callback's answers, the push sound and the
 * drawn pixels with what a user should get. The fixture registers a plain colour and a size for
 * the box and the tick, so a single pixel tells which of the two was drawn there. Where a test
 * taps, the box is first added to the screen and given a frame, and a further frame runs after the
 * tap, because that frame takes the release.
 */
#include "support/UiRig.h"

#include "tav/ui/CheckBox.h"
#include "tav/ui/CheckBoxAdvance.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SmallCheckBox.h"
#include "tav/ui/SwipeableGroup.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

using strelltest::UiRig;

namespace {

const std::string PUSH_CLIP = "rsrc/embedded/sound/ui2_mp3.mp3";
// Opaque ARGB blue and red, so the tick hides the box fully where the two overlap.
constexpr uint32_t BOX = 0xFF0000FF;
constexpr uint32_t TICK = 0xFFFF0000;

struct CheckBoxBaseTest : ::testing::Test {
    void SetUp() override
    {
        rig.assets->colors["builtin/checkbox"] = BOX;
        rig.assets->colors["builtin/check"] = TICK;
        rig.assets->sizes["builtin/checkbox"] = {56, 56};
        rig.assets->sizes["builtin/check"] = {30, 30};
        rig.startScreen();
        tav::CommonUIDesc::init();
        // Drops what was recorded during the setup, so pushes() counts just the clips that the
        // test itself causes.
        rig.audio->clearCalls();
    }
    size_t pushes() const
    {
        size_t n = 0;
        for (const auto& play : rig.plays())
            n += play.first == PUSH_CLIP ? 1 : 0;
        return n;
    }
    UiRig rig;
};

TEST_F(CheckBoxBaseTest, ABoxTogglesAtTheReleaseWithThePushSoundAndNoDelay)
{
    std::vector<bool> answers;
    auto box = std::make_shared<tav::CheckBox>(false, [&](bool checked) { answers.push_back(checked); });
    box->make(100, 100);
    rig.screen->add(box);
    rig.frame();
    // The 80 x 80 picture hangs 12 px left of and 24 px above the 56 x 56 hit box.
    EXPECT_DOUBLE_EQ(box->width, 56);
    // 12 is half of 80 - 56 and 24 is the whole of it, which puts the hit box at the bottom centre
    // of the picture.
    EXPECT_DOUBLE_EQ(box->offset.x, 12);
    EXPECT_DOUBLE_EQ(box->offset.y, 24);
    EXPECT_EQ(box->brush().width(), 80);
    // The frame after the release takes it, with no delay beyond that.
    rig.tap(*box);
    rig.frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
    EXPECT_EQ(pushes(), 1u);
    // The box fills y 24 to 80 and the 30 px tick in its middle about y 37 to 67. So y 40 hits the
    // tick, y 70 the box below it and y 10 the empty part above.
    EXPECT_EQ(box->brush().getPixel32(40, 40), TICK);
    EXPECT_EQ(box->brush().getPixel32(40, 70), BOX) << "the box at the bottom centre, the tick over its middle";
    EXPECT_EQ(box->brush().getPixel32(40, 10), 0u);
    rig.tap(*box);
    rig.frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(box->brush().getPixel32(40, 40), BOX);
    EXPECT_DOUBLE_EQ(box->width, 56) << "back to its hit box after every redraw";
}

TEST_F(CheckBoxBaseTest, WritingCheckRedrawsWithoutSoundOrCallback)
{
    int calls = 0;
    tav::CheckBox box(false, [&](bool) { ++calls; });
    box.check(true);
    EXPECT_TRUE(box.check());
    EXPECT_EQ(box.brush().getPixel32(40, 40), TICK);
    box.check(true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pushes(), 0u);
}

TEST_F(CheckBoxBaseTest, ABoxDraggedAwayWithItsListStillToggles)
{
    int calls = 0;
    auto list = std::make_shared<tav::SwipeableGroup>(false);
    list->width = 300;
    list->height = 200;
    list->make(100, 100);
    list->setSwipeRange(0, 200);
    auto box = std::make_shared<tav::CheckBox>(false, [&](bool) { ++calls; });
    box->make(20, 20);
    list->add(box);
    for (int i = 1; i < 10; ++i) {
        auto row = std::make_shared<zokr::ZoEntity>(0, 60 * i);
        row->width = 300;
        row->height = 60;
        list->add(row);
    }
    rig.screen->add(list);
    rig.frame();
    // The centre of the hit box on the screen: 100 for the list, 20 for the box in it and 28 for
    // half of 56.
    UiRig::pointerDown(148, 148);
    rig.frames(2);
    // A frame after each step lets the list follow the drag, which ends at y 90, above the list's
    // top edge at 100.
    for (double y : {130.0, 110.0, 90.0}) {
        UiRig::pointerMove(148, y);
        rig.frame();
    }
    UiRig::pointerUp(148, 90);
    rig.frame();
    EXPECT_EQ(calls, 1) << "the cancelled press still toggles";
    EXPECT_TRUE(box->check());
}

TEST_F(CheckBoxBaseTest, AKeptAdvanceBoxCanOnlyBeChecked)
{
    struct Answer {
        bool checked;
        std::string id;
    };
    std::vector<Answer> answers;
    auto box = std::make_shared<tav::CheckBoxAdvance>(
        false, std::string("en"),
        [&](bool checked, const std::any& id) { answers.push_back({checked, std::any_cast<std::string>(id)}); }, true);
    box->make(100, 100);
    rig.screen->add(box);
    rig.frame();
    rig.tap(*box);
    rig.frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].checked);
    EXPECT_EQ(answers[0].id, "en");
    rig.audio->clearCalls();
    rig.tap(*box);
    rig.frame();
    EXPECT_EQ(answers.size(), 1u) << "a tap on the checked box changes nothing";
    EXPECT_EQ(pushes(), 0u);
    // A write from code may still clear a kept box, and the next tap then checks it again and
    // gives the second answer.
    box->check(false);
    rig.tap(*box);
    rig.frame();
    EXPECT_EQ(answers.size(), 2u);

    // Without keep it toggles both ways.
    tav::CheckBoxAdvance plain(true, 7, [&](bool checked, const std::any&) { answers.push_back({checked, ""}); });
    EXPECT_FALSE(plain._keepCheck);
}

TEST_F(CheckBoxBaseTest, TheSmallBoxIsItsOwnHitBox)
{
    tav::SmallCheckBox box(true, nullptr);
    EXPECT_DOUBLE_EQ(box.width, 48);
    EXPECT_DOUBLE_EQ(box.height, 42);
    EXPECT_DOUBLE_EQ(box.offset.x, 0);
    EXPECT_DOUBLE_EQ(box.offset.y, 0);
}

} // namespace

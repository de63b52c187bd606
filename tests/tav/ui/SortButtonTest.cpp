/*
 * Checks a sort button's face by reading pixels of its brush, and its callback by sending pointer
 * events. enable(), disable() and `descending` just change the button's state; refresh() is what
 * redraws the plate and the arrow from it. The button does not turn its own direction: it hands
 * itself to the callback, and the owner sets the state and refreshes.
 */
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SortButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::SortButton;

namespace {

constexpr uint32_t ORANGE = 0xFFFF8000;
constexpr uint32_t GREEN = 0xFF00A000;

struct SortButtonTest : ::testing::Test {
    void SetUp() override
    {
        // The up and down arrows of one colour differ in their last digit alone, so a single pixel
        // tells both the state and the direction.
        rig.assets->colors = {{"builtin/btn_matorange", ORANGE},
                              {"builtin/btn_matgreen1", GREEN},
                              {"builtin/cg_arrow1_up_yellow", 0xFFFFFF01},
                              {"builtin/cg_arrow1_down_yellow", 0xFFFFFF02},
                              {"builtin/cg_arrow1_up_green", 0xFF00FF01},
                              {"builtin/cg_arrow1_down_green", 0xFF00FF02}};
        for (const char* arrow : {"up_yellow", "down_yellow", "up_green", "down_green"})
            rig.assets->sizes[std::string("builtin/cg_arrow1_") + arrow] = {20, 20};
        rig.texts->texts["garage.sort.level"] = "Level";
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    // The arrow's middle at RIGHT_MIDDLE with offsets (-6, -2) up or (-6, 0) down.
    static uint32_t arrow(const SortButton& button, bool down)
    {
        // x is the right edge at 150, less the offset of 6 and half of the 20 px arrow, so 134; y
        // is the middle at 22, or 20 for the up arrow.
        return button.brush().getPixel32(150 - 6 - 10, 22 + (down ? 0 : -2));
    }
    UiRig rig;
};

TEST_F(SortButtonTest, TheFaceShowsTheActiveOrderAndItsDirectionAfterRefreshOnly)
{
    std::vector<SortButton*> calls;
    auto button = std::make_shared<SortButton>(2, 300, 100, "garage.sort.level", true,
                                               [&](SortButton& b) { calls.push_back(&b); });
    EXPECT_DOUBLE_EQ(button->x, 300);
    EXPECT_EQ(button->caption()->text(), "Level");
    EXPECT_EQ(button->brush().getPixel32(3, 3), ORANGE);
    EXPECT_EQ(arrow(*button, true), 0xFFFFFF02u);

    button->disable();
    EXPECT_EQ(button->brush().getPixel32(3, 3), ORANGE) << "disable alone draws nothing";
    button->refresh();
    EXPECT_EQ(button->brush().getPixel32(3, 3), GREEN);
    EXPECT_EQ(arrow(*button, true), 0xFF00FF02u);
    button->enable();
    // The enabled state and the direction are changed together and drawn by one refresh(), which
    // must give the yellow up arrow.
    button->descending = false;
    button->refresh();
    EXPECT_EQ(arrow(*button, false), 0xFFFFFF01u);
}

TEST_F(SortButtonTest, EveryEndOfAPressCallsBackWithTheButtonItself)
{
    std::vector<SortButton*> calls;
    auto button = std::make_shared<SortButton>(0, 300, 100, "garage.sort.level", false,
                                               [&](SortButton& b) { calls.push_back(&b); });
    rig.screen->add(button);
    rig.frame();
    rig.tap(*button);
    rig.frame();
    // The one call comes from the release; pressing down alone must not add another.
    ASSERT_EQ(calls.size(), 1u) << "at the release, without a delay";
    EXPECT_EQ(calls[0], button.get());
    EXPECT_FALSE(button->descending) << "the owner flips it, not the button";

    // A finger sliding off cancels the press, and the button still answers.
    UiRig::pointerDown(375, 122);
    rig.frames(2);
    UiRig::pointerMove(600, 122);
    rig.frame();
    UiRig::pointerUp(600, 122);
    rig.frame();
    // The cancelled press counts as an end too, so an owner must not take a call as proof that the
    // finger was lifted over the button.
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace

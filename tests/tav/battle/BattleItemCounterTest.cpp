// The count under a battle-item button.
#include "support/BattleScreenRig.h"

#include "tav/battle/BattleItemCounter.h"

#include <gtest/gtest.h>

using tav::BattleItemCounter;

// Sets a counter up with its maximum, refreshes it with what is left, and checks the text, colour
// and visibility that result, then when a refresh renders again.
TEST(BattleItemCounter, TextColourAndVisibilityByWhatIsLeft)
{
    strelltest::BattleScreenRig rig;
    struct Case {
        int32_t max, num;
        bool enabled;
        const char* text;
        uint32_t color;
        bool visible;
    };
    // A maximum of 1 hides the count even when full, while 0 of 3 stays visible. Disabled at 3 of
    // 3 keeps its text but takes the colour of none left.
    for (const Case& c : {Case{1, 1, true, "1/1", BattleItemCounter::COLOR_FULL, false},
                          Case{3, 3, true, "3/3", BattleItemCounter::COLOR_FULL, true},
                          Case{3, 3, false, "3/3", BattleItemCounter::COLOR_NONE, true},
                          Case{3, 2, true, "2/3", BattleItemCounter::COLOR_SOME, true},
                          Case{3, 0, true, "0/3", BattleItemCounter::COLOR_NONE, true}}) {
        BattleItemCounter counter;
        counter.setup(c.max);
        counter.refresh(c.num, c.enabled);
        EXPECT_EQ(counter.getText(), c.text);
        EXPECT_EQ(counter.shownColor(), c.color) << c.text << (c.enabled ? "" : " disabled");
        EXPECT_EQ(counter.visible, c.visible) << c.text;
    }
}

TEST(BattleItemCounter, AColourChangeAloneRendersAgainAndNoChangeDoesNot)
{
    strelltest::BattleScreenRig rig;
    BattleItemCounter counter;
    counter.setup(3);
    counter.refresh(3, false);
    // Taken as a baseline, so renders made by the setup and first refresh don't matter.
    const int renders = counter.renderCount();
    counter.refresh(3, false);
    EXPECT_EQ(counter.renderCount(), renders);
    // The text stays 3/3, so only the change from COLOR_NONE to COLOR_FULL calls for this render.
    counter.refresh(3, true);
    EXPECT_EQ(counter.renderCount(), renders + 1);
}

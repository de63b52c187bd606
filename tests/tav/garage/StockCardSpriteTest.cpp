// A stock card's pointer rules: a press that moved more than 3 px is no tap, one pulled more than
// 30 px up starts the drag of a copy (unless drag-disabled), and the copy's drop reaches the owner.
#include "support/ShowRig.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoGroup.h"

#include <gtest/gtest.h>

using strelltest::UiRig;
using tav::StockCardSprite;

TEST(StockCardSprite, APressIsATapWithinThreePixelsAndADragPastThirtyUp)
{
    struct Case {
        double dx, dy;
        bool dragDisabled;
        bool tap, drag;
    };
    const Case cases[] = {
        {3, 0, false, true, false},   {0, -3, false, true, false},  {4, 0, false, false, false},
        {0, 4, false, false, false},  {0, -30, false, false, false}, {0, -31, false, false, true},
        {0, -31, true, false, false},
    };
    for (const Case& c : cases) {
        strelltest::ShowRig rig;
        rig.addRobo(100);
        rig.login();
        const auto record = rig.own(1, 100, 5);
        rig.startScreen();
        tav::CommonUIDesc::init();
        auto over = std::make_shared<zokr::ZoGroup>();
        auto card = std::make_shared<StockCardSprite>(nullptr, over, nullptr);
        card->setup(rig.wrap(record), nullptr, false);
        card->x = 100;
        card->y = 300;
        rig.screen->add(card);
        rig.frames(2);
        card->setCardDragDisabled(c.dragDisabled, false, false, true, false, -1);
        int taps = 0;
        int drops = 0;
        card->cardClickedCallback = [&](StockCardSprite&, double, double) { ++taps; };
        card->cardDragFinishedCallback = [&](zokr::ZoExtendedSprite&, StockCardSprite&) { ++drops; };
        UiRig::pointerDown(150, 350);
        rig.frames(2);
        UiRig::pointerMove(150 + c.dx, 350 + c.dy);
        rig.frames(2);
        UiRig::pointerUp(150 + c.dx, 350 + c.dy);
        rig.frames(3);
        EXPECT_EQ(taps, c.tap ? 1 : 0) << c.dx << "," << c.dy << (c.dragDisabled ? " drag-disabled" : "");
        EXPECT_EQ(drops, c.drag ? 1 : 0) << c.dx << "," << c.dy << (c.dragDisabled ? " drag-disabled" : "");
    }
}

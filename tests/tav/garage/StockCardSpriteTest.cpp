// A stock card's pointer rules: a press that moved more than 3 px is no tap, one pulled more than
// 30 px up starts the drag of a copy (unless drag-disabled), and the copy's drop reaches the owner.
#include "support/ShowRig.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoGroup.h"

#include "platform/bitmap/TextWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A robo at the top of its rarity with a grade evolution alternates its level row and the ready
// image on a garage card: each fades in 0.03 a frame, holds 500 ms and fades out; a card of the
// combine screen's list (no evolution-info group), or of a robo not yet ready, shows a plain row.
TEST(StockCardSprite, AReadyRoboAlternatesItsLevelRowAndTheReadyImageOnlyInTheGarage)
{
    struct Case {
        int32_t level;
        bool evoInfoGroup;
        bool alternates;
    };
    const Case cases[] = {{60, true, true}, {59, true, false}, {60, false, false}};
    for (const Case& c : cases) {
        strelltest::ShowRig rig;
        auto& def = rig.addRobo(100, 2);
        def.gradeEvolutionRoboId = 101;
        rig.addRobo(101, 3);
        rig.login();
        const auto record = rig.own(1, 100, c.level, 4);
        rig.startScreen();
        tav::CommonUIDesc::init();
        auto over = std::make_shared<zokr::ZoGroup>();
        auto evo = c.evoInfoGroup ? std::make_shared<zokr::ZoGroup>() : nullptr;
        auto card = std::make_shared<StockCardSprite>(nullptr, over, evo);
        card->setup(rig.wrap(record), nullptr, false);
        rig.screen->add(card);
        rig.frames(2);
        card->setCardDragDisabled(false, false, false, true, false, -1);
        const std::string what = "level " + std::to_string(c.level) + (c.evoInfoGroup ? " in the garage" : " elsewhere");
        if (!c.alternates) {
            EXPECT_TRUE(!card->alternationLevel() || !card->alternationLevel()->exists) << what;
            continue;
        }
        const auto& level = card->alternationLevel();
        const auto& ready = card->alternationReady();
        ASSERT_TRUE(level && ready) << what;
        EXPECT_EQ(card->alternationState(), StockCardSprite::ALTERNATION_IDLE);
        EXPECT_DOUBLE_EQ(level->alpha(), 0);
        // One frame leaves the idle state, 34 more bring the level row in fully and start the hold.
        rig.frames(1);
        EXPECT_EQ(card->alternationState(), 0);
        rig.frames(33);
        EXPECT_LT(level->alpha(), 1);
        rig.frames(1);
        EXPECT_DOUBLE_EQ(level->alpha(), 1);
        EXPECT_EQ(card->alternationState(), StockCardSprite::ALTERNATION_HOLD);
        rig.runFor(520);
        EXPECT_EQ(card->alternationState(), 1);
        rig.frames(70);
        EXPECT_DOUBLE_EQ(level->alpha(), 0);
        EXPECT_DOUBLE_EQ(ready->alpha(), 1);
        EXPECT_EQ(card->alternationState(), StockCardSprite::ALTERNATION_HOLD);
        rig.runFor(520);
        rig.frames(40);
        EXPECT_DOUBLE_EQ(ready->alpha(), 0);
        EXPECT_GT(level->alpha(), 0) << "the level row comes back";
        // A refresh starts over from both hidden.
        card->refresh();
        EXPECT_EQ(card->alternationState(), StockCardSprite::ALTERNATION_IDLE);
        EXPECT_DOUBLE_EQ(level->alpha(), 0);
        EXPECT_DOUBLE_EQ(ready->alpha(), 0);
    }
}

// The frames and texts cards share are made once for all of them: a card composed after others,
// and again after its robo levelled up, shows what a card composed first shows, and the texts it
// stamps from what earlier cards left are still seen as drawn.
TEST(StockCardSprite, ACardComposedAfterOthersLooksAsOneComposedFirst)
{
    strelltest::ShowRig rig;
    rig.addRobo(100).name = "Kestrel";
    rig.addRobo(101).name = "Marrow";
    rig.login();
    const auto other = rig.own(1, 101, 9);
    const auto record = rig.own(2, 100, 5);
    rig.startScreen();
    tav::CommonUIDesc::init();
    auto over = std::make_shared<zokr::ZoGroup>();
    auto compose = [&](const std::shared_ptr<tav::RoboData>& robo) {
        auto card = std::make_shared<StockCardSprite>(nullptr, over, nullptr);
        card->keepBitmapData(true);
        card->setup(rig.wrap(robo), nullptr, false);
        rig.screen->add(card);
        rig.frames(2);
        card->setCardDragDisabled(false, false, false, true, true, -1);
        return card;
    };
    std::vector<std::string> drawn;
    plat::TextWatch::drawn = [&](const std::string& text) { drawn.push_back(text); };

    compose(other);
    const auto card = compose(record);
    record->level = 6;
    drawn.clear();
    card->refresh();
    ASSERT_NE(card->getKeptBitmapData(), nullptr);
    const plat::Bitmap warm = *card->getKeptBitmapData();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Kestrel"), drawn.end()) << "the name drawn again is not seen";

    StockCardSprite::resetForTests();
    const auto fresh = compose(record);
    ASSERT_NE(fresh->getKeptBitmapData(), nullptr);
    EXPECT_EQ(warm.pixels(), fresh->getKeptBitmapData()->pixels());
    EXPECT_EQ(card->shownLevel(), fresh->shownLevel());
}

// The battle screen's marks as the cells show them: what a chosen card, a tap on a cell and a drag
// of a card over the grid leave on the markers of both grids, with the rates of the card's weapon
// on the opposing cells, and the fingers and places of replace mode.
#include "support/BattleScreenRig.h"

#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/SectionMarkers.h"

#include "zokr/Zo.h"
#include "zokr/text/ZoText.h"

#include "platform/app/AppEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using strelltest::BattleScreenRig;
using strelltest::TimedBattleDemo;
using tav::BattleGameState;
using tav::SectionMarkers;
using tav::SectionSprite;

namespace {

// What the cells should show, one bit per cell as the screen counts them.
struct Shown {
    uint32_t place = 0;
    uint32_t select = 0;
    uint32_t finger = 0;
    uint32_t check = 0;
    uint32_t nix = 0;
    // The chosen cell whose reach the opposing cells show, with the card's range type.
    const SectionSprite* reach = nullptr;
    int32_t rangeType = 0;
};

struct Field {
    BattleScreenRig rig;
    std::shared_ptr<BattleGameState> screen;

    // Zone 1's first campaign, its lesson left out, with the hand resting in its slots and energy
    // for any card.
    explicit Field(const std::vector<int32_t>& robos)
    {
        TimedBattleDemo::playMs = 100;
        BattleScreenRig::setUpgradeValue(1, 200);
        BattleScreenRig::leaveLessonOut(1);
        screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck(robos)));
        if (!rig.load(*screen))
            return;
        rig.show(screen);
        rig.runFor(3000);
        screen->addEnergy(200);
    }

    SectionSprite& cell(bool player, int32_t index) { return *screen->getSectionByIndex(player, index); }
    uint32_t bit(bool player, int32_t index) { return BattleGameState::markBit(cell(player, index)); }
    // The player's cells that take a robo of the size.
    uint32_t placeable(uint32_t size)
    {
        uint32_t bits = 0;
        for (int32_t i = 0; i < 9; ++i)
            if (cell(true, i).isRoboSizePlaceable(size))
                bits |= bit(true, i);
        return bits;
    }
    tav::RoboCardSprite& card(size_t slot) { return *screen->getActiveCards().at(slot); }
    void tapCard(size_t slot) { screen->cardPressedCallback(card(slot), 0, 0); }
    void tapCell(int32_t index) { screen->sectionPressedCallback(cell(true, index), 0, 0); }
    void pointer(plat::AppEventType type, double x, double y)
    {
        zokr::Zo::handleEvent(plat::AppEvent::pointer(type, float(x), float(y)));
        rig.frame();
        rig.frame();
    }
    // A press on the card and a first short move that starts its drag; the pointer stays down.
    void grab(size_t slot)
    {
        const tav::RoboCardSprite& c = card(slot);
        const double x = c.x + c.width / 2, y = c.y + c.height / 2;
        pointer(plat::AppEventType::PointerDown, x, y);
        pointer(plat::AppEventType::PointerMove, x, y - 4);
    }
    void dragOver(int32_t index)
    {
        const SectionSprite& c = cell(true, index);
        pointer(plat::AppEventType::PointerMove, c.x + c.width / 2, c.y + c.height / 2);
    }
};

// Every cell of both grids against what should show, and the screen's masks with them.
void expectShown(Field& f, const Shown& e, const std::string& what)
{
    EXPECT_EQ(f.screen->placeMarks(), e.place) << what;
    EXPECT_EQ(f.screen->selectMarks(), e.select) << what;
    EXPECT_EQ(f.screen->fingerMarks(), e.finger) << what;
    tav::BattleFieldView& view = f.screen->fieldView();
    for (bool player : {true, false}) {
        for (int32_t i = 0; i < 9; ++i) {
            SectionSprite& cell = f.cell(player, i);
            SectionMarkers* m = view.markersOf(&cell);
            ASSERT_TRUE(m) << what;
            const uint32_t bit = BattleGameState::markBit(cell);
            const std::string at = what + ", " + (player ? "player" : "enemy") + " cell " + std::to_string(i);
            EXPECT_EQ(m->sectionSprite->visible, (e.select & bit) != 0) << at;
            // A chosen cell shows its placement marker frozen.
            EXPECT_EQ(m->markerSprite->visible, ((e.place | e.select) & bit) != 0) << at;
            EXPECT_EQ(m->fingerSprite->visible, (e.finger & bit) != 0) << at;
            EXPECT_EQ(m->checkSprite->visible, (e.check & bit) != 0) << at;
            EXPECT_EQ(m->nixsignSprite->visible, (e.nix & bit) != 0) << at;
            const bool rated = e.reach && cell.playerSide() != e.reach->playerSide();
            EXPECT_EQ(m->infoLabel->visible, rated) << at;
            EXPECT_EQ(m->targetSprite->visible, rated) << at;
            if (!rated)
                continue;
            const auto r = int32_t(e.reach->calcReloadRate(&cell, e.rangeType));
            const SectionMarkers::Band band = SectionMarkers::rateBand(r);
            EXPECT_EQ(m->infoLabel->text(), std::to_string(r) + "%") << at;
            EXPECT_EQ(m->infoLabel->color(), band.labelColor) << at;
            EXPECT_DOUBLE_EQ(m->infoLabel->x, cell.x - 18) << at;
            EXPECT_EQ(m->targetSprite->animation->name, band.anime) << at;
            EXPECT_EQ(m->targetSprite->color() & 0xFFFFFF, band.frameColor & 0xFFFFFF) << at;
            EXPECT_DOUBLE_EQ(m->targetSprite->alpha(), band.alpha) << at;
        }
    }
}

} // namespace

TEST(BattleGameStateMarks, ATapOrADragOfACardShowsItsPlacesTheChosenCellAndTheCardsReach)
{
    struct Case {
        const char* what;
        // Slot 0 holds a small robo, slot 1 a large one.
        std::function<void(Field&)> act;
        std::function<Shown(Field&)> shown;
    };
    const Case cases[] = {
        {"a chosen card marks every cell it may stand on", [](Field& f) { f.tapCard(0); },
         [](Field& f) { return Shown{.place = f.placeable(0)}; }},
        {"a tap on a free cell chooses it, checks it and shows the card's reach",
         [](Field& f) {
             f.tapCard(0);
             f.tapCell(4);
         },
         [](Field& f) {
             return Shown{.place = f.placeable(0), .select = f.bit(true, 4), .check = f.bit(true, 4),
                          .reach = &f.cell(true, 4), .rangeType = f.card(0).getWeaponRangeType()};
         }},
        {"a tap on another cell moves the choice there",
         [](Field& f) {
             f.tapCard(0);
             f.tapCell(4);
             f.tapCell(5);
         },
         [](Field& f) {
             return Shown{.place = f.placeable(0), .select = f.bit(true, 5), .check = f.bit(true, 5),
                          .reach = &f.cell(true, 5), .rangeType = f.card(0).getWeaponRangeType()};
         }},
        {"a large card chooses the cells in front and behind and signs the cells it may not take",
         [](Field& f) {
             f.tapCard(1);
             f.tapCell(4);
         },
         [](Field& f) {
             const uint32_t place = f.placeable(1);
             return Shown{.place = place, .select = f.bit(true, 4) | f.bit(true, 1) | f.bit(true, 7),
                          .check = f.bit(true, 4), .nix = f.placeable(0) & ~place, .reach = &f.cell(true, 4),
                          .rangeType = f.card(1).getWeaponRangeType()};
         }},
        {"a drag over a free cell chooses it",
         [](Field& f) {
             f.grab(0);
             f.dragOver(4);
         },
         [](Field& f) {
             return Shown{.place = f.placeable(0), .select = f.bit(true, 4), .check = f.bit(true, 4),
                          .reach = &f.cell(true, 4), .rangeType = f.card(0).getWeaponRangeType()};
         }},
        {"a drag on to the next cell leaves only that one marked",
         [](Field& f) {
             f.grab(0);
             f.dragOver(4);
             f.dragOver(5);
         },
         [](Field& f) {
             return Shown{.select = f.bit(true, 5), .check = f.bit(true, 5), .reach = &f.cell(true, 5),
                          .rangeType = f.card(0).getWeaponRangeType()};
         }},
        {"a drag off the grid chooses nothing and leaves nothing shown",
         [](Field& f) {
             f.grab(0);
             f.dragOver(4);
             // Between the grids, above the hand.
             f.pointer(plat::AppEventType::PointerMove, 568, 40);
         },
         [](Field&) { return Shown{}; }},
        {"dropping everything clears every cell",
         [](Field& f) {
             f.tapCard(1);
             f.tapCell(4);
             f.screen->unselectAll();
         },
         [](Field&) { return Shown{}; }},
    };
    for (const Case& c : cases) {
        Field f({10, 30, 11, 20});
        ASSERT_TRUE(f.screen) << c.what;
        ASSERT_EQ(f.card(1).getRoboSize(), 1) << c.what;
        c.act(f);
        expectShown(f, c.shown(f), c.what);
    }
}

TEST(BattleGameStateMarks, ReplaceModeFingersTheRobosThenMarksAndChecksWhereThePickedOneMayGo)
{
    Field f({10, 11, 20});
    ASSERT_TRUE(f.screen);
    f.screen->setRoboImmortal(true, true, false);
    for (int32_t index : {0, 2}) {
        f.tapCard(0);
        f.tapCell(index);
        f.tapCell(index);
        ASSERT_TRUE(f.cell(true, index).isRoboAvailable());
        f.screen->addEnergy(200);
        // The hand closes up before its next card may be chosen.
        f.rig.runFor(1000);
    }
    f.rig.runFor(2000);
    const uint32_t robos = f.bit(true, 0) | f.bit(true, 2);
    f.screen->useBattleItem(BattleGameState::ITEM_REPLACE);
    ASSERT_EQ(f.screen->getReplaceMode(), BattleGameState::REPLACEMODE_SOURCE);
    expectShown(f, Shown{.finger = robos}, "choosing the robo");
    EXPECT_EQ(f.screen->fieldView().markersOf(&f.cell(true, 0))->fingerSprite->animation->name, "normal");

    f.tapCell(2);
    ASSERT_EQ(f.screen->getReplaceMode(), BattleGameState::REPLACEMODE_DESTINATION);
    uint32_t places = 0;
    for (int32_t i = 0; i < 9; ++i)
        if (i != 2 && f.cell(true, i).isRoboPlaceable(*f.cell(true, 2).getRobo(), true))
            places |= f.bit(true, i);
    expectShown(f, Shown{.place = places, .check = places}, "choosing the place");
    ASSERT_NE(places & f.bit(true, 4), 0u);
    EXPECT_EQ(f.screen->fieldView().markersOf(&f.cell(true, 4))->markerSprite->animation->name, "place");

    // An enemy cell cancels: the player's grid shows nothing any more.
    f.screen->sectionPressedCallback(f.cell(false, 0), 0, 0);
    EXPECT_EQ(f.screen->getReplaceMode(), BattleGameState::REPLACEMODE_NONE);
    expectShown(f, Shown{}, "cancelled");
}

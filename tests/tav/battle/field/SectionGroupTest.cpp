/*
 * Checks how a side's 3 by 3 grid finds cells and robos: neighbours, stencils, walks, bingo
 * counts, entry places, the chain window and time stops. A test builds its own BattleFieldRig,
 * changes cells or places robos, then asks the grid. Cells are compared by member index, 3 * ix +
 * iy, where ix is the depth from the front and iy the lane. Left and right are mirrored between
 * the sides, so expected numbers depend on the grid asked. State carries over from step to step
 * within a test, so the order of its lines matters.
 */
#include "platform/app/CanvasSize.h"
#include "support/BattleFieldRig.h"

#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::ability;

namespace {

// Keeps the order the grid returned, so comparing with a literal list checks the member order as
// well as the membership.
std::vector<int32_t> indices(const SectionList& list)
{
    std::vector<int32_t> out;
    for (SectionSprite* cell : list)
        out.push_back(cell->getIndex());
    return out;
}

int32_t indexOf(const SectionSprite* cell)
{
    return cell ? cell->getIndex() : -1;
}

TEST(SectionGroupTest, NeighboursAndDestroyedCells)
{
    BattleFieldRig rig;
    SectionGroup& player = rig.grid(true);
    SectionGroup& enemy = rig.grid(false);
    SectionSprite& middle = rig.cell(true, 1, 1);
    rig.cell(true, 2, 1).destroyed = true;
    rig.cell(true, 0, 1).destroyed = true;
    // The rear of (1, 1) is the destroyed (2, 1) and counts as no cell, while the equally
    // destroyed (0, 1) is still returned as its front.
    EXPECT_EQ(player.getRear(middle), nullptr);
    EXPECT_EQ(indexOf(player.getFront(middle)), 1);
    // The player's right is lane iy - 1, so (0, 0) has none; the enemy's right is iy + 1, which
    // gives member 1.
    EXPECT_EQ(player.getRight(rig.cell(true, 0, 0)), nullptr);
    EXPECT_EQ(indexOf(enemy.getRight(rig.cell(false, 0, 0))), 1);
    EXPECT_EQ(player.getLeft(rig.cell(true, 0, 0)), nullptr) << "the lane above is destroyed";
    EXPECT_EQ(indexOf(player.getLeft(rig.cell(true, 1, 0))), 4);
    EXPECT_EQ(enemy.getLeft(rig.cell(false, 0, 0)), nullptr);
    rig.cell(true, 1, 0).destroyed = true;
    EXPECT_EQ(player.getRight(middle), nullptr);
    EXPECT_EQ(indexOf(player.getNear(middle)), 3); // lane steps keep destroyed cells
    EXPECT_EQ(indexOf(player.getFar(middle)), 5);
    EXPECT_EQ(player.getFar(rig.cell(true, 1, 2)), nullptr);
    EXPECT_EQ(indexOf(player.getRearLeft(rig.cell(true, 0, 1))), 5);
    EXPECT_EQ(player.getRearRight(rig.cell(true, 0, 1)), nullptr);
}

TEST(SectionGroupTest, CellPositionsSlantAndMirror)
{
    BattleFieldRig rig;
    EXPECT_DOUBLE_EQ(rig.cell(false, 0, 2).x, 348);
    EXPECT_DOUBLE_EQ(rig.cell(false, 0, 2).y, 123);
    EXPECT_DOUBLE_EQ(rig.cell(false, 1, 1).y, 225);
    EXPECT_DOUBLE_EQ(rig.cell(false, 2, 0).x, 52);
    EXPECT_DOUBLE_EQ(rig.cell(false, 2, 0).y, 327);
    // Mirrored across the canvas: x is a cell's left edge, so its width comes off as well as the
    // 348.
    EXPECT_DOUBLE_EQ(rig.cell(true, 0, 2).x, plat::CanvasSize::width - 348 - SectionSprite::WIDTH);
    EXPECT_DOUBLE_EQ(rig.cell(true, 0, 2).y, 123);
}

TEST(SectionGroupTest, TheRoboAheadLooksPastAnEmptyOrDeadCellOnlyWhenAskedTwice)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* ahead = rig.settle(true, 10, 0, 1);
    SectionSprite& rear = rig.cell(true, 2, 1);
    EXPECT_EQ(rig.grid(true).getFrontRobo(rear, true), ahead);
    EXPECT_EQ(rig.grid(true).getFrontRobo(rear, false), nullptr);
    RoboSprite* dead = rig.settle(true, 10, 1, 1);
    rig.kill(*dead);
    // The killed robo must still be in its cell, otherwise the next lines would only repeat the
    // empty-cell case.
    ASSERT_TRUE(rig.cell(true, 1, 1).isRoboAvailable());
    EXPECT_EQ(rig.grid(true).getFrontRobo(rear, true), ahead);
    EXPECT_EQ(rig.grid(true).getFrontRobo(rear, false), nullptr);
    EXPECT_EQ(rig.grid(true).getRearRobo(rig.cell(true, 0, 1), true), nullptr);
}

TEST(SectionGroupTest, Stencils)
{
    struct Case {
        int32_t stencil;
        int32_t targetIx, targetIy; // -1: no target
        std::vector<int32_t> cells;
    };
    // Without a target the stencil is laid around (1, 1). POSITION_8 then gives member 8, one step
    // back and one lane on; from (2, 2) the same step leaves the grid and the list is empty. The
    // cross at (0, 0) loses its outside cells likewise.
    const Case cases[] = {
        {SkillDef::POSITION_CROSS, -1, -1, {1, 3, 4, 5, 7}},
        {SkillDef::POSITION_CROSS, 0, 0, {0, 1, 3}},
        {SkillDef::POSITION_CORNER, -1, -1, {0, 2, 6, 8}},
        {SkillDef::POSITION_DIAMOND_FRONT, 1, 2, {2, 4}},
        {SkillDef::POSITION_SAME_LINE, -1, -1, {1, 4, 7}},
        {SkillDef::POSITION_SAME_COLUMN, 2, 1, {6, 7, 8}},
        {SkillDef::POSITION_8, -1, -1, {8}},
        {SkillDef::POSITION_8, 2, 2, {}},
    };
    BattleFieldRig rig;
    SectionGroup& grid = rig.grid(false);
    for (const Case& c : cases) {
        const SectionSprite* target = c.targetIx < 0 ? nullptr : grid.getSection(c.targetIx, c.targetIy);
        EXPECT_EQ(indices(grid.getPositionsSprite(c.stencil, target)), c.cells) << c.stencil << " " << c.targetIx;
    }
    EXPECT_EQ(indices(grid.getAround(0, 0)), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(indices(grid.getAround(1, 1)), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 7, 8}));
    // getColumn takes a lane and getLine a depth. The stencil names run the other way:
    // POSITION_SAME_LINE gave the lane 1, 4, 7 and POSITION_SAME_COLUMN the depth 6, 7, 8.
    EXPECT_EQ(indices(grid.getColumn(2)), (std::vector<int32_t>{2, 5, 8}));
    EXPECT_EQ(indices(grid.getLine(1)), (std::vector<int32_t>{3, 4, 5}));
}

TEST(SectionGroupTest, BingoCountsLinesAndLanesOfLivingEqualRobos)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    rig.addRobo(20);
    // Lane 0: A, A, B. Lane 1: A, A, A with the middle one dead. Lane 2: A at depth 0.
    rig.settle(true, 10, 0, 0);
    rig.settle(true, 10, 1, 0);
    rig.settle(true, 20, 2, 0);
    rig.settle(true, 10, 0, 1);
    RoboSprite* dead = rig.settle(true, 10, 1, 1);
    rig.settle(true, 10, 2, 1);
    rig.settle(true, 10, 0, 2);
    rig.kill(*dead);
    rig.grid(true).updateBingo();
    // The count belongs to the lane, not to the robo: the cell of robo 20 also reports 2, for the
    // two robos of id 10.
    EXPECT_EQ(rig.cell(true, 0, 0).bingoNumColumn, 2);
    EXPECT_EQ(rig.cell(true, 2, 0).bingoNumColumn, 2);
    // The dead robo in the middle is left out but does not part the two living ones, so they still
    // count 2.
    EXPECT_EQ(rig.cell(true, 0, 1).bingoNumColumn, 2);
    EXPECT_EQ(rig.cell(true, 0, 2).bingoNumColumn, 1);
    EXPECT_EQ(rig.cell(true, 0, 0).bingoNumLine, 3); // depth 0: three robos of id 10
    EXPECT_EQ(rig.cell(true, 1, 2).bingoNumLine, 1); // depth 1: A and the dead A
    EXPECT_EQ(rig.cell(true, 2, 2).bingoNumLine, 1); // depth 2: B and A
    rig.cell(true, 2, 2).hideAll(true);
    rig.grid(true).updateBingo();
    EXPECT_EQ(rig.cell(true, 2, 2).bingoNumLine, -1); // frozen at the end of the battle
}

TEST(SectionGroupTest, DeadRobosCountNothingAndTheEnemyGridCountsOnlyInMatches)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    std::vector<RoboSprite*> lane;
    for (int32_t ix = 0; ix < 3; ++ix)
        lane.push_back(rig.settle(false, 10, ix, 2));
    // The lane is full of equal robos, so the 0 comes from the side alone; the same lane counts 3
    // once ghostBattle is set.
    rig.grid(false).updateBingo();
    EXPECT_EQ(rig.cell(false, 0, 2).bingoNumColumn, 0);
    rig.battle->ghostBattle = true;
    rig.grid(false).updateBingo();
    EXPECT_EQ(rig.cell(false, 0, 2).bingoNumColumn, 3);
    for (RoboSprite* robo : lane)
        robo->model->hp = 0;
    rig.run(100);
    rig.grid(false).updateBingo();
    EXPECT_EQ(rig.cell(false, 1, 2).bingoNumColumn, 0);
}

TEST(SectionGroupTest, EntrySearchWrapsAndKeepsLargeRobosApart)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    rig.addRobo(30).size = RoboDef::SIZE_LARGE;
    ASSERT_TRUE(rig.enter(true, 10, 2, 2));
    RoboSprite* next = rig.enter(true, 10, 2, 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getSection().getIndex(), 0);
    // A large robo needs the cells ahead and behind it in its lane free: member 1 has them.
    RoboSprite* large = rig.enter(true, 30, 0, 0);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->getSection().getIndex(), 1);
    // No small robo may stand just behind it, and no large one beside a taken lane cell.
    EXPECT_FALSE(rig.cell(true, 1, 1).isRoboSizePlaceable(0));
    // Three of nine cells are taken and (1, 1) is barred by the large robo ahead, which leaves 2,
    // 3, 5, 6 and 7. Of these only 2, 6 and 7 have free lane neighbours for a large robo.
    EXPECT_EQ(rig.grid(true).countPlaceableSection(0), 5u);
    EXPECT_EQ(rig.grid(true).countPlaceableSection(1), 3u);
    EXPECT_FALSE(rig.cell(true, 1, 0).isRoboSizePlaceable(1));
    EXPECT_FALSE(rig.cell(true, 1, 1).isRoboSizePlaceable(2));
    EXPECT_EQ(rig.grid(true).getRoboNum(), 3);
}

TEST(SectionGroupTest, EnterableCellsSkipNoticesAndDestroyedGround)
{
    BattleFieldRig rig;
    SectionGroup& grid = rig.grid(false);
    rig.cell(false, 0, 0).destroyed = true;
    // The destroyed (0, 0) cannot take the notice, so it goes to member 1. Neither can be entered
    // then; hiding the notice gives back member 1 only.
    EXPECT_EQ(indexOf(grid.showEnemyNotice(0, 0)), 1);
    EXPECT_EQ(indices(grid.getEnterableSection(0)), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
    grid.hideEnemyNotice();
    EXPECT_EQ(indices(grid.getEnterableSection(0)).size(), 8u);
}

TEST(SectionGroupTest, SkillChainWindow)
{
    BattleFieldRig rig;
    SectionGroup& grid = rig.grid(true);
    rig.frame(100);
    // The first check finds no open window and answers 0, but opens one. A check exactly 3600 ms
    // later still counts; one after 3601 ms starts again from 0.
    EXPECT_EQ(grid.checkChain(), 0);
    rig.frame(3600);
    EXPECT_EQ(grid.checkChain(), 1);
    EXPECT_EQ(grid.getChainLimitTime(), rig.now() + 3600);
    rig.frame(3601);
    EXPECT_EQ(grid.checkChain(), 0);
    rig.frame(10);
    // Continues the number it is given, 4 to 5, and -1 to 0. This needs the window that the lapsed
    // checkChain above opened 10 ms earlier; after 4000 ms the same call gives 0.
    EXPECT_EQ(grid.checkChainMatch(4), 5);
    EXPECT_EQ(grid.checkChainMatch(-1), 0);
    rig.frame(4000);
    EXPECT_EQ(grid.checkChainMatch(4), 0);
}

TEST(SectionGroupTest, TimeStopsKeepTheLaterEndAndFreezeNewcomers)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* present = rig.settle(false, 10, 0, 0);
    const uint32_t start = rig.now();
    SectionGroup& grid = rig.grid(false);
    grid.stopTime(start + 5000);
    grid.stopTime(start + 3000);
    EXPECT_EQ(grid.timeStoppedTime, start + 5000);
    EXPECT_EQ(present->timeStoppedTime, start + 5000);
    // 4000 ms lies past the ignored end at 3000 and before the kept one at 5000, so the newcomer
    // shows which end the grid passes on.
    rig.run(4000);
    RoboSprite* newcomer = rig.enter(false, 10, 1, 1);
    ASSERT_TRUE(newcomer);
    EXPECT_EQ(newcomer->timeStoppedTime, start + 5000);
    EXPECT_TRUE(newcomer->isTimeStopped());
}

TEST(SectionGroupTest, WalksToTheFarthestPlaceableAndDiagonalCells)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* robo = rig.settle(true, 10, 1, 2);
    rig.settle(true, 10, 1, 1);
    SectionGroup& grid = rig.grid(true);
    // The player's right is the lane below; the occupied middle lane is walked over.
    EXPECT_EQ(indexOf(grid.getPlaceableMostRight(*robo, robo->getSection())), 3);
    EXPECT_EQ(indexOf(grid.getPlaceableMostLeft(*robo, robo->getSection())), 5);
    // The diagonal runs (2, 2), (1, 1), (0, 0), and the robo on (1, 1) does not stop it. A cell
    // already at the front is its own answer.
    EXPECT_EQ(indexOf(grid.getMostFrontRight(rig.cell(true, 2, 2))), 0);
    EXPECT_EQ(indexOf(grid.getMostFrontLeft(rig.cell(true, 2, 0))), 2);
    EXPECT_EQ(indexOf(grid.getMostFrontLeft(rig.cell(true, 0, 0))), 0);
    EXPECT_EQ(grid.countAvailableRobos(), 2u);
    EXPECT_EQ(grid.calculateTotalHp(), 2000u);
    EXPECT_TRUE(grid.existsRoboId(10));
    EXPECT_EQ(grid.getMostFrontRobo(), rig.cell(true, 1, 1).getRobo());
}

} // namespace

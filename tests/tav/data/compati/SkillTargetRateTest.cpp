/*
 * Runs SkillTargetRate::rate on small battlefields drawn as text and compares the rate it gives
 * for one cell. DrawnGrid answers the grid questions that the rate calculation asks, reading them
 * from the characters of the drawing. Most tests share one field and one attacker in the centre of
 * the own grid, so an expected value can be checked by looking at the drawing. The tests cover the
 * target bits first, then the position mask, and last the adjustments for size, distance and
 * condition. Changing a character of the shared field can alter the result of many rows.
 */
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillTargetRate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace tav;
using Cell = SkillTargetGrid::Cell;

namespace {

// Two grids drawn as three rows (depth 0 first) of three lanes:
//   '.' empty, 'g' ground robo, 'a' flying robo, 'L' large ground robo, 'W' large flying robo,
//   'x' a dead robo, '#' a broken cell that takes no robo.
class DrawnGrid : public SkillTargetGrid {
public:
    DrawnGrid(std::array<std::string, 3> own, std::array<std::string, 3> enemy) : own_(own), enemy_(enemy) {}

    // A dead robo still occupies its cell, so it counts here but not in hasLivingRobo. That
    // difference is what separates a valid cell with rate 0 from an unavailable one.
    bool hasRobo(Cell c) const override { return std::string("gaLWx").find(at(c)) != std::string::npos; }
    bool hasLivingRobo(Cell c) const override { return hasRobo(c) && at(c) != 'x'; }
    bool hasAirRobo(Cell c) const override { return at(c) == 'a' || at(c) == 'W'; }
    bool hasLargeRobo(Cell c) const override { return at(c) == 'L' || at(c) == 'W'; }
    int32_t roboSize(Cell c) const override { return hasLargeRobo(c) ? RoboDef::SIZE_LARGE : RoboDef::SIZE_NORMAL; }

    // A cell takes a robo when it is free and not beside a large robo in its lane; a large robo
    // also needs the cells ahead and behind free.
    bool canPlace(Cell c, int32_t size) const override
    {
        // Only a free cell passes; a dead robo and a broken cell both refuse a new one.
        if (at(c) != '.')
            return false;
        for (int32_t d : {c.depth - 1, c.depth + 1}) {
            // Depths off the grid have to be skipped before at() is called, since it indexes
            // without a range check. An edge therefore never blocks a normal robo, nor a large
            // one.
            if (d < 0 || d > 2)
                continue;
            const Cell next{c.own, d, c.lane};
            // A large neighbour blocks any size, because it also fills the cells ahead and behind
            // it. On the enemy grid of the field, cell (1, 1) is drawn free, yet the 'W' at (2, 1)
            // closes it. A large newcomer is also stopped by a normal, dead or broken neighbour.
            if (hasLargeRobo(next) || (size == RoboDef::SIZE_LARGE && at(next) != '.'))
                return false;
        }
        return true;
    }

private:
    // Depth and lane must each be 0 to 2; the drawing is read as [depth][lane].
    char at(Cell c) const { return (c.own ? own_ : enemy_)[size_t(c.depth)][size_t(c.lane)]; }

    std::array<std::string, 3> own_;
    std::array<std::string, 3> enemy_;
};

const DrawnGrid field({".gx", // own grid; the attacker stands at depth 1, lane 1
                       ".g.",
                       "#.g"},
                      {".g.", // enemy grid
                       "a.x",
                       "gW."});

const Cell attacker{true, 1, 1};

Cell own(int32_t depth, int32_t lane) { return {true, depth, lane}; }
Cell enemy(int32_t depth, int32_t lane) { return {false, depth, lane}; }

// Leaves the other fields at their defaults, so a result depends on the target bits alone until a
// test sets more.
SkillDef skill(int32_t target)
{
    SkillDef def;
    def.target = target;
    return def;
}

} // namespace

TEST(SkillTargetRate, FollowsTheTargetBitsInTheirOrder)
{
    // The rate has three kinds of result: -1 means the cell is no target, 0 means it is a valid
    // cell that carries no rate, and a positive number is a percentage. Rows that leave out the
    // last two members use the living attacker and no countering.
    struct Case {
        const char* what;
        int32_t target;
        Cell cell;
        int32_t rate;
        Cell from = attacker;
        bool countering = false;
    };
    // The bits are put together by hand because TARGET_ENEMY_JUSTFRONT_NEAR would add the
    // just-front rule. The robo at enemy(0, 1) would then already rule out depth 2, and the lane
    // comparison would not be tested.
    const int32_t enemyNear = SkillDef::TARGETMASK_ENEMY | SkillDef::TARGETMASK_AVAILABLE | SkillDef::TARGETMASK_NEAR;
    // Some rows depend on cells other than the one they name. enemy(0, 1) is not the rear robo
    // because the 'W' at depth 2 of its lane is alive. It also has no room behind it, since that
    // same 'W' blocks the free cell (1, 1). The dead robo at enemy(1, 2) does have room, as (2, 2)
    // is free, and so gets 0 and not -1. The last two rows attack from own(0, 2), a dead robo: it
    // reaches nothing, except that the empty bit is answered before the attacker's life is looked
    // at.
    const Case cases[] = {
        {"no target bits", SkillDef::TARGET_NONE, enemy(0, 1), -1},
        {"front robo of its lane", SkillDef::TARGET_ENEMY_FRONT, enemy(0, 1), 100},
        {"a living robo ahead in the lane", SkillDef::TARGET_ENEMY_FRONT, enemy(2, 1), -1},
        {"front robo of another lane", SkillDef::TARGET_ENEMY_FRONT, enemy(1, 0), 100},
        {"a dead front robo is valid without a rate", SkillDef::TARGET_ENEMY_FRONT, enemy(1, 2), 0},
        {"an empty cell is not available", SkillDef::TARGET_ENEMY_FRONT, enemy(0, 0), -1},
        {"enemy bits on the own grid", SkillDef::TARGET_ENEMY_FRONT, own(0, 1), -1},
        {"rear robo with a living robo behind", SkillDef::TARGET_ENEMY_REAR, enemy(0, 1), -1},
        {"rear robo", SkillDef::TARGET_ENEMY_REAR, enemy(2, 0), 100},
        {"air bit on a ground robo", SkillDef::TARGET_ENEMY_AIR, enemy(0, 1), -1},
        {"air bit on a flying robo", SkillDef::TARGET_ENEMY_AIR, enemy(1, 0), 100},
        {"ground bit on a flying robo", SkillDef::TARGET_ENEMY_GROUND, enemy(2, 1), -1},
        {"self on the own cell", SkillDef::TARGET_SELF, attacker, 100},
        {"self on another cell", SkillDef::TARGET_SELF, own(0, 1), -1},
        {"others of the own side", SkillDef::TARGET_FRIEND_OTHERS, own(0, 1), 100},
        {"others excludes the attacker", SkillDef::TARGET_FRIEND_OTHERS, attacker, -1},
        {"friend bits on the enemy grid", SkillDef::TARGET_FRIEND_OTHERS, enemy(0, 1), -1},
        {"empty own cell", SkillDef::TARGET_FRIEND_EMPTY, own(0, 0), 100},
        {"empty bit on an occupied cell", SkillDef::TARGET_FRIEND_EMPTY, own(0, 1), -1},
        {"placeable bit on a broken cell", SkillDef::TARGET_FRIEND_PLACEABLE, own(2, 0), -1},
        {"a countering attacker skips placement", SkillDef::TARGET_FRIEND_PLACEABLE, own(2, 0), 100, attacker, true},
        {"placeable next to nothing large", SkillDef::TARGET_FRIEND_PLACEABLE, own(2, 1), 100},
        {"through takes an empty cell", SkillDef::TARGET_ENEMY_THROUGH, enemy(0, 0), 100},
        {"through takes a dead robo at full rate", SkillDef::TARGET_ENEMY_THROUGH, enemy(1, 2), 100},
        {"just front with a robo in a row ahead", SkillDef::TARGET_ENEMY_JUSTFRONT, enemy(1, 0), -1},
        {"just front in the front row", SkillDef::TARGET_ENEMY_JUSTFRONT, enemy(0, 1), 100},
        {"not forward in the front row", SkillDef::TARGET_ENEMY_NOT_FORWARD, enemy(0, 1), -1},
        {"not forward further back", SkillDef::TARGET_ENEMY_NOT_FORWARD, enemy(1, 0), 100},
        {"near with a living robo in a lower lane", enemyNear, enemy(2, 1), -1},
        {"near in lane 0", enemyNear, enemy(2, 0), 100},
        {"no room behind: a large robo blocks the cell", SkillDef::TARGET_ENEMY_NO_JUST_BEHIND, enemy(0, 1), -1},
        {"room behind a dead robo", SkillDef::TARGET_ENEMY_NO_JUST_BEHIND, enemy(1, 2), 0},
        {"no room ahead of a large robo", SkillDef::TARGET_ENEMY_NO_JUST_FRONT, enemy(2, 1), -1},
        {"same lane as the attacker", SkillDef::TARGET_ENEMY_SAMECOLUMN, enemy(0, 1), 100},
        {"another lane", SkillDef::TARGET_ENEMY_SAMECOLUMN, enemy(1, 0), -1},
        {"a countering attacker skips the lane test", SkillDef::TARGET_ENEMY_SAMECOLUMN, enemy(1, 0), 100, attacker,
         true},
        {"an empty cell at the attacker's depth", SkillDef::TARGET_FRIEND_OTHERS_SAMELINE, own(1, 0), 0},
        {"another depth than the attacker's", SkillDef::TARGET_FRIEND_OTHERS_SAMELINE, own(0, 1), -1},
        {"a dead attacker reaches nothing", SkillDef::TARGET_ENEMY_ALL, enemy(0, 1), -1, own(0, 2)},
        {"the empty bit decides before the attacker's life", SkillDef::TARGET_ENEMY_EMPTY, enemy(0, 0), 100, own(0, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillTargetRate::rate(skill(c.target), field, c.from, c.cell, c.countering), c.rate) << c.what;
}

TEST(SkillTargetRate, EmptyOpponentGridIsNoTargetForTheFrontRobo)
{
    // The attacker's cell still holds a living robo in this drawing, so the -1 comes from the
    // empty enemy grid and not from a dead attacker.
    const DrawnGrid empty({"...", ".g.", "..."}, {"...", "...", "..."});
    // k counts through the nine cells: k = 5 is depth 1, lane 2.
    for (int32_t k = 0; k < 9; ++k)
        EXPECT_EQ(SkillTargetRate::rate(skill(SkillDef::TARGET_ENEMY_FRONT), empty, attacker, enemy(k / 3, k % 3)), -1);
}

TEST(SkillTargetRate, PositionMaskReadAbsolutelyOrAroundTheAttacker)
{
    struct Case {
        int32_t target;
        int32_t position;
        Cell cell;
        int32_t rate;
    };
    const int32_t friendRelative = SkillDef::TARGET_FRIEND_OTHERS_POSITION_RELATIVE;
    const int32_t enemyAll = SkillDef::TARGET_ENEMY_ALL;
    // The attacker stands in the centre, so a relative mask names the same depth and lane as an
    // absolute one. The side is what differs: enemy(0, 1) is bit 1 of the cross and would pass if
    // read absolutely, but the relative reading gives -1. TARGETMASK_POSITION_NO_USE makes the
    // mask count for nothing, so enemy(0, 1) passes although the corner mask lacks bit 1.
    const Case cases[] = {
        {friendRelative, SkillDef::POSITION_CROSS, own(0, 1), 100},  // the cell ahead of the attacker
        {friendRelative, SkillDef::POSITION_CROSS, own(2, 2), -1},   // a diagonal cell
        {friendRelative, SkillDef::POSITION_CORNER, own(2, 2), 100},
        {enemyAll | SkillDef::TARGETMASK_POSITION_RELATIVE, SkillDef::POSITION_CROSS, enemy(0, 1), -1},
        {enemyAll, SkillDef::POSITION_CORNER, enemy(2, 0), 100},     // bit 6, read absolutely
        {enemyAll, SkillDef::POSITION_CORNER, enemy(0, 1), -1},
        {enemyAll | SkillDef::TARGETMASK_POSITION_NO_USE, SkillDef::POSITION_CORNER, enemy(0, 1), 100},
        {enemyAll, 0, enemy(0, 1), 100},                               // no mask: no restriction
    };
    for (const Case& c : cases) {
        SkillDef def = skill(c.target);
        def.position = c.position;
        EXPECT_EQ(SkillTargetRate::rate(def, field, attacker, c.cell), c.rate)
            << "target " << c.target << " position " << c.position << " cell " << c.cell.depth << c.cell.lane;
    }
}

TEST(SkillTargetRate, SizeDistanceAndConditionAdjustTheRate)
{
    // The defaults stand for no adjustment, so a row gives only the values it is about. A
    // condition of 0 is likewise no condition.
    struct Case {
        const char* what;
        Cell cell;
        int32_t rate;
        int16_t forAir = 0, forLarge = 0, forLargeAndAir = 0;
        std::optional<std::vector<int32_t>> distances = std::nullopt;
        int16_t condition = 0, mult = 0;
    };
    // The rate starts at 100 and the size points are added one after another, with a floor of 0 at
    // each step: -200 gives 0 and the following +5 gives 5, where one sum would give -95. Distance
    // is the attacker's depth plus the target's and indexes the list, so enemy(2, 0) has distance
    // 3 and takes the last entry, 80. The distance factor comes after the points: 120 * 33 / 100 =
    // 39.6, cut to 39. The living robo at own(0, 1) meets CONDITION_BEHIND, while the free cell
    // own(2, 1) leaves CONDITION_REAR unmet.
    const Case cases[] = {
        {"a flying robo at -100 is a valid cell without a rate", enemy(1, 0), 0, -100},
        {"a large flying robo takes all three", enemy(2, 1), 95, -30, 20, 5},
        {"no point goes below 0", enemy(2, 1), 5, -200, 0, 5},
        {"large only", enemy(2, 1), 120, 0, 20},
        {"distance 1 (depths 1 + 0) of [100, 90, 80, 70]", enemy(0, 1), 90, 0, 0, 0, std::vector<int32_t>{100, 90, 80, 70}},
        {"distances past the list use the last", enemy(2, 0), 80, 0, 0, 0, std::vector<int32_t>{100, 80}},
        {"120 % at 33 % truncates to 39", enemy(2, 1), 39, 0, 20, 0, std::vector<int32_t>{100, 33}},
        {"a living robo ahead of the attacker meets 'behind'", enemy(0, 1), 50, 0, 0, 0, std::nullopt,
         SkillDef::CONDITION_BEHIND, 50},
        {"a met condition without a factor closes every cell", enemy(0, 1), -1, 0, 0, 0, std::nullopt,
         SkillDef::CONDITION_BEHIND, 0},
        {"nothing behind the attacker: 'rear' is not met", enemy(0, 1), 100, 0, 0, 0, std::nullopt,
         SkillDef::CONDITION_REAR, 0},
    };
    for (const Case& c : cases) {
        SkillDef def = skill(SkillDef::TARGET_ENEMY_ALL);
        def.rateForAir = c.forAir;
        def.rateForLarge = c.forLarge;
        def.rateForLargeAndAir = c.forLargeAndAir;
        def.distanceRates = c.distances;
        def.condition = c.condition;
        def.multOnCondition = c.mult;
        EXPECT_EQ(SkillTargetRate::rate(def, field, attacker, c.cell), c.rate) << c.what;
    }
}

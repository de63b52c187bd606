/*
 * Checks the constants and fallback rules of SkillDef, then the bytes that its abilities are
 * written as. Target numbers and cell masks are compared with literal values. The lookups for
 * parameters, shell motions, muzzle bones and names are asked for entries that exist, that lie
 * past the end and, for the first three, whose list is absent. The last test compares two
 * encodings of one skill: encodedBody gives the layout the reader expects, writtenBody what the
 * writer produces. Each test builds its own skills, so the order of the tests does not matter.
 */
#include "support/RecordSamples.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

using namespace tav;
using tavtest::encodedBody;
using tavtest::readBody;
using tavtest::toHex;
using tavtest::writtenBody;

TEST(SkillDef, NamedTargetCombinationsHaveTheirNumbers)
{
    // The numbers are sums of single bits, so a changed mask shows up in several rows. The enemy
    // side is 1073741824 (2^30) and the friend side 536870912 (2^29); TARGET_ENEMY_FRONT adds 2 +
    // 1 and TARGET_ENEMY_REAR adds 4 + 1. TARGET_OTHERS_SAMELINE is 32 + 16 = 48 and carries
    // neither side bit.
    const std::pair<int32_t, int32_t> cases[] = {
        {SkillDef::TARGET_ENEMY, 1073741824},
        {SkillDef::TARGET_ENEMY_FRONT, 1073741827},
        {SkillDef::TARGET_ENEMY_REAR, 1073741829},
        {SkillDef::TARGET_ENEMY_SAMECOLUMN, 1073741833},
        {SkillDef::TARGET_ENEMY_SAMECOLUMN_FRONT, 1073741835},
        {SkillDef::TARGET_ENEMY_JUSTFRONT, 1073742337},
        {SkillDef::TARGET_ENEMY_JUSTFRONT_NEAR, 1073746433},
        {SkillDef::TARGET_ENEMY_NOT_FORWARD, 1073742848},
        {SkillDef::TARGET_ENEMY_NO_JUST_BEHIND, 1073752064},
        {SkillDef::TARGET_ENEMY_NO_JUST_FRONT, 1073759232},
        {SkillDef::TARGET_ENEMY_CLEAN, 1073807360},
        {SkillDef::TARGET_ENEMY_EMPTY, 1073741952},
        {SkillDef::TARGET_ENEMY_EMPTY_CLEAN, 1073807488},
        {SkillDef::TARGET_ENEMY_THROUGH, 1073742080},
        {SkillDef::TARGET_ENEMY_THROUGH_CLEAN, 1073807616},
        {SkillDef::TARGET_ENEMY_ALL, 1073741825},
        {SkillDef::TARGET_ENEMY_AIR, 1073872897},
        {SkillDef::TARGET_ENEMY_GROUND, 1074003969},
        {SkillDef::TARGET_FRIEND, 536870912},
        {SkillDef::TARGET_FRIEND_SAMECOLUMN, 536870920},
        {SkillDef::TARGET_FRIEND_SAMELINE, 536870928},
        {SkillDef::TARGET_FRIEND_OTHERS_SAMELINE, 536870960},
        {SkillDef::TARGET_FRIEND_OTHERS_SAMECOLUMN, 536870952},
        {SkillDef::TARGET_FRIEND_OTHERS, 536870944},
        {SkillDef::TARGET_FRIEND_OTHERS_POSITION_RELATIVE, 537395232},
        {SkillDef::TARGET_FRIEND_CLEAN, 536936448},
        {SkillDef::TARGET_SELF, 536870976},
        {SkillDef::TARGET_OTHERS_SAMELINE, 48},
        {SkillDef::TARGET_FRIEND_EMPTY, 536871040},
        {SkillDef::TARGET_NOTSELF, 536871072},
        {SkillDef::TARGET_FRIEND_NOTSELF_THROUGH, 536871200},
        {SkillDef::TARGET_FRIEND_THROUGH, 536871168},
        {SkillDef::TARGET_FRIEND_ALL, 536870913},
        {SkillDef::TARGET_FRIEND_PLACEABLE, 536903808},
        {SkillDef::TARGET_FRIEND_PLACEABLE_POSITION_RELATIVE, 537428096},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value, expected);
}

TEST(SkillDef, CellMasksReadAbsolutelyAndAroundACell)
{
    struct Case {
        int32_t mask;
        int32_t depth, lane; // -1: read absolutely
        std::vector<int32_t> cells;
    };
    // Cells are numbered depth * 3 + lane. Around a cell, the mask's centre (bit 4) is moved onto
    // that cell: the corner mask around (2, 2) puts bit 0 on (1, 1), which is cell 4, and its
    // other bits leave the grid. Depth and lane have to be checked separately, because lane -1 at
    // depth 1 would otherwise become cell 2. POSITION_SAME_LINE keeps the lane, whereas the
    // SAMELINE targets compare the depth.
    const Case cases[] = {
        {SkillDef::POSITION_CROSS, 0, 0, {0, 1, 3}},         // bits outside the grid are dropped
        {SkillDef::POSITION_CROSS, 1, 1, {1, 3, 4, 5, 7}},
        {SkillDef::POSITION_DIAMOND, 1, 1, {1, 3, 5, 7}},
        {SkillDef::POSITION_CORNER, 2, 2, {4}},
        {SkillDef::POSITION_DIAMOND_FRONT, 1, 1, {1, 3, 5}},  // the cell ahead and the two beside
        {SkillDef::POSITION_DIAMOND_FRONT, 1, 0, {0, 4}},
        {SkillDef::POSITION_SAME_LINE, 1, 2, {2, 5, 8}},      // the reference lane at every depth
        {SkillDef::POSITION_SAME_COLUMN, 2, 1, {6, 7, 8}},    // the reference depth in every lane
        {SkillDef::POSITION_CORNER, -1, -1, {0, 2, 6, 8}},
        {SkillDef::POSITION_4 | SkillDef::POSITION_8, -1, -1, {4, 8}},
        {0, -1, -1, {}},
    };
    for (const Case& c : cases) {
        // A negative depth alone selects the absolute reading. The vectors are compared element by
        // element, so the cells must also come in ascending order.
        const auto cells = c.depth < 0 ? SkillDef::cellsOf(c.mask) : SkillDef::cellsAround(c.mask, c.depth, c.lane);
        EXPECT_EQ(cells, c.cells) << c.mask << " around " << c.depth << c.lane;
    }
}

TEST(SkillDef, TypeParametersAndPerShotEffectsFallBack)
{
    // The second argument of param is the value returned when the list is absent or has no entry
    // at that index, so each caller brings its own default.
    SkillDef skill;
    EXPECT_EQ(skill.param(0, 100), 100) << "no list";
    skill.typeParam = std::vector<int32_t>{3};
    EXPECT_EQ(skill.param(0, 1), 3);
    EXPECT_EQ(skill.param(1, 1500), 1500) << "too short";

    // An absent list and an empty one both fall back to the single shellMotion field. Once the
    // list has entries, an index past its end takes the first entry and no longer the single
    // field.
    skill.shellMotion = SkillDef::SHELLMOTION_LINEAR;
    EXPECT_EQ(skill.shellMotionAt(4), SkillDef::SHELLMOTION_LINEAR) << "no list";
    skill.shellMotions = std::vector<uint8_t>{};
    EXPECT_EQ(skill.shellMotionAt(0), SkillDef::SHELLMOTION_LINEAR) << "an empty list";
    skill.shellMotions = std::vector<uint8_t>{0, 1};
    EXPECT_EQ(skill.shellMotionAt(1), 1);
    EXPECT_EQ(skill.shellMotionAt(5), 0) << "the first byte serves shots beyond the list";

    EXPECT_EQ(skill.muzzleBoneAt(0), 2) << "no list";
    skill.muzzleBoneIndex = std::vector<uint8_t>{4, 5};
    EXPECT_EQ(skill.muzzleBoneAt(1), 5);
    EXPECT_EQ(skill.muzzleBoneAt(2), 4);

    // Names are split at commas and follow the same rule: index 2 is past the two names, so the
    // first one is returned.
    EXPECT_EQ(SkillDef::nameAt("red,blue", 1), "blue");
    EXPECT_EQ(SkillDef::nameAt("red,blue", 2), "red");
    EXPECT_EQ(SkillDef::nameAt("single", 0), "single");
    EXPECT_EQ(SkillDef::nameAt("", 3), "");
}

TEST(SkillDef, TypesWithoutEvolutionBonusAndEnemyTargetRule)
{
    for (int32_t type : {SkillDef::TYPE_CHARGE, SkillDef::TYPE_SUPPLY, SkillDef::TYPE_PROVOKE,
                         SkillDef::TYPE_CONCENTRATE_TARGET, SkillDef::TYPE_CHARGE_AND_ABILITY, SkillDef::TYPE_SUMMON,
                         SkillDef::TYPE_SUMMON_ALL, SkillDef::TYPE_POWERUP_ID}) {
        SkillDef skill;
        skill.type = int16_t(type);
        EXPECT_TRUE(skill.ignoresEvolutionBonus()) << type;
    }
    SkillDef slash;
    slash.type = SkillDef::TYPE_SLASH;
    EXPECT_FALSE(slash.ignoresEvolutionBonus());

    // The enemy rule replaces the general one only for an enemy user and only once it is set; the
    // player's side keeps the general rule even then.
    slash.autoTargetType = SkillDef::AUTO_TARGET_MOST_ATTACKER;
    EXPECT_EQ(slash.autoTargetFor(true), SkillDef::AUTO_TARGET_MOST_ATTACKER) << "no enemy rule of its own";
    slash.autoTargetTypeEnemy = SkillDef::AUTO_TARGET_MOST_ENEMY;
    EXPECT_EQ(slash.autoTargetFor(true), SkillDef::AUTO_TARGET_MOST_ENEMY);
    EXPECT_EQ(slash.autoTargetFor(false), SkillDef::AUTO_TARGET_MOST_ATTACKER);
}

TEST(SkillDef, AbilitiesAreWrittenBareButAnEmptyListReadsBack)
{
    SkillDef skill;
    skill.id = 7;
    // This makes the list present but empty, which differs from an absent list. With no element to
    // tag, both layouts give the same bytes, so the written form can be read back.
    skill.abilities.emplace();
    EXPECT_EQ(toHex(writtenBody(skill)), toHex(encodedBody(skill)));
    EXPECT_EQ(readBody<SkillDef>(writtenBody(skill)).abilities->size(), 0u);

    auto ability = std::make_shared<AbilityDef>();
    ability->id = SkillDef::ABILITY_POWERUP;
    skill.abilities->push_back(ability);
    const std::string tagged = toHex(encodedBody(skill));
    const std::string bare = toHex(writtenBody(skill));
    EXPECT_NE(tagged.find("00 01 00 01 00 1E"), std::string::npos) << "the reader's layout tags each ability";
    EXPECT_EQ(bare.find("00 01 00 01 00 1E"), std::string::npos);
    // The hex text takes three characters for each byte, two digits and a space, so two missing
    // tag bytes make it 6 characters shorter.
    EXPECT_EQ(bare.size() + 6, tagged.size()) << "the writer leaves the two tag bytes out";
}

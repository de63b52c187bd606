/*
 * Checks the values that robo and weapon definitions work out from their fields: the skill an AI
 * moves to, level caps, picture and model ids, and volley timing. Case tables hold inputs beside
 * the expected result, and the failure message names the row. One test instead sends a robo
 * through the byte layout and back with the shared sample helpers. The tests share no state, so
 * each builds its own objects.
 */
#include "support/RecordSamples.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <gtest/gtest.h>

using namespace tav;
using tavtest::encodedBody;
using tavtest::readBody;
using tavtest::toHex;
using tavtest::writtenBody;

// The rules are tried in order: HP pairs, wave pairs, rotation, then staying put. A list that is
// present settles the choice even when none of its pairs matches, so an empty HP list blocks the
// wave pairs while an absent one lets them through.
TEST(RoboAIParam, FirstRuleThatAppliesPicksTheNextSkill)
{
    using Pairs = std::optional<std::vector<int32_t>>;
    struct Case {
        const char* what;
        Pairs hpPairs;
        Pairs wavePairs;
        bool rotation;
        int32_t current;
        double hp;
        int32_t waves;
        int32_t next;
    };
    // Flat pairs of threshold and skill index. The first match wins, so at 15 % the pair 50, 1
    // answers and 20, 2 is not reached.
    const Pairs hp{{50, 1, 20, 2}};
    const Pairs waves{{1, 2, 3, 0}};
    const Case cases[] = {
        {"35 % is below the first threshold", hp, std::nullopt, false, 0, 35, 0, 1},
        {"15 % matches the first pair too", hp, std::nullopt, false, 0, 15, 0, 1},
        {"60 % keeps the skill", hp, std::nullopt, false, 2, 60, 0, 2},
        {"50 % is not below 50", hp, std::nullopt, false, 0, 50, 0, 0},
        {"49.9 % truncates to 49", hp, std::nullopt, false, 0, 49.9, 0, 1},
        {"an unmatched HP rule stops the others", hp, waves, true, 0, 90, 1, 0},
        {"the wave that has entered", std::nullopt, waves, true, 1, 100, 3, 0},
        {"wave 1", std::nullopt, waves, false, 1, 100, 1, 2},
        {"no wave pair matches: the skill stays", std::nullopt, waves, true, 1, 100, 0, 1},
        {"rotation steps on", std::nullopt, std::nullopt, true, 1, 100, 0, 2},
        {"rotation wraps", std::nullopt, std::nullopt, true, 2, 100, 0, 0},
        {"no rule", std::nullopt, std::nullopt, false, 2, 100, 0, 2},
        {"an empty HP list matches nothing", Pairs{std::vector<int32_t>{}}, waves, true, 1, 10, 1, 1},
    };
    for (const Case& c : cases) {
        RoboAIParam ai;
        ai.hpRateSkillIndices = c.hpPairs;
        ai.waveSkillIndices = c.wavePairs;
        ai.rotationSkills = c.rotation;
        EXPECT_EQ(ai.nextSkillIndex(c.current, 3, c.hp, 100, c.waves), c.next) << c.what;
    }
    RoboAIParam rotating;
    rotating.rotationSkills = true;
    // With a skill count of 0 there is nothing to wrap around, so rotation must not divide by the
    // count.
    EXPECT_EQ(rotating.nextSkillIndex(0, 0, 1, 1, 0), 0) << "a robo without skills keeps index 0";
}

TEST(RoboDef, LevelCapByRarityAndGrade)
{
    struct Case {
        int32_t rarity, grade, cap;
    };
    // The caps fit 20 + 10 × rarity + 5 × grade: rarity 2 at grade 3 gives 20 + 20 + 15 = 55.
    const Case cases[] = {
        {0, 4, 40}, {1, 4, 50}, {2, 4, 60}, {3, 4, 70}, {4, 4, 80},
        {4, 2, 70}, {4, 0, 60}, {0, 0, 20}, {2, 3, 55},
        {9, 4, 80}, {-1, 4, 40}, // rarities outside 0-4 take the nearest
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoboDef::levelCap(c.rarity, c.grade), c.cap) << c.rarity << "/" << c.grade;
}

TEST(RoboDef, PicturesSkillsAndDrawPile)
{
    struct Case {
        int32_t rsrc, picture, model;
    };
    // At -1 both ids fall back to the robo's own id, 12. At 0 the picture keeps 0 while the model
    // still falls back.
    const Case cases[] = {{-1, 12, 12}, {0, 0, 12}, {7, 7, 7}};
    for (const Case& c : cases) {
        RoboDef robo;
        robo.id = 12;
        robo.rsrc = c.rsrc;
        EXPECT_EQ(robo.pictureRoboId(), c.picture) << c.rsrc;
        EXPECT_EQ(robo.modelRoboId(), c.model) << c.rsrc;
    }

    RoboDef robo;
    EXPECT_EQ(robo.shownSkillId(), 0);
    robo.skills = std::vector<int32_t>{101, 102};
    EXPECT_EQ(robo.shownSkillId(), 101);
    // A dummy skill takes precedence over the first entry of the skill list.
    robo.dummySkill = 900;
    EXPECT_EQ(robo.shownSkillId(), 900);

    robo.appearNum = std::vector<uint8_t>{1, 1, 2, 2, 255};
    EXPECT_EQ(robo.appearNumAt(2), 2);
    EXPECT_EQ(robo.appearNumAt(4), 255) << "unsigned bytes";
    EXPECT_EQ(robo.appearNumAt(5), 0);
}

TEST(RoboDef, WritesWhatItReadsAndAnAbsentTintStaysAbsent)
{
    RoboDef robo;
    robo.id = 40;
    robo.ai = std::make_shared<RoboAIParam>();
    robo.ai->hpRateSkillIndices = std::vector<int32_t>{50, 1};
    const std::vector<uint8_t> written = writtenBody(robo);
    EXPECT_EQ(toHex(written), toHex(encodedBody(robo)));
    const RoboDef back = readBody<RoboDef>(written);
    EXPECT_FALSE(back.enemyHSB.has_value());
    // Stops the test here if the nested record was lost, since the next line dereferences it.
    ASSERT_NE(back.ai, nullptr);
    EXPECT_EQ(*back.ai->hpRateSkillIndices, (std::vector<int32_t>{50, 1}));
    // enemyHSB is the 15th field: after 1 + 4 + 2 + 4 + 4 + 1 + 1 + 1 + 2 + 4 + 4 + 4 + 1 + 1 bytes.
    EXPECT_EQ(toHex(std::vector<uint8_t>(written.begin() + 34, written.begin() + 36)), "00 00");
}

TEST(WeaponDef, VolleyTimingSpreadsTheAttack)
{
    WeaponDef weapon;
    weapon.ready = 300;
    weapon.interval = 100;
    weapon.repeat = 3;
    weapon.reload = 2000;
    EXPECT_EQ(weapon.firstShotDelay(), 400);
    // One volley takes 300 + 3 × 100 + 2000 = 2600 ms, or 2.6 s, and its attack is shared by 3
    // shots.
    EXPECT_DOUBLE_EQ(weapon.shotAttackFactor(), 2.6 / 3);
    weapon.repeat = 0;
    EXPECT_EQ(weapon.shotAttackFactor(), 0) << "a weapon that never fires";
}

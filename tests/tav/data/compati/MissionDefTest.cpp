/*
 * Checks the small rules that definition records add to their data: which mission step is current,
 * what goal, reward and text it shows, how a deadline splits and sorts, and which value wins when
 * a banner, cube, shop item or reinforcement has optional or zero fields. The mission tests share
 * one three-step sample, whose copies are altered to reach the special cases. The other records
 * are changed step by step within one test, so the order of assignments and checks matters there.
 */
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/LinkBannerDef.h"
#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/data/compati/ShopGachaDef.h"

#include <gtest/gtest.h>

using namespace tav;

namespace {

Value params(std::vector<Value> values)
{
    return Value::list(std::move(values));
}

// Entry i of descParam and of rewards belongs to step i, so both lists need the same length.
MissionDef threeSteps()
{
    MissionDef mission;
    // Mixes two placeholder styles on purpose: %s takes the first parameter, and {1} the second,
    // counting from zero.
    mission.desc = "Win %s battles in {1}";
    mission.descParam = std::vector<Value>{params({Value::number(5), Value::text("zone 1")}),
                                           params({Value::number(10)}),
                                           params({Value::text("20")})};
    // The list is optional and starts out absent; it has to exist before push_back can reach
    // through it.
    mission.rewards.emplace();
    for (int32_t coins : {100, 200, 300}) {
        auto item = std::make_shared<ItemParam>();
        item->kind = ItemParam::KIND_MONEY;
        // A different id for each step lets the test tell from the reward alone which step was
        // chosen.
        item->id = coins;
        mission.rewards->push_back(item);
    }
    return mission;
}

} // namespace

TEST(MissionDef, StepInUseGoalRewardAndDescription)
{
    const MissionDef mission = threeSteps();
    struct Case {
        int32_t progress;
        bool complete;
        int32_t step, goal, coins;
        const char* text;
    };
    // Progress counts finished steps. The step in use is that number, held at the last index, 2,
    // once progress reaches 3. A goal comes from a step's single parameter, so step 0 with its two
    // has none.
    const Case cases[] = {
        {0, false, 0, 0, 100, "Win 5 battles in zone 1"}, // two parameters: the goal is 0
        {1, false, 1, 10, 200, "Win 10 battles in {1}"},
        {2, false, 2, 20, 300, "Win 20 battles in {1}"},  // a numeric text counts as its number
        {3, true, 2, 20, 300, "Win 20 battles in {1}"},   // complete: the last step stays shown
        {9, true, 2, 20, 300, "Win 20 battles in {1}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mission.isComplete(c.progress), c.complete) << c.progress;
        EXPECT_EQ(mission.stepInUse(c.progress), c.step) << c.progress;
        EXPECT_EQ(mission.goal(c.progress), c.goal) << c.progress;
        EXPECT_EQ(mission.reward(c.progress)->id, c.coins) << c.progress;
        EXPECT_EQ(mission.description(c.progress), c.text) << c.progress;
    }

    MissionDef table = threeSteps();
    // A goal table takes precedence over the parameters: step 1 gives 6 here, not the 10 from
    // descParam.
    table.goalTable = std::vector<int32_t>{3, 6, 9};
    EXPECT_EQ(table.goal(1), 6);
    EXPECT_EQ(table.goal(3), 9) << "complete: the last goal";

    MissionDef many = threeSteps();
    (*many.descParam)[0] = params({Value::number(1), Value::number(2), Value::number(3), Value::number(4)});
    // Even when nothing is filled in, %s has already become {0}.
    EXPECT_EQ(many.description(0), "Win {0} battles in {1}") << "more than three parameters leave the text";
    many.desc = "{0} and {0}";
    (*many.descParam)[0] = params({Value::text("x")});
    EXPECT_EQ(many.description(0), "x and x") << "every occurrence is replaced";
}

TEST(MissionDef, DeadlineDigitsAndSortKey)
{
    MissionDef mission;
    EXPECT_FALSE(mission.deadlineParts().has_value());
    // Reads as four digits of year, then two each for month, day and hour.
    mission.finishDateHour = 2024123118;
    const auto parts = mission.deadlineParts();
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(*parts, (std::array<std::string, 4>{"2024", "12", "31", "18"}));
    // Sorting is ascending, so priority 7 must give the smaller key, and the larger second
    // argument must not outweigh it.
    EXPECT_LT(MissionDef::sortKey(7, 1), MissionDef::sortKey(2, 0)) << "a higher priority comes first";
}

TEST(SmallDefinitions, BannersCubesShopsAndReinforcements)
{
    LinkBannerDef banner;
    EXPECT_EQ(banner.linkFor(true), "") << "no link: the banner is inert";
    banner.url = "https://example.test/a";
    EXPECT_EQ(banner.linkFor(true), "https://example.test/a");
    // The Android link replaces the general one only when the argument is true; otherwise `url`
    // still applies.
    banner.urlForAndroid = "https://example.test/b";
    EXPECT_EQ(banner.linkFor(true), "https://example.test/b");
    EXPECT_EQ(banner.linkFor(false), "https://example.test/a");
    banner.attributionToken = std::vector<std::string>{"tokA"};
    EXPECT_FALSE(banner.reportsAttribution()) << "one token is not enough";
    // Index 0 serves true and index 1 false, which is why both tokens are needed.
    banner.attributionToken->push_back("tokI");
    EXPECT_EQ(banner.attributionTokenFor(true), "tokA");
    EXPECT_EQ(banner.attributionTokenFor(false), "tokI");

    ChallengeCubeDef cube;
    cube.requiredStamina = 200;
    // The gauge shows the share already covered: with 150 of 200 left, (200 - 150) / 200 = 0.25.
    EXPECT_DOUBLE_EQ(cube.gaugeFill(150), 0.25);
    EXPECT_DOUBLE_EQ(cube.gaugeFill(0), 1.0);
    // With nothing required the gauge is full, where the plain formula would divide zero by zero.
    cube.requiredStamina = 0;
    EXPECT_DOUBLE_EQ(cube.gaugeFill(0), 1.0);

    MetalShopItemDef pack;
    EXPECT_TRUE(pack.isOffered());
    pack.country_code = 1;
    EXPECT_FALSE(pack.isOffered());

    ShopGachaDef gacha;
    gacha.num = 10;
    gacha.bonusnum = 1;
    // Bonus robos count towards a play: 10 + 1.
    EXPECT_EQ(gacha.robosPerPlay(), 11);
    EXPECT_FALSE(gacha.hasPlayLimit());

    ReinforcedRoboDef reinforced;
    reinforced.planetId = ReinforcedRoboDef::ANY_PLANET;
    EXPECT_TRUE(reinforced.appliesOnPlanet(2));
    reinforced.planetId = 1;
    EXPECT_FALSE(reinforced.appliesOnPlanet(2));
}

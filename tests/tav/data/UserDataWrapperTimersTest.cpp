// The player model's count-downs on a manual real-time clock: stamina, boosts, raids and the
// follower count's staleness.
#include "tav/data/UserDataWrapper.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using tav::UserDataWrapper;

namespace {

// The members are built before the constructor body runs although they are declared below it, so
// the model exists when login and the rules need it.
class UserDataWrapperTimersTest : public ::testing::Test {
protected:
    UserDataWrapperTimersTest()
    {
        model.login();
        model.rule().staminaChargeTime = 600;
        model.rule().reloadFollowerTime = 1000;
    }

    // Hands the model a new record, so no value is carried over from the case before. A rest of -1
    // means that nothing is charging.
    void stamina(int16_t current, int16_t max, int32_t rest)
    {
        auto data = std::make_shared<tav::StaminaData>();
        data->currentValue = current;
        data->maxChargeableValue = max;
        data->nextChargeTimeRest = rest;
        user.setStaminaData(data);
    }

    UserDataWrapper& user = UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
};

TEST_F(UserDataWrapperTimersTest, StaminaGainsAtMostOnePointAPerUpdate)
{
    struct Step {
        uint32_t after;
        bool gained;
        int16_t value;
        int32_t rest;
    };
    struct Case {
        const char* name;
        int16_t current, max;
        int32_t rest, chargeTime;
        std::vector<Step> steps;
    };
    // Time passed comes off the rest, and a rest that runs out gains one point and adds the charge
    // time: 100 - 250 + 600 = 450. In the last case 100 - 900 + 300 = -500 stays negative, so the
    // next calls gain a point each until 68 is left.
    const std::vector<Case> cases = {
        {"one point", 5, 10, 100, 600, {{250, true, 6, 450}}},
        {"reaching the maximum stops the charge", 9, 10, 100, 600, {{200, true, 10, -1}, {5000, false, 10, -1}}},
        {"not charging", 5, 10, -1, 600, {{100000, false, 5, -1}}},
        {"a long pause catches up one call at a time", 5, 10, 100, 300,
         {{900, true, 6, -500}, {16, true, 7, -216}, {16, true, 8, 68}, {16, false, 8, 52}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.rule().staminaChargeTime = c.chargeTime;
        stamina(c.current, c.max, c.rest);
        for (const auto& step : c.steps) {
            model.advance(step.after);
            EXPECT_EQ(user.updateStamina(), step.gained);
            EXPECT_EQ(user.getStaminaData()->currentValue, step.value);
            EXPECT_EQ(user.getStaminaData()->nextChargeTimeRest, step.rest);
        }
    }
    // The last case ended at 8 points, so taking 3 leaves 5.
    user.consumeStamina(3);
    EXPECT_EQ(user.getStaminaData()->currentValue, 5);
}

TEST_F(UserDataWrapperTimersTest, BoostsRunDownToZeroAndNewTimesRestartTheClock)
{
    user.setBoostTicketTimes(std::vector<int32_t>{500, 0});
    model.advance(200);
    user.updateBoostTimes();
    EXPECT_EQ(*user.getBoostTicketTimes(), (std::vector<int32_t>{300, 0}));
    // A running boost adds 100 percent, 15 + 15 = 30. One that has run out adds nothing, and its
    // time stops at 0 instead of going to -700.
    EXPECT_EQ(user.getBoostBonus(0), 100);
    EXPECT_EQ(user.applyBoostBonus(0, 15), 30);
    model.advance(1000);
    user.updateBoostTimes();
    EXPECT_EQ(user.getBoostTicketRestTime(0), 0);
    EXPECT_EQ(user.getBoostBonus(0), 0);
    EXPECT_EQ(user.applyBoostBonus(0, 15), 15);

    model.advance(5000);
    // Setting new times must restart the clock, or the next update would take the 5000 off the new
    // 600.
    user.setBoostTicketTimes(std::vector<int32_t>{600});
    user.updateBoostTimes();
    EXPECT_EQ(user.getBoostTicketRestTime(0), 600);
}

TEST_F(UserDataWrapperTimersTest, RaidValuesFromTheExtraResponseCountDown)
{
    // The fields are raid count, escape time, time to the next battle, a flag that lets the escape
    // time run, then the rescue times. After 300 the rescue runs out and takes one raid with it;
    // after 600 the escape does the same. Later updates must not count below 0.
    user.setRaidBattleInfoByString("2,600,0,1,300");
    EXPECT_EQ(user.getRaidNum(), 2);
    EXPECT_TRUE(user.getRaidRequiredRescue());
    model.advance(300);
    user.updateRaidBattleInfo();
    EXPECT_EQ(user.getRaidNum(), 1);
    EXPECT_FALSE(user.getRaidRequiredRescue());
    EXPECT_EQ(user.getRaidEscapeRestTime(), 300);
    model.advance(300);
    user.updateRaidBattleInfo();
    EXPECT_EQ(user.getRaidEscapeRestTime(), 0);
    EXPECT_EQ(user.getRaidNum(), 0);
    model.advance(300);
    user.updateRaidBattleInfo();
    EXPECT_EQ(user.getRaidNum(), 0);
}

TEST_F(UserDataWrapperTimersTest, APausedEscapeCountDownStandsStill)
{
    // With the flag at 0 or left out, the escape time stays at 600 while the next battle still
    // counts down: 500 - 400 = 100, then 0.
    for (const char* value : {"1,600,500,0", "1,600,500"}) {
        SCOPED_TRACE(value);
        user.setRaidBattleInfoByString(value);
        model.advance(400);
        user.updateRaidBattleInfo();
        EXPECT_EQ(user.getRaidNextBattleRestTime(), 100);
        model.advance(5000);
        user.updateRaidBattleInfo();
        EXPECT_EQ(user.getRaidEscapeRestTime(), 600);
        EXPECT_EQ(user.getRaidNextBattleRestTime(), 0);
        EXPECT_EQ(user.getRaidNum(), 1);
        EXPECT_FALSE(user.getRaidRequiredRescue());
    }
    // Fields that are not numbers read as 0 but keep their place, so 900 remains the third rescue
    // time.
    user.setRaidBattleInfoByString("3,x,,1,250,abc,900");
    EXPECT_EQ(user.getRaidEscapeRestTime(), 0);
    EXPECT_EQ(user.getRescueRestTimes(), (std::vector<int32_t>{250, 0, 900}));
}

TEST_F(UserDataWrapperTimersTest, RescuesThatRunOutTogetherLeaveInOnePass)
{
    // Both times of 100 end in the same update: 4 - 2 = 2 raids, and 500 - 100 = 400. The escape
    // time was 0 from the start and takes no raid away.
    user.setRaidBattleInfoByString("4,0,0,1,100,100,500");
    model.advance(100);
    user.updateRaidBattleInfo();
    EXPECT_EQ(user.getRaidNum(), 2);
    EXPECT_EQ(user.getRescueRestTimes(), (std::vector<int32_t>{400}));
    user.resetRaidNextBattleRestTime();
    EXPECT_EQ(user.getRaidNextBattleRestTime(), 0);
}

TEST_F(UserDataWrapperTimersTest, FollowerCountIsFetchedWhenUnknownOrStale)
{
    // While the count is unknown, asking again still gives true. Once it is known, exactly 1000 is
    // not yet stale but 1001 is, and that answer restarts the wait, so the next call gives false.
    EXPECT_TRUE(user.needUpdateFollowerList());
    EXPECT_TRUE(user.needUpdateFollowerList());
    user.setFollowerNum(3);
    EXPECT_FALSE(user.needUpdateFollowerList());
    model.advance(1000);
    EXPECT_FALSE(user.needUpdateFollowerList());
    model.advance(1);
    EXPECT_TRUE(user.needUpdateFollowerList());
    EXPECT_FALSE(user.needUpdateFollowerList());
}

} // namespace

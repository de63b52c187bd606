// The extra response that reports cleared achievements unlocks them on the platform, in order.
#include "tav/data/ExtraResponseRouter.h"

#include "support/NativeTestbed.h"

using tav::Value;

namespace {

struct ExtraResponseAchievementTest : testbed::NativeTestbed {};

TEST_F(ExtraResponseAchievementTest, EachClearedKeyIsUnlockedInTheOrderGiven)
{
    poseAsAndroid();
    settings->rule = true;
    settings->achievements = {{"login_01", "ACH_LOGIN"}, {"robocollect_05", "ACH_ROBOS"}};
    auto& games = *runtime->games;
    games.signedIn = true;
    tav::ExtraResponseRouter::handleExtraResponse(Value::list(
        {Value::text("cleared_achievementkey::"),
         Value::list({Value::text("robocollect_05"), Value::number(7), Value::text("login_01")})}));
    EXPECT_EQ(games.requests(), (std::vector<std::string>{"unlockAchievement ACH_ROBOS", "unlockAchievement ACH_LOGIN"}));

    // A key list that is no list, and other keys, unlock nothing.
    tav::ExtraResponseRouter::handleExtraResponse(
        Value::list({Value::text("cleared_achievementkey::"), Value::text("login_01")}));
    tav::ExtraResponseRouter::handleExtraResponse(Value::text("consume_freejem:login_01"));
    EXPECT_EQ(games.requests().size(), 2u);
}

} // namespace

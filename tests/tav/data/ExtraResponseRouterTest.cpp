// Every extra response the router knows, applied to the player model.
#include "tav/data/ExtraResponseRouter.h"

#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GameSettingLoader.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/NoticeFlagData.h"

#include "support/ModelFixture.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::ExtraResponseRouter;
using tav::UserDataWrapper;
using tav::Value;

namespace {

// Hands the router one response at a time and reads the effect back through the global user
// wrapper or the fixture's player record. A response is either "key:value" text, a list of a key
// and a payload, or a bare record told apart by its type. The constructor logs a player in first,
// because the responses write into that player's model. The last test puts its own loader behind
// GameSetting to hold a download open and watch the input lock.
class ExtraResponseRouterTest : public ::testing::Test {
protected:
    ExtraResponseRouterTest() { model.login(); }

    static void route(const Value& value) { ExtraResponseRouter::handleExtraResponse(value); }
    static void route(const std::string& text) { route(Value::text(text)); }

    UserDataWrapper& user = UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
};

TEST_F(ExtraResponseRouterTest, TextResponsesSetTheirCounters)
{
    route("prs:12");
    EXPECT_EQ(user.getNumPresents(), 12);
    route("msg:3");
    EXPECT_EQ(user.getNumMails(), 3);
    route("clear_and_new_mission:2");
    EXPECT_EQ(user.getNumClearMission(), 2);
    // One response sets both the cleared count and the new-mission mark; "clear_mission:" below
    // takes the mark back.
    EXPECT_TRUE(user.isNewMission());
    route("clear_mission:0");
    EXPECT_EQ(user.getNumClearMission(), 0);
    EXPECT_FALSE(user.isNewMission());
    route("bannerids:3,7");
    EXPECT_EQ(user.getEventBannerIDs(), (std::vector<std::string>{"3", "7"}));
    route("unlocked_challenge_cube:4");
    EXPECT_EQ(user.getUnlockedChallengeCubeNum(), 4);
    route("server_timezone:Asia/Tokyo");
    EXPECT_EQ(user.getServerTimeZoneId(), "Asia/Tokyo");
    route("pending_kelvo_purchase:");
    EXPECT_TRUE(user.getPendingKelvoPurchase());
    // The first number becomes the raid count, and of the others 300 alone shows up as a rescue
    // rest time.
    route("reid_enemy:2,600,0,1,300");
    EXPECT_EQ(user.getRaidNum(), 2);
    EXPECT_EQ(user.getRescueRestTimes(), std::vector<int32_t>{300});
    // An unknown key and a bare number have no expectation: the test asks that both pass without
    // an exception.
    route("something_else:5");
    route(Value::number(3));
}

TEST_F(ExtraResponseRouterTest, UserDataDiffChangesTheCapacityOfItsId)
{
    route("userdata_diff:0,60");
    EXPECT_EQ(user.getMaxRoboNum(), 60);
    // The player record holds twice the capacity the getter reports: 60 is stored as 120.
    EXPECT_EQ(model.player().roboMaxNum, 120);
    route("userdata_diff:1,30");
    EXPECT_EQ(user.getMaxFollowSum(), 30);
    route("userdata_diff:2,45");
    EXPECT_EQ(user.getMaxFollowerSum(), 45);
    // Id 9 names no capacity, so the 60 set through id 0 has to survive.
    route("userdata_diff:9,99");
    EXPECT_EQ(user.getMaxRoboNum(), 60);
}

TEST_F(ExtraResponseRouterTest, ResetPlanetZeroesItsZones)
{
    model.addPlanet(2, {1, 2});
    // Planet 2 owns zones 1 and 2 and loses the flags at indexes 0 and 1, so a flag sits at its
    // zone id minus one; the third stays set.
    model.player().mainZoneClearFlags = std::vector<uint8_t>{1, 1, 1};
    route("reset_planet:2");
    EXPECT_EQ(*model.player().mainZoneClearFlags, (std::vector<uint8_t>{0, 0, 1}));
    // A planet that is not defined throws, unlike an unknown key, which is passed over.
    EXPECT_ANY_THROW(route("reset_planet:77"));
}

TEST_F(ExtraResponseRouterTest, ListAndRecordResponses)
{
    route(Value::list({Value::text("updated_daily_mission"), Value::bytes({1, 0, 1})}));
    EXPECT_EQ(user.getNewDailyMission(), (std::vector<uint8_t>{1, 0, 1}));

    auto banner = std::make_shared<tav::EventBannerData>();
    route(Value::list({Value::text("event_data:"), Value::list({Value::record(banner)})}));
    ASSERT_TRUE(user.getEnableEventData());
    EXPECT_EQ((*user.getEnableEventData())[0]->getData(), banner);

    auto reinforced = std::make_shared<tav::ReinforcedRoboDef>();
    route(Value::list({Value::text("reinforced_robos:"), Value::list({Value::record(reinforced)})}));
    EXPECT_EQ((*user.getReinforcedRoboList())[0], reinforced);

    auto mail = std::make_shared<tav::ReceivedSystemMailData>();
    route(Value::record(mail));
    EXPECT_EQ(user.popDialogSystemMail(), mail);

    auto notices = std::make_shared<tav::NoticeFlagData>();
    route(Value::record(notices));
    EXPECT_EQ(model.player().noticeFlagData, notices);
}

// Holds a version download until the test answers it.
class PendingDownload : public tav::GameSettingLoader {
public:
    void finishLoading() override {}
    void loadLocalGameSetting(BytesCallback) override {}
    // The bytes callback is dropped, so this download can end in one way alone: by calling fail.
    void downloadGameSetting(int32_t version, BytesCallback, std::function<void()> onError) override
    {
        requested = version;
        fail = std::move(onError);
    }
    void downloadLocaleGameSetting(const std::string&, BytesCallback, std::function<void()>) override {}
    bool saveGameSettingCache(const std::vector<uint8_t>&) override { return true; }
    void clearGameSettingCache() override {}
    std::filesystem::path getCacheDirectory() const override { return "/nonexistent"; }

    int32_t requested = 0;
    std::function<void()> fail;
};

TEST_F(ExtraResponseRouterTest, ReloadSettingKeepsInputLockedUntilTheDownloadEnds)
{
    auto loader = std::make_shared<PendingDownload>();
    tav::GameSetting::setLoader(loader);
    route("reload_setting:12");
    EXPECT_EQ(loader->requested, 12);
    EXPECT_TRUE(zokr::Zo::isMouseDownDisabled());
    // The failure path has to unlock as well, or a download that fails would leave the player
    // without input.
    loader->fail();
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
}

} // namespace

// The player model's friends and followers, server counters, events, dialog mails, challenge cubes,
// granted items and their caps.
#include "tav/data/UserDataWrapper.h"

#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using tav::ItemParam;
using tav::UserDataWrapper;
using tav::UserProfileData;
using tav::Value;

namespace {

// Each call makes a new record, so two profiles with the same uid are equal only by that uid,
// never by pointer.
std::shared_ptr<UserProfileData> profile(int32_t uid, int32_t state, int16_t clearedZones = 0)
{
    auto p = std::make_shared<UserProfileData>();
    p->encodedUid = uid;
    p->followState = int8_t(state);
    p->numClearedMainZones = clearedZones;
    return p;
}

// Where the amount goes depends on the kind: money, metal and stamina carry it in id, while battle
// items and gacha tickets name the item in id and count it in num.
std::shared_ptr<ItemParam> item(int32_t kind, int32_t id, int32_t num = 0)
{
    auto i = std::make_shared<ItemParam>();
    i->kind = kind;
    i->id = id;
    i->num = num;
    return i;
}

// Every test starts from a logged-in player. Friends, followers, cubes and devices are set and
// read through the shared wrapper, while model.player() reaches the stored record, where tests set
// balances and limits directly. Several setters also adjust what an earlier call stored, so the
// order of calls within a test matters.
class UserDataWrapperSocialTest : public ::testing::Test {
protected:
    UserDataWrapperSocialTest() { model.login(); }

    UserDataWrapper& user = UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
};

constexpr int FOLLOW = UserProfileData::FOLLOWSTATE_FOLLOW;
constexpr int FOLLOWER = UserProfileData::FOLLOWSTATE_FOLLOWER;
constexpr int MUTUAL = UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;

TEST_F(UserDataWrapperSocialTest, FriendListKeepsEachUserOnce)
{
    user.addFriend(profile(1, FOLLOW));
    EXPECT_EQ(user.getFriendNum(), 1);
    // Adding uid 1 again leaves one entry, so the count after uid 2 is 2, not 3.
    user.addFriend(profile(1, FOLLOW));
    user.addFriend(profile(2, FOLLOW));
    EXPECT_EQ(user.getFriendNum(), 2);
    // Removal goes by uid: this is a new profile with another follow state, and it still removes
    // the stored one.
    user.removeFriend(*profile(1, 0));
    EXPECT_EQ(user.getFriendUserProfileData(1), nullptr);
    user.increaseFriendRescuedNum(2);
    EXPECT_EQ(user.getFriendUserProfileData(2)->rescuedNum, 1);
}

TEST_F(UserDataWrapperSocialTest, FollowerListAlignsTheMutualStates)
{
    user.setFriendList(UserDataWrapper::Profiles{profile(1, FOLLOW), profile(2, MUTUAL), profile(3, FOLLOW)});
    // Setting the followers rewrites the friends' states. User 1 becomes mutual because the
    // follower entry says so, and user 2, absent from the followers, falls back to plain follow.
    // User 3 is present but its entry says only follower, so being in the list is not enough to
    // make a friend mutual.
    user.setFollowerList(UserDataWrapper::Profiles{profile(1, MUTUAL), profile(3, FOLLOWER)});
    EXPECT_EQ(user.getFriendUserProfileData(1)->followState, MUTUAL);
    EXPECT_EQ(user.getFriendUserProfileData(2)->followState, FOLLOW);
    EXPECT_EQ(user.getFriendUserProfileData(3)->followState, FOLLOW);
    // User 3 is in both lists, and the friend entry is the one that answers.
    EXPECT_EQ(user.getFriendState(3), FOLLOW);
    // Without a follower list no friend can stay mutual, so user 1 goes back to plain follow.
    user.setFollowerList(std::nullopt);
    EXPECT_EQ(user.getFriendUserProfileData(1)->followState, FOLLOW);
}

TEST_F(UserDataWrapperSocialTest, APoppedMutualFriendStaysAFollower)
{
    const auto mutual = profile(4, MUTUAL);
    user.setFriendList(UserDataWrapper::Profiles{mutual});
    user.setFollowerList(UserDataWrapper::Profiles{profile(4, MUTUAL)});
    // The stored record itself is returned, and the same user's follower entry drops from mutual
    // to follower in the same call.
    EXPECT_EQ(user.popFriendByEUid(4), mutual);
    EXPECT_EQ(user.getFriendNum(), 0);
    EXPECT_EQ((*user.getFollowerList())[0]->followState, FOLLOWER);
    EXPECT_EQ((*user.getFollowerList())[0]->encodedUid, 4);
    // With the friend entry gone, the state comes from the follower list; a user in neither list
    // gives 0.
    EXPECT_EQ(user.getFriendState(4), FOLLOWER);
    EXPECT_EQ(user.getFriendState(99), 0);
}

TEST_F(UserDataWrapperSocialTest, FriendsByPlanetAndGuildChanges)
{
    // Ten cleared zones make up a planet, counted from 1: 0 and 10 belong to planet 1, 11 and 20
    // to planet 2, 21 to planet 3. The values sit on both sides of each border.
    user.setFriendList(UserDataWrapper::Profiles{profile(1, FOLLOW, 0), profile(2, FOLLOW, 10), profile(3, FOLLOW, 11),
                                                 profile(4, FOLLOW, 20), profile(5, FOLLOW, 21)});
    const auto second = user.getPlanetFriendList(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->size(), 2u);
    EXPECT_EQ(user.getPlanetFriendList(1)->size(), 2u);
    // A planet without friends gives no list at all rather than an empty one, so callers have to
    // test the optional first.
    EXPECT_EQ(user.getPlanetFriendList(9), std::nullopt);
    user.changeFollowGuildInfo(3, -1, -1);
    EXPECT_EQ(user.getFriendUserProfileData(3)->guildID, -1);
    EXPECT_EQ(user.getFriendUserProfileData(3)->guildPosition, -1);
}

TEST_F(UserDataWrapperSocialTest, ANonZeroFollowerCountDropsTheFollowerList)
{
    // An empty list is a known result and differs from having none; a count of 0 agrees with it
    // and keeps it.
    user.setFollowerList(UserDataWrapper::Profiles{});
    user.setFollowerNum(0);
    EXPECT_TRUE(user.getFollowerList().has_value());
    user.setFollowerNum(5);
    EXPECT_FALSE(user.getFollowerList().has_value());
}

TEST_F(UserDataWrapperSocialTest, BannerIdsEventsAndDialogMails)
{
    // The word null is read as no list, not as a banner with that id.
    user.setEventBannerIDs("null");
    EXPECT_EQ(user.getEventBannerIDs(), std::nullopt);
    user.setEventBannerIDs("3,7");
    EXPECT_EQ(user.getEventBannerIDs(), (std::vector<std::string>{"3", "7"}));
    user.setEventBannerIDs("");
    EXPECT_EQ(user.getEventBannerIDs(), (std::vector<std::string>{""}));

    auto banner = std::make_shared<tav::EventBannerData>();
    user.setEnableEventData(std::vector<std::shared_ptr<tav::EventBannerData>>{banner});
    EXPECT_EQ(user.getEnableEventData()->size(), 1u);
    user.setEnableEventData(std::nullopt);
    EXPECT_EQ(user.getEnableEventData(), std::nullopt);

    // Popping an empty queue gives null, and mails come out in the order they were pushed.
    EXPECT_EQ(user.popDialogSystemMail(), nullptr);
    auto first = std::make_shared<tav::ReceivedSystemMailData>();
    auto second = std::make_shared<tav::ReceivedSystemMailData>();
    user.pushDialogSystemMail(first);
    user.pushDialogSystemMail(second);
    EXPECT_EQ(user.popDialogSystemMail(), first);
    EXPECT_EQ(user.popDialogSystemMail(), second);
}

TEST_F(UserDataWrapperSocialTest, CubesAndTheirUnlockingDevices)
{
    auto cube = [](int32_t key, int32_t rest) {
        auto c = std::make_shared<tav::ChallengeCubeData>();
        c->uniqueKey = key;
        c->restRequiredStamina = rest;
        return c;
    };
    UserDataWrapper::CubeMap cubes;
    cubes.set(1, cube(1, 0));
    cubes.set(2, cube(2, 30));
    // The count set here is overwritten as soon as the map is set, because the map is counted
    // afresh. A cube is unlocked when its remaining stamina is 0 or less, so only cube 1 counts.
    user.setUnlockedChallengeCubeNum(5);
    user.setChallengeCubeMap(cubes);
    EXPECT_EQ(user.getUnlockedChallengeCubeNum(), 1);
    // A negative remainder counts as unlocked too, which brings the number to 2.
    user.setChallengeCube(cube(3, -2));
    EXPECT_EQ(user.getUnlockedChallengeCubeNum(), 2);
    user.setUnlockedChallengeCubeNum(9);
    // Removing a cube counts the map again, so the 9 set just before gives way to 1.
    user.removeChallengeCube(3);
    EXPECT_EQ(user.getUnlockedChallengeCubeNum(), 1);
    EXPECT_EQ(user.getChallengeCubeNum(), 2);

    auto device = [](int32_t id, int32_t key, int32_t uses) {
        auto d = std::make_shared<tav::ChallengeCubeUnlockingDeviceData>();
        d->id = id;
        d->cubeKey = key;
        d->restUsableNum = uses;
        return d;
    };
    // The four devices differ on purpose: device 0 holds cube 1 with no uses left, device 1 holds
    // cube 2 with -1 uses, and devices 2 and 3 hold key 0, which means no cube.
    user.setChallengeCubeUnlockingDeviceList(UserDataWrapper::Devices{device(0, 1, 0), device(1, 2, -1), device(2, 0, 3),
                                                                      device(3, 0, 1)});
    EXPECT_EQ(user.getChallengeCubeUnlockingDevice(4), nullptr);
    EXPECT_EQ(user.getChallengeCubeUnlockingDevice(-1), nullptr);
    // The argument here is a cube key, not a device id: cube 2 sits in device 1, while device 2 is
    // empty.
    EXPECT_TRUE(user.isAlreadySetChallengeCubeInUnlockingDevice(2));
    EXPECT_FALSE(user.isEnabledSetChallengeCubeToUnlockingDevice(0));
    EXPECT_TRUE(user.isEnabledSetChallengeCubeToUnlockingDevice(2));
    EXPECT_FALSE(user.isUsableUnlockingDevice(0));
    // A use count of -1 is usable, unlike 0, so a test for more than zero would wrongly shut this
    // device.
    EXPECT_TRUE(user.isUsableUnlockingDevice(1));
    EXPECT_TRUE(user.isUnlockedChallengeCubeInUnlockingDevice(0));
    EXPECT_FALSE(user.isUnlockedChallengeCubeInUnlockingDevice(1));
    // A device without a cube has nothing unlocked in it, so the answer is false rather than an
    // error.
    EXPECT_FALSE(user.isUnlockedChallengeCubeInUnlockingDevice(2));
    // The device with the same id is replaced, and device 2 now holds cube 1.
    user.setChallengeCubeUnlockingDevice(device(2, 1, 3));
    EXPECT_EQ(user.getChallengeCubeUnlockingDevice(2)->cubeKey, 1);
}

TEST_F(UserDataWrapperSocialTest, GrantedItemsApplyTheServersValue)
{
    auto& record = model.player();
    auto stamina = std::make_shared<tav::StaminaData>();
    auto robo = std::make_shared<tav::RoboData>();
    robo->uniqueKey = 31;
    robo->roboId = 5;
    auto cube = std::make_shared<tav::ChallengeCubeData>();
    cube->uniqueKey = 8;

    // The first argument picks the kind and the second carries the new state: the balance becomes
    // the server's 500, not the 99999 granted and not a sum of the two.
    user.addItem(*item(ItemParam::KIND_MONEY, 99999), Value::record(item(ItemParam::KIND_MONEY, 500)));
    EXPECT_EQ(record.money, 500);
    // The id is taken from the server's record as well: item 2 gets the 3, although item 1 was
    // granted.
    user.addItem(*item(ItemParam::KIND_BATTLE, 1), Value::record(item(ItemParam::KIND_BATTLE, 2, 3)));
    EXPECT_EQ(user.getBattleItemNum(2), 3);
    user.addItem(*item(ItemParam::KIND_FREE_METAL, 0), Value::record(item(ItemParam::KIND_FREE_METAL, 40)));
    user.addItem(*item(ItemParam::KIND_CHARGE_METAL, 0), Value::record(item(ItemParam::KIND_CHARGE_METAL, 2)));
    // Free and charged metal are stored apart and read as one total, 40 + 2.
    EXPECT_EQ(user.getMetal(), 42);
    user.addItem(*item(ItemParam::KIND_GACHA_TICKET, 0), Value::record(item(ItemParam::KIND_GACHA_TICKET, 1, 4)));
    EXPECT_EQ(user.getGachaTicket(1), 4);
    user.addItem(*item(ItemParam::KIND_STAMINA, 0), Value::record(stamina));
    EXPECT_EQ(record.stamina, stamina);
    // Boost times arrive as a list of numbers, not as a record, and replace the whole list of
    // remaining times.
    user.addItem(*item(ItemParam::KIND_BOOST_TICKET, 0), Value::list({Value::number(60000)}));
    EXPECT_EQ(*record.boostRestTimes, std::vector<int32_t>{60000});
    user.addItem(*item(ItemParam::KIND_ROBO, 5), Value::record(robo));
    EXPECT_EQ(user.getRobo(31), robo);
    // A granted robo is stored under its unique key 31, and its kind 5 also enters the acquired
    // list.
    EXPECT_TRUE(user.isAcquiredRobo(5));
    user.addItem(*item(ItemParam::KIND_CHALLENGE_CUBE, 0), Value::record(cube));
    EXPECT_EQ(user.getChallengeCube(8), cube);
    EXPECT_ANY_THROW(user.addItem(*item(ItemParam::KIND_FREE_METAL, 0), Value::record(item(5, 0))));

    // The copy shares the stamina pointer with the record, so the last check shows that the
    // stamina object was not replaced.
    const auto before = std::make_shared<tav::UserData>(record);
    // An empty answer from the server must leave the player as he was, whichever kind was granted.
    for (int32_t kind = 0; kind < ItemParam::KIND_NUM; ++kind)
        user.addItem(*item(kind, 7, 7), Value());
    EXPECT_EQ(record.money, before->money);
    EXPECT_EQ(record.freeMetal, before->freeMetal);
    EXPECT_EQ(record.roboMap.size(), before->roboMap.size());
    EXPECT_EQ(record.stamina, before->stamina);
}

TEST_F(UserDataWrapperSocialTest, CapsAreTestedBeforeAGrant)
{
    auto& record = model.player();
    record.battleItems = std::vector<uint8_t>{0, 13};
    // The item is passed as a raw pointer; the temporary that owns it lives until the end of the
    // full expression, so the call can read it. 13 + 3 goes past the cap of 15, while 12 + 3 in
    // the next check just meets it.
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_BATTLE, 1, 3).get()));
    record.battleItems = std::vector<uint8_t>{0, 12};
    EXPECT_FALSE(user.isItemLimit(item(ItemParam::KIND_BATTLE, 1, 3).get()));

    // The numbers fit remaining times in milliseconds, tickets in minutes and a cap of 72 hours:
    // 71 hours plus 60 minutes is just allowed, and one millisecond more is refused.
    record.boostRestTimes = std::vector<int32_t>{71 * 3600000 + 1};
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_BOOST_TICKET, 0, 60).get()));
    record.boostRestTimes = std::vector<int32_t>{71 * 3600000};
    EXPECT_FALSE(user.isItemLimit(item(ItemParam::KIND_BOOST_TICKET, 0, 60).get()));

    record.roboMaxNum = 1;
    // Robos are counted one by one against the limit: with room for one the first is allowed, and
    // once it is owned the next is not.
    EXPECT_FALSE(user.isItemLimit(item(ItemParam::KIND_ROBO, 5).get()));
    model.own(1, 5);
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_ROBO, 5).get()));

    record.money = 999999000;
    // The balance may reach 999999999 exactly; one more is over the cap.
    EXPECT_FALSE(user.isItemLimit(item(ItemParam::KIND_MONEY, 999).get()));
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_MONEY, 1000).get()));
    record.freeMetal = 999999999;
    // The charged metal is refused because of the free metal already held, so the two share one
    // cap.
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_CHARGE_METAL, 1).get()));
    record.stamina->currentValue = 9999;
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_STAMINA, 1).get()));
    record.gachaTicket = std::vector<int32_t>{999999999};
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_GACHA_TICKET, 0, 1).get()));
    // With room for no cubes, even the first is over the limit.
    record.maxChallengeCubes = 0;
    EXPECT_TRUE(user.isItemLimit(item(ItemParam::KIND_CHALLENGE_CUBE, 1).get()));

    // No item means no limit is hit, and kinds without a cap pass whatever their amount.
    EXPECT_FALSE(user.isItemLimit(nullptr));
    EXPECT_FALSE(user.isItemLimit(item(ItemParam::KIND_RANKPOINT, 999999999).get()));
    EXPECT_FALSE(user.isItemLimit(item(ItemParam::KIND_MATERIAL, 1, 999).get()));
}

} // namespace

// The player model: login fill, identity, currencies, tickets, battle items, notices, league, rank
// and upgrades, battle values, zone progress.
#include "tav/data/UserDataWrapper.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/compati/GuildData.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using strelltest::linear;
using strelltest::steps;
using tav::UserDataWrapper;

namespace {

// The reference names the one static wrapper, so the tests share that object, while gtest builds a
// new ModelFixture for each test. A test that reads player values logs in or calls another init
// first, since a getter such as getMoney throws without a record.
class UserDataWrapperTest : public ::testing::Test {
protected:
    UserDataWrapper& user = UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
};

TEST_F(UserDataWrapperTest, BeforeTheFirstLoginOnlyTheIdentityAnswers)
{
    EXPECT_FALSE(UserDataWrapper::isInitialized());
    EXPECT_EQ(user.getUid(), -1);
    EXPECT_EQ(user.getFriendKey(), "---");
    EXPECT_THROW(user.getMoney(), std::logic_error);
}

TEST_F(UserDataWrapperTest, LoginReplyFillsTheModelInOrder)
{
    // uid 9 and encodedUid 7 differ, so the key "00007" below can only come from encodedUid.
    auto record = std::make_shared<tav::UserData>();
    record->uid = 9;
    record->encodedUid = 7;
    auto friendProfile = std::make_shared<tav::UserProfileData>();
    friendProfile->encodedUid = 11;
    friendProfile->followState = tav::UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
    auto guild = std::make_shared<tav::GuildData>();
    // These two are set before the reply arrives: the queued mail must be gone afterwards, while
    // the present count of 4 must survive.
    user.pushDialogSystemMail(std::make_shared<tav::ReceivedSystemMailData>());
    user.setNumPresents(4);

    // The reply is read by position: player record, friend profiles, a list with the mail count,
    // the follower count as text, the guild.
    const tav::Value reply = tav::Value::list({tav::Value::record(record),
                                               tav::Value::list({tav::Value::record(friendProfile)}),
                                               tav::Value::list({tav::Value::number(3)}), tav::Value::text("12"),
                                               tav::Value::record(guild)});
    UserDataWrapper::applyLoginData(reply);

    // This compares pointers, so the model must hold the very record from the reply and not a
    // copy.
    EXPECT_EQ(UserDataWrapper::data, record);
    EXPECT_EQ(user.getFriendKey(), "00007");
    EXPECT_EQ(user.getFriendNum(), 1);
    EXPECT_EQ(user.getFriendUserProfileData(11), friendProfile);
    EXPECT_EQ(user.getNumMails(), 3);
    EXPECT_EQ(user.getFollowerNum(), 12);
    EXPECT_EQ(tav::GuildDataWrapper::data(), guild);
    EXPECT_EQ(user.popDialogSystemMail(), nullptr);
    EXPECT_EQ(user.getNumPresents(), 4);
}

TEST_F(UserDataWrapperTest, ASecondInitResetsTheFollowerStateButKeepsTheCounters)
{
    model.login();
    user.setFollowerNum(5);
    user.setNumPresents(8);
    user.pushDialogSystemMail(std::make_shared<tav::ReceivedSystemMailData>());
    user.setReinforcedRoboList(UserDataWrapper::ReinforcedList{});
    // Puts the follower count back to -1, its unknown value, and drops the queue. The reinforced
    // list goes to nullopt, which is a different answer from the empty list set before.
    model.login();
    EXPECT_EQ(user.getFollowerNum(), -1);
    EXPECT_EQ(user.popDialogSystemMail(), nullptr);
    EXPECT_EQ(user.getReinforcedRoboList(), std::nullopt);
    EXPECT_EQ(user.getNumPresents(), 8);
}

TEST_F(UserDataWrapperTest, FriendKeysArePaddedToFiveDigits)
{
    // Five is a minimum width: 7 gains four zeros, and 100000 keeps its six digits instead of
    // being cut.
    for (const auto& [uid, key] : std::vector<std::pair<int32_t, std::string>>{
             {0, "00000"}, {7, "00007"}, {99999, "99999"}, {100000, "100000"}})
        EXPECT_EQ(UserDataWrapper::toFriendKey(uid), key);
}

TEST_F(UserDataWrapperTest, ProfileCommentFallsBackToTheDefaultText)
{
    model.login();
    model.dict().uitext.set("option.player.comment.def", "Hello!");
    EXPECT_EQ(user.getProfileComment(), "Hello!");
    model.player().profileComment = "Mine";
    EXPECT_EQ(user.getProfileComment(), "Mine");
}

TEST_F(UserDataWrapperTest, PayingMetalTakesPaidMetalFirstAndRefusesShortBalances)
{
    struct Case {
        int32_t paid, free, amount;
        bool chargeOnly;
        bool throws;
        int32_t paidAfter, freeAfter;
    };
    // Paying 5 from 3 paid and 10 free takes the 3 and then 2 free, leaving 0 and 8. With
    // chargeOnly the free metal does not count, so 4 is refused at 3 paid although 13 are there in
    // total. Amounts of 0 and below are refused too.
    const std::vector<Case> cases = {
        {3, 10, 5, false, false, 0, 8}, {3, 1, 5, false, true, 3, 1}, {9, 1, 5, false, false, 4, 1},
        {3, 10, 0, false, true, 3, 10}, {3, 10, 4, true, true, 3, 10}, {3, 10, 3, true, false, 0, 10},
        {3, 10, -1, true, true, 3, 10},
    };
    auto& record = model.login();
    for (const auto& c : cases) {
        record.chargeMetal = c.paid;
        record.freeMetal = c.free;
        auto pay = [&] { c.chargeOnly ? user.consumeChargeMetal(c.amount) : user.consumeMetal(c.amount); };
        if (c.throws)
            EXPECT_ANY_THROW(pay());
        else
            EXPECT_NO_THROW(pay());
        // A refused payment must leave both balances as they were, so they are compared after a
        // throw as well.
        EXPECT_EQ(user.getChargeMetal(), c.paidAfter);
        EXPECT_EQ(user.getFreeMetal(), c.freeAfter);
    }
    // The last row left 3 paid and 10 free, and the refused additions change nothing, so adding 2
    // gives 12 free and 3 + 12 = 15 in total. Money, in contrast, takes a negative amount and may
    // fall below zero.
    EXPECT_ANY_THROW(user.addFreeMetal(0));
    EXPECT_ANY_THROW(user.addChargeMetal(-5));
    user.addFreeMetal(2);
    EXPECT_EQ(user.getFreeMetal(), 12);
    EXPECT_EQ(user.getMetal(), 15);
    user.addMoney(-30);
    EXPECT_EQ(user.getMoney(), -30);
}

TEST_F(UserDataWrapperTest, TicketsBattleItemsAndPlayCountsGrowTheirLists)
{
    auto& record = model.login();
    // Reading outside the list, at 3 or -1, gives 0, while adding at 5 lengthens the list of three
    // to six entries.
    record.gachaTicket = std::vector<int32_t>{0, 2, 0};
    user.addGachaTicket(0, 5);
    user.addGachaTicket(1, 5);
    EXPECT_EQ(user.getGachaTicket(0), 5);
    EXPECT_EQ(user.getGachaTicket(1), 7);
    EXPECT_EQ(user.getGachaTicket(3), 0);
    EXPECT_EQ(user.getGachaTicket(-1), 0);
    user.addGachaTicket(5, 2);
    EXPECT_EQ(record.gachaTicket->size(), 6u);

    // Counts are stored in bytes, so 1 - 2 wraps to 255.
    record.battleItems = std::vector<uint8_t>{0, 1};
    user.addBattleItem(1, -2);
    EXPECT_EQ(user.getBattleItemNum(1), 255);
    user.addBattleItem(3, 4);
    EXPECT_EQ(user.getBattleItemNum(3), 4);
    EXPECT_EQ(user.getBattleItemNum(9), 0);

    user.increaseGachaPlayCount(4);
    user.increaseGachaPlayCount(4);
    EXPECT_EQ(user.getGachaPlayCount(4), 2);
    EXPECT_EQ(user.getGachaPlayCount(2), 0);
}

TEST_F(UserDataWrapperTest, NoticeFlagsByTypeAndState)
{
    // Each byte holds a type in its high four bits and a state in its low four: 0x62 is type 6 in
    // state 2. checkNotice returns an index, or -1 for no match; for type 6 it passes over entry 8
    // in state 2 and finds entry 11 in state 1.
    auto& flags = *model.login().noticeFlagData->noticeFlags;
    flags[8] = 0x62;
    flags[11] = 0x61;
    flags[3] = 0x31;
    EXPECT_EQ(user.checkNotice(6), 11);
    EXPECT_EQ(user.checkNotice(3), 3);
    EXPECT_EQ(user.getNoticeFlag(8), 2);
    EXPECT_EQ(user.setNoticeFlag(3, 0, 2), 2);
    EXPECT_EQ(flags[3], 0x02);
    EXPECT_EQ(user.checkNotice(3), -1);
    // This may free the bytes that the reference above points to, so it must not be used from here
    // on.
    model.player().noticeFlagData.reset();
    EXPECT_EQ(user.checkNotice(6), -1);
}

TEST_F(UserDataWrapperTest, LeagueChangeForgetsTheStreakRecord)
{
    auto& record = model.login();
    record.leagueId = 2;
    record.maxLeagueSeriesVictories = 6;
    // The getter drops the sign, so a stored -4 reads as 4.
    record.leagueSeriesVictories = -4;
    EXPECT_EQ(user.getLeagueSeriesVictories(), 4);
    // Setting the same league again keeps the record of 6; a changed id, as further down, clears
    // it. The update answers true only when the record is beaten, so 6 against 6 is false.
    user.setLeagueId(2);
    EXPECT_EQ(user.getMaxLeagueSeriesVictories(), 6);
    EXPECT_FALSE(user.updateMaxLeagueSeriesVictories(6));
    EXPECT_TRUE(user.updateMaxLeagueSeriesVictories(7));
    user.setLeagueId(3);
    EXPECT_FALSE(user.isLeaguePlayed());
    EXPECT_EQ(user.getMaxLeagueSeriesVictories(), 0);
    EXPECT_TRUE(user.updateLeagueMaxPoint(10));
    EXPECT_FALSE(user.updateLeagueMaxPoint(10));
}

TEST_F(UserDataWrapperTest, RankUpsAndPreviews)
{
    // rankExp[r] is the cost of leaving rank r. With 50 points at rank 1, 300 more make 350; minus
    // 100 and 200 that is rank 3 with 50 left, and 250 still missing. The calls with an argument
    // only preview this, so the record must still say rank 1.
    model.ranks().rankExp = std::vector<int32_t>{0, 100, 200, 300};
    model.ranks().maxRank = 4;
    auto& record = model.login();
    record.rankPoint = 50;
    EXPECT_EQ(user.getPlayerRank(300), 3);
    EXPECT_EQ(user.getNextRankExp(300), 300 - 50);
    EXPECT_EQ(record.playerRank, 1);
    EXPECT_EQ(user.getExpRate(), 50);

    // The same sum is now stored. The rate is a whole percentage of the next cost: 50 of 300 is
    // 16.6, cut to 16.
    user.addRankPoint(300);
    EXPECT_EQ(record.playerRank, 3);
    EXPECT_EQ(record.rankPoint, 50);
    EXPECT_EQ(user.getExpRate(), 16);
    EXPECT_EQ(user.getNextRankExp(), 250);

    // 50 + 1000 covers the 300 for rank 4, the maximum, and the 750 points left over are dropped.
    user.addRankPoint(1000);
    EXPECT_EQ(record.playerRank, 4);
    EXPECT_EQ(record.rankPoint, 0);
    EXPECT_TRUE(user.isMaxRank());
    EXPECT_EQ(user.getNextRankExp(), 0);
    EXPECT_EQ(user.getExpRate(), 100);

    // An entry of 0 lets the rank rise without points.
    model.ranks().rankExp = std::vector<int32_t>{0, 0, 0, 50};
    model.ranks().maxRank = 9;
    record.playerRank = 1;
    record.rankPoint = 0;
    // Ranks 1 and 2 cost 0, so the player climbs to 3 and keeps the 10 points, short of the 50
    // needed there.
    user.addRankPoint(10);
    EXPECT_EQ(record.playerRank, 3);
    EXPECT_EQ(record.rankPoint, 10);
}

TEST_F(UserDataWrapperTest, UpgradeLevelsAreCappedByRankAndGiveTheBattleValues)
{
    // The first curve gives the value per level, the second the highest level per player rank.
    // Upgrade 1 is worth 7 per level and is capped at 5; upgrades 2, 3 and 6 are flat, so their
    // values do not depend on the level.
    model.addUpgrade(1, linear({{0, 0}, {10, 70}}), linear({{1, 5}, {10, 5}}));
    model.addUpgrade(2, linear({{0, 0.4}, {10, 0.4}}));
    model.addUpgrade(3, linear({{0, 0}, {10, 0}}));
    model.addUpgrade(5, linear({{0, 100}, {10, 200}}));
    model.addUpgrade(6, linear({{0, 3000}, {10, 3000}}));
    model.login();
    // 9 is cut to the cap of 5 without an error, and a further increase stays there too.
    user.setUpgradeLevel(1, 9);
    EXPECT_EQ(user.getUpgradeLevel(1), 5);
    EXPECT_EQ(user.increaseUpgradeLevel(1), 5);
    user.setUpgradeLevel(1, 1);
    EXPECT_EQ(user.getMaxEnergy(), 7);
    EXPECT_EQ(user.getInitialEnergy(), 3);
    EXPECT_EQ(user.getCardCostLimit(), 3u);
    EXPECT_EQ(user.getEnergyInterval(), 2500u);
    EXPECT_EQ(user.getDrawInterval(), 0u);
    EXPECT_EQ(user.getMeteorDamage(), 100u);
    EXPECT_EQ(user.getStopTime(), 3000u);
    EXPECT_EQ(user.getUpgradeLevel(7), 0);
}

TEST_F(UserDataWrapperTest, NewUpgradeLevelsAfterARankUp)
{
    // The cap of upgrade 4 goes from 1 to 2 at rank 6. The argument is the rank before the rise:
    // from 5 to 6 there is something new, from 6 to 6 and from 4 to 5 there is not.
    model.addUpgrade(4, linear({{0, 0}, {10, 0}}), linear({{1, 1}, {5, 1}, {6, 2}, {20, 2}}));
    model.login().playerRank = 6;
    EXPECT_TRUE(user.existsNewUpgrade(5));
    EXPECT_FALSE(user.existsNewUpgrade(6));
    model.player().playerRank = 5;
    EXPECT_FALSE(user.existsNewUpgrade(4));
}

TEST_F(UserDataWrapperTest, BalancedAttackOfTheCurrentPlanet)
{
    auto& planet = model.addPlanet(4);
    planet.playerBalancedAttackBase = 800;
    planet.playerBalancedAttackRate = 0.5f;
    model.login();
    user.setCurrentPlanetId(4);
    EXPECT_EQ(user.getPlayerBalancedAttackBase(), 800);
    EXPECT_DOUBLE_EQ(user.getPlayerBalancedAttackRate(), 0.5);
    // -1 names no planet, and the base is then 0 instead of a failed lookup.
    user.setCurrentPlanetId(-1);
    EXPECT_EQ(user.getPlayerBalancedAttackBase(), 0);
}

TEST_F(UserDataWrapperTest, RecordsForPlayWithoutAServer)
{
    model.addRobo(1);
    model.addRobo(2).organizeDisabled = true;
    model.addRobo(3);
    model.addUpgrade(1, linear({{0, 0}, {50, 50}}), linear({{1, 1}, {100, 30}}));
    model.addUpgrade(2, linear({{0, 0}, {50, 50}}));
    model.ranks().maxRobosInDeck = steps({{0, 3}, {100, 5}});

    UserDataWrapper::initForDebug();
    EXPECT_EQ(user.getPlayerRank(), 1);
    EXPECT_EQ(user.getMaxRoboNum(), 128);
    EXPECT_TRUE(user.addRoboEnabled(200));
    EXPECT_EQ(user.getMetal(), 5000);
    EXPECT_EQ(user.getDeckSize(), 4);
    EXPECT_EQ(user.getDeckList().size(), 32u);
    EXPECT_EQ(user.hasRoboNum(), 2);
    // The second kind may not enter decks.
    EXPECT_EQ(user.getDeckWrapper(0)->countRobos(), 1);
    EXPECT_EQ(user.getCurrentLeaderRobo()->roboId, 1);
    EXPECT_EQ(user.getCurrentLeaderRobo()->level, 1);
    EXPECT_EQ(*user.getBoostTicketTimes(), std::vector<int32_t>{0});
    EXPECT_EQ(user.getStaminaData()->currentValue, 0);
    EXPECT_EQ(user.getGuildID(), -1);
    EXPECT_EQ(user.getNumClearedMainZones(), 0);

    // Replaces the record made above. At rank 100 the cap curve stops upgrade 1 at 30, while
    // upgrade 2 was given no such curve and reaches 50.
    UserDataWrapper::initForFull();
    EXPECT_EQ(user.getPlayerRank(), 100);
    EXPECT_EQ(user.getMoney(), 10000);
    EXPECT_EQ(user.getFreeMetal(), 10000);
    EXPECT_EQ(user.getUpgradeLevel(1), 30);
    EXPECT_EQ(user.getUpgradeLevel(2), 50);
    // Zone 1 stays open although 2 and 130 are cleared, so a cleared zone does not imply the
    // earlier ones.
    EXPECT_FALSE(user.isZoneCleared(1));
    EXPECT_TRUE(user.isZoneCleared(2));
    EXPECT_TRUE(user.isZoneCleared(130));
    EXPECT_FALSE(user.isZoneCleared(131));
    for (const int32_t item : {1, 2, 3})
        EXPECT_EQ(user.getBattleItemNum(item), 15);
    EXPECT_EQ(user.hasRoboNum(), 22);
    EXPECT_EQ(user.getDeckWrapper(0)->countRobos(), 5);
    for (const auto& robo : user.getDeckWrapper(0)->getRobos())
        EXPECT_NE(robo->roboId, 2);
    // Kind 2 is barred from decks and still listed as acquired, so this list does not tell what a
    // deck may hold.
    EXPECT_EQ(*UserDataWrapper::data->acquiredRobo, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(UserDataWrapperTest, ZoneProgressBytes)
{
    auto& record = model.login();
    // Zone 5 is byte 4, and campaign 2 sets bit 2, 0x04. The answer is 1 for a first clear and 2
    // for a repeat. A main zone has no rank, hence -1.
    EXPECT_EQ(user.countZoneCleared(5, 2), 1);
    EXPECT_EQ((*record.mainZoneClearFlags)[4], 0x04);
    EXPECT_EQ(user.countZoneCleared(5, 2), 2);
    EXPECT_TRUE(user.isZoneCleared(5));
    EXPECT_EQ(user.getZoneClearedNum(5, 2), 1);
    EXPECT_EQ(user.getZoneClearedRank(5, 0), -1);

    struct Step {
        int32_t zone, campaign;
        bool useRank;
        int32_t rankId;
        int32_t answer;
        uint8_t byte;
    };
    // Zone 1003 is event byte 3. In rank mode 0x80 is set, bit 0 means cleared and the rank sits
    // above it: rank 3 gives 0x80 + 3 * 2 + 1 = 0x87. A lower rank is better, so 1 replaces 3 and
    // gives 0x83, while 4 changes nothing.
    const std::vector<Step> ranked = {
        {1003, 0, true, 3, 1, 0x87}, {1003, 0, true, 1, 2, 0x83}, {1003, 0, true, 4, 2, 0x83},
        {1003, 1, true, 0, 2, 0x83},
    };
    for (const auto& s : ranked) {
        EXPECT_EQ(user.countZoneCleared(s.zone, s.campaign, s.useRank, s.rankId), s.answer);
        EXPECT_EQ((*record.eventZoneClearFlags)[3], s.byte);
    }
    EXPECT_EQ(user.getZoneClearedRank(1003, 0), 1);
    EXPECT_EQ(user.getZoneClearedNum(1003, 1), 0);

    // A byte first written without a rank takes the mode bit 0x40 and one bit per campaign:
    // campaign 2 gives 0x44. It keeps that mode, so the ranked call only adds bit 0, for 0x45, and
    // stores no rank.
    const std::vector<Step> plain = {{2000, 2, false, -1, 1, 0x44}, {2000, 0, true, 3, 1, 0x45}};
    for (const auto& s : plain) {
        EXPECT_EQ(user.countZoneCleared(s.zone, s.campaign, s.useRank, s.rankId), s.answer);
        EXPECT_EQ((*record.extraZoneClearFlags)[0], s.byte);
    }
    EXPECT_EQ(user.getZoneClearedRank(2000, 0), -1);
    // Campaign 6 would fall on the mode bits, so only 0x40 is stored. The zone then counts as
    // cleared, its byte not being zero, while the campaign itself reads 0.
    user.countZoneCleared(2001, 6);
    EXPECT_EQ((*record.extraZoneClearFlags)[1], 0x40);
    EXPECT_TRUE(user.isZoneCleared(2001));
    EXPECT_EQ(user.getZoneClearedNum(2001, 6), 0);

    // A rank id beyond five bits never reaches the mode bits.
    user.countZoneCleared(1010, 0, true, 40);
    // 40 * 2 + 1 is 0x51, whose 0x40 would turn the mode 0x80 into 0xC0 if it were not masked off.
    EXPECT_EQ((*record.eventZoneClearFlags)[10] & 0xC0, 0x80);
}

TEST_F(UserDataWrapperTest, LeadingClearedMainZones)
{
    auto& record = model.login();
    // Counting stops at the first 0, so the cleared fifth zone of the first row is ignored. A list
    // with entries gives at least 1, even {0, 0}.
    const std::vector<std::pair<std::vector<uint8_t>, int32_t>> cases = {
        {{1, 1, 1, 0, 1}, 3}, {{1, 1, 1}, 3}, {{0, 0}, 1}, {{1}, 1}, {{}, 0}};
    for (const auto& [flags, count] : cases) {
        record.mainZoneClearFlags = flags;
        EXPECT_EQ(user.getNumClearedMainZones(), count);
    }
}

TEST_F(UserDataWrapperTest, CampaignsOpenByTheirRequestedGroups)
{
    // A campaign opens once one of its groups is cleared in full: campaign 4 needs both 1 and 2,
    // or 3 alone. Campaign 2 has a list without groups, which nothing can fulfil.
    auto& zone = model.addZone(20, 5);
    (*zone.campaigns)[4]->requestedCampaign = std::vector<std::vector<int32_t>>{{1, 2}, {3}};
    (*zone.campaigns)[2]->requestedCampaign = std::vector<std::vector<int32_t>>{};
    model.login();
    EXPECT_TRUE(user.enableChallengeCampaign(zone, 0));
    EXPECT_FALSE(user.enableChallengeCampaign(zone, 4));
    EXPECT_FALSE(user.enableChallengeCampaign(zone, 2));
    user.countZoneCleared(20, 1);
    EXPECT_FALSE(user.enableChallengeCampaign(zone, 4));
    user.countZoneCleared(20, 2);
    EXPECT_TRUE(user.enableChallengeCampaign(zone, 4));
    // Takes back the clears of 1 and 2, so that the next opening can only be due to campaign 3.
    user.resetZoneClearFlag(20);
    user.countZoneCleared(20, 3);
    EXPECT_TRUE(user.enableChallengeCampaign(zone, 4));
}

TEST_F(UserDataWrapperTest, ResetPlanetZeroesTheZonesOfThosePlanetsOnly)
{
    model.addPlanet(2, {1, 2});
    model.addPlanet(5, {4});
    model.addPlanet(6, {3});
    auto& record = model.login();
    // Planets 2 and 5 own zones 1, 2 and 4, which are bytes 0, 1 and 3; byte 2 belongs to planet 6
    // and keeps its 1. An unknown id such as 77 throws.
    record.mainZoneClearFlags = std::vector<uint8_t>{1, 3, 1, 7};
    user.resetPlanet("2,5");
    EXPECT_EQ(*record.mainZoneClearFlags, (std::vector<uint8_t>{0, 0, 1, 0}));
    EXPECT_ANY_THROW(user.resetPlanet("77"));
}

} // namespace

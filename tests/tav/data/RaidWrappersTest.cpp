// The running-raid view and the ranking view with the player's own row.
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/RaidRankingDataWrapper.h"

#include "tav/data/GuildDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GuildData.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using strelltest::linear;
using tav::RaidBattleInfoWrapper;
using tav::RaidRankingDataWrapper;
using tav::UserDataWrapper;

namespace {

class RaidWrappersTest : public ::testing::Test {
protected:
    RaidWrappersTest() { model.login(); }

    // The player owns the raid unless false is passed. Counting is switched on because the rest
    // times stand still without it.
    std::shared_ptr<tav::RaidBattleInfo> raid(bool master = true)
    {
        auto info = std::make_shared<tav::RaidBattleInfo>();
        info->raidGroup = std::make_shared<tav::RaidGroupDef>();
        info->raidGroup->boss = std::make_shared<tav::CampaignEnemyParam>();
        info->raidGroup->boss->roboId = 400;
        info->isMaster = master;
        info->isCountTime = true;
        return info;
    }

    strelltest::ModelFixture model;
};

TEST_F(RaidWrappersTest, RestsCountFromTheViewsCreation)
{
    auto info = raid();
    info->restTime = 5000;
    info->nextBattleRestTime = 9000;
    info->rescueRestTime = 3000;
    // The view takes its starting moment here, so the clock may only be advanced after this line
    // for the sums below to hold.
    RaidBattleInfoWrapper view(info);
    model.advance(2000);
    EXPECT_EQ(view.restTime(), 3000);
    EXPECT_EQ(view.nextBattleRestTime(), 7000);
    EXPECT_EQ(view.rescueRestTime(), 1000);
    // The interval lasts while the rest before the next battle is above zero, here 9000 - 2000 =
    // 7000.
    EXPECT_TRUE(view.isInterval());
    // 7000 have now passed. The rests of 5000 and 3000 stop at 0 instead of going negative, while
    // the next battle still has 2000 left for the reset to clear.
    model.advance(5000);
    EXPECT_EQ(view.restTime(), 0);
    EXPECT_EQ(view.rescueRestTime(), 0);
    view.resetNextBattleTime();
    EXPECT_EQ(view.nextBattleRestTime(), 0);
    EXPECT_FALSE(view.isInterval());

    info->isCountTime = false;
    // The view reads the record on each call, so the new value shows at once, and with counting
    // off it is returned unreduced.
    info->restTime = 5000;
    EXPECT_EQ(view.restTime(), 5000);
}

TEST_F(RaidWrappersTest, HitPointSumsUseTheMapMadeOnFirstUse)
{
    auto info = raid();
    info->hp = 1000;
    info->maxHp = 2000;
    // The lists are flat pairs of id and hit points: 7 has 200 and 8 has 300. With the main 1000
    // the total is 1500, and the maximum is 2000 + 500 + 500 = 3000.
    info->subHpList = std::vector<int32_t>{7, 200, 8, 300};
    info->subMaxHpList = std::vector<int32_t>{7, 500, 8, 500};
    RaidBattleInfoWrapper view(info);
    EXPECT_EQ(view.totalHp(), 1500);
    EXPECT_EQ(view.totalMaxHp(), 3000);
    EXPECT_DOUBLE_EQ(view.totalHpRate(), 0.5);
    EXPECT_EQ(&view.getSubHpMap(), &view.getSubHpMap());
    // The sums keep using the map built earlier, so this change does not reach totalHp. Passing a
    // map of one's own fills it from the current list instead.
    info->subHpList = std::vector<int32_t>{7, 0, 8, 0};
    EXPECT_EQ(view.totalHp(), 1500);
    RaidBattleInfoWrapper::HpMap fresh;
    EXPECT_EQ(&view.getSubHpMap(&fresh), &fresh);
    EXPECT_EQ(*fresh.find(7), 0);
    // The limit itself is not enough; rescue needs at least one hit point more than the minimum.
    EXPECT_FALSE(view.rescueEnabled(info->rescueMinimumHp));
    EXPECT_TRUE(view.rescueEnabled(info->rescueMinimumHp + 1));
}

TEST_F(RaidWrappersTest, GroupValuesForOwnerAndRescuer)
{
    auto owner = raid(true);
    owner->level = 10;
    auto& group = *owner->raidGroup;
    group.timelimit = 180;
    group.rescueTimelimit = 90;
    group.dummyRoboId = 0;
    // Level 10 lies halfway between the two points, which gives 4.5, and the view answers 5. The
    // hit point curve is left unset and answers 0.
    group.enemyAtkLvBase = linear({{0, 0}, {20, 9}});
    RaidBattleInfoWrapper ownerView(owner);
    EXPECT_EQ(ownerView.timelimit(), 180);
    // With a dummy robo id of 0 the boss's own id, 400, is shown.
    EXPECT_EQ(ownerView.indicateBossId(), 400);
    EXPECT_EQ(ownerView.reviceMinimumRank(), 1);
    EXPECT_EQ(ownerView.enemyAtkLvBase(), 5);
    EXPECT_EQ(ownerView.enemyHpLvBase(), 0);
    EXPECT_FALSE(ownerView.powerUpMeteorEnabled());

    auto rescuer = raid(false);
    // Both raids share one group object, so the curve set through the reference on the next line
    // applies to the rescuer's view as well.
    rescuer->raidGroup = owner->raidGroup;
    // The curve is flat, so the damage is 1000 wherever between 1 and 10 it is read.
    group.meteorPower = linear({{1, 1000}, {10, 1000}});
    RaidBattleInfoWrapper rescuerView(rescuer);
    // The same group gives a rescuer the rescue limit of 90 instead of the owner's 180.
    EXPECT_EQ(rescuerView.timelimit(), 90);
    EXPECT_TRUE(rescuerView.powerUpMeteorEnabled());
    EXPECT_EQ(UserDataWrapper::wrapper.getMeteorDamage(&rescuerView), 1000u);
    EXPECT_FALSE(rescuerView.isInterval());
}

TEST_F(RaidWrappersTest, AttackersAreKnownFriendsOrGuildMembersByScore)
{
    auto friendProfile = std::make_shared<tav::UserProfileData>();
    friendProfile->encodedUid = 11;
    auto other = std::make_shared<tav::UserProfileData>();
    other->encodedUid = 12;
    UserDataWrapper::wrapper.setFriendList(UserDataWrapper::Profiles{friendProfile, other});
    auto info = raid();
    // Each row is a uid and its score. Uid 99 is no friend and drops out despite its 70, and the
    // rest are ordered from the highest score, so 12 comes before 11.
    info->scoreList = std::vector<std::vector<int32_t>>{{11, 50}, {99, 70}, {12, 80}};
    const auto attackers = RaidBattleInfoWrapper(info).getAttackedUserList();
    ASSERT_EQ(attackers.size(), 2u);
    EXPECT_EQ(attackers[0].first, other);
    EXPECT_EQ(attackers[1].second, 50);

    // In a guild raid the guild members replace the friends as the known users. Only 11 is in the
    // guild, so 12 disappears although still a friend.
    info->raidGroup->guildRaidBattle = true;
    auto guild = std::make_shared<tav::GuildData>();
    guild->guildMember = std::vector<std::shared_ptr<tav::UserProfileData>>{friendProfile};
    tav::GuildDataWrapper::init(guild);
    EXPECT_EQ(RaidBattleInfoWrapper(info).getAttackedUserList().size(), 1u);
}

class OwnRowTest : public RaidWrappersTest {
protected:
    // Rows get the uids 1, 2, 3 and so on in the given order. The points should be passed from
    // high to low, and the player's uid must not be among those numbers.
    std::shared_ptr<tav::RaidRankingData> ranking(std::vector<int32_t> points, int32_t place, int32_t own)
    {
        auto data = std::make_shared<tav::RaidRankingData>();
        data->place = place;
        data->point = own;
        data->topRecords.emplace();
        int32_t uid = 1;
        for (const int32_t p : points) {
            auto row = std::make_shared<tav::RankingRecord>();
            row->point = p;
            row->uid = uid++;
            data->topRecords->push_back(row);
        }
        return data;
    }

    // ownAt stays -1 when no row carries the player's uid, which is how the cases express a
    // missing row.
    static std::vector<int32_t> rowPoints(const tav::RaidRankingData& data, int32_t ownUid, int32_t& ownAt)
    {
        std::vector<int32_t> points;
        ownAt = -1;
        for (size_t i = 0; i < data.topRecords->size(); ++i) {
            points.push_back((*data.topRecords)[i]->point);
            if ((*data.topRecords)[i]->uid == ownUid)
                ownAt = int32_t(i);
        }
        return points;
    }
};

TEST_F(OwnRowTest, ThePlayersRowGoesWhereItsPointsPlaceIt)
{
    struct Case {
        const char* name;
        std::vector<int32_t> rows;
        int32_t place, own, shown;
        int32_t at;
    };
    // With 700 points the row goes to index 1, ahead of both equal rows. With 400 it follows the
    // last row at index 4. When four rows fill a display of four, 500 points find no place, and a
    // place of 0 means no row even where there is room.
    const std::vector<Case> cases = {
        {"before the first equal row", {900, 700, 700, 500}, 3, 700, 10, 1},
        {"after a shorter list", {900, 700, 700, 500}, 5, 400, 10, 4},
        {"not in a full list", {900, 800, 700, 600}, 9, 500, 4, -1},
        {"into an empty list", {}, 1, 100, 10, 0},
        {"no place, no row", {900}, 0, 100, 10, -1},
    };
    const int32_t ownUid = model.player().uid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The display limit is read from the rules, so it has to be set before the row is placed.
        model.rule().raidRankingDisplayTopRecordNum = c.shown;
        auto data = ranking(c.rows, c.place, c.own);
        RaidRankingDataWrapper::placeOwnRow(*data);
        int32_t at = -1;
        rowPoints(*data, ownUid, at);
        EXPECT_EQ(at, c.at);
    }

    // A stale own row is replaced by the current one.
    model.rule().raidRankingDisplayTopRecordNum = 10;
    auto data = ranking({900, 300}, 2, 600);
    (*data->topRecords)[1]->uid = ownUid;
    // The old row with 300 points is removed before the one with 600 goes in, so the list keeps
    // two rows.
    RaidRankingDataWrapper::placeOwnRow(*data);
    int32_t at = -1;
    EXPECT_EQ(rowPoints(*data, ownUid, at), (std::vector<int32_t>{900, 600}));
    EXPECT_EQ(at, 1);
}

TEST_F(OwnRowTest, RankingScreenKeepsEventsWithAttachedRankings)
{
    model.rule().raidRankingDisplayTopRecordNum = 10;
    auto named = std::make_shared<tav::RaidBattleData>();
    named->id = 5;
    // Each entry names a ranking id and, optionally, a prize table id: ranking 1 uses table 70 and
    // ranking 2 has none. The second event has no entries and is left out of the list.
    named->rankingParam = std::vector<std::vector<int32_t>>{{1, 70}, {2}};
    auto unnamed = std::make_shared<tav::RaidBattleData>();
    unnamed->id = 6;
    auto first = ranking({}, 1, 10);
    first->battleId = 5;
    first->rankingId = 1;
    auto foreign = ranking({}, 1, 10);
    foreign->battleId = 5;
    // Ranking 3 is not among the event's entries, so this data is not attached although the battle
    // id matches.
    foreign->rankingId = 3;
    const auto list = RaidRankingDataWrapper::getRaidRankingDataWrapperList(
        {named, unnamed}, std::vector<std::shared_ptr<tav::RaidRankingData>>{first, foreign});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->getRaidRankingData(1), first);
    EXPECT_EQ(list[0]->getRaidRankingData(3), nullptr);
    // Building the list also places the player's row, so the empty ranking now has one.
    EXPECT_EQ(first->topRecords->size(), 1u);
    EXPECT_EQ(list[0]->rankingCount(), 2);

    auto prizes = std::make_shared<tav::RankPrizeDef>();
    // The table is added after the wrappers were built and is still found, so the prize lookup
    // happens at the call.
    model.settings().rankPrizeTable.set(70, prizes);
    EXPECT_NE(list[0]->getRankPrizeDefWrapper(1), nullptr);
    EXPECT_EQ(list[0]->getRankPrizeDefWrapper(2), nullptr);
}

} // namespace

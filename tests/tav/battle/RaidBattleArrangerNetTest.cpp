// A raid played headless against the stand-in: the boss group enters on the first tick at the HP
// the server keeps, a sub-boss the server has at 0 HP never enters, and the finish tallies the
// boss damage, the enemies destroyed and every sub-boss of the group (0 for one never spawned);
// the reward is applied and the raid lobby follows. A give-up sends two ints and asks for the
// raid list 500 ms after its reply.
#include "support/ModeNetRig.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/RaidBattleArranger.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/arguments/RaidBattleArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::ModeNetRig;
using tav::RaidBattleArranger;
using tav::ServletConstants;

namespace {

// Plays whole raids through the arranger against a scripted server and checks what is sent and
// shown at the end. Building a Raid seeds the robos, sends the enter packet and hands the raid
// record from its reply to an arranger; start() then places a player robo and waits for the boss
// group. The tests change or kill the enemy robos directly, report a result or a give-up, and read
// the finish packet. After a result the raid lobby opens only once the test has run the reward
// dialog's callback, which stands for closing it.
json raidScenario()
{
    // Robo 220 is the boss at 3000 HP. The sub-bosses are keyed by robo id, 221 at 1500 and 211
    // already at 0, and the damage figures expected further down are differences from these
    // numbers.
    return {{"raid", {{"group", 1}, {"level", 1}, {"hp", 3000}, {"subHp", {{"221", 1500}, {"211", 0}}}, {"waves", false}}}};
}

struct Raid {
    ModeNetRig net;
    std::shared_ptr<RaidBattleArranger> arranger;

    explicit Raid(const json& world = raidScenario())
        : net(world)
    {
        auto& rig = net.rig;
        rig.addRobo(10);
        // The 20000 here and the 3000 for robo 221 differ from the scenario's 3000 and 1500, so
        // the HP checks after start() can tell the server's values from these.
        rig.addRobo(220, 20000).type = 3;
        rig.addRobo(221, 3000);
        rig.addRobo(211, 3000);
        // Item 1 starts at 3, so one missile used must leave 2.
        tav::UserDataWrapper::data->battleItems = std::vector<uint8_t>{0, 3, 0, 0};
        const tav::Value reply = net.send(ServletConstants::PACKET_RAIDBATTLE_ENTER, {1, 0});
        // The raid record is the third of the five entries. This is an EXPECT because gtest's
        // ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(reply.isList() && reply.asList().size() == 5) << reply.toString();
        auto raid = tav::RaidBattleInfoWrapper::getRaidInfoWrapper(reply.asList().at(2).recordAs<tav::RaidBattleInfo>());
        arranger = std::make_shared<RaidBattleArranger>(raid, std::nullopt);
        net.play(arranger);
        net.rig.battle->raidBattle = true;
        // By the time this returns the enemy cells carry their notices, which the first test reads
        // before any tick.
        arranger->battleReady();
    }

    // Returns void because ASSERT_TRUE needs it. A failure in here ends start() alone, and the
    // calling test carries on.
    void start()
    {
        auto data = std::make_shared<tav::BattleRoboData>();
        data->roboId = 10;
        data->level = 1;
        data->costRate = 100;
        arranger->placeRoboToSection(net.rig.cell(true, 0, 1), data, [] { });
        arranger->firstCardUsed();
        // Waits for the boss model itself instead of a fixed time, then gives the field another
        // 100 ms before a test looks at its cells.
        ASSERT_TRUE(net.runUntil([&] { return arranger->getRaidBossModel() != nullptr; }));
        net.run(100);
    }

    // Looks at the enemy side and gives null for an empty cell. The boss stands at (1, 1),
    // sub-boss 221 at (0, 0), and (0, 2) is the cell of 211, which stays empty.
    tav::RoboSprite* robo(int32_t ix, int32_t iy) { return net.rig.cell(false, ix, iy).getRobo(); }

    // Gives the last finish packet, or a null json if none was sent. Indexing that null with
    // "ints" yields null again, so the comparison fails cleanly instead of throwing.
    json finish()
    {
        const auto sent = net.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH);
        return sent.empty() ? json() : sent.back();
    }
};

} // namespace

TEST(RaidBattleArrangerNet, AWonRaidTalliesTheBossGroupWithTheNeverSpawnedSubBossAtZero)
{
    Raid raid;
    EXPECT_TRUE(raid.net.rig.cell(false, 1, 1).enemyNoticeShown) << "the boss's cell is announced";
    EXPECT_TRUE(raid.net.rig.cell(false, 0, 0).enemyNoticeShown);
    EXPECT_FALSE(raid.net.rig.cell(false, 0, 2).enemyNoticeShown) << "a sub-boss at 0 HP is not announced";
    EXPECT_FALSE(raid.arranger->retryEnabled());
    // Read before start(), so that the wait for the boss group can be measured on the rig's clock.
    const uint32_t first = raid.net.rig.now();
    raid.start();
    EXPECT_GE(raid.net.rig.now() - first, 1000u) << "the boss group enters on the first tick";
    ASSERT_TRUE(raid.robo(1, 1) && raid.robo(0, 0));
    EXPECT_EQ(raid.robo(1, 1)->model->hp, 3000) << "the HP the server keeps";
    EXPECT_EQ(raid.robo(0, 0)->model->hp, 1500);
    EXPECT_EQ(raid.robo(0, 2), nullptr);
    EXPECT_FALSE(raid.net.rig.cell(false, 1, 1).enemyNoticeShown);

    // The missile shows up as 0x10 in the second int of the finish; the lost raid below uses no
    // item and sends 0 there.
    raid.arranger->performBattleItem(tav::BattleArranger::ITEM_MISSILE, 0, true);
    // The sub-boss dies before the boss, and the finish must list them in that order: 221, then
    // 220.
    raid.net.rig.kill(*raid.robo(0, 0));
    raid.net.rig.kill(*raid.robo(1, 1));
    ASSERT_TRUE(raid.arranger->swept());
    const int32_t moneyBefore = tav::UserDataWrapper::data->money;
    raid.arranger->processResult(1, nullptr, 0, 0, 200);
    // A give-up after the result must not send a second finish, which the packet count of 1 below
    // pins down.
    raid.arranger->processGiveup(true);
    ASSERT_TRUE(raid.net.runUntil([&] { return raid.net.shown(tav::RaidRewardDialog::CLASS_NAME).has_value(); }));
    ASSERT_EQ(raid.net.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH).size(), 1u);
    // Result, items, boss damage, 2 destroyed (in order), no escape enemies, both sub-bosses.
    EXPECT_EQ(raid.finish()["ints"], json::array({1, 0x10, 3000, 2, 221, 220, 0, 2, 221, 1500, 211, 0}));

    const auto args = std::any_cast<tav::RaidRewardDialog::Arguments>(raid.net.shown(tav::RaidRewardDialog::CLASS_NAME));
    EXPECT_EQ(args.result, 1);
    EXPECT_EQ(args.currentHp, 0);
    ASSERT_TRUE(args.rewardData);
    EXPECT_EQ(tav::UserDataWrapper::data->money, moneyBefore + args.rewardData->money) << "applied before the dialog";
    auto& user = tav::UserDataWrapper::wrapper;
    EXPECT_EQ(user.getBattleItemNum(1), 3) << "the items stay until the dialog closes";
    // After a result the used item is taken off here, in the dialog's callback. A give-up has no
    // such dialog and takes it off on the reply.
    args.callback();
    EXPECT_EQ(user.getBattleItemNum(1), 2) << "the missile leaves the holdings";
    ASSERT_TRUE(raid.net.runUntil([&] { return raid.net.shown("RaidBattleState").has_value(); }));
    const auto lobby = std::any_cast<tav::RaidBattleArguments>(raid.net.shown("RaidBattleState"));
    EXPECT_TRUE(lobby.rankingRunning) << "the sample game's raid events keep rankings";
    EXPECT_EQ(lobby.raidInfos.asList().size(), 0u) << "the defeated raid is gone from the list";
}

TEST(RaidBattleArrangerNet, ALostRaidSendsTheDamageDoneAndKeepsTheRestOnTheServer)
{
    Raid raid;
    raid.start();
    // Setting the HP by hand stands for damage: the boss loses 3000 - 1800 = 1200 and sub-boss 221
    // loses 1500 - 1000 = 500. What is left, 1800 + 1000, makes the 2800 the dialog gets.
    raid.robo(1, 1)->model->hp = 1800;
    raid.robo(0, 0)->model->hp = 1000;
    raid.arranger->defeated();
    raid.arranger->processResult(0, nullptr, 0, 0, 0);
    ASSERT_TRUE(raid.net.runUntil([&] { return raid.net.shown(tav::RaidRewardDialog::CLASS_NAME).has_value(); }));
    EXPECT_EQ(raid.finish()["ints"], json::array({0, 0, 1200, 0, 0, 2, 221, 500, 211, 0}));
    const auto args = std::any_cast<tav::RaidRewardDialog::Arguments>(raid.net.shown(tav::RaidRewardDialog::CLASS_NAME));
    EXPECT_EQ(args.result, 0);
    EXPECT_EQ(args.currentHp, 2800) << "the boss group's HP left";
    args.callback();
    ASSERT_TRUE(raid.net.runUntil([&] { return raid.net.shown("RaidBattleState").has_value(); }));
    const auto lobby = std::any_cast<tav::RaidBattleArguments>(raid.net.shown("RaidBattleState"));
    ASSERT_EQ(lobby.raidInfos.asList().size(), 1u);
    const auto kept = lobby.raidInfos.asList()[0].recordAs<tav::RaidBattleInfo>();
    EXPECT_EQ(kept->hp, 1800);
    // Pairs of robo id and HP in one flat list. 221 keeps 1500 - 500 = 1000, and 211 stays listed
    // at 0.
    EXPECT_EQ(kept->subHpList, (std::vector<int32_t>{211, 0, 221, 1000}));
}

TEST(RaidBattleArrangerNet, AFinishWithFewerValuesThanItemsIsRefusedBeforeAnythingIsCredited)
{
    const json coins = {{"ItemParam", {{"kind", tav::ItemParam::KIND_MONEY}, {"id", 500}}}};
    json world = raidScenario();
    // Scripts the finish reply with two items but a single value in param. The 300 money in it
    // would show in the holdings if anything were credited before the counts are compared.
    world["packets"] = json::array(
        {{{"packet", ServletConstants::PACKET_RAIDBATTLE_FINISH},
          {"reply", json::array({{{"RewardData", {{"money", 300}, {"items", json::array({coins, coins})},
                                                  {"param", json::array({coins})}}}}})}}});
    Raid raid(world);
    raid.start();
    auto& user = tav::UserDataWrapper::wrapper;
    const int32_t money = user.getMoney();
    raid.arranger->defeated();
    raid.arranger->processResult(0, nullptr, 0, 0, 0);
    ASSERT_TRUE(raid.net.net.waitFor([&] { return raid.net.net.dialog->showing().has_value(); }));
    EXPECT_EQ(raid.net.net.dialog->showing()->text, "<message.error.response_mismatch>");
    // Gives a reward dialog time to turn up, so that its absence on the next line means something.
    raid.net.run(500);
    EXPECT_FALSE(raid.net.shown(tav::RaidRewardDialog::CLASS_NAME).has_value());
    EXPECT_EQ(user.getMoney(), money);
}

TEST(RaidBattleArrangerNet, AGiveUpSendsTwoIntsAndAsksForTheRaidList500msAfterTheReply)
{
    Raid raid;
    raid.start();
    raid.arranger->performBattleItem(tav::BattleArranger::ITEM_MISSILE, 0, true);
    raid.arranger->processGiveup(true);
    auto& user = tav::UserDataWrapper::wrapper;
    // The drop from 3 to 2 marks the moment the reply was handled, and the 500 ms are counted from
    // there.
    ASSERT_TRUE(raid.net.runUntil([&] { return user.getBattleItemNum(1) == 2; }, 1)) << "the reply takes the item";
    const uint32_t replied = raid.net.rig.now();
    raid.net.run(480, 10);
    // Lets a request sent too early reach the packet log before the log is checked for being
    // empty.
    raid.net.net.settle(200);
    EXPECT_TRUE(raid.net.packets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).empty());
    // 480 + 30 = 510 ms on the rig's clock, just past the delay.
    raid.net.run(30, 10);
    ASSERT_TRUE(raid.net.net.waitFor([&] { return !raid.net.packets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).empty(); }));
    EXPECT_GE(raid.net.rig.now() - replied, 500u);
    const auto finishes = raid.net.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH);
    ASSERT_EQ(finishes.size(), 1u);
    // A give-up sends -1 as its result and the used items, with no damage or enemy tally behind
    // them.
    EXPECT_EQ(finishes[0]["ints"], json::array({-1, 0x10}));
    ASSERT_TRUE(raid.net.runUntil([&] { return raid.net.shown("RaidBattleState").has_value(); }));
}

TEST(RaidBattleArrangerNet, ASummonTakesTheLevelOffsetsOfTheRaid)
{
    struct Case {
        int32_t level;
        int32_t offset;
    };
    // The sample raid group's offsets of HP and attack levels run from 0 at level 1 to 20 at 50.
    for (const Case c : {Case{1, 0}, Case{50, 20}}) {
        SCOPED_TRACE(c.level);
        json world = raidScenario();
        world["raid"]["level"] = c.level;
        Raid raid(world);
        // The robo to be summoned; the Raid constructor doesn't add it.
        raid.net.rig.addRobo(200);
        raid.start();
        tav::RoboSprite* own = raid.net.rig.cell(true, 0, 1).getRobo();
        ASSERT_TRUE(own);
        // Works on a copy of the skill definition, so the change reaches this one robo and not
        // others that share the definition.
        auto summon = std::make_shared<tav::SkillDef>(*own->model->skilldef);
        // Points the skill at robo 200, added above.
        summon->typeParam = std::vector<int32_t>{200};
        own->model->skilldef = summon;
        tav::SectionSprite& into = raid.net.rig.cell(true, 2, 1);
        ASSERT_TRUE(raid.arranger->summonForSkillTarget(*own, &into, -1));
        ASSERT_TRUE(into.getRobo());
        // Level 1 must give 0 and level 50 must give 20, so a fixed offset would fail one of the
        // two cases.
        EXPECT_EQ(into.getRobo()->model->hpLevel, c.offset);
        EXPECT_EQ(into.getRobo()->model->atkLevel, c.offset);
    }
}

// The battle's intro demo: its timeline in each mode, the stage label, which robos stand on each
// side, the skip during the clash, and the raid panel's HP bar and little-more label.
#include "platform/app/CanvasSize.h"
#include "support/TalkRig.h"

#include "tav/talk/IntroPanel.h"

#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/ui/ButtonBase.h"

#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using strelltest::TalkRig;
using tav::IntroPanel;
using tav::TalkDef;
using Slot = tav::TalkPanel::Slot;
using zokr::Zo;

namespace {

// Robo id handed to the panels as the leader of the player's deck. It is the expected right-hand
// robo wherever the talk names no right speaker, and prepare() registers it with the rig.
constexpr int32_t LEADER = 10;

// The default planet 1 is the one prepare() gives the prefix "A". The tests pass -1 as the id for
// a match and 902 for a raid.
std::shared_ptr<tav::ZoneDef> zoneOf(int32_t id, int32_t planet = 1)
{
    auto zone = std::make_shared<tav::ZoneDef>();
    zone->id = id;
    zone->planetId = planet;
    return zone;
}

// One wave with one enemy, so the first enemy is unambiguous. The two ids differ to show which one
// the panel took: a cutinRobo of 0 leaves the choice to firstEnemy.
std::shared_ptr<tav::CampaignDef> campaignWith(int32_t cutinRobo, int32_t firstEnemy)
{
    auto enemy = std::make_shared<tav::CampaignEnemyParam>();
    enemy->roboId = firstEnemy;
    auto wave = std::make_shared<tav::CampaignWaveParam>();
    // The lists are optional, so emplace creates the list and puts its single element in.
    wave->enemies.emplace({enemy});
    auto campaign = std::make_shared<tav::CampaignDef>();
    campaign->enemyCutinRoboId = cutinRobo;
    campaign->waves.emplace({wave});
    return campaign;
}

// Each pair is a robo id and its cost rate. The rate is what singles out an opponent's leader:
// with {20, 100} and {210, 50} the panel shows 210, while with 100 for both it shows the first
// robo, 20.
std::shared_ptr<tav::GhostBattleData> deckOf(std::vector<std::pair<int32_t, int>> robos)
{
    auto ghost = std::make_shared<tav::GhostBattleData>();
    // The optional list has to exist before the loop can push into it, even for an empty deck.
    ghost->robos.emplace();
    for (const auto& [id, rate] : robos) {
        auto robo = std::make_shared<tav::BattleRoboData>();
        robo->roboId = id;
        // The field is an int8_t, so a rate has to stay within 127; the tests use 50 and 100.
        robo->costRate = int8_t(rate);
        ghost->robos->push_back(robo);
    }
    ghost->playerName = "Rival";
    return ghost;
}

std::shared_ptr<tav::RaidBattleInfoWrapper> raidOf(int32_t hp, int32_t maxHp, int32_t rescueMinimum, bool master,
                                                   bool guild = false, int32_t dummy = 0)
{
    auto boss = std::make_shared<tav::CampaignEnemyParam>();
    boss->roboId = 220;
    auto group = std::make_shared<tav::RaidGroupDef>();
    group->boss = boss;
    group->dummyRoboId = dummy;
    group->guildRaidBattle = guild;
    auto info = std::make_shared<tav::RaidBattleInfo>();
    info->raidGroup = group;
    info->hp = hp;
    info->maxHp = maxHp;
    info->rescueMinimumHp = rescueMinimum;
    info->isMaster = master;
    info->masterName = "Owner";
    info->level = 12;
    return std::make_shared<tav::RaidBattleInfoWrapper>(info);
}

// A battle's intro as the battle screen uses it: built, loaded, set up, pushed, started.
struct Intro {
    // Held by reference, so the rig has to outlive the Intro.
    TalkRig& rig;
    std::shared_ptr<IntroPanel> panel;
    bool started = false;
    // Milliseconds since the push, not a reading of the clock, so it compares directly with the
    // timeline's numbers.
    uint32_t startedAt = 0;
    uint32_t pushedAt = 0;

    // Does all but start the demo, so a test can look at a panel that is set up and on screen but
    // not yet moving. The load check is an EXPECT because gtest's ASSERT macros return from the
    // function, which a constructor does not allow.
    Intro(TalkRig& r, std::shared_ptr<IntroPanel> p)
        : rig(r)
        , panel(std::move(p))
    {
        EXPECT_TRUE(rig.frameUntil([&] { return panel->isLoaded(); }));
        panel->setup();
        Zo::pushState(panel);
        pushedAt = Zo::now;
    }
    // Called right after construction with no frame between, so the time since the push is also
    // the time since the demo began. The callback keeps a pointer to this Intro, which must live
    // until the demo has called back.
    void start()
    {
        panel->startDemo([this] {
            started = true;
            startedAt = Zo::now - pushedAt;
        });
    }
    uint32_t elapsed() const { return Zo::now - pushedAt; }
    void runTo(uint32_t ms)
    {
        // Stops while one more 16 ms step would pass the target. With such frames, runTo(1290)
        // ends at 1280, since the next would land on 1296. That keeps a check just before an event
        // on the right side of it. A target already passed runs no frame, so the times in a test
        // have to rise.
        while (elapsed() + 16 <= ms)
            rig.frame();
    }
};

// Registers what the panels look up or load, so it comes before any panel is built.
void prepare(TalkRig& rig)
{
    rig.player();
    for (int32_t id : {10, 20, 200, 201, 210, 220, 230})
        rig.robo(id);
    rig.picture("rsrc/ui/mat_fightback.png", 600, 260);
    rig.picture("rsrc/ui/locale/txt_fight.png", 300, 120);
    rig.picture("rsrc/ui/locale/txt_matchbattle.png", 400, 100);
    rig.picture("rsrc/ui/glowcircle_red.png", 100, 100);
    for (const char* name : {"txt_raidbossbattle", "txt_requestnotice3", "txt_littlemore", "txt_raidboss_type1"})
        rig.picture(std::string("rsrc/ui/locale/") + name + ".png", 200, 40);
    rig.assets->sizes["builtin/mat_raidboss_hp"] = {32, 29};
    rig.assets->sizes["builtin/raidboss_hp"] = {18, 15};
    auto planet = std::make_shared<tav::PlanetDef>();
    planet->id = 1;
    planet->prefix = "A";
    rig.settings().planetTable.set(1, planet);
    // Its prefix stays unset, which makes the stage label fall back to the planet's id.
    auto plain = std::make_shared<tav::PlanetDef>();
    plain->id = 7;
    rig.settings().planetTable.set(7, plain);
}

} // namespace

TEST(IntroPanel, TheDemoCallsBackWhenTheBattleMayBeginInEachMode)
{
    struct Case {
        const char* name;
        bool raid;
        bool match;
        double startMs;
    };
    // The start times count from the push. Stage and match share one timeline, with the logos
    // checked below; the raid has a shorter one and skips those checks.
    const Case cases[] = {{"stage", false, false, 4000}, {"match", false, true, 4000}, {"raid", true, false, 2884}};
    for (const Case& c : cases) {
        TalkRig rig;
        prepare(rig);
        // Each mode hands over just one source for the opponent: a campaign for the stage, a deck
        // for the match, raid info for the raid. No talk is given, so the timeline runs without a
        // pause for lines.
        auto panel = std::make_shared<IntroPanel>(zoneOf(c.match ? -1 : 3), c.raid || c.match ? nullptr : campaignWith(200, 201),
                                                  nullptr, LEADER, c.match ? deckOf({{20, 100}}) : nullptr,
                                                  c.raid ? raidOf(500, 1000, 100, true) : nullptr);
        Intro intro(rig, panel);
        intro.start();
        intro.runTo(300);
        // The shutters part to the letterbox from y 102 to y 436.
        EXPECT_NEAR(panel->demoShutterTop()->y + panel->demoShutterTop()->height, 102, 1) << c.name;
        EXPECT_NEAR(panel->demoShutterBottom()->y, 436, 1) << c.name;
        if (!c.raid) {
            // Each logo is pinned from both sides: still parked at the first time, moving at the
            // second. For the stage logo 1290 and 1340 enclose the 1300 ms mark; for the fight
            // logo 2490 and 2540 enclose its start.
            intro.runTo(1290);
            EXPECT_EQ(panel->getStageLogo()->y, -300) << c.name;
            intro.runTo(1340);
            EXPECT_GT(panel->getStageLogo()->y, -300) << c.name << ": the stage logo drops at 1300 ms";
            intro.runTo(2490);
            // One picture height above the top edge, so just out of sight.
            EXPECT_EQ(panel->getFightLogo()->y, -panel->getFightLogo()->height) << c.name;
            intro.runTo(2540);
            EXPECT_GT(panel->getFightLogo()->y, -panel->getFightLogo()->height) << c.name;
            EXPECT_NEAR(panel->roboSprite(Slot::Right)->x, plat::CanvasSize::width - 400, 1) << c.name << ": the robos stand after the clash";
        }
        ASSERT_TRUE(rig.frameUntil([&] { return intro.started; }, 6000)) << c.name;
        // 40 ms leaves room for the callback to arrive a frame or two after the nominal time.
        EXPECT_NEAR(intro.startedAt, c.startMs, 40) << c.name;

        bool finished = false;
        // Taken just before finishDemo, because the exit is timed from that call and not from the
        // push.
        const uint32_t finishFrom = intro.elapsed();
        panel->finishDemo([&] { finished = true; });
        ASSERT_TRUE(rig.frameUntil([&] { return finished; }, 1000)) << c.name;
        EXPECT_NEAR(double(intro.elapsed() - finishFrom), 500, 20) << c.name;
    }
}

TEST(IntroPanel, TheStageLabelCountsTenStagesAPlanet)
{
    TalkRig rig;
    prepare(rig);
    // The expected numbers fit (id - 1) % 10 + 1: zone 10 gives 9 + 1 = 10, zone 11 gives 0 + 1 =
    // 1 and zone 1000 gives 10. Zone 0 gives -1 + 1 = 0, as C++ keeps the sign of the remainder.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "STAGE  A-0"}, {1, "STAGE  A-1"}, {10, "STAGE  A-10"}, {11, "STAGE  A-1"}, {1000, "STAGE  A-10"}};
    for (const auto& [zone, label] : cases)
        EXPECT_EQ(IntroPanel::stageLabel(*zoneOf(zone)), label) << zone;
    EXPECT_EQ(IntroPanel::stageLabel(*zoneOf(4, 7)), "STAGE  7-4") << "a planet without a prefix shows its id";

    auto match = std::make_shared<IntroPanel>(zoneOf(-1), nullptr, nullptr, LEADER, deckOf({{20, 100}}));
    ASSERT_TRUE(rig.frameUntil([&] { return match->isLoaded(); }));
    // The label text is read after setup() alone; the panel is neither pushed nor started.
    match->setup();
    EXPECT_EQ(match->stageLabelText(), "") << "a match shows its picture instead";
}

TEST(IntroPanel, TheOpponentAndThePlayerSideFollowTheModeTheTalkAndTheCampaign)
{
    TalkRig rig;
    prepare(rig);
    // A negative id means that side has no speaker.
    auto talkWith = [](int32_t left, int32_t right) {
        auto talk = TalkRig::makeTalk(left, right);
        talk->sentences->push_back(TalkRig::line(2, "hi"));
        return talk;
    };
    struct Case {
        const char* name;
        std::shared_ptr<IntroPanel> panel;
        int32_t left;
        int32_t right;
    };
    const Case cases[] = {
        {"raid shows the group's stand-in", std::make_shared<IntroPanel>(zoneOf(902), nullptr, nullptr, LEADER, nullptr,
                                                                          raidOf(10, 10, 0, true, false, 230)),
         230, LEADER},
        {"raid boss", std::make_shared<IntroPanel>(zoneOf(902), nullptr, nullptr, LEADER, nullptr, raidOf(10, 10, 0, true)),
         220, LEADER},
        {"match leader", std::make_shared<IntroPanel>(zoneOf(-1), nullptr, nullptr, LEADER, deckOf({{20, 100}, {210, 50}})),
         210, LEADER},
        {"match without a leader", std::make_shared<IntroPanel>(zoneOf(-1), nullptr, nullptr, LEADER, deckOf({{20, 100}, {210, 100}})),
         20, LEADER},
        {"talk", std::make_shared<IntroPanel>(zoneOf(1), campaignWith(200, 201), talkWith(210, 20), LEADER), 210, 20},
        {"talk without a right speaker", std::make_shared<IntroPanel>(zoneOf(1), campaignWith(200, 201), talkWith(210, -1), LEADER),
         210, LEADER},
        {"campaign cut-in", std::make_shared<IntroPanel>(zoneOf(1), campaignWith(200, 201), nullptr, LEADER), 200, LEADER},
        {"first enemy", std::make_shared<IntroPanel>(zoneOf(1), campaignWith(0, 201), nullptr, LEADER), 201, LEADER},
    };
    for (const Case& c : cases) {
        // The ids are asked for before this loop waits for loading, whereas the definition and the
        // sprite are read after it.
        EXPECT_EQ(c.panel->leftRoboId(), c.left) << c.name;
        EXPECT_EQ(c.panel->rightRoboId(), c.right) << c.name;
        ASSERT_TRUE(rig.frameUntil([&] { return c.panel->isLoaded(); })) << c.name;
        EXPECT_EQ(c.panel->roboDef(Slot::Left)->id, c.left) << c.name;
        // Neither setup() nor startDemo() has run, so the robo still waits just beyond the right
        // edge.
        EXPECT_EQ(c.panel->roboSprite(Slot::Right)->x, plat::CanvasSize::width) << c.name;
    }
}

TEST(IntroPanel, ASkipDuringTheClashStartsTheFightPartWhenTheTalkWouldHaveBegun)
{
    TalkRig rig;
    prepare(rig);
    auto talk = TalkRig::makeTalk(200, -1);
    talk->sentences->push_back(TalkRig::line(1, "You will not pass"));
    talk->sentences->push_back(TalkRig::line(2, "We will"));
    auto panel = std::make_shared<IntroPanel>(zoneOf(1), campaignWith(200, 201), talk, LEADER);
    Intro intro(rig, panel);
    intro.start();
    // 700 ms lies before the talk, so the push has no line to advance and drops the talk as a
    // whole.
    intro.runTo(700);
    ASSERT_TRUE(panel->getSkipButton());
    panel->getSkipButton()->processPush();
    // With a talk the stage logo drops at 1600 ms instead of 1300, and the early skip does not
    // bring that forward.
    intro.runTo(1590);
    EXPECT_EQ(panel->getStageLogo()->y, -300);
    intro.runTo(1640);
    EXPECT_GT(panel->getStageLogo()->y, -300);
    ASSERT_TRUE(rig.frameUntil([&] { return intro.started; }, 6000));
    // 1600 is when the talk would have begun. The remaining 2700 is the same stretch as without a
    // talk, from the logo at 1300 to the start at 4000.
    EXPECT_NEAR(intro.startedAt, 1600 + 2700, 40);
    EXPECT_FALSE(panel->getTextLabel()) << "no line was shown";
    // With a talk the robos stand 20 px lower.
    EXPECT_NEAR(panel->roboSprite(Slot::Left)->y, 20, 1);
}

TEST(IntroPanel, TheRaidPanelShowsTheBossHpAndTheLittleMoreLabelAtTheRescueMinimum)
{
    struct Case {
        const char* name;
        int32_t hp;
        int32_t maxHp;
        int32_t rescueMinimum;
        double fill;
        bool littleMore;
    };
    // A full bar is 464 px wide and shrinks with hp / maxHp: 500 of 1000 gives 232, 100 gives 46.4
    // and 101 gives 46.9. The last two look alike within the tolerance, so the label alone tells
    // them apart: it shows at 100, the minimum itself, and not at 101.
    const Case cases[] = {{"full", 1000, 1000, 100, 464, false},
                          {"half", 500, 1000, 100, 232, false},
                          {"at the rescue minimum", 100, 1000, 100, 46, true},
                          {"one above it", 101, 1000, 100, 46, false}};
    for (const Case& c : cases) {
        TalkRig rig;
        prepare(rig);
        auto panel = std::make_shared<IntroPanel>(zoneOf(902), nullptr, nullptr, LEADER, nullptr,
                                                  raidOf(c.hp, c.maxHp, c.rescueMinimum, false));
        // Never started: the bar and the label are already in place once the panel is set up.
        Intro intro(rig, panel);
        EXPECT_NEAR(panel->raidHpFillWidth(), c.fill, 1) << c.name;
        EXPECT_EQ(bool(panel->getRaidHpLittleMore()), c.littleMore) << c.name;
        EXPECT_NEAR(panel->getRaidInfoSprite()->x + 444, 1704, 1) << c.name;
    }
}

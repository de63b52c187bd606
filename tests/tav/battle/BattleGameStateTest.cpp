// The battle screen's construction and build over the sample game and the placeholder files: what it
// loads and counts, the planet whose upgrades apply, the mode, the HUD's places and drawing order,
// the start energy, the demos it asks for, a missing file, and the enemy tint.
#include "support/BattleScreenRig.h"

#include "tav/battle/BattleItemCounter.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/TreasureBoxSprite.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include "platform/app/CanvasSize.h"
#include "platform/displaylist/ColorMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::BattleScreenRig;
using strelltest::TimedBattleDemo;
using tav::BattleGameState;

namespace {

// Load requests are kept as "kind:name" strings, repeats included, so the count tells how often a
// file was asked for and not just whether it was.
size_t count(const BattleGameState& screen, const std::string& what)
{
    const auto& loads = screen.requestedLoads();
    return size_t(std::count(loads.begin(), loads.end(), what));
}

tav::BattleArguments match(std::shared_ptr<tav::BattleDeckData> deck)
{
    // Arguments for a match: the ghost zone takes the place of a campaign's zone, and the opponent
    // brings three robos, one of them twice.
    tav::BattleArguments args;
    args.zonedef = tav::GameSetting::def->ghostZone;
    args.deckData = std::move(deck);
    args.ghostData = std::make_shared<tav::GhostBattleData>();
    // The list is optional, so it has to exist before the loop may push into it.
    args.ghostData->robos.emplace();
    for (int32_t id : {20, 20, 30}) {
        auto robo = std::make_shared<tav::BattleRoboData>();
        robo->roboId = id;
        args.ghostData->robos->push_back(robo);
    }
    return args;
}

void setRuleFlag(int32_t n, bool on)
{
    // Works directly on the shared rules, so call it before the screen that should see the flag is
    // made.
    auto& flags = tav::GameSetting::def->rule->ruleFlags;
    if (!flags)
        flags.emplace();
    // The list only grows, with zeros in the gap. Setting flag 1 on an empty list gives two
    // entries, 0 for flag 0 and the wanted value for flag 1, and entries already there keep their
    // values.
    if (flags->size() <= size_t(n))
        flags->resize(size_t(n) + 1, 0);
    (*flags)[size_t(n)] = on ? 1 : 0;
}

// The index of a member of the screen; -1 when it is none.
long memberIndex(const zokr::ZoGroup& group, const std::shared_ptr<zokr::ZoEntity>& entity)
{
    const auto& members = group.members();
    const auto it = std::find(members.begin(), members.end(), entity);
    return it == members.end() ? -1 : long(it - members.begin());
}

} // namespace

TEST(BattleGameState, ARoboThreeTimesInTheDeckLoadsItsArtThreeTimesAndItsVoicesOnce)
{
    BattleScreenRig rig;
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10, 10, 10, 20})));
    // Art is requested for each copy in the deck, so robo 10 counts three times and robo 20 once.
    for (const char* kind : {"card:", "sprite:", "face:"}) {
        EXPECT_EQ(count(*screen, kind + std::string("10")), 3u) << kind;
        EXPECT_EQ(count(*screen, kind + std::string("20")), 1u) << kind;
    }
    // Voices are requested once however many copies of a robo the deck holds.
    for (const char* voice : {"voice:101", "voice:102", "voice:103", "voice:201"})
        EXPECT_EQ(count(*screen, voice), 1u) << voice;
    // The enemies of the campaign's waves speak too; the deck's robos get no second load.
    EXPECT_EQ(count(*screen, "voice:2011"), 1u);
    EXPECT_EQ(count(*screen, "music:2"), 1u) << "zone 2 plays battle music 2";
    // Constructing the screen only issues the requests. They are still open here, and the
    // countdown reaches 0 once the rig has let them finish.
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_TRUE(rig.load(*screen));
    EXPECT_EQ(screen->getLoadCountdown(), 0);
}

TEST(BattleGameState, TheCurrentPlanetIsTheCampaignsFromConstructionToDisposal)
{
    // planet is the expected id, with -1 for no planet. zoneId has no effect when asMatch is set,
    // as match() brings its own zone.
    struct Case {
        const char* name;
        int32_t zoneId;
        bool asMatch;
        bool unlisted;
        int32_t planet;
    };
    for (const Case& c : {Case{"zone of planet 1", 1, false, false, 1}, Case{"zone of planet 2", 11, false, false, 2},
                          Case{"match", 0, true, false, -1}, Case{"zone no planet lists", 1, false, true, -1}}) {
        BattleScreenRig rig;
        // No case expects 7, so the constructor has to overwrite it, even where the right answer
        // is -1.
        tav::UserDataWrapper::wrapper.setCurrentPlanetId(7);
        tav::BattleArguments args = c.asMatch ? match(BattleScreenRig::deck({10}))
                                              : BattleScreenRig::campaign(c.zoneId, 0, BattleScreenRig::deck({10}));
        if (c.unlisted) {
            // The zone is copied before its id changes, which leaves the game's table alone. The
            // copy keeps its campaigns, so the battle can still be built, but no planet lists zone
            // 999.
            args.zonedef = std::make_shared<tav::ZoneDef>(*args.zonedef);
            args.zonedef->id = 999;
        }
        auto screen = BattleScreenRig::make(args);
        EXPECT_EQ(tav::UserDataWrapper::wrapper.getCurrentPlanetId(), c.planet) << c.name;
        EXPECT_EQ(screen->isGhostBattle(), c.asMatch) << c.name;
        EXPECT_EQ(bool(screen->getCampaignDef()), !c.asMatch) << c.name;
        ASSERT_TRUE(rig.load(*screen)) << c.name;
        screen->dispose();
        // Disposal clears the planet again, so the upgrades of one battle's planet don't carry
        // over to what follows.
        EXPECT_EQ(tav::UserDataWrapper::wrapper.getCurrentPlanetId(), -1) << c.name;
        rig.frame();
    }
}

TEST(BattleGameState, FastForwardOnlyInAMatchAClearedCampaignOrUnderRuleFlagOne)
{
    // offered is the expected result. Each case sets at most one of the three conditions, so each
    // is shown to be enough by itself.
    struct Case {
        const char* name;
        bool asMatch;
        bool cleared;
        bool flag;
        bool offered;
    };
    for (const Case& c : {Case{"first try", false, false, false, false}, Case{"cleared", false, true, false, true},
                          Case{"rule flag 1", false, false, true, true}, Case{"match", true, false, false, true}}) {
        BattleScreenRig rig;
        // A held intro keeps the battle from starting, so the button can be seen in its disabled
        // state.
        TimedBattleDemo::hold = true;
        // Written for false as well, so the outcome doesn't depend on what the flag held before.
        setRuleFlag(BattleGameState::RULEFLAG_ALWAYS_AVAILABLE_FASTMODE, c.flag);
        if (c.cleared)
            rig.clear(2, 0);
        auto screen = BattleScreenRig::make(c.asMatch ? match(BattleScreenRig::deck({10}))
                                                      : BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10})));
        ASSERT_TRUE(rig.load(*screen)) << c.name;
        rig.show(screen);
        EXPECT_EQ(bool(screen->fastForwardButton()), c.offered) << c.name;
        // Without an offer the button pointer is null, and the checks below would dereference it.
        if (!c.offered)
            continue;
        auto& button = *screen->fastForwardButton();
        EXPECT_FALSE(button.mouseAccessible()) << c.name << ": disabled until the battle starts";
        // The callback is called directly because the button doesn't take the mouse yet. It is a
        // toggle: the first call sets the fast scale, the second goes back to 1.
        button.getCallback()();
        EXPECT_DOUBLE_EQ(screen->timeScale, BattleGameState::FAST_TIME_SCALE) << c.name;
        button.getCallback()();
        EXPECT_DOUBLE_EQ(screen->timeScale, 1) << c.name;
    }
}

TEST(BattleGameState, TheHudStandsWhereTheLayoutPutsItInItsDrawingOrder)
{
    BattleScreenRig rig;
    TimedBattleDemo::hold = true;
    // The fast-forward button exists only for a cleared campaign here, and the table below needs
    // it.
    rig.clear(2, 1);
    // Campaign 1 of zone 2 is a time attack of 90 s, so the battle has its clock.
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(2, 1, BattleScreenRig::deck({10, 20, 40})));
    ASSERT_TRUE(rig.load(*screen));
    rig.show(screen);

    // entity is a borrowed pointer. The screen owns the object and outlives the table.
    struct Place {
        const char* name;
        const zokr::ZoEntity* entity;
        double x, y;
    };
    const auto& items = screen->itemButtons();
    const auto& counters = screen->itemCounters();
    // The size is taken from the first button, so the expected places follow its picture. The
    // three buttons stand 88 apart around the middle of the canvas, at offsets -110, -22 and +66.
    const double itemW = items[0]->width, itemH = items[0]->height;
    const Place places[] = {
        {"pause button", screen->pauseButton().get(), 8, 8},
        {"fast-forward button", screen->fastForwardButton().get(), 80, 8},
        {"wave label", screen->waveLabel().get(), (plat::CanvasSize::width - 240) / 2.0 - 274, 14},
        {"clock minutes", screen->clockLabels()[0].get(), (plat::CanvasSize::width - 50) / 2.0 - 50, 80},
        {"clock seconds", screen->clockLabels()[1].get(), (plat::CanvasSize::width - 50) / 2.0 - 50 + 42, 80},
        {"clock hundredths", screen->clockLabels()[2].get(), (plat::CanvasSize::width - 50) / 2.0 - 50 + 90, 80},
        {"missile", items[0].get(), (plat::CanvasSize::width - itemW) / 2 - 110, 4},
        {"time stop", items[1].get(), (plat::CanvasSize::width - itemW) / 2 - 22, 4},
        {"replace", items[2].get(), (plat::CanvasSize::width - itemW) / 2 + 66, 4},
        {"missile counter", counters[0].get(), (plat::CanvasSize::width - itemW) / 2 - 110 + itemW - 74, 4 + itemH - 24 + 4},
        {"treasure box", screen->treasureBox().get(), plat::CanvasSize::width - 74 - 6, 10},
        {"card frame", screen->cardFrame().get(), plat::CanvasSize::width - 572, plat::CanvasSize::height - 132},
        {"cards-left label", screen->cardRestLabel().get(), plat::CanvasSize::width - 572 - 7, plat::CanvasSize::height - 132 + 6},
        {"energy panel", screen->energyPanel().get(), plat::CanvasSize::width - 240 - 4, plat::CanvasSize::height - 28 - 148},
        {"status panel", screen->roboStatusPanel().get(), 0, 640 - 4 - 196},
        {"skill-chain counter", screen->skillChainSprite().get(), 770, 42},
        {"background", screen->bgSprite().get(), 0, 0},
    };
    for (const Place& p : places) {
        // Checked first, since the next two lines read through the pointer.
        ASSERT_TRUE(p.entity) << p.name;
        EXPECT_DOUBLE_EQ(p.entity->x, p.x) << p.name;
        EXPECT_DOUBLE_EQ(p.entity->y, p.y) << p.name;
    }
    // 90 s is split into one minute, 30 seconds and no hundredths. The second and third labels
    // carry their own separator.
    EXPECT_EQ(screen->clockLabels()[0]->text(), "01");
    EXPECT_EQ(screen->clockLabels()[1]->text(), ":30");
    EXPECT_EQ(screen->clockLabels()[2]->text(), ".00");
    EXPECT_FALSE(screen->clockLabels()[0]->visible) << "the clock shows when the battle starts";
    // No wave has come yet, out of the single one this campaign has.
    EXPECT_EQ(screen->waveLabel()->getText(), tav::GameSetting::getTextPlain("WAVE") + "   0 / 1");
    EXPECT_EQ(screen->bgSprite()->drawingLayer, zokr::Zo::DRAWINGLAYER_BACK);
    EXPECT_EQ(screen->cardFrame()->drawingLayer, zokr::Zo::DRAWINGLAYER_BACK);

    // The fore layer in member order: clock, cards left, wave, the field's groups, energy, cards,
    // the indicator group with the items, the status panel, the buttons.
    const std::vector<std::shared_ptr<zokr::ZoEntity>> order{
        screen->clockLabels()[0], screen->bgSprite(),      screen->cardFrame(),       screen->cardRestLabel(),
        screen->waveLabel(),      screen->getMarkerGroup(), screen->getAbilityIconGroup(), screen->energyPanel(),
        screen->getCardGroup(),   screen->getIndicatorGroup(), screen->roboStatusPanel(), screen->pauseButton()};
    // Comparing neighbours is enough for the whole order, and other members may lie in between.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(memberIndex(*screen, order[i - 1]), memberIndex(*screen, order[i])) << "member " << i;
    // The item buttons are members of the indicator group and not of the screen itself, so they
    // are looked up there. An absent one would give -1.
    EXPECT_GE(memberIndex(*screen->getIndicatorGroup(), items[0]), 0);

    // Items are held (3 missiles, 1 replace, 5 time stops) and allowed 3 each, but off until the
    // first card.
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(items[i]->mouseAccessible()) << i;
        EXPECT_EQ(counters[i]->shownColor(), tav::BattleItemCounter::COLOR_NONE) << i;
    }
    // The limit is the smaller of the number held and the number allowed: 3 held and 3 allowed
    // give 3, while 1 held and 3 allowed give 1.
    EXPECT_EQ(counters[0]->getText(), "3/3");
    EXPECT_EQ(counters[2]->getText(), "1/1");
    EXPECT_FALSE(counters[2]->visible) << "one allowed use shows no counter";
    EXPECT_FALSE(screen->treasureBox()->visible);
    EXPECT_FALSE(screen->pauseButton()->mouseAccessible());
    EXPECT_FALSE(screen->getGroundConditionGroup()->visible);
    // Nothing is dealt while the intro is held, so all three robos of the deck are still to come.
    EXPECT_EQ(screen->cardRestLabel()->text(), "3");
    // The start energy: half the maximum of 10.
    EXPECT_EQ(screen->getEnergy(), 5);
    EXPECT_EQ(screen->energyPanel()->energyLabel->text(), "5");
}

TEST(BattleGameState, TheStartEnergyNeverExceedsTheMaximumWhateverTheReinforcementBonus)
{
    BattleScreenRig rig;
    TimedBattleDemo::hold = true;
    // Robo 60 is reinforced in matches; here its start-energy bonus is very large.
    for (const auto& reinforced : *tav::GameSetting::def->rule->reinforcedRobo)
        if (reinforced->roboId == 60)
            reinforced->initEnergyRate = 500;
    auto screen = BattleScreenRig::make(match(BattleScreenRig::deck({60, 60, 60})));
    // 3 copies times 500.
    EXPECT_EQ(screen->getInitEnergyRate(), 1500) << "a robo in the deck three times counts three times";
    EXPECT_EQ(screen->getArranger().deckPowerRate, 15);
    EXPECT_EQ(screen->getArranger().deckHpRate, 15);
    ASSERT_TRUE(rig.load(*screen));
    rig.show(screen);
    // Without a bonus the start is half the maximum, so a rate of this size would go far beyond
    // it. Equality shows that the value is capped.
    EXPECT_EQ(screen->getEnergy(), tav::UserDataWrapper::wrapper.getMaxEnergy());
}

TEST(BattleGameState, TheDemosAreAskedForWithTheTalksStillToBeShown)
{
    for (const bool cleared : {false, true}) {
        BattleScreenRig rig;
        TimedBattleDemo::hold = true;
        // find() points to the table's own entry, so the change to the talk reaches the screen
        // made below.
        const auto* zone = tav::GameSetting::def->zoneTable.find(1);
        (*zone)->campaign(0)->introTalk->firstClearOnly = true;
        if (cleared)
            rig.clear(1, 0);
        // The deck begins with the higher id, which shows that the leader is the first robo of the
        // deck and not the lowest one.
        auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({20, 10})));
        // A fatal check, because the lines below index both demos.
        ASSERT_EQ(rig.demos.size(), 2u) << "zone 1 has an outro talk";
        EXPECT_EQ(rig.demos[0]->className, BattleGameState::INTRO_PANEL);
        EXPECT_EQ(rig.demos[1]->className, BattleGameState::OUTRO_PANEL);
        // Clearing removes only the talk. The intro demo itself is asked for in both rounds, and
        // the outro keeps its talk.
        EXPECT_EQ(bool(rig.demos[0]->args.talk), !cleared) << "a first-clear-only talk is dropped once cleared";
        EXPECT_TRUE(rig.demos[1]->args.talk);
        EXPECT_EQ(rig.demos[0]->args.leaderRoboId, 20);
        EXPECT_EQ(rig.demos[0]->args.zone->id, 1);
        EXPECT_EQ(screen->introPanel(), rig.demos[0]);
    }
    // A fresh rig begins with an empty list of demos, so the count below belongs to this one
    // screen.
    BattleScreenRig rig;
    BattleScreenRig::make(BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10})));
    EXPECT_EQ(rig.demos.size(), 1u) << "no outro without an outro talk";
}

TEST(BattleGameState, OnlyThePublisherEditionPreloadsTheGuidePicture)
{
    for (const std::string locale : {"ja", "en"}) {
        BattleScreenRig rig;
        // Answers true to the one flag that lets the country be chosen and false to any other.
        struct ChoosableLocale : zokr::ZoRuleHook {
            bool hasRuleFlag(int flag) const override { return flag == zokr::Zo::RULEFLAG_SELECT_COUNTRY; }
            std::string getRuleLocale() const override { return ""; }
        };
        // The hook is in place before the locale is set and the screen is made, so both happen
        // under its rules.
        zokr::ZoHooks::rules = std::make_shared<ChoosableLocale>();
        zokr::Zo::setLocale(locale);
        auto screen = BattleScreenRig::make(BattleScreenRig::campaign(4, 0, BattleScreenRig::deck({10})));
        EXPECT_EQ(count(*screen, "localeimage:guide1"), locale == "ja" ? 0u : 1u) << locale;
        // The load has to finish in both editions, so the additional picture must be found where
        // it is requested.
        EXPECT_TRUE(rig.load(*screen)) << locale;
    }
}

TEST(BattleGameState, AMissingFileEndsTheScreenChangeInTheTimeOutQuestion)
{
    BattleScreenRig rig;
    // A robo whose skeletal sprite no packaged file holds: without dummies its load never ends.
    auto copy = std::make_shared<tav::RoboDef>(*tav::GameSetting::getRoboDef(10));
    // Only the copy gets the new id, and robo 10 stays as it was. Registering it under 999 makes
    // the definition findable, so only its files are missing.
    copy->id = 999;
    tav::GameSetting::def->roboTable.set(999, copy);
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10, 999})));
    tav::ZoUtil::switchState(screen);
    // The two runs bracket the time limit: after 29 s the loading dialog is open without a
    // question, and after 31 s the question has come.
    rig.runFor(29000, 250);
    EXPECT_TRUE(rig.loading->opened);
    EXPECT_TRUE(rig.loading->kinds.empty());
    rig.runFor(2000, 250);
    // Comparing the whole list also proves that the question is put once, and not once for each
    // missing file.
    EXPECT_EQ(rig.loading->kinds, std::vector<int>{tav::SwitchDialog::TYPE_CONNECTION_ERROR_DOWNLOAD});
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_NE(zokr::Zo::state(), screen);
    // A load that never ends is never counted down, which is what keeps the screen from being
    // entered.
    EXPECT_GT(screen->getLoadCountdown(), 0);
}

TEST(BattleGameState, ALoadAnsweringAfterDisposalChangesNothing)
{
    BattleScreenRig rig;
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10, 20, 30})));
    // Proves that requests are still open at disposal. With none left, the rest of the test would
    // show nothing.
    const int32_t outstanding = screen->getLoadCountdown();
    ASSERT_GT(outstanding, 0);
    screen->dispose();
    // Gives the open requests time to answer the disposed screen. The background sprite still
    // exists, but it must not take its picture, and no canvas may be made from it.
    rig.runFor(500);
    EXPECT_FALSE(screen->bgSprite()->isLoaded());
    EXPECT_FALSE(screen->bgCanvas());
}

TEST(BattleGameState, TheEnemyTintSwapsTheChannelsWithoutHueSaturationAndBrightness)
{
    // No adjustment at all selects the fixed enemy matrix, which is different from an adjustment
    // of three zeros, tested below.
    const plat::ColorMatrix swap = plat::ColorMatrix::of(BattleGameState::createColorMatrixFilter(std::nullopt));
    EXPECT_EQ(swap.values(), BattleGameState::COLORMATRIX_ENEMY.matrix);
    EXPECT_EQ(swap.apply(0xFFFF0000), 0xFF0000FFu) << "red is drawn blue";
    EXPECT_EQ(swap.apply(0xFF00FF00), 0xFFFF0000u) << "green is drawn red";
    EXPECT_EQ(swap.apply(0xFF0000FF), 0xFF00FF00u) << "blue is drawn green";
    // Three different channel values show the rotation in one go: red takes the old green 34,
    // green the old blue 56 and blue the old red 12.
    EXPECT_EQ(swap.apply(0x80123456), 0x80345612u) << "alpha stays";

    // The three numbers are hue, saturation and brightness. All zero leaves a colour as it is and
    // doesn't swap the channels.
    const plat::ColorMatrix none = plat::ColorMatrix::of(BattleGameState::createColorMatrixFilter(std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(none.apply(0xFF336699), 0xFF336699u);
    // Saturation -100 % takes all colour; brightness +100 % makes white.
    const plat::ColorMatrix grey = plat::ColorMatrix::of(BattleGameState::createColorMatrixFilter(std::vector<int32_t>{0, -100, 0}));
    // Pure red has unlike red and blue channels, so they can only come out equal if the colour was
    // removed.
    const uint32_t g = grey.apply(0xFFFF0000);
    EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
    // Black is the hardest start for brightness: scaling would leave it black, so white shows that
    // the value is added.
    EXPECT_EQ(plat::ColorMatrix::of(BattleGameState::createColorMatrixFilter(std::vector<int32_t>{0, 0, 100})).apply(0xFF000000),
              0xFFFFFFFFu);
    // Half a turn of hue equals the matrix of the display list's own adjustment.
    plat::ColorMatrix turned;
    // adjustHue counts in half turns, so 1 here corresponds to the 180 degrees passed below.
    turned.adjustHue(1);
    EXPECT_EQ(plat::ColorMatrix::of(BattleGameState::createColorMatrixFilter(std::vector<int32_t>{180, 0, 0})).values(),
              turned.values());
}

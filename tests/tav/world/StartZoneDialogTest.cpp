/*
 * Checks the dialog that starts a zone: which campaign is selected, whether a start is allowed,
 * when the stamina boost is offered and what the start and cancel callbacks receive. The fixture
 * builds one zone with three campaigns that differ in cost, drops and boost permission, and a
 * player who can start the first. Tests then change the player, the clear counts or the remembered
 * campaign and read the dialog again. Clear counts and the remembered campaign are set before the
 * dialog opens, while stamina and robo limits are changed under an open one.
 */
#include "support/UiRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/ZoneDefWrapper.h"
#include "tav/data/compati/BattleRewardDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/ClearRankContainer.h"
#include "tav/world/StartZoneDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

using strelltest::UiRig;
using tav::StartZoneDialog;

namespace {

constexpr int32_t ZONE = 15;

std::shared_ptr<tav::ProbableItemDef> drop(int32_t kind, int32_t id)
{
    auto item = std::make_shared<tav::ItemParam>();
    item->kind = kind;
    item->id = id;
    auto entry = std::make_shared<tav::ProbableItemDef>();
    entry->item = item;
    return entry;
}

// The rig is a member, so each test gets its own, and SetUp fills in the shared game data from
// scratch every time.
struct StartZoneDialogTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        // The remembered campaign index lives in the local record, which must exist before a test
        // or the dialog touches it.
        tav::DataStorage::makeLocalData();
        rig.texts->texts["zone.boost.stamina"] = "stamina %1";
        rig.texts->texts["zone.boost.drop"] = "drops x%1";
        auto& model = rig.model();
        // Both rates are percentages added to the plain value: a cost of 10 becomes 15, and the
        // drop rate doubles.
        model.rule().staminaBoostAddRate = 50;
        model.rule().staminaBoostRewardRate = 100;
        model.addRobo(10);
        model.addPlanet(1, {ZONE});
        // Table 1 holds a robo beside the money and table 2 money only. The boost offer depends on
        // that difference.
        auto robos = std::make_shared<tav::BattleRewardDef>();
        robos->id = 1;
        robos->items = std::vector<std::shared_ptr<tav::ProbableItemDef>>{drop(tav::ItemParam::KIND_MONEY, 100),
                                                                          drop(tav::ItemParam::KIND_ROBO, 10)};
        model.settings().battleRewardTable.set(1, robos);
        auto coins = std::make_shared<tav::BattleRewardDef>();
        coins->id = 2;
        coins->items = std::vector<std::shared_ptr<tav::ProbableItemDef>>{drop(tav::ItemParam::KIND_MONEY, 100)};
        model.settings().battleRewardTable.set(2, coins);
        zone = &model.addZone(ZONE, 3);
        zone->planetId = 1;
        // By index, the campaigns cost 10, 5 and 7. Campaign 0 drops robos, campaign 1 has no robo
        // in its table, and campaign 2 drops robos but forbids the boost, so each one tests a
        // different reason.
        const int32_t costs[] = {10, 5, 7};
        const int32_t rewards[] = {1, 2, 1};
        for (int i = 0; i < 3; ++i) {
            (*zone->campaigns)[size_t(i)]->staminaConsumption = int8_t(costs[i]);
            (*zone->campaigns)[size_t(i)]->rewardId = rewards[i];
        }
        (*zone->campaigns)[2]->disableRoboDropBoost = true;
        auto& player = rig.player();
        player.stamina->currentValue = 30;
        player.stamina->maxChargeableValue = 30;
        // The owned robo, number 1, goes into the first deck slot as leader. Without it every
        // start would fail on the leader check.
        model.own(1, 10);
        model.putInDeck(0, 0, 1);
    }

    // Loads the dialog, pushes it and lets its opening motion finish. The callbacks only record
    // what they are given, so no battle starts, and they capture the fixture, which outlives the
    // dialog.
    std::shared_ptr<StartZoneDialog> open()
    {
        StartZoneDialog::Arguments arguments;
        arguments.zone = std::make_shared<tav::ZoneDefWrapper>(rig.settings().zoneTable.find(ZONE)[0]);
        arguments.start = [this](int state, int32_t index, StartZoneDialog&, bool boost) {
            started = std::make_tuple(state, index, boost);
        };
        arguments.cancel = [this] { ++cancels; };
        auto dialog = std::make_shared<StartZoneDialog>(arguments);
        for (int i = 0; i < 20 && !dialog->isLoaded(); ++i)
            rig.frame();
        EXPECT_TRUE(dialog->isLoaded());
        zokr::Zo::pushState(dialog);
        rig.runFor(600);
        return dialog;
    }

    void clear(int32_t campaign) { tav::UserDataWrapper::wrapper.countZoneCleared(ZONE, campaign); }

    UiRig rig;
    // Points into the model's own data; the rig owns the zone.
    tav::ZoneDef* zone = nullptr;
    // Empty until the dialog first calls start, then overwritten by each later call.
    std::optional<std::tuple<int, int32_t, bool>> started;
    int cancels = 0;
};

} // namespace

TEST_F(StartZoneDialogTest, TheStartStateChecksLeaderThenStaminaThenTheRoboBox)
{
    auto& player = rig.player();
    struct Case {
        bool leader;
        int16_t stamina;
        int robos;
        int state;
    };
    // The robo column is not a real count. The player owns one robo, and 101 is turned into a
    // limit of 0 and 100 into a limit of 1, so a full box still passes. Stamina equal to the cost
    // is also enough: 10 passes, 9 does not. The last two cases fail several checks at once and
    // pin the order.
    const Case cases[] = {
        {true, 10, 100, StartZoneDialog::STATE_OK},
        {true, 9, 100, StartZoneDialog::STATE_SHORTAGE_STAMINA},
        {true, 10, 101, StartZoneDialog::STATE_OVER_ROBO},
        {false, 9, 101, StartZoneDialog::STATE_NOTEXIST_LEADER},
        {true, 9, 101, StartZoneDialog::STATE_SHORTAGE_STAMINA},
    };
    auto dialog = open();
    for (const Case& c : cases) {
        rig.model().putInDeck(0, 0, c.leader ? 1 : 0);
        player.stamina->currentValue = c.stamina;
        player.maxRobos = c.robos >= 101 ? 0 : 1;
        // One dialog serves all cases, so the state has to be worked out from the player on every
        // call, not kept from the opening.
        EXPECT_EQ(dialog->getState(), c.state) << c.leader << "/" << c.stamina << "/" << c.robos;
    }
    // The last case still applies here. A refused start reaches the callback too, carrying the
    // reason as its state.
    dialog->start();
    ASSERT_TRUE(started);
    EXPECT_EQ(*started, std::make_tuple(StartZoneDialog::STATE_SHORTAGE_STAMINA, 0, false));
}

TEST_F(StartZoneDialogTest, TheBoostIsOfferedOnlyForAClearedCampaignWithRoboDropsThatAllowsIt)
{
    {
        auto dialog = open();
        EXPECT_FALSE(dialog->boostShown()) << "never cleared";
        EXPECT_EQ(dialog->startButton()->shownText(), "10");
        // The uncleared dialog is removed first, so the next one is built after the clears and
        // picks them up.
        zokr::Zo::popState();
        rig.frame();
    }
    // All three campaigns are cleared, so any that still lacks the offer does so for another
    // reason.
    clear(0);
    clear(1);
    clear(2);
    auto dialog = open();
    ASSERT_TRUE(dialog->boostShown());
    EXPECT_EQ(dialog->boostStaminaLine(), "stamina 15");
    EXPECT_EQ(dialog->boostDropLine(), "drops x2");

    // The mark in the box and the dialog's boost are set separately here, and both must be reset
    // when the mode changes.
    dialog->boostCheck()->check(true);
    dialog->toggleBoost(true);
    EXPECT_TRUE(dialog->staminaBoost());
    EXPECT_EQ(dialog->startButton()->shownText(), "15");
    // 14 covers the plain cost of 10 but not the boosted 15, so this shows that the check uses the
    // boosted cost.
    rig.player().stamina->currentValue = 14;
    EXPECT_EQ(dialog->getState(), StartZoneDialog::STATE_SHORTAGE_STAMINA);
    rig.player().stamina->currentValue = 15;
    dialog->start();
    EXPECT_EQ(*started, std::make_tuple(StartZoneDialog::STATE_OK, 0, true));

    // Another mode turns the boost off; a drop table without robos offers none.
    dialog->modeList()->select(1);
    // The boost and the box are cleared at once, while the panel needs the 400 ms below to fade
    // before it counts as hidden.
    EXPECT_FALSE(dialog->staminaBoost());
    EXPECT_FALSE(dialog->boostCheck()->check());
    EXPECT_EQ(dialog->startButton()->shownText(), "5");
    rig.runFor(400);
    EXPECT_FALSE(dialog->boostShown());
    // A campaign that disables the boost offers none either.
    dialog->modeList()->select(2);
    EXPECT_EQ(dialog->startButton()->shownText(), "7");
    EXPECT_FALSE(dialog->boostShown());
    // Back to a campaign with the offer while the panel fades out: it ends shown.
    dialog->modeList()->select(1);
    dialog->modeList()->select(0);
    rig.runFor(400);
    EXPECT_TRUE(dialog->boostShown());
    EXPECT_TRUE(dialog->boostCheck()->visible);
    EXPECT_TRUE(dialog->boostCheck()->exists) << "the fade-out's end does not take it away";
}

TEST_F(StartZoneDialogTest, OpensOnTheRememberedCampaignAndFallsBackWhenItIsGone)
{
    // The index is stored before the dialog opens, since the dialog reads it to pick its first
    // campaign.
    tav::DataStorage::getLocalData()->setSelectedCampaignIndex(ZONE, 2);
    {
        auto dialog = open();
        EXPECT_EQ(dialog->selectedCampaign(), 2);
        EXPECT_EQ(dialog->startButton()->shownText(), "7");
        EXPECT_TRUE(dialog->randomPrizeLabel());
        EXPECT_FALSE(dialog->clearRank()->visible);
        // The label reads the planet's prefix (its id without one) and the zone's number.
        EXPECT_EQ(dialog->stagePrefix(), "1");
        EXPECT_EQ(StartZoneDialog::stageNumberText(ZONE), "5");
        zokr::Zo::popState();
        rig.frame();
    }
    // With three campaigns, 7 is out of range, and the dialog falls back to the first one with its
    // cost of 10.
    tav::DataStorage::getLocalData()->setSelectedCampaignIndex(ZONE, 7);
    auto dialog = open();
    EXPECT_EQ(dialog->selectedCampaign(), 0);
    EXPECT_EQ(dialog->startButton()->shownText(), "10");
}

TEST_F(StartZoneDialogTest, TheBackButtonClosesTheDialogThenCallsTheCancel)
{
    auto dialog = open();
    rig.hold(*dialog->backButton());
    rig.runFor(200);
    EXPECT_EQ(cancels, 1);
    // Either sign of closing will do: the dialog has been disposed, or it is no longer the top
    // state.
    EXPECT_TRUE(dialog->disposed || zokr::Zo::states().back() != dialog);
}

// Numbers restart after every ten zones and run from 1 to 10, never 0, as (id - 1) % 10 + 1 does:
// 11 gives 1, 20 gives 10, and the fixture's zone 15 gives 5.
TEST(StartZoneDialog, StageNumbers)
{
    EXPECT_EQ(StartZoneDialog::stageNumberText(1), "1");
    EXPECT_EQ(StartZoneDialog::stageNumberText(10), "10");
    EXPECT_EQ(StartZoneDialog::stageNumberText(11), "1");
    EXPECT_EQ(StartZoneDialog::stageNumberText(20), "10");
    EXPECT_EQ(StartZoneDialog::stageNumberText(1000), "10");
}

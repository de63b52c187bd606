/*
 * Plays RewardDialog from the push to the final tap on a ResultRig and checks its steps, its
 * labels and what it hands back to the caller. Tests build a RewardData, push the dialog through
 * open(), then either step the rig until a wanted label or step is there, or let drive() answer
 * the dialogs that open on top. drive() leaves its findings in seen, followAt and endAt, which a
 * test that drives more than once has to reset. Progress is read from the chain's list of reached
 * steps, so the number and order of steps matter here.
 */
#include "support/ResultRig.h"

#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/RankGaugeSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::ResultRig;
using tav::ItemParam;
using tav::RewardData;
using tav::RewardDialog;
using zokr::Zo;

namespace {

// GoogleTest builds the fixture anew for each test, but a loop over cases inside one test shares
// it, so state left by one case reaches the next.
struct RewardDialogTest : ::testing::Test {
    ResultRig rig;
    int callbacks = 0;
    std::vector<std::string> seen;
    // Both times are on drive()'s own count, not on the rig's clock; -1 means the moment has not
    // come.
    int followAt = -1;
    int endAt = -1;
    // The prompt last declined, so that drive() taps it once even if it stays on top for further
    // frames. Owning it keeps its address from being reused, so a later prompt compares as
    // different.
    std::shared_ptr<tav::FollowConfirmDialog> answered;

    // The raid boss cases name robo 160 in raidBossId, so it is added here.
    RewardDialogTest()
    {
        rig.deck(0);
        rig.addRobo(160);
    }
    // A plain result with no items, supporter or raid boss set, and no rank panel, as clearRankId
    // is -1. Tests fill in the rest on the fresh object.
    static std::shared_ptr<RewardData> reward()
    {
        auto data = std::make_shared<RewardData>();
        data->exp = 150;
        data->money = 1200;
        data->rankPoint = 40;
        data->clearRankId = -1;
        data->normalItemCount = 8;
        return data;
    }
    std::shared_ptr<RewardDialog> open(RewardDialog::Arguments arguments)
    {
        // Fills only what the caller left empty. A test that passes its own callback has to raise
        // callbacks itself if it reads the count.
        if (!arguments.campaignDef)
            arguments.campaignDef = std::make_shared<tav::CampaignDef>();
        if (!arguments.callback)
            arguments.callback = [this] { ++callbacks; };
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. With another kind
        // of state on top the cast gives null, and the caller receives that null.
        EXPECT_TRUE(tav::ZoUtil::pushDialog(RewardDialog::CLASS_NAME, arguments));
        auto dialog = std::dynamic_pointer_cast<RewardDialog>(Zo::state());
        EXPECT_TRUE(dialog) << "its pictures were in";
        return dialog;
    }
    std::shared_ptr<RewardDialog> open(std::shared_ptr<RewardData> data)
    {
        RewardDialog::Arguments arguments;
        arguments.rewardData = std::move(data);
        return open(std::move(arguments));
    }
    // Plays the screen through, answering the presentation and the prompt, until the tap label
    // or the encounter; the states seen on top, in order.
    void drive(RewardDialog& dialog)
    {
        // Adds 16 for each pass and gives up at 30000, leaving endAt as it was, so callers check
        // it. The 1100 ms run before a prompt is declined are not added to t.
        for (int t = 0; t < 30000; t += 16) {
            const std::string top = ResultRig::top();
            // Only changes are recorded, so RewardDialog is listed a second time when it comes
            // back to the top after another dialog.
            if (seen.empty() || seen.back() != top)
                seen.push_back(top);
            // The follow step is the eighth.
            if (followAt < 0 && dialog.chain().reached().size() >= 8)
                followAt = t;
            // The panel can be missing while its dialog is already on top; such a pass taps
            // nothing and moves on a frame.
            if (top == "EvolutionDialog")
                if (auto evolution = Zo::getStateDesignationClass<tav::EvolutionDialog>(); evolution->panel())
                    rig.tap(*evolution->panel()->button());
            if (top == "FollowConfirmDialog") {
                auto prompt = Zo::getStateDesignationClass<tav::FollowConfirmDialog>();
                if (prompt != answered) {
                    answered = prompt;
                    rig.runFor(1100);
                    rig.tap(*prompt->noButton());
                }
            }
            // Checked before the next frame, so an encounter already on top in the pass that sets
            // followAt gives both times the same t, a gap of 0.
            if (top == "AppearRaidBossState" || dialog.chain().tapEnabled()) {
                endAt = t;
                return;
            }
            rig.frame();
        }
    }
};

} // namespace

TEST_F(RewardDialogTest, StepsFollowItemsEvolutionsSupporterAndRaidBoss)
{
    struct Case {
        bool items, evolution, supporter, raidBoss;
        std::vector<std::string> seen;
        // From the follow step to the encounter, or to the tap label.
        int gap;
    };
    const std::vector<Case> cases{
        {false, false, false, false, {"RewardDialog"}, 500},
        {true, false, false, false, {"RewardDialog"}, 500},
        {true, true, false, false, {"RewardDialog", "EvolutionDialog", "RewardDialog"}, 500},
        // No items: no presentation even with an evolved robo.
        {false, true, false, false, {"RewardDialog"}, 500},
        {true, false, true, false, {"RewardDialog", "FollowConfirmDialog", "RewardDialog"}, 500},
        // A raid boss after items without a supporter: the items stay 2400 ms, then slide out.
        {true, false, false, true, {"RewardDialog", "AppearRaidBossState"}, 2400 + 500},
        // With a supporter the slide-out follows the step at once.
        {true, false, true, true, {"RewardDialog", "FollowConfirmDialog", "RewardDialog", "AppearRaidBossState"}, 500},
        // Nothing to slide: the encounter opens at once.
        {false, false, false, true, {"RewardDialog", "AppearRaidBossState"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << c.evolution << c.supporter << c.raidBoss);
        seen.clear();
        // drive() sets followAt only while it is negative, so a value kept from the last case
        // would falsify the gap.
        followAt = endAt = -1;
        auto data = reward();
        if (c.items)
            data->items = std::vector<std::shared_ptr<ItemParam>>{
                ResultRig::item(ItemParam::KIND_MONEY, 0, 500), ResultRig::item(ItemParam::KIND_ROBO, 100)};
        if (c.supporter)
            data->supportedRecommendUserProfile = ResultRig::supporter();
        data->raidBossId = c.raidBoss ? 160 : 0;
        RewardDialog::Arguments arguments;
        arguments.rewardData = data;
        // Index 1 holds the robo and index 0 stays null. newRobo is given in all cases; it is the
        // presence of oldRobo, together with items, that brings up the presentation.
        if (c.evolution)
            arguments.oldRobo = RewardDialog::Robos({nullptr, rig.own(1, 100, 1)});
        arguments.newRobo = RewardDialog::Robos({nullptr, rig.own(1, 100, 1)});
        auto dialog = open(std::move(arguments));
        drive(*dialog);
        EXPECT_EQ(seen, c.seen);
        ASSERT_GE(endAt, 0);
        const int gap = endAt - followAt - (c.supporter ? 1100 + 500 : 0);
        // The tolerance of 48 is three passes of drive(). Cases with a supporter are judged by the
        // states seen, not by the gap.
        if (!c.supporter) {
            EXPECT_NEAR(gap, c.gap, 48);
        }
        EXPECT_EQ(dialog->items()->cards().size(), c.items ? 2u : 0u);
        EXPECT_EQ(dialog->chain().tapLabel() != nullptr, !c.raidBoss);
        // An encounter lies above the dialog, so one pop is not enough there. The loop goes down
        // to the bottom state, from which the next case starts.
        Zo::popState();
        while (Zo::states().size() > 1)
            Zo::popState();
        rig.frame();
    }
}

TEST_F(RewardDialogTest, TapsBeforeTheLabelAreIgnoredAndTheFirstAfterItEnds)
{
    auto dialog = open(reward());
    // Up to 40 rounds of 150 ms, so 6 s at most, with a press and the back key in each. The press
    // comes before the time runs, so none falls after the label has appeared.
    for (int i = 0; i < 40; ++i) {
        rig.press();
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        rig.runFor(150);
        if (dialog->chain().tapEnabled())
            break;
    }
    EXPECT_EQ(callbacks, 0);
    ASSERT_TRUE(dialog->chain().tapEnabled());
    // Steps with nothing to show are listed too. That is why drive() can take eight names as the
    // follow step, and the rank test five names as deckExp.
    EXPECT_EQ(dialog->chain().reached(),
        (std::vector<std::string>{
            "title", "reward", "money", "rankPoint", "deckExp", "items", "evolution", "follow", "finish"}));
    // The first press ends the screen; the second must not call back again.
    rig.press();
    rig.press();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(RewardDialogTest, TheTitleBandShowsTimeRankAndMultipliers)
{
    auto campaign = std::make_shared<tav::CampaignDef>();
    campaign->type = tav::CampaignDef::TYPE_TIMEATTACK;
    campaign->timelimit = 95;
    campaign->rewardBonus = 20;
    // The only rank sits at index 0 but has id 2, so clearRankId has to be matched against the id,
    // not the position.
    auto rank = std::make_shared<tav::CampaignClearRankParam>();
    rank->id = 2;
    rank->dropBonus = 25;
    rank->rewardBonus = 5;
    campaign->ranks = std::vector<std::shared_ptr<tav::CampaignClearRankParam>>{rank};
    // %1 takes the whole and %2 the tenths, with the hundredths cut: a bonus of 25 makes 1.25,
    // shown as 1.2, and 5 makes 1.05, shown as 1.0.
    rig.text("zone.rank.bonus.drop", "drop x%1.%2");
    rig.text("zone.rank.bonus.reward", "reward x%1.%2");
    auto data = reward();
    data->clearRankId = 2;
    data->rewardBoostValue = 50;
    RewardDialog::Arguments arguments;
    arguments.campaignDef = campaign;
    arguments.rewardData = data;
    arguments.clearTime = 65432;
    arguments.eventRewardBonus = 10;
    auto dialog = open(std::move(arguments));
    ASSERT_TRUE(dialog->clearRank());
    // 65432 ms are 65.432 s, and hundredths are rounded up, so 43.2 becomes 44. The limit of 95 is
    // in seconds.
    EXPECT_EQ(dialog->shown("clearTime"), "01:05.44");
    EXPECT_EQ(dialog->shown("timeLimit"), "01 : 35 . 00");
    EXPECT_EQ(dialog->shown("bonus0"), "drop x1.2");
    EXPECT_EQ(dialog->shown("bonus1"), "reward x1.0");
    // The bonus heading stands clear of the rank letter in the panel's centre.
    const auto& boxes = dialog->clearRankBoxes();
    EXPECT_GT(boxes.heading.width, 0);
    EXPECT_GT(boxes.letter.width, 0);
    EXPECT_GE(boxes.heading.x, boxes.letter.x + boxes.letter.width);
    // Both lines stand whole inside the upper right box, the second above its lower edge.
    ASSERT_EQ(boxes.lines.size(), 2u);
    for (const auto& line : boxes.lines) {
        EXPECT_GT(line.height, 0);
        EXPECT_GE(line.y, boxes.bonusBox.y);
        EXPECT_LE(line.y + line.height, boxes.bonusBox.y + boxes.bonusBox.height);
        EXPECT_GE(line.x, boxes.bonusBox.x);
        EXPECT_LE(line.x + line.width, boxes.bonusBox.x + boxes.bonusBox.width);
    }
    rig.until([&] { return dialog->shown("total").has_value(); });
    // 100 + 20 from the campaign + 5 from the rank + 10 from the event = 135, cut to x1.3. The
    // boost of 50 stays out of this sum and has its own x1.5.
    EXPECT_EQ(dialog->missionRate(), 135);
    EXPECT_EQ(dialog->shown("boost"), "x1.5");
    EXPECT_EQ(dialog->shownColor("boost"), 0xFF80FF00u);
    EXPECT_EQ(dialog->shown("total"), "x1.3");
    EXPECT_EQ(dialog->shownColor("total"), 0xFFFF7ED4u) << "any event bonus shows the total in pink";
    EXPECT_DOUBLE_EQ(dialog->totalShift(), 90);
    rig.until([&] { return dialog->shown("money").has_value(); });
    EXPECT_EQ(dialog->shown("money"), "1200");
}

TEST_F(RewardDialogTest, NoBoostNorBonusShowsNoMultiplier)
{
    auto dialog = open(reward());
    // The multipliers are up before the money in the test above, so waiting for the money gives
    // their absence a meaning.
    rig.until([&] { return dialog->shown("money").has_value(); });
    EXPECT_FALSE(dialog->shown("boost"));
    EXPECT_FALSE(dialog->shown("total"));
    EXPECT_FALSE(dialog->clearRank()) << "no clear rank id, no panel";
}

TEST_F(RewardDialogTest, RankUpsCountTheWrapsAndTheCapEndsFull)
{
    struct Case {
        int16_t rank;
        int32_t points, reward, ups, shown, next;
    };
    // A rank takes 100 points here. 250 from rank 1 wraps twice and leaves 50, with 50 to go. From
    // rank 9, 50 + 100 reaches the cap of 10, which is not counted as a wrap and leaves 0 to go.
    for (const Case& c : std::vector<Case>{{1, 0, 250, 2, 3, 50}, {1, 0, 0, 0, 1, 100}, {9, 50, 100, 0, 10, 0}}) {
        rig.player().playerRank = c.rank;
        rig.player().rankPoint = c.points;
        auto data = reward();
        data->rankPoint = c.reward;
        auto dialog = open(data);
        // The fifth step, deckExp, follows rankPoint, so the rank figures are settled by then.
        rig.until([&] { return dialog->chain().reached().size() >= 5; });
        EXPECT_EQ(dialog->rankUps(), c.ups) << c.rank << "+" << c.reward;
        EXPECT_EQ(dialog->shownRank(), c.shown) << c.rank << "+" << c.reward;
        EXPECT_EQ(dialog->nextRankExp(), c.next) << c.rank << "+" << c.reward;
        Zo::popState();
        rig.frame();
    }
}

TEST_F(RewardDialogTest, TheScreenShowsTheModelItDoesNotChange)
{
    // A stand-in for the campaign mode: it reads the model when the screen hands back, then applies.
    tav::UserDataWrapper& player = tav::UserDataWrapper::wrapper;
    const auto deck = player.getDeckWrapper(0);
    auto before = std::make_tuple(player.getPlayerRank(), rig.player().rankPoint, deck->getRoboWrapper(0)->getLevel(),
        deck->getRoboWrapper(1)->getLevel(), rig.player().money);
    decltype(before) handed;
    auto data = reward();
    data->exp = 250;
    data->rankPoint = 350;
    data->items = std::vector<std::shared_ptr<ItemParam>>{ResultRig::item(ItemParam::KIND_MONEY, 0, 500)};
    data->supportedRecommendUserProfile = ResultRig::supporter();
    RewardDialog::Arguments arguments;
    arguments.rewardData = data;
    // Reads the model first and applies the points afterwards; the other way round, handed would
    // contain the change made here.
    arguments.callback = [&] {
        handed = std::make_tuple(player.getPlayerRank(), rig.player().rankPoint, deck->getRoboWrapper(0)->getLevel(),
            deck->getRoboWrapper(1)->getLevel(), rig.player().money);
        player.addRankPoint(data->rankPoint);
        ++callbacks;
    };
    auto dialog = open(std::move(arguments));
    drive(*dialog);
    // The slots previewed the levels after the experience.
    EXPECT_EQ(dialog->deck()->slots()[0]->level(), 3);
    EXPECT_EQ(dialog->shownRank(), 4);
    rig.press();
    ASSERT_EQ(callbacks, 1);
    EXPECT_EQ(handed, before);
    // Applying the same 350 points to the model lands on the rank the screen had previewed.
    EXPECT_EQ(player.getPlayerRank(), 4);
}

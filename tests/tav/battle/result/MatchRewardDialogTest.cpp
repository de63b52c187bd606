/*
 * Plays the match result dialog frame by frame and reads back the texts, colours and pictures it
 * shows. The fixture seeds one league with one points mark, and the player's points, before a
 * dialog is pushed; open() pushes one and takes it back from the top of the state stack. Most
 * checks wait until the dialog's phase chain has come far enough, since its values appear phase by
 * phase. The slot layout of the deck strip is checked by direct calls, without playing anything.
 */
#include "platform/app/CanvasSize.h"
#include "support/ResultRig.h"

#include "tav/battle/result/DeckExpStrip.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using strelltest::ResultRig;
using tav::ItemParam;
using tav::MatchRewardDialog;
using zokr::Zo;

namespace {

struct MatchRewardDialogTest : ::testing::Test {
    ResultRig rig;
    int callbacks = 0;

    MatchRewardDialogTest()
    {
        rig.deck(1);
        rig.text("battle.match.clear.point.desc", "points %1");
        rig.text("battle.match.clear.wins.desc", "streak %1");
        auto league = std::make_shared<tav::LeagueDef>();
        league->type = 2;
        auto mark = std::make_shared<tav::LeagueWinsRewardDef>();
        // In the points list the wins field holds a number of points. 100 lies between the
        // player's 90 and the 105 that the 15 points of win() lead to.
        mark->wins = 100;
        league->pointReward = std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>>{mark};
        rig.settings().leagues = std::vector<std::shared_ptr<tav::LeagueDef>>{league};
        rig.player().leaguePoint = 90;
    }
    MatchRewardDialog::Arguments win()
    {
        MatchRewardDialog::Arguments a;
        a.isWin = true;
        a.addExp = 50;
        a.addMoney = 300;
        a.rewardBoostValue = 25;
        a.addMatchPoint = 15;
        a.winChain = 2;
        a.maxWinChain = 2;
        a.callback = [this] { ++callbacks; };
        return a;
    }
    // The push is checked with EXPECT_TRUE because a gtest ASSERT cannot leave a function that
    // returns a value. If another state is on top, the cast gives null.
    std::shared_ptr<MatchRewardDialog> open(MatchRewardDialog::Arguments a)
    {
        EXPECT_TRUE(tav::ZoUtil::pushDialog(MatchRewardDialog::CLASS_NAME, a));
        return std::dynamic_pointer_cast<MatchRewardDialog>(Zo::state());
    }
};

} // namespace

TEST_F(MatchRewardDialogTest, AWinShowsTheStreakPointsUpAndTheNoteOfTheMarkReached)
{
    auto a = win();
    a.items = std::vector<std::shared_ptr<ItemParam>>{ResultRig::item(ItemParam::KIND_MONEY, 0, 100)};
    auto dialog = open(a);
    EXPECT_EQ(dialog->shown("winChain"), "2");
    // A negative result from until() counts as the condition never having come true.
    ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
    // A boost of 25 makes 125 percent, and the hundredths are cut, not rounded: x1.2.
    EXPECT_EQ(dialog->shown("boost"), "x1.2");
    EXPECT_EQ(dialog->shown("money"), "300");
    EXPECT_EQ(dialog->shown("oldPoint"), "90");
    EXPECT_EQ(dialog->shown("newPoint"), "105");
    EXPECT_EQ(dialog->shownColor("newPoint"), MatchRewardDialog::UP_COLOR);
    EXPECT_EQ(dialog->arrow(), "status_arrow1");
    EXPECT_EQ(dialog->items()->noteLabel()->getText(), "points 100");
    EXPECT_EQ(dialog->leagueImage()->color(), 0xFFFFFFFFu);
    rig.press();
    // The second press must change nothing: the callback runs once for a dialog.
    rig.press();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(MatchRewardDialogTest, ADefeatShowsTheLossInBlueUnderAGreyLeague)
{
    // With no points gained or lost the colour is plain white, while the arrow still follows isWin
    // and not the sign of the points.
    const std::vector<std::tuple<bool, int32_t, uint32_t, std::string>> cases{
        {false, -20, MatchRewardDialog::DOWN_COLOR, "status_arrow1_blue"},
        {false, 0, 0xFFFFFFFF, "status_arrow1_blue"},
        {true, 0, 0xFFFFFFFF, "status_arrow1"},
    };
    for (const auto& [isWin, points, color, arrow] : cases) {
        auto a = win();
        a.isWin = isWin;
        a.addMatchPoint = points;
        a.rewardBoostValue = 0;
        auto dialog = open(a);
        ASSERT_GE(rig.until([&] { return dialog->shown("newPoint").has_value(); }), 0);
        EXPECT_EQ(dialog->shown("newPoint"), std::to_string(90 + points));
        EXPECT_EQ(dialog->shownColor("newPoint"), color);
        EXPECT_EQ(dialog->arrow(), arrow);
        EXPECT_FALSE(dialog->shown("boost"));
        EXPECT_EQ(dialog->shown("winChain").has_value(), isWin);
        EXPECT_EQ(dialog->leagueImage()->color(), isWin ? 0xFFFFFFFFu : MatchRewardDialog::GREY_LEAGUE);
        // Each dialog is taken off the stack before the next is pushed, so the cases do not pile
        // up.
        Zo::popState();
        rig.frame();
    }
}

TEST_F(MatchRewardDialogTest, SixSlotsMakeARowOfFourFlushRightAndTwoFlushLeft)
{
    // Columns are 252 apart and rows 170: the first row runs from 138 to 138 + 3 * 252 = 894, and
    // the second starts again at 10.
    const std::vector<std::pair<double, double>> places{
        {138, 271}, {390, 271}, {642, 271}, {894, 271}, {10, 441}, {262, 441}};
    for (int i = 0; i < 6; ++i) {
        const auto place = tav::DeckExpStrip::placeOf(i, 6);
        EXPECT_DOUBLE_EQ(place.x, places[size_t(i)].first) << i;
        EXPECT_DOUBLE_EQ(place.y, places[size_t(i)].second) << i;
    }
    EXPECT_DOUBLE_EQ(tav::DeckExpStrip::placeOf(0, 1).x, plat::CanvasSize::width - 10 - 232 - 3 * 252.0);
    // A lone row sits midway between the two rows above: 252 + 170 - 66 = 356, which is also (271
    // + 441) / 2.
    EXPECT_DOUBLE_EQ(tav::DeckExpStrip::placeOf(0, 1).y, 252 + 170 - 66);
    auto dialog = open(win());
    ASSERT_EQ(dialog->deck()->slots().size(), 6u);
}

TEST_F(MatchRewardDialogTest, ALeagueTheSettingsLackLosesItsPictureAndNotesOnly)
{
    // The settings hold only the league of type 2, so 7 finds none. The dialog must still reach
    // its tap, and the note stays empty although 90 to 105 passes a mark.
    rig.player().leagueId = 7;
    auto a = win();
    a.items = std::vector<std::shared_ptr<ItemParam>>{ResultRig::item(ItemParam::KIND_STAMINA, 0, 1)};
    auto dialog = open(a);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->leagueImage());
    ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
    EXPECT_EQ(dialog->rewardNote(), "");
}

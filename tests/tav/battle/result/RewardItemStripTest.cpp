/*
 * Checks the item strip inside a RewardDialog: when its cards fall, which of them get a treasure
 * box or an excess label, which sound is chosen and which pictures are requested. open() pushes a
 * dialog whose reward carries just the items and flags under test, and the tests then step the rig
 * until the strip reaches the wanted state. Since rig.until returns the time from its own call,
 * consecutive waits measure the gaps between events.
 */
#include "support/ResultRig.h"

#include "tav/battle/result/RewardDialog.h"
#include "tav/battle/result/RewardItemStrip.h"
#include "tav/common/ZoUtil.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::ResultRig;
using tav::ItemParam;
using tav::RewardItemStrip;
using zokr::Zo;

namespace {

struct RewardItemStripTest : ::testing::Test {
    ResultRig rig;

    // Items from index normal onward count as bonus items and get a box. The excess flags run
    // parallel to the items and may be left out altogether; first asks for the first-clear note.
    std::shared_ptr<tav::RewardDialog> open(std::vector<std::shared_ptr<ItemParam>> items, int8_t normal,
        std::optional<std::vector<int32_t>> excess = std::nullopt, bool first = false)
    {
        auto data = std::make_shared<tav::RewardData>();
        data->clearRankId = -1;
        data->items = std::move(items);
        data->normalItemCount = normal;
        data->isExcessFlags = std::move(excess);
        tav::RewardDialog::Arguments a;
        a.campaignDef = std::make_shared<tav::CampaignDef>();
        a.rewardData = data;
        a.firstClear = first;
        a.callback = [] {};
        EXPECT_TRUE(tav::ZoUtil::pushDialog(tav::RewardDialog::CLASS_NAME, a));
        return std::dynamic_pointer_cast<tav::RewardDialog>(Zo::state());
    }
    // Leaves the bottom state in place, so that a test can open another dialog on it.
    void close()
    {
        while (Zo::states().size() > 1)
            Zo::popState();
        rig.frame();
    }
};

} // namespace

TEST_F(RewardItemStripTest, CardsFallInTurnAndTheBandFollowsTheLastFlash)
{
    auto dialog = open({ResultRig::item(ItemParam::KIND_MONEY, 10), ResultRig::item(ItemParam::KIND_STAMINA, 0, 2),
                           ResultRig::item(ItemParam::KIND_BATTLE, 3)},
        2, std::vector<int32_t>{0, 1, 2}, true);
    RewardItemStrip& strip = *dialog->items();
    ASSERT_GE(rig.until([&] { return !strip.cards().empty(); }), 0);
    // Counted from the first card, and the next wait from the second, so 200 is expected both
    // times and not 200 and 400.
    const int second = rig.until([&] { return strip.cards().size() >= 2; });
    const int third = rig.until([&] { return strip.cards().size() >= 3; });
    EXPECT_NEAR(second, 200, 20);
    EXPECT_NEAR(third, 200, 20);
    // Card centres stand 130 apart around 568: 438, 568 and 698 for the three cards, 59 being the
    // offset from a card's x to its centre.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(strip.cards()[i]->x + 59, 568 + 130.0 * (double(i) - 1));
    // The third card is a bonus item in a treasure box; the second is the only excess one.
    EXPECT_FALSE(strip.boxes()[0]);
    ASSERT_TRUE(strip.boxes()[2]);
    EXPECT_TRUE(strip.excessLabels()[1]);
    EXPECT_FALSE(strip.excessLabels()[2]) << "a flag of 2 is not excess";
    EXPECT_EQ(strip.sound(), "acquired");
    // 320 ms of fall, 200 ms of flash, then 500 ms.
    const int band = rig.until([&] { return strip.band() != nullptr; });
    EXPECT_NEAR(band, 320 + 200 + 500, 50);
    EXPECT_TRUE(strip.excessLabels()[1]->visible);
    EXPECT_EQ(strip.faces()[1]->color(), RewardItemStrip::EXCESS_TINT);
    EXPECT_DOUBLE_EQ(strip.boxes()[2]->y + strip.boxes()[2]->height, 0) << "the box stands on the card";
    ASSERT_GE(rig.until([&] { return strip.noteLabel() != nullptr; }), 0);
    // No text was given to the rig for this key, and the label shows the key itself.
    EXPECT_EQ(strip.noteLabel()->getText(), "battle.quest.clear.first.desc");
    const std::string names = strip.names();
    EXPECT_EQ(names.rfind("10 coins / ", 0), 0u) << names;
    // Three names are joined by two separators; a slash within a name would upset this count.
    EXPECT_EQ(std::count(names.begin(), names.end(), '/'), 2) << names;
}

TEST_F(RewardItemStripTest, TreasureAmongTheItemsPlaysTheTreasureSound)
{
    for (const int32_t kind : {ItemParam::KIND_ROBO, ItemParam::KIND_FREE_METAL, ItemParam::KIND_GACHA_TICKET,
             ItemParam::KIND_CHALLENGE_CUBE}) {
        // The treasure comes second, after money, so the sound has to be chosen from the whole
        // list and not from the first item.
        auto dialog = open({ResultRig::item(ItemParam::KIND_MONEY, 0, 1), ResultRig::item(kind, 2)}, 0);
        ASSERT_GE(rig.until([&] { return !dialog->items()->cards().empty(); }), 0);
        EXPECT_EQ(dialog->items()->sound(), "treasure") << kind;
        EXPECT_TRUE(dialog->items()->boxes()[0]) << "a normal count of 0 puts every item in a box";
        // Without this the next pass would push its dialog on top of the finished one.
        close();
    }
}

TEST_F(RewardItemStripTest, CardPicturesComeByKind)
{
    auto dialog
        = open({ResultRig::item(ItemParam::KIND_GACHA_TICKET, 2), ResultRig::item(ItemParam::KIND_GACHA_TICKET, 0),
                   ResultRig::item(ItemParam::KIND_BOOST_TICKET, 4), ResultRig::item(ItemParam::KIND_CHALLENGE_CUBE, 5),
                   ResultRig::item(ItemParam::KIND_ROBO, 100), ResultRig::item(ItemParam::KIND_MATERIAL, 1)},
            6);
    // Drops what opening the dialog requested. It has to happen before the first card appears, or
    // card pictures would be lost from the record.
    rig.assets->requests.clear();
    ASSERT_GE(rig.until([&] { return dialog->items()->cards().size() == 6; }), 0);
    // Six cards but four pictures: the gacha ticket with id 0 and the material request nothing
    // under these prefixes. The rest come in item order, with the item's id at the end of the
    // path.
    EXPECT_EQ(rig.assets->requestsOf({"ui/gachaticket_big_", "boostbig/", "cubebig/", "card/"}),
        (std::vector<std::string>{"ui/gachaticket_big_2", "boostbig/4", "cubebig/5", "card/100"}));
}

/*
 * Plays the reward dialog from its first card to its closing callback on 16 ms frames and measures
 * the time between the stages. A test opens the dialog with items and, for an evolution, the robos
 * before and after it, then calls until() for one stage after another. Each until() starts where
 * the last one stopped, so its result is the gap since then and the order of the calls matters.
 * The tables for the sound and the title banner need no open dialog and check those parts
 * directly.
 */
#include "platform/app/CanvasSize.h"
#include "support/ShowRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/ui/GetRoboTitle.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using tav::CommonRewardDialog;
using tav::ItemParam;
using zokr::Zo;

namespace {

std::shared_ptr<ItemParam> item(int32_t kind, int32_t id, int32_t num = 1)
{
    auto param = std::make_shared<ItemParam>();
    param->kind = kind;
    param->id = id;
    param->num = num;
    return param;
}

struct CommonRewardDialogTest : ::testing::Test {
    strelltest::ShowRig rig;
    int callbacks = 0;

    CommonRewardDialogTest()
    {
        tav::ZoUtil::resetForTests();
        rig.addRobo(100);
        // Few keys get a text here. A key without one comes back with a question mark in front,
        // which the item names below rely on.
        rig.text("present.item.coin", "%1 coins");
        rig.text("battle.reward.please.tap", "Tap");
        rig.startScreen();
    }
    // Expects the dialog to be the current state as soon as show() returns, so a test that holds
    // pictures back must not hold those the dialog itself waits for.
    std::shared_ptr<CommonRewardDialog> open(CommonRewardDialog::Items items, CommonRewardDialog::Robos old = {},
                                             CommonRewardDialog::Robos after = {}, bool mail = false)
    {
        auto dialog = CommonRewardDialog::show(std::move(items), std::move(old), std::move(after), std::nullopt, mail,
                                               "desc", [this] { ++callbacks; });
        EXPECT_EQ(Zo::state(), dialog) << "its pictures were in";
        return dialog;
    }
    // Runs 16 ms frames until the condition holds; the time that took, or -1.
    int until(const std::function<bool()>& done, int limit = 6000)
    {
        // The condition is checked before the first frame, so one that already holds gives 0.
        // Results are multiples of 16: a stage due at 200 ms is seen at 208, which is why the
        // tests compare with a tolerance.
        for (int t = 0; t <= limit; t += 16) {
            if (done())
                return t;
            rig.frame();
        }
        return -1;
    }
    // The press goes to the dimmed background, not to the prompt's text.
    void press(const CommonRewardDialog& dialog) { rig.tap(*dialog.dim()); }
};

} // namespace

TEST_F(CommonRewardDialogTest, CardsFallInTurnAndTheBannerFollowsTheLastLight)
{
    auto dialog = open({item(ItemParam::KIND_MONEY, 500), item(ItemParam::KIND_ROBO, 100), item(ItemParam::KIND_STAMINA, 3)});
    // Item 0 starts at once, 1 at 200 ms, 2 at 400 ms, in a centred row 118 px apart.
    EXPECT_EQ(dialog->cards().size(), 1u);
    const int second = until([&] { return dialog->cards().size() >= 2; });
    // The second wait starts when card 1 appears, so its time is added to get the time since the
    // opening.
    const int third = until([&] { return dialog->cards().size() >= 3; }) + second;
    EXPECT_NEAR(second, 200, 16);
    EXPECT_NEAR(third, 400, 16);
    // 59 is half of the 118 px slot, so this compares card centres: 450, 568 and 686.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(dialog->cards()[i]->x + 59, 568 - 118 + 118.0 * double(i));

    // The last card lands after 640 px at 2000 px/s, its light then plays 200 ms, and the band
    // starts 500 ms later; no press counts until the prompt shows.
    const int lit = until([&] { return dialog->cards()[2]->length() == 1; });
    ASSERT_GE(lit, 0);
    // Counted from the third card's appearance, not from the opening: 640 px at 2000 px/s take 320
    // ms, and the light adds 200.
    EXPECT_NEAR(lit, 320 + 200, 40);
    press(*dialog);
    const int band = until([&] { return dialog->band() != nullptr; });
    // The 32 adds two frames that pass during the early press, outside both waits.
    EXPECT_NEAR(band + 32, 500, 20);
    // The band starts a whole canvas width to the left, just out of sight.
    EXPECT_DOUBLE_EQ(dialog->band()->x, -plat::CanvasSize::width);
    const int named = until([&] { return dialog->caption() != nullptr; });
    EXPECT_NEAR(named, 227, 40);
    EXPECT_EQ(dialog->itemNames(), "500 coins / robo100 / ?present.item.battery");
    // The band's bottom is at 640 - 132 = 508, and the description ends 36 px below it, at 544.
    EXPECT_DOUBLE_EQ(dialog->description()->y + dialog->description()->height, 640 - 132 + 36);

    const int prompt = until([&] { return dialog->prompt() != nullptr; });
    EXPECT_NEAR(prompt, 500, 20);
    EXPECT_EQ(dialog->prompt()->getText(), "Tap");
    EXPECT_EQ(callbacks, 0) << "the presses before the prompt did nothing";
    // Two presses in a row must still run the callback once, as the count after the closing shows.
    press(*dialog);
    press(*dialog);
    rig.runFor(600);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NE(Zo::state(), dialog);
}

TEST_F(CommonRewardDialogTest, TheSoundSaysWhetherATreasureCame)
{
    using Items = CommonRewardDialog::Items;
    // One treasure among the items is enough, as the money and cube pair shows. Money, charge
    // metal and battle items alone give the plain sound.
    const std::vector<std::pair<Items, std::string>> cases{
        {{item(ItemParam::KIND_MONEY, 500)}, "acquired"},
        {{item(ItemParam::KIND_MONEY, 500), item(ItemParam::KIND_CHALLENGE_CUBE, 2)}, "treasure"},
        {{item(ItemParam::KIND_ROBO, 100)}, "treasure"},
        {{item(ItemParam::KIND_FREE_METAL, 10)}, "treasure"},
        {{item(ItemParam::KIND_GACHA_TICKET, 1)}, "treasure"},
        {{item(ItemParam::KIND_CHARGE_METAL, 10), item(ItemParam::KIND_BATTLE, 2)}, "acquired"},
    };
    for (const auto& [items, sound] : cases)
        EXPECT_EQ(CommonRewardDialog::soundOf(items), sound);
}

TEST_F(CommonRewardDialogTest, CardPicturesComeByKindAndALateOneIsDropped)
{
    // Holds back just the pictures under these three prefixes, so the dialog still opens at once
    // as open() expects.
    rig.assets->hold = true;
    rig.assets->holdOnly = {"battleitem/", "boostbig/", "cubebig/"};
    auto dialog = open({item(ItemParam::KIND_BATTLE, 2), item(ItemParam::KIND_BOOST_TICKET, 1),
                        item(ItemParam::KIND_CHALLENGE_CUBE, 3), item(ItemParam::KIND_GACHA_TICKET, 5),
                        item(ItemParam::KIND_RANKPOINT, 40)});
    // Five cards start 200 ms apart, the last at 800 ms, so all have asked for their pictures by
    // now.
    rig.runFor(900);
    EXPECT_EQ(rig.assets->requestsOf({"card/", "battleitem/", "boostbig/", "cubebig/"}),
              (std::vector<std::string>{"battleitem/2", "boostbig/1", "cubebig/3"}));
    EXPECT_EQ(rig.assets->requests.back(), "ui/gachaticket_big_5");
    EXPECT_EQ(dialog->cards().size(), 5u) << "a kind without a picture still takes its slot";
    // The order matters: the held pictures arrive after the dialog is gone. No check follows, as
    // the late arrival merely has to pass without a crash.
    dialog->dispose();
    rig.assets->release();
}

TEST_F(CommonRewardDialogTest, EvolutionThenMailThenPromptEachHalfASecondLater)
{
    auto owned = rig.own(1, 100, 10, 0);
    auto evolved = rig.own(1, 100, 10, 1);
    auto dialog = open({item(ItemParam::KIND_ROBO, 100)}, std::vector<std::shared_ptr<tav::RoboData>>{owned},
                       std::vector<std::shared_ptr<tav::RoboData>>{evolved}, true);
    const int shown = until([&] { return dialog->caption() != nullptr; });
    ASSERT_GE(shown, 0);
    const int evolution = until([&] { return Zo::getStateDesignationClass<tav::EvolutionDialog>() != nullptr; });
    EXPECT_NEAR(evolution, 500, 20);
    auto evo = Zo::getStateDesignationClass<tav::EvolutionDialog>();
    ASSERT_GE(until([&] { return evo->panel() != nullptr; }), 0);
    rig.runFor(400);
    rig.tap(*evo->panel()->button());
    ASSERT_GE(until([&] { return Zo::getStateDesignationClass<tav::EvolutionDialog>() == nullptr; }), 0);
    // With the evolution dialog closed, the reward dialog is the current state again, and the 500
    // ms to the mail message count from here.
    EXPECT_EQ(Zo::state(), dialog) << "the evolution dialog closed at once";
    const int mail = until([&] { return Zo::getStateDesignationClass<tav::MessageDialog>() != nullptr; });
    EXPECT_NEAR(mail, 500, 20);
    auto message = Zo::getStateDesignationClass<tav::MessageDialog>();
    // The prompt has to wait until the mail message is closed.
    EXPECT_EQ(dialog->prompt(), nullptr);
    rig.runFor(400);
    rig.tap(*message->okButton());
    ASSERT_GE(until([&] { return Zo::getStateDesignationClass<tav::MessageDialog>() == nullptr; }), 0);
    const int prompt = until([&] { return dialog->prompt() != nullptr; });
    EXPECT_NEAR(prompt, 500, 20);
}

TEST_F(CommonRewardDialogTest, WithoutItemsOrEvolutionsTheDialogStillEnds)
{
    // No evolution: a null array or one of null entries.
    EXPECT_FALSE(CommonRewardDialog::anyEvolution(std::nullopt));
    EXPECT_FALSE(CommonRewardDialog::anyEvolution(std::vector<std::shared_ptr<tav::RoboData>>{nullptr, nullptr}));
    // A null entry in the old robos must lead past the evolution stage to the prompt, even with no
    // card to wait for.
    auto dialog = open({}, std::vector<std::shared_ptr<tav::RoboData>>{nullptr});
    ASSERT_GE(until([&] { return dialog->prompt() != nullptr; }), 0);
    EXPECT_EQ(Zo::getStateDesignationClass<tav::EvolutionDialog>(), nullptr);
    // The back key closes the dialog like a press once the prompt is there.
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    rig.runFor(600);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CommonRewardDialogTest, TheTitleBannerTakesItsCaptionAndHeightByType)
{
    struct Case {
        int type;
        int shown;
        std::string caption;
        int height;
    };
    using tav::GetRoboTitle;
    // Type 7 is out of range and falls back to type 0 with its caption. Type 2 is the one with the
    // taller banner.
    for (const Case& c : {Case{0, 0, "txt_get2", 84}, Case{1, 1, "txt_firstget", 84}, Case{2, 2, "txt_limitbreak", 144},
                          Case{3, 3, "txt_evocomplet", 84}, Case{7, 0, "txt_get2", 84}}) {
        auto banner = std::make_shared<GetRoboTitle>();
        ASSERT_TRUE(banner->isLoaded());
        banner->setup(c.type);
        EXPECT_EQ(banner->type(), c.shown) << c.type;
        EXPECT_EQ(GetRoboTitle::captionOf(banner->type()), c.caption) << c.type;
        EXPECT_EQ(banner->height, c.height) << c.type;
        EXPECT_EQ(banner->front()->height, c.height) << c.type;
    }
}

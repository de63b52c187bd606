// Golden frames of the shops as the program draws them: the generated placeholder pictures, the
// sample game's settings and texts, a player with balances, each screen once it has risen in.
#include "support/GoldenFrame.h"
#include "support/ShowRenderRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/shop/BoostShopDialog.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/shop/UpgradeState.h"
#include "tav/ui/CommonUIDesc.h"

#include "platform/store/FileBytes.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::GoldenFrame;
using strelltest::ShowRenderRig;

namespace {

struct ShopRender : ::testing::Test {
    void SetUp() override
    {
        rig.show.assets->packagedRoot = STRELL_RSRC_DIR;
        auto& player = rig.show.player();
        tav::GameSetting::def = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0.dat"));
        player.playerRank = 5;
        player.money = 13500;
        player.freeMetal = 40;
        player.chargeMetal = 5;
        rig.start();
        tav::CommonUIDesc::init();
    }
    // The state pushed once loaded, past its entry; the frame as drawn.
    plat::Bitmap shows(const std::shared_ptr<zokr::ZoState>& state)
    {
        for (int i = 0; i < 200 && !state->isLoaded(); ++i)
            rig.step();
        EXPECT_TRUE(state->isLoaded());
        zokr::Zo::pushState(state);
        rig.runFor(800);
        plat::Bitmap frame(ShowRenderRig::W, ShowRenderRig::H);
        frame.pixels() = rig.shot();
        return frame;
    }
    ShowRenderRig rig;
};

} // namespace

TEST_F(ShopRender, TheCoinShop)
{
    EXPECT_TRUE(GoldenFrame::matches(shows(std::make_shared<tav::MetalShopDialog>(tav::MetalShopDialog::TYPE_MONEY, [] {})),
                                     "shop-coins"));
}

TEST_F(ShopRender, TheShortageDialog)
{
    EXPECT_TRUE(GoldenFrame::matches(shows(std::make_shared<tav::LessMoneyDialog>(tav::LessMoneyArguments{
                                         tav::LessMoneyDialog::TYPE_METAL, "less.metal.desc.boost", [](int) {}})),
                                     "shop-shortage"));
}

TEST_F(ShopRender, TheUpgradeScreen)
{
    EXPECT_TRUE(GoldenFrame::matches(shows(std::make_shared<tav::UpgradeState>()), "shop-upgrades"));
}

TEST_F(ShopRender, TheBoostTicketShop)
{
    EXPECT_TRUE(GoldenFrame::matches(shows(std::make_shared<tav::BoostShopDialog>([] {})), "shop-boosts"));
}

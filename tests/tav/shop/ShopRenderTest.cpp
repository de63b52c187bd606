// Golden frames of the shops as the program draws them: the generated placeholder pictures through
// the program's own loaders, the sample game's settings and texts, a player with balances, each
// screen once it has risen in.
#include "support/GoldenFrame.h"
#include "support/PackagedRenderRig.h"

#include "tav/shop/BoostShopDialog.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/shop/UpgradeState.h"

#include <gtest/gtest.h>

using strelltest::GoldenFrame;

namespace {

struct ShopRender : ::testing::Test {
    void SetUp() override { rig.start(); }
    // The dialog pushed once loaded, past its entry; the frame as drawn.
    plat::Bitmap shows(const std::shared_ptr<zokr::ZoState>& state) { return rig.shows(state, false, 800); }
    strelltest::PackagedRenderRig rig;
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
    EXPECT_TRUE(GoldenFrame::matches(rig.shows(std::make_shared<tav::UpgradeState>(), true), "shop-upgrades"));
}

TEST_F(ShopRender, TheBoostTicketShop)
{
    EXPECT_TRUE(GoldenFrame::matches(shows(std::make_shared<tav::BoostShopDialog>([] {})), "shop-boosts"));
}

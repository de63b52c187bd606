#include "platform/app/CanvasSize.h"
#include "support/ShowRenderRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using strelltest::ShowRenderRig;
using tav::ItemParam;

namespace {

std::shared_ptr<ItemParam> item(int32_t kind, int32_t id)
{
    auto param = std::make_shared<ItemParam>();
    param->kind = kind;
    param->id = id;
    param->num = 1;
    return param;
}

} // namespace

TEST(CommonRewardDialogRender, CardsBandAndDimInPlace)
{
    ShowRenderRig rig;
    tav::ZoUtil::resetForTests();
    rig.show.addRobo(100).cost = 0;
    rig.show.assets->colors = {{"builtin/money_big", 0xFFFF0000}, {"ui/card_light", 0x00000000},
                               {"card/100", 0xFF0000FF}};
    rig.show.assets->sizes = {{"builtin/money_big", {100, 100}}, {"ui/card_light", {118, 134}}, {"card/100", {100, 116}}};
    rig.start();
    auto dialog = tav::CommonRewardDialog::show({item(ItemParam::KIND_MONEY, 500), item(ItemParam::KIND_ROBO, 100)},
                                                std::nullopt, std::nullopt, std::nullopt, false, "", nullptr);
    for (int i = 0; i < 200 && !dialog->prompt(); ++i)
        rig.step();
    ASSERT_NE(dialog->prompt(), nullptr);
    const auto shot = rig.shot();

    // 0x99 black over the white screen.
    EXPECT_TRUE(ShowRenderRig::shows(shot, 20, 20, Rgba{102, 102, 102, 255}));
    // Two cards centred on the canvas, 118 px apart: the money picture 9, 17 into the left one,
    // the robo's card 9, 9 into the right one.
    const double top = 320 - 67;
    EXPECT_TRUE(ShowRenderRig::shows(shot, 568 - 118 + 9 + 10, top + 17 + 10, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, 568 + 9 + 10, top + 9 + 10, Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, 568 - 118 + 4, top + 4, Rgba{102, 102, 102, 255})) << "around the picture";
    // The band, 0xDD teal over the dim, its bottom 132 px above the canvas's bottom.
    EXPECT_TRUE(ShowRenderRig::shows(shot, 30, plat::CanvasSize::height - 132 - 10, Rgba{60, 169, 169, 255}, 6));
    EXPECT_TRUE(ShowRenderRig::shows(shot, 30, plat::CanvasSize::height - 132 + 10, Rgba{102, 102, 102, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, 30, plat::CanvasSize::height - 132 - 110 - 10, Rgba{102, 102, 102, 255}));
}

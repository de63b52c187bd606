#include "support/ShowRenderRig.h"

#include "tav/battle/BattleRegistry.h"
#include "tav/battle/result/RaidBossHpSprite.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using strelltest::ShowRenderRig;

namespace {

std::shared_ptr<tav::RaidRewardDialog> open(int32_t hpLeft)
{
    auto info = std::make_shared<tav::RaidBattleInfo>();
    info->raidGroup = std::make_shared<tav::RaidGroupDef>();
    info->raidGroup->boss = std::make_shared<tav::CampaignEnemyParam>();
    info->hp = 20000;
    info->maxHp = 20000;
    info->isMaster = true;
    tav::RaidRewardDialog::Arguments a;
    a.info = tav::RaidBattleInfoWrapper::getRaidInfoWrapper(info);
    a.currentHp = hpLeft;
    a.rewardData = std::make_shared<tav::RewardData>();
    a.callback = [] {};
    EXPECT_TRUE(tav::ZoUtil::pushDialog(tav::RaidRewardDialog::CLASS_NAME, a));
    return std::dynamic_pointer_cast<tav::RaidRewardDialog>(zokr::Zo::state());
}

struct RaidRewardDialogRender : ::testing::Test {
    ShowRenderRig rig;

    RaidRewardDialogRender()
    {
        tav::ZoUtil::resetForTests();
        // Placeholder art: an opaque red bar picture and a transparent frame and captions, so
        // that the bar and the veil read back plainly.
        rig.show.assets->sizes = {{"builtin/raidboss_hp", {18, 15}}, {"builtin/mat_raidboss_hp", {32, 29}}};
        rig.show.assets->colors = {{"builtin/raidboss_hp", 0xFFFF0000}, {"builtin/mat_raidboss_hp", 0x00000000},
            {"locale/txt_raidbossbattle2", 0x00000000}};
        rig.show.model().ranks().maxRank = 10;
        rig.show.login();
        tav::BattleRegistry::registerStates();
        rig.start();
        tav::CommonUIDesc::init();
    }
};

} // namespace

TEST_F(RaidRewardDialogRender, TheBarDrainsToItsShareAndTheVeilDimsTheBandAtTheEnd)
{
    auto dialog = open(10000);
    ASSERT_TRUE(dialog);
    // The full bar before the drain: 464 px from 7 px into the gauge.
    const auto& gauge = *dialog->hpGauge();
    const double barY = gauge.globalY() + tav::RaidBossHpSprite::HEIGHT - 7 - 7;
    const double barX = gauge.globalX() + tav::RaidBossHpSprite::BAR_X;
    rig.step();
    auto shot = rig.shot();
    EXPECT_TRUE(ShowRenderRig::shows(shot, barX + 460, barY, Rgba{255, 0, 0, 255}, 8));
    for (int i = 0; i < 200 && !dialog->chain().tapEnabled(); ++i)
        rig.runFor(100);
    ASSERT_TRUE(dialog->chain().tapEnabled());
    shot = rig.shot();
    // Half the HP left: 232 px of bar, then the empty track; the veil (0x99 black) over all.
    EXPECT_TRUE(ShowRenderRig::shows(shot, barX + 220, barY, Rgba{102, 0, 0, 255}, 12));
    EXPECT_FALSE(ShowRenderRig::shows(shot, barX + 250, barY, Rgba{102, 0, 0, 255}, 12));
    // The backdrop lies on the back layer, under the fore layer of the screen below (here the
    // white one); the veil on the fore layer dims everything.
    EXPECT_TRUE(ShowRenderRig::shows(shot, 1120, 630, Rgba{102, 102, 102, 255}, 10));
}

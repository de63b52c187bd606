// Golden frames of the main menu and of the mission dialog as the offscreen GPU draws them, with
// the kit's placeholder pictures.
#include "support/GoldenFrame.h"
#include "support/ShowRenderRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/Value.h"
#include "tav/menu/MenuDialog.h"
#include "tav/menu/MissionListDialog.h"
#include "tav/menu/MissionListGroup.h"
#include "tav/ui/LoadingDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::GoldenFrame;
using strelltest::ShowRenderRig;
using tav::Value;

namespace {

// Repacks the rig's RGBA bytes into the bitmap type that GoldenFrame compares. The buffer has to
// hold a whole W by H frame, because pixelAt is asked for every position in it.
plat::Bitmap frameOf(const std::vector<uint8_t>& rgba)
{
    plat::Bitmap frame(ShowRenderRig::W, ShowRenderRig::H);
    for (int y = 0; y < ShowRenderRig::H; ++y)
        for (int x = 0; x < ShowRenderRig::W; ++x) {
            const auto p = strelltest::pixelAt(rgba, ShowRenderRig::W, x, y);
            // Alpha goes in the top byte, then red, green and blue, so opaque red (255, 0, 0, 255)
            // becomes 0xFFFF0000. Each channel is widened to uint32_t first, since an alpha of 128
            // or more shifted by 24 as a plain int would run into the sign bit.
            frame.setPixel32(x, y, (uint32_t(p.a) << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | uint32_t(p.b));
        }
    return frame;
}

void texts(strelltest::ShowRig& show)
{
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"option.player", "Player"}, {"option.player.id", "ID: "}, {"option.version", "Ver."},
             {"option.menu.option.sound", "Sound"}, {"option.menu.contact", "Contact"}, {"option.menu.option.push", "Notifications"},
             {"option.menu.metal", "Metal"}, {"option.menu.cache", "Clear cache"}, {"option.menu.to.title", "Back to title"},
             {"option.menu.credit", "Credits"}, {"option.menu.option.graphics", "Graphics"},
             {"option.player.comment.def", "Nice to meet you!"}, {"date.yyyymmddhh.until", "until %2/%3/%1 %4:00"},
             {"loginpresent.value.label.money", "%1"}, {"loginpresent.value.label.metal", "x"}})
        show.text(key, value);
}

} // namespace

TEST(MenuRender, TheMenuAsDrawn)
{
    ShowRenderRig rig;
    // ZoUtil is reached through static calls, so its state is reset before a new scene is built on
    // it.
    tav::ZoUtil::resetForTests();
    texts(rig.show);
    rig.show.login();
    rig.start();
    auto menu = std::make_shared<tav::MenuDialog>();
    tav::ZoUtil::pushState(menu);
    // A fixed number of steps, not a wait on a condition, so the picture is taken at the same
    // frame on each run.
    for (int i = 0; i < 60; ++i)
        rig.step();
    // These two checks stop the test before the comparison, so a menu that is not on top or lacks
    // entries is reported as that and not as a picture mismatch.
    ASSERT_EQ(zokr::Zo::state(), menu);
    ASSERT_EQ(menu->entries().size(), 8u);
    EXPECT_TRUE(GoldenFrame::matches(frameOf(rig.shot()), "menu"));
}

TEST(MenuRender, TheMissionDialogAsDrawn)
{
    ShowRenderRig rig;
    tav::ZoUtil::resetForTests();
    texts(rig.show);
    rig.show.login();
    for (int32_t id = 1; id <= 3; ++id) {
        auto def = std::make_shared<tav::MissionDef>();
        def->type = 1;
        def->title = "Mission " + std::to_string(id);
        def->desc = "Win %s battles";
        // One step with one parameter, so mission 2 reads "Win 4 battles" and has 4 as its goal.
        def->descParam = std::vector<Value>{Value::list({Value::number(id * 2)})};
        auto reward = std::make_shared<tav::ItemParam>();
        reward->kind = tav::ItemParam::KIND_MONEY;
        reward->id = 500 * id;
        reward->num = 1;
        def->rewards = std::vector<std::shared_ptr<tav::ItemParam>>{reward};
        // The number is read as yyyymmddhh: 2030 06 30 23 is drawn as "until 06/30/2030 23:00".
        // Zero leaves missions 1 and 2 without a deadline.
        def->finishDateHour = id == 3 ? 2030063023 : 0;
        rig.show.settings().missionTable.set(id, def);
    }
    rig.start();
    // Progress and values are indexed by mission id, and 255 keeps id 0 off the list. Mission 1
    // has 2 of 2 and can be claimed, mission 2 has 1 of 4, and mission 3 counts as received
    // through its -1. The last part names ids, not positions: mission 2 is new.
    const Value normal = Value::list({Value::bytes({255, 0, 0, 1}), Value::list({Value::number(0), Value::number(2), Value::number(1), Value::number(-1)}),
                                      Value::bytes({2})});
    tav::MissionListDialog::show(Value::list({normal, Value(), Value()}), {});
    std::shared_ptr<tav::MissionListDialog> dialog;
    // The dialog is looked up anew each frame because another state, such as the loading dialog,
    // may be on top, which makes the cast null. The limit of 200 turns a load that never ends into
    // a failure instead of a hang.
    for (int i = 0; i < 200; ++i) {
        rig.step();
        dialog = std::dynamic_pointer_cast<tav::MissionListDialog>(zokr::Zo::state());
        if (dialog && dialog->list(1)->setUpCount() == 3 && !zokr::Zo::getStateDesignationClass<tav::LoadingDialog>())
            break;
    }
    ASSERT_TRUE(dialog);
    for (int i = 0; i < 30; ++i)
        rig.step();
    EXPECT_TRUE(GoldenFrame::matches(frameOf(rig.shot()), "mission-dialog"));
}

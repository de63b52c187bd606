#include "scenes/VolleyBattle.h"
#include "support/FieldViewRig.h"
#include "support/UiRig.h"

#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/HpSpBar.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ports/DisplayListHook.h"
#include "tav/ports/SkeletonClockHook.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayShape.h"
#include "platform/skeleton/WorldClock.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using strelltest::VolleyBattle;

namespace {

struct BattleFieldViewRenderTest : ::testing::Test {
    strelltest::UiRenderRig r;
    std::shared_ptr<strelltest::FieldArmatures> armatures = std::make_shared<strelltest::FieldArmatures>();

    BattleFieldViewRenderTest()
    {
        plat::DisplayList::resetForTests();
        plat::WorldClock::resetForTests();
        zokr::ZoHooks::displayList = std::make_shared<tav::DisplayListHook>();
        zokr::ZoHooks::skeletonClock = std::make_shared<tav::SkeletonClockHook>();
        tav::DisplayListHook::start(*zokr::Zo::context(), r.W, r.H, 1);
        tav::ArmatureSource::install(armatures);
        VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    }
    ~BattleFieldViewRenderTest() override
    {
        tav::ArmatureSource::resetForTests();
        plat::DisplayList::resetForTests();
        plat::WorldClock::resetForTests();
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
    }

    // The middle of a robo's placeholder body: its feet stand on the anchor.
    static tav::FieldPoint bodyOf(const tav::RoboSprite& robo)
    {
        return {robo.x - robo.offset.x, robo.y - robo.offset.y - 30};
    }
    // The colour of the placeholder of the art a robo shows.
    static uint32_t artColor(const tav::RoboSprite& robo)
    {
        const tav::RoboDef& art = *(robo.model->rsrcDef ? robo.model->rsrcDef : robo.model->def);
        return strelltest::FieldArmatures::colorOf(art.rsrc >= 0 ? art.rsrc : art.id);
    }
};

TEST_F(BattleFieldViewRenderTest, NineAgainstNineMidBattleWithBarsMarkersACurveAndAFlash)
{
    // The stage's white screen goes under the back layer and the display list.
    std::static_pointer_cast<zokr::ZoModel>(r.screen->members().front())->drawingLayer = zokr::Zo::DRAWINGLAYER_BACK;
    tav::BattleFieldView view;
    r.screen->add(view.layers.root);
    {
        VolleyBattle volley(view, 7, false);
        view.setup(volley.battle.field());
        ASSERT_TRUE(view.isLoaded());
        auto frame = [&] {
            volley.frame(16);
            view.sync();
            r.step(16);
        };
        for (int i = 0; i < 250; ++i)
            frame();
        tav::SectionSprite& own = volley.battle.getSectionGroup(true).member(4);
        tav::SectionSprite& enemy = volley.battle.getSectionGroup(false).member(4);
        tav::SectionMarkers& ownMarks = *view.markersOf(&own);
        ownMarks.showPlace(-1);
        for (size_t i = 0; i < 9; ++i)
            view.markersOf(&volley.battle.getSectionGroup(false).member(i))->showInfoReloadRate(own, -1);
        ownMarks.showTargetMarker(&enemy);
        tav::RoboView& flashed = *view.viewOf(*volley.battle.getSectionGroup(false).member(0).getRobo());
        flashed.startDamageFlash(true);
        // The probed robo's gauge full, so that its left end is in sight.
        tav::RoboSprite& probed = *volley.battle.getSectionGroup(true).member(8).getRobo();
        probed.setHp(probed.model->getMaxHp());
        for (int i = 0; i < 3; ++i)
            frame();
        const auto shot = r.shot();

        // A player robo shows its placeholder colour; an enemy one through the enemy's colour matrix.
        const tav::RoboSprite& player = *volley.battle.getSectionGroup(true).member(8).getRobo();
        const tav::FieldPoint p = bodyOf(player);
        const uint32_t c = artColor(player);
        const Rgba playerColor{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), 255};
        EXPECT_TRUE(r.shows(shot, p.x, p.y, playerColor, 10));
        const tav::RoboSprite& foe = *volley.battle.getSectionGroup(false).member(8).getRobo();
        const tav::FieldPoint e = bodyOf(foe);
        const uint32_t f = artColor(foe);
        const Rgba enemyColor{int((f >> 8) & 0xFF), int(f & 0xFF), int((f >> 16) & 0xFF), 255};
        EXPECT_TRUE(r.shows(shot, e.x, e.y, enemyColor, 10));
        // The flashed robo is not its plain enemy colour.
        const tav::RoboSprite& hit = *volley.battle.getSectionGroup(false).member(0).getRobo();
        const tav::FieldPoint h = bodyOf(hit);
        const uint32_t hc = artColor(hit);
        const Rgba plainHit{int((hc >> 8) & 0xFF), int(hc & 0xFF), int((hc >> 16) & 0xFF), 255};
        EXPECT_FALSE(r.shows(shot, h.x, h.y, plainHit, 10));

        // The HP gauge of a bar: the white gauge picture through the bar's green.
        const tav::HpSpBar& bar = *view.viewOf(player)->hpSpBar;
        ASSERT_DOUBLE_EQ(bar.hpSprite->scale.x, 1.0 * player.model->hp / player.model->getMaxHp());
        const double gx = bar.hpSprite->globalX() + 1;
        const double gy = bar.hpSprite->globalY() + 1;
        EXPECT_TRUE(r.shows(shot, gx, gy, Rgba{0, 255, 212, 255}, 12));
        // The rate labels stand on the enemy cells, the target curve arcs between the grids.
        EXPECT_FALSE(view.layers.blendAdd->vertices().empty());
        EXPECT_TRUE(view.markersOf(&enemy)->targetSprite->visible);
    }
    r.screen->remove(view.layers.root);
}

} // namespace

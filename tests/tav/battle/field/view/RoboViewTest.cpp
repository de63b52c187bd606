/*
 * Puts robos on a simulated field, moves its clock by hand and reads what each robo's RoboView
 * then shows. Robos enter through the rig's core; game calls such as popupDamage or cues sent to
 * the view change the looks, and run or frame lets timers, animations and layers catch up. Most
 * expectations therefore depend on elapsed milliseconds, and the order of cue, run and check
 * matters. The popup tests run once for each side, because places and sways are mirrored between
 * player and enemy.
 */
#include "support/FieldViewRig.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/StatusModifier.h"
#include "tav/battle/field/view/AbilityIconManager.h"
#include "tav/battle/field/view/AbilityIconSprite.h"
#include "tav/battle/field/view/DamageFlashEffect.h"
#include "tav/battle/field/view/EscapeCountTimeText.h"
#include "tav/battle/field/view/GroundDamageEffect.h"
#include "tav/battle/field/view/HpSpBar.h"
#include "tav/battle/field/view/ModifierCountTimeText.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/battle/field/view/SkillNameBalloon.h"
#include "tav/battle/field/view/FieldLayers.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/WeaponDef.h"
#include "tav/ui/MessageWindowSprite.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/Zo.h"
#include "zokr/text/ZoFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using strelltest::FieldViewRig;
using tav::RoboView;

namespace {

// Shared setup: robo 1 keeps the rig's defaults and serves as the small ground robo, while robo 2
// is made large and of the air type. Tests needing other traits add their own definitions before a
// robo enters.
struct RoboViewTest : ::testing::Test {
    FieldViewRig r;

    RoboViewTest()
    {
        r.core.addRobo(1);
        auto& large = r.core.addRobo(2);
        large.size = 1;
        large.type = 1;
    }
    // The platform is a static shared by the whole process. Without this, the test that switches
    // to Android would change the looks in every test run after it.
    ~RoboViewTest() override { zokr::Zo::platform = platform_; }

    // Members are initialised in the order they are declared, so this reads the platform after the
    // rig has been built, and that is the value put back.
    const int32_t platform_ = zokr::Zo::platform;

    // Enters a robo and lets 3000 ms pass, which is past its entrance: the HP bar is hidden on
    // entering and visible by then. Use the core's enter directly when the state during the
    // entrance matters.
    tav::RoboSprite* settle(int32_t id, bool player = true, int32_t ix = 0, int32_t iy = 0)
    {
        tav::RoboSprite* robo = r.core.enter(player, id, ix, iy);
        r.run(3000);
        return robo;
    }
    // The label of the number that is up over the robo; none when none is.
    std::shared_ptr<zokr::ZoText> shownPopup(const RoboView& view) const
    {
        // Labels are searched in slot order, so with several up at once the lowest slot wins, not
        // the newest number. Tests that rely on this wait for the earlier labels to go first.
        // Slots may still be empty, hence the null check.
        const auto& up = r.view->layers.indicator->members();
        for (const auto& label : view.popups)
            if (label && std::find(up.begin(), up.end(), label) != up.end())
                return label;
        return nullptr;
    }
    static zokr::ZoPoint centreOf(const zokr::ZoText& label)
    {
        // Labels are placed by their top left corner, which moves with the width of the text.
        // Comparing centres keeps the expected places the same for "7" and "Miss".
        return {label.x + label.width / 2, label.y + label.height / 2};
    }
    static void dropModifier(tav::RoboModel& model, int32_t efxId)
    {
        // Removes the modifier from the model without telling the view, so the icons have to
        // notice the loss themselves as time runs.
        std::erase_if(model.modifier, [efxId](const auto& m) { return m->ability->efxId == efxId; });
    }
};

TEST_F(RoboViewTest, TheRulesShootLoopsComeFromTheArmatureThatTheViewLoads)
{
    // Set before the robos enter, because the shoot length is read below without running a single
    // frame.
    r.armatures->shootLoops = {2};
    tav::RoboSprite* plain = r.core.enter(true, 1, 0, 0);
    tav::RoboSprite* looping = r.core.enter(true, 2, 0, 2);
    ASSERT_TRUE(looping);
    EXPECT_EQ(plain->shootAnimeLength, 1);
    EXPECT_EQ(looping->shootAnimeLength, 3);
    // A large air robo: drawn 38 + 12 px lower on its box, its shadow at 0.85.
    RoboView& large = r.viewOf(*looping);
    // This comes to 110, the opposite of the y offset that RoboLayout gives a large air robo. The
    // small ground robo below stands at 96 by the same rule.
    EXPECT_EQ(large.armature->y, 192 - 32 - 38 - 12);
    EXPECT_DOUBLE_EQ(large.shadowSprite->scale.x, 0.85);
    EXPECT_EQ(r.viewOf(*plain).armature->y, 96);
}

TEST_F(RoboViewTest, LeavingASkillTurnsTheRoboBackToItsSidesFacing)
{
    // A move that turned the robo round and was cut short before it turned back.
    for (bool player : {true, false}) {
        tav::RoboSprite* robo = settle(1, player);
        RoboView& view = r.viewOf(*robo);
        // The two sides face opposite ways, so the facing is read from the armature and only its
        // sign is compared after the turn.
        const double facing = view.armature->scale.x;
        r.view->cue(*robo, tav::RoboCue::TurnedRound, 1);
        EXPECT_DOUBLE_EQ(view.armature->scale.x, -facing) << player;
        // A tilt is left over as well, so that the restoring cue has both the turn and the angle
        // to undo.
        r.view->cue(*robo, tav::RoboCue::Angle, 30);
        r.view->cue(*robo, tav::RoboCue::LooksRestored, 0);
        EXPECT_DOUBLE_EQ(view.armature->scale.x, facing) << player;
        EXPECT_DOUBLE_EQ(view.armature->angle, 0);
    }
}

TEST_F(RoboViewTest, TheBarReddensAsHpFallsAndShowsAfterTheEntrance)
{
    // Entered without settling, since the bar has to be seen hidden before the entrance ends.
    tav::RoboSprite* robo = r.core.enter(true, 1, 0, 0);
    tav::HpSpBar& bar = *r.viewOf(*robo).hpSpBar;
    EXPECT_FALSE(bar.visible);
    r.run(3000);
    EXPECT_TRUE(bar.visible);
    robo->setHp(500);
    // HP is out of 1000, so 500 halves the bar. The frame keeps full red while green and blue have
    // dropped to 0.4, which tints it red.
    EXPECT_DOUBLE_EQ(bar.hpSprite->scale.x, 0.5);
    EXPECT_DOUBLE_EQ(bar.frameSprite->colorComponent.red, 1);
    EXPECT_NEAR(bar.frameSprite->colorComponent.green, 0.4, 1e-9);
    EXPECT_NEAR(bar.frameSprite->colorComponent.blue, 0.4, 1e-9);
    // Integer division gives 166, just under a sixth of full HP, and there green has reached
    // exactly zero.
    robo->setHp(1000 / 6);
    EXPECT_DOUBLE_EQ(bar.frameSprite->colorComponent.green, 0);
    robo->setSp(250);
    EXPECT_DOUBLE_EQ(bar.spSprite->scale.x, 0.25);
}

TEST_F(RoboViewTest, OnlyCombinedRobosCarryACombineMark)
{
    tav::RoboSprite* plain = r.core.enter(true, 1, 0, 0);
    // The last argument makes this a robo combined of two; the plain one leaves it out and must
    // get no mark sprite at all.
    tav::RoboSprite* combined = r.core.enter(true, 1, 1, 0, 2);
    EXPECT_FALSE(r.viewOf(*plain).numCombinesSprite);
    RoboView& view = r.viewOf(*combined);
    ASSERT_TRUE(view.numCombinesSprite);
    EXPECT_DOUBLE_EQ(view.numCombinesSprite->alpha(), 0.78);
    // The same place as RoboLayout's rule for the player's side: the mark begins at the bar's
    // right end and stands 14 px above it.
    EXPECT_EQ(view.numCombinesSprite->x, view.hpSpBar->x + view.hpSpBar->width);
    EXPECT_EQ(view.numCombinesSprite->y, view.hpSpBar->y - 14);
    EXPECT_TRUE(view.baseFilter && view.baseFilter->glow());
}

TEST_F(RoboViewTest, TheIconCyclerShowsIconsInTurnAndDropsThoseThatEnded)
{
    tav::RoboSprite* robo = settle(1);
    tav::RoboModel& model = *robo->model;
    // The modifiers last 1000 s, far longer than the test, so an icon can end only when
    // dropModifier takes its modifier away.
    for (int32_t efx : {11, 12, 13})
        model.addStatusModifier(strelltest::ability(1, 10, 0, 1000000, 1000, efx));
    tav::AbilityIconManager& icons = *r.viewOf(*robo).buffIconManager;
    // 12 is added twice but counted once, so the manager holds three icons, and the first one
    // added is on show.
    for (int32_t efx : {11, 12, 13, 12})
        icons.addIcon(efx);
    ASSERT_EQ(icons.length(), 3u);
    auto shown = [&] { return icons.shownIcon() ? icons.shownIcon()->efxId : -1; };
    EXPECT_EQ(shown(), 11);
    EXPECT_TRUE(icons.shownIcon()->hasAffection());
    // Just over the one second that an icon stays before the next takes its turn.
    r.run(1008);
    EXPECT_EQ(shown(), 12);
    EXPECT_TRUE(icons.shownIcon()->hasAffection());
    // Removing the shown one shows the next at once.
    dropModifier(model, 12);
    r.run(112);
    EXPECT_EQ(shown(), 13);
    EXPECT_EQ(icons.length(), 2u);
    // Removing an earlier one keeps the shown one.
    dropModifier(model, 11);
    r.run(112);
    EXPECT_EQ(shown(), 13);
    dropModifier(model, 13);
    r.run(112);
    // With no icon left the manager's last shown id falls back to -1 too, so that a later icon
    // starts afresh.
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(icons.lastDisplayIconEfxId, -1);
    // The next icon shows at once, and the first switch comes a second after it.
    model.addStatusModifier(strelltest::ability(1, 10, 0, 1000000, 1000, 14));
    model.addStatusModifier(strelltest::ability(1, 10, 0, 1000000, 1000, 15));
    icons.addIcon(14);
    EXPECT_EQ(icons.switchIconTime, zokr::Zo::now + 1000);
    // Adding an icon while another is on show only queues it; 14 stays until the switch time.
    icons.addIcon(15);
    EXPECT_EQ(shown(), 14);
}

TEST_F(RoboViewTest, AHeavyFlashRunsOutAndALightOneGivesWayToAHeavyOne)
{
    RoboView& view = r.viewOf(*settle(1));
    view.startDamageFlash(true);
    r.run(160);
    // A light hit during a heavy flash is ignored. The heavy one began 160 ms ago, so it is still
    // active at 560 ms and over by 860 ms.
    view.startDamageFlash(false);
    ASSERT_TRUE(view.damageFlash->fatal);
    r.run(400);
    EXPECT_TRUE(view.damageFlash->active) << "the heavy flash keeps its 0.7 s";
    r.run(300);
    EXPECT_FALSE(view.damageFlash->active);
    view.startDamageFlash(false);
    r.run(100);
    // The other way round, the heavy flash replaces the light one and starts its own full 0.7 s,
    // not what was left of the light flash.
    view.startDamageFlash(true);
    EXPECT_TRUE(view.damageFlash->fatal);
    EXPECT_DOUBLE_EQ(view.damageFlash->countdown, 0.7);
    r.run(800);
    // Its end gives the robo its own filter back.
    EXPECT_FALSE(view.armature->displayObject->filter());
}

TEST_F(RoboViewTest, OnAndroidTheFlashBlinksByBlendModeAndLeavesTheFilter)
{
    zokr::Zo::platform = zokr::Zo::PLATFORM_ANDROID;
    RoboView& view = r.viewOf(*settle(1));
    view.startDamageFlash(false);
    bool screen = false;
    // The blink turns the blend mode on and off, so a single frame could miss it. Eight frames are
    // gathered and one with Screen is enough, while the filter has to stay unset in every one of
    // them.
    for (int i = 0; i < 8; ++i) {
        r.frame();
        screen |= view.armature->displayObject->blendMode() == plat::DisplayBlendMode::Screen;
        EXPECT_FALSE(view.armature->displayObject->filter());
    }
    EXPECT_TRUE(screen);
    // Once the flash has run out the blend mode must return to Auto, or the robo would stay
    // brightened.
    r.run(400);
    EXPECT_EQ(view.armature->displayObject->blendMode(), plat::DisplayBlendMode::Auto);
}

TEST_F(RoboViewTest, TheGroundTintKeepsItsFirstColourUntilRemoved)
{
    RoboView& view = r.viewOf(*settle(1, true, 0, 0));
    view.addGroundDamageEffect(0xFF0000);
    // A second tint while one is active is dropped, so the colour stays red until the first is
    // removed.
    view.addGroundDamageEffect(0x00FF00);
    r.frame();
    EXPECT_EQ(view.groundDamage->color, 0xFF0000u);
    ASSERT_TRUE(view.armature->displayObject->filter());
    EXPECT_TRUE(view.armature->displayObject->filter()->colorMatrix());
    // Removal clears the filter in the call itself, with no frame in between, and frees the tint
    // to take a new colour.
    view.removeGroundDamageEffect();
    EXPECT_FALSE(view.armature->displayObject->filter());
    view.addGroundDamageEffect(0x00FF00);
    EXPECT_EQ(view.groundDamage->color, 0x00FF00u);
}

TEST_F(RoboViewTest, SkillsOfOneNameShareOneBalloonPicture)
{
    // The picture cache is static and outlives a test. An entry left by another test would let the
    // check below pass even if setup stored nothing.
    tav::SkillNameBalloon::clearCache();
    tav::SkillDef a;
    a.name = "Blast";
    tav::SkillDef b;
    b.name = "Blast";
    auto first = std::make_shared<tav::SkillNameBalloon>();
    first->setup(a);
    const auto picture = tav::SkillNameBalloon::cached("Blast");
    ASSERT_TRUE(picture);
    auto second = std::make_shared<tav::SkillNameBalloon>();
    second->setup(b);
    // The two definitions are separate objects with equal names, so the same pointer here shows
    // that the cache is keyed by name.
    EXPECT_EQ(tav::SkillNameBalloon::cached("Blast"), picture);
    // Placed and grown from its bottom centre.
    EXPECT_EQ(first->origin.y, first->height);
    EXPECT_EQ(first->origin.x, first->width / 2);
    tav::SkillNameBalloon::clearCache();
    EXPECT_FALSE(tav::SkillNameBalloon::cached("Blast"));
}

TEST_F(RoboViewTest, ATimedAbilityCountsDownFromTenOverItsCell)
{
    tav::RoboSprite* robo = settle(1);
    // A duration of 10000 ms. The text shows whole seconds rounded down: 10 at the start, 9 with
    // 9984 ms left, 0 with 984 ms left, and it is disposed once the time is over.
    auto ten = strelltest::ability(1, 10, 0, 10000);
    // This text is built by the test and not by a view, so update has to be called by hand after
    // each run.
    tav::ModifierCountTimeText text(robo->getSection(), ten, zokr::ZoFont::fromFont("title", true, 36, true));
    EXPECT_EQ(text.text(), "10");
    r.run(16);
    text.update();
    EXPECT_EQ(text.text(), "9");
    r.run(9000);
    text.update();
    EXPECT_EQ(text.text(), "0");
    r.run(1000);
    text.update();
    EXPECT_TRUE(text.disposed);
}

TEST_F(RoboViewTest, TheEscapeSecondsGoWhenTheModelsTimeIsOut)
{
    auto model = r.core.model(1, false);
    model->escapeTime = 30000;
    tav::EscapeCountTimeText text(model, 0, 0, zokr::ZoFont::fromFont("title", true, 20, true));
    EXPECT_EQ(text.text(), "30");
    // The last part of a second reads as 0 but the text stays. Only a time of exactly 0 disposes
    // of it, so showing "0" and being finished are two different states.
    model->escapeTime = 400;
    text.update();
    EXPECT_EQ(text.text(), "0");
    model->escapeTime = 0;
    text.update();
    EXPECT_TRUE(text.disposed);
}

TEST_F(RoboViewTest, EachKindOfNumberOverARoboHasItsOwnColourAndHealsCarryNoSign)
{
    // The label of an avoided hit is looked up by key, so the word has to be in place before the
    // popup asks for it.
    r.ui.texts->texts["battle.popup.avoid"] = "Miss";
    tav::RoboSprite* robo = settle(1);
    RoboView& view = r.viewOf(*robo);
    struct Case {
        uint32_t value;
        bool fatal, repair, avoid;
        std::string text;
        uint32_t color;
    };
    const std::vector<Case> cases = {
        {120, false, false, false, "120", 0xDDFFDD00},
        {480, true, false, false, "480", 0xDDFF0000},
        // A heal that finds the robo at full HP still shows its zero.
        {0, false, true, false, "0", 0xDD00FFDD},
        {35, false, true, false, "35", 0xDD00FFDD},
        {0, false, false, true, "Miss", 0xDD00DDFF},
    };
    for (const Case& c : cases) {
        // The flags choose both text and colour: an avoided hit shows the word in place of its
        // value, and a heal shows its bare value without a plus sign.
        robo->popupDamage(c.value, c.fatal, c.repair, c.avoid);
        r.run(50);
        const auto shown = shownPopup(view);
        ASSERT_TRUE(shown) << c.text;
        EXPECT_EQ(shown->text(), c.text);
        EXPECT_EQ(shown->color(), c.color) << c.text;
        // Past its time on screen and past the spacing, so the next one shows at once.
        r.run(800);
    }
}

// One robo alone on the field, of either side, so that no shot of the other side adds numbers.
struct RoboViewPopupTest : RoboViewTest, ::testing::WithParamInterface<bool> {};

// Runs each popup test twice, with true as the player's side and false as the enemy's, and names
// the runs accordingly.
INSTANTIATE_TEST_SUITE_P(Sides, RoboViewPopupTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Player" : "Enemy"; });

TEST_P(RoboViewPopupTest, EachLabelRisesAlongItsOwnPathOverTheRobosSide)
{
    const bool player = GetParam();
    tav::RoboSprite* robo = settle(1, player);
    RoboView& view = r.viewOf(*robo);
    // The path's starting height, 18 px above the view's backpackY. All the label heights below
    // are measured from it.
    const double py = view.backpackY - 18;
    // Labels are taken in turn, each set off toward the robo's own side by its offset + 12.
    for (size_t i = 0; i < RoboView::POPUPS; ++i) {
        // No time is run between the call and the checks: with nothing else waiting, the label is
        // up at once and already 3 px below its starting height.
        robo->popupDamage(100 + uint32_t(i), false);
        ASSERT_EQ(shownPopup(view), view.popups[i]) << i;
        const double o = tav::RoboSprite::popupOffsets[i] + 12;
        const zokr::ZoPoint at = centreOf(*view.popups[i]);
        // 80 is the middle of the 160 px box. The offset goes right for the player and left for
        // the enemy, so one table serves both sides.
        EXPECT_DOUBLE_EQ(at.x, 80 + (player ? o : -o)) << i;
        EXPECT_DOUBLE_EQ(at.y, py + 3) << "jumped to its first node at once";
        r.run(800);
    }
    // Down 3 px at 120 px/s, up 21 px at 80 px/s, then 10 px at 40 px/s; gone at 450 ms.
    struct Step {
        uint32_t ms;
        double y;
    };
    // From py + 3 the label reaches py + 6 after 25 ms, then climbs 21 px to py - 15 at about 288
    // ms. At 160 ms it has climbed 135 ms * 80 px/s = 10.8 px, which gives py - 4.8. It is removed
    // before the last 10 px are finished.
    const Step steps[] = {{32, py + 6}, {160, py - 4.8}, {304, py - 15.5}, {432, py - 20.6}};
    robo->popupDamage(7, false);
    // The loop above used every slot once, so the turn has come round to the first label again.
    const std::shared_ptr<zokr::ZoText> label = view.popups[0];
    const double x = label->x;
    uint32_t t = 0;
    for (const Step& step : steps) {
        // The steps hold times since the popup, so only the difference from the previous step is
        // run.
        r.run(step.ms - t);
        t = step.ms;
        EXPECT_NEAR(centreOf(*label).y, step.y, 1.5) << "at " << step.ms;
        EXPECT_DOUBLE_EQ(label->x, x) << "straight up";
        EXPECT_EQ(shownPopup(view), label) << "at " << step.ms;
    }
    r.run(32);
    EXPECT_FALSE(shownPopup(view)) << "taken off the indicator layer 450 ms after it showed";
    r.run(800);
}

TEST_P(RoboViewPopupTest, EachKindOfNumberHasItsOwnSwayOrShake)
{
    r.ui.texts->texts["battle.popup.avoid"] = "Miss";
    struct Case {
        const char* what;
        bool fatal, repair, avoid;
        int32_t affection;
        int32_t ms;
        // The draw offset on the player's side; the enemy's is the opposite.
        double shift;
    };
    // On one label in turn, so that each kind sets the offset and the pivot anew.
    const Case cases[] = {
        {"heal", false, true, false, zokr::ZoModel::AFFECTION_SWING, 520, 35},
        {"plain", false, false, false, zokr::ZoModel::AFFECTION_CRASH_SHORT, 260, 0},
        {"miss", false, false, true, zokr::ZoModel::AFFECTION_SWING, 520, 20},
        {"heavy", true, false, false, zokr::ZoModel::AFFECTION_CRASH_ROTATE, 360, 0},
    };
    const bool player = GetParam();
    tav::RoboSprite* robo = settle(1, player);
    RoboView& view = r.viewOf(*robo);
    for (const Case& c : cases) {
        // Forces the first slot each time. A pivot or offset left by the previous kind would then
        // show up as a wrong value in the next.
        view.popupIndex = 0;
        robo->popupDamage(12, c.fatal, c.repair, c.avoid);
        const std::shared_ptr<zokr::ZoText> label = shownPopup(view);
        ASSERT_EQ(label, view.popups[0]) << c.what;
        EXPECT_EQ(label->affectionType(), c.affection) << c.what;
        // The enemy's shift is the exact opposite: a heal sways from 35 on the player's side and
        // from -35 on the enemy's.
        EXPECT_DOUBLE_EQ(label->offset.x, player ? c.shift : -c.shift) << c.what;
        if (c.fatal) {
            EXPECT_DOUBLE_EQ(label->pivot.x, label->width / 2) << "tilts about its top middle";
            EXPECT_DOUBLE_EQ(label->pose.angle, -20);
        }
        // The run lasts its own time; a sway outlasts the label's time on the layer.
        const uint32_t before = uint32_t(std::min(c.ms, 450)) - 30;
        r.run(before);
        EXPECT_TRUE(label->hasAffection()) << c.what << " at " << before;
        // Another 40 ms takes the short shakes 10 ms past their end. The 520 ms sways are skipped,
        // since their label leaves the layer at 450 ms.
        if (c.ms < 450) {
            r.run(40);
            EXPECT_FALSE(label->hasAffection()) << c.what << " ends at " << c.ms;
        }
        r.run(800);
    }
}

TEST_F(RoboViewTest, TheSkillReadyMarkStandsOverItsOwnRoboRatherThanOverTheOneBehind)
{
    // The generated robo armature and mark sizes, with which the mark once rose into the cell
    // behind and pointed at that robo's feet.
    r.armatures->sizes[1] = {96, 96};
    r.ui.assets->sizes["builtin/touch"] = {64, 64};
    tav::RoboSprite* behind = settle(1, true, 0, 0);
    tav::RoboSprite* front = settle(1, true, 0, 1);
    ASSERT_TRUE(behind && front);
    // A larger y is nearer the front. Swapping keeps the test independent of which way the row
    // index runs.
    if (front->y < behind->y)
        std::swap(front, behind);
    ASSERT_EQ(front->y - behind->y, 128) << "two rows of one column";
    const auto& mark = r.viewOf(*front).readySprite;
    ASSERT_TRUE(mark);
    // The mark's y is relative to its robo's box, so the robo's y is added to compare it with the
    // feet, which are in field coordinates.
    const double top = front->y + mark->y, bottom = top + mark->height;
    const double behindFeet = behind->getPosWithOffset().y, ownFeet = front->getPosWithOffset().y;
    // If the mark's middle lies below the feet of the robo behind, more than half of it is inside
    // its own robo's row.
    EXPECT_GT((top + bottom) / 2, behindFeet) << "most of the mark lies in its own robo's row";
    EXPECT_LT(bottom, ownFeet - 40) << "and over its robo's upper half";
}

TEST_F(RoboViewTest, NumbersRiseFromTheInfoPointOnceTheArmatureHasArrived)
{
    // Holds back the armature of robo 1, so the robo settles and takes a hit before its info point
    // is known. releaseHeld lets the armature arrive later.
    r.armatures->held = {1};
    tav::RoboSprite* robo = settle(1);
    RoboView& view = r.viewOf(*robo);
    // Until the armature says where its info point is, the robo's anchor stands in.
    const double anchor = view.backpackY;
    robo->popupDamage(5, false);
    EXPECT_DOUBLE_EQ(centreOf(*view.popups[0]).y, anchor - 18 + 3);
    r.armatures->releaseHeld();
    r.run(800);
    // The info point must really be higher than the anchor; were they equal, the second popup
    // could not show which of the two was used.
    ASSERT_LT(view.backpackY, anchor);
    robo->popupDamage(6, false);
    // The second number takes the next slot, and its height follows the updated backpackY.
    EXPECT_DOUBLE_EQ(centreOf(*view.popups[1]).y, view.backpackY - 18 + 3);
}

TEST_F(RoboViewTest, ALabelTakenAgainWhileUpStaysItsOwnTimeAndHiddenNumbersStayHidden)
{
    tav::RoboSprite* robo = settle(1);
    RoboView& view = r.viewOf(*robo);
    // Heavy hits in a burst wrap round the seven labels within the first one's 450 ms: the eighth
    // shows 160 ms after its call, at 272 ms.
    for (int i = 0; i < 8; ++i) {
        // The calls come 16 ms apart, faster than the labels can show. The eighth, with the value
        // 17, is made at 112 ms and falls on the first slot again.
        robo->popupDamage(10 + uint32_t(i), true);
        r.run(16);
    }
    // Brings the clock to 300 ms after the first call: the first showing would still be up, and
    // the eighth has just replaced it at 272 ms.
    r.run(300 - 8 * 16);
    const std::shared_ptr<zokr::ZoText> again = view.popups[0];
    EXPECT_EQ(again->text(), "17");
    // A reference to the layer's live list, so the later counts see labels come and go without
    // fetching it again.
    const auto& up = r.view->layers.indicator->members();
    EXPECT_EQ(std::count(up.begin(), up.end(), again), 1) << "on the layer once";
    // Now at 500 ms. The first showing's removal was due at 450 ms and must not take the label
    // down, because its second showing lasts until 272 + 450 = 722 ms. The next run, to 800 ms, is
    // past that.
    r.run(200);
    EXPECT_EQ(std::count(up.begin(), up.end(), again), 1) << "the first showing's removal lapsed";
    r.run(300);
    EXPECT_EQ(std::count(up.begin(), up.end(), again), 0);

    // A move that hides the numbers hides labels yet to be shown too; leaving the skill shows them.
    r.view->cue(*robo, tav::RoboCue::OverlaysHidden, 0);
    EXPECT_TRUE(again->visible) << "the slant keeps its numbers";
    // The cue's value matters: 0 leaves the numbers visible and 1 hides them. Hiding covers every
    // slot, so a number called for during the move stays unseen as well.
    r.view->cue(*robo, tav::RoboCue::OverlaysHidden, 1);
    robo->popupDamage(5, false);
    for (const auto& label : view.popups)
        EXPECT_FALSE(label->visible);
    r.view->cue(*robo, tav::RoboCue::LooksRestored, 0);
    for (const auto& label : view.popups)
        EXPECT_TRUE(label->visible);
    EXPECT_TRUE(view.hpSpBar->visible) << "the overlays of a move cut short come back with them";
}

TEST_F(RoboViewTest, TheNoTargetNoticeCalledAgainKeepsItsTimer)
{
    tav::RoboSprite* robo = settle(1);
    RoboView& view = r.viewOf(*robo);
    robo->popupNoTargetBalloon();
    ASSERT_TRUE(view.noTargetBalloon && view.noTargetBalloon->exists);
    r.run(1000);
    // Called again while the first notice is open. A restarted timer would keep it until 2700 ms,
    // but it has to be gone after 1200 + 500 = 1700 ms: still there at 1600, gone at 1760.
    robo->popupNoTargetBalloon();
    // 1200 ms shown and 500 ms closing from the first call.
    r.run(600);
    EXPECT_TRUE(view.noTargetBalloon->exists);
    r.run(160);
    EXPECT_FALSE(view.noTargetBalloon->exists);
}

TEST_F(RoboViewTest, ASealedSkillShowsTheSealNoticeAndNoNameBalloon)
{
    r.ui.texts->texts["battle.skill.limit.seal"] = "Sealed";
    tav::RoboSprite* robo = settle(1);
    // The modifier blocks skills, so the same call that normally names the skill puts up the
    // notice instead and creates no name balloon.
    robo->model->addStatusModifier(
        strelltest::ability(tav::SkillDef::ABILITY_ATTACKOFF, 1, tav::SkillDef::FLAG_SKILL));
    robo->showSkillNameBalloon();
    RoboView& view = r.viewOf(*robo);
    ASSERT_TRUE(view.canNotUseBalloon);
    EXPECT_TRUE(view.canNotUseBalloon->exists);
    EXPECT_FALSE(view.skillNameBalloon);
}

TEST_F(RoboViewTest, EffectsOnARoboStandAndSortWhereTheyAreBuilt)
{
    // The weapon's muzzle is named before the robos enter; the muzzle flash sprites checked
    // further down depend on it.
    auto& muzzled = r.core.addWeapon(2);
    muzzled.muzzle = "test";
    r.core.addRobo(3, 1000, 0, 2).effectOffsetY = 10;
    tav::RoboSprite* player = settle(3, true, 0, 0);
    tav::RoboSprite* enemy = settle(3, false, 0, 0);
    using Pick = std::function<std::shared_ptr<tav::SkeletonSprite>(RoboView&)>;
    // Takes the newest one-shot effect. An empty list gives null, which the ASSERT in the loop
    // reports, where back() on an empty list would be undefined.
    const Pick last = [](RoboView& v) { return v.oneShots.empty() ? nullptr : v.oneShots.back().second; };
    struct Case {
        const char* what;
        bool player;
        tav::RoboCue cue;
        Pick pick;
        // Relative to the robo's box, or to the canvas for effects at the robo's anchor.
        tav::FieldPoint at;
        bool atAnchor;
        double scaleX;
        int32_t sortOffset;
    };
    const double w = 160, h = 128;
    const Case cases[] = {
        {"aura", true, tav::RoboCue::AuraShown, [](RoboView& v) { return v.auraSprite; }, {w / 2, h - 32 + 1}, false,
         0.75, 0},
        {"skill start", true, tav::RoboCue::SkillStartEffect, last, {w / 2, h / 2 - 20}, false, 1, 0},
        {"heal", false, tav::RoboCue::HealEffect, last, {0, 0}, true, 1, 0},
        {"guard", true, tav::RoboCue::GuardEffect, [](RoboView& v) { return v.guardEffect; }, {0, 0}, true, 1, 80},
        {"concentrate", false, tav::RoboCue::ConcentrateEffectShown,
         [](RoboView& v) { return v.concentratedEffect; }, {w / 2, h / 2 - 10}, false, -1, 210},
        {"provoke", true, tav::RoboCue::ProvokeEffectShown, [](RoboView& v) { return v.provokeEffect; },
         {w / 2, h / 2 - 10}, false, 1, 210},
    };
    for (const Case& c : cases) {
        tav::RoboSprite& robo = c.player ? *player : *enemy;
        RoboView& view = r.viewOf(robo);
        // Effects stay on between cases, so the view collects them. The counts and sort checks
        // after the loop rely on those the player's robo still has.
        view.cue(c.cue, 0);
        const auto fx = c.pick(view);
        ASSERT_TRUE(fx) << c.what;
        const tav::FieldPoint anchor = robo.getPosWithOffset();
        // Effects with atAnchor set use the robo's field position; the others hang on the view's
        // body and use box coordinates, such as 80 for the middle.
        EXPECT_DOUBLE_EQ(fx->x, c.atAnchor ? anchor.x : c.at.x) << c.what;
        EXPECT_DOUBLE_EQ(fx->y, c.atAnchor ? anchor.y : c.at.y) << c.what;
        // Parent and coordinates have to agree: box coordinates are right only under the body, so
        // the body is the parent exactly when the effect is not at the anchor.
        EXPECT_EQ(fx->parent() == view.body, !c.atAnchor) << c.what;
        EXPECT_DOUBLE_EQ(fx->scale.x, c.scaleX) << c.what;
        EXPECT_EQ(fx->sortOffset, c.sortOffset) << c.what;
        EXPECT_TRUE(fx->visible) << c.what;
    }
    // The aura sorts just over the robo, the muzzle flashes two over it, on both muzzle bones.
    RoboView& view = r.viewOf(*player);
    // One frame lets the sort indices follow the robo before they are compared.
    r.frame();
    EXPECT_EQ(view.auraSprite->sortIndex(), player->sortIndex() + 1);
    ASSERT_TRUE(view.muzzleFlashSprite && view.muzzleFlashSprite1);
    view.cue(tav::RoboCue::MuzzleFlash, 0);
    EXPECT_TRUE(view.muzzleFlashSprite->exists && view.muzzleFlashSprite1->exists);
    EXPECT_EQ(view.muzzleFlashSprite->sortIndex(), view.armature->sortIndex() + 2);
    EXPECT_EQ(view.muzzleFlashSprite1->sortIndex(), view.armature->sortIndex() + 2);
    // The flashes are drawn in the container that the robos share, so the depth sort can place
    // them between robos.
    EXPECT_EQ(view.muzzleFlashSprite->displayParent, r.view->layers.sortable->container);
    // The run smoke too, wherever the robo stands in depth.
    ASSERT_TRUE(view.smokeSprite);
    EXPECT_EQ(view.smokeSprite->sortIndex(), view.armature->sortIndex() + RoboView::SMOKE_SORT_OFFSET);
    // One guard at a time; each one-shot goes when its animation ends and the flashes hide.
    view.cue(tav::RoboCue::GuardEffect, 0);
    EXPECT_EQ(view.oneShots.size(), 2u) << "the skill start and one guard";
    r.run(600);
    EXPECT_TRUE(view.oneShots.empty());
    EXPECT_FALSE(view.guardEffect);
    EXPECT_FALSE(view.muzzleFlashSprite->exists);
    view.cue(tav::RoboCue::AuraDisposed, 0);
    EXPECT_FALSE(view.auraSprite);
    // A finished loop lets go at once and plays out its end.
    view.cue(tav::RoboCue::ProvokeEffectFinished, 0);
    EXPECT_FALSE(view.provokeEffect);
    r.frame();
    EXPECT_TRUE(view.oneShots.empty()) << "no end animation: gone at once";
    // A large robo's aura keeps its size.
    RoboView& large = r.viewOf(*settle(2, true, 1, 1));
    // The small robo's aura above was drawn at 0.75, a large one's at full scale.
    large.cue(tav::RoboCue::AuraShown, 0);
    EXPECT_DOUBLE_EQ(large.auraSprite->scale.x, 1);
}

TEST_F(RoboViewTest, TheIntroSpeechOpensFromTheRobosSideAndClosesAfterItsReadingTime)
{
    EXPECT_EQ(RoboView::speechMs("Hello"), 1250u);
    // Five characters that take three bytes each in UTF-8. Counting bytes would give fifteen and a
    // far longer reading time than for "Hello".
    EXPECT_EQ(RoboView::speechMs("\u3053\u3093\u306b\u3061\u306f"), 1250u) << "characters, not bytes";
    for (bool player : {true, false}) {
        RoboView& view = r.viewOf(*settle(1, player, 1, 1));
        view.showIntroSpeechBalloon("Hello");
        ASSERT_TRUE(view.introSpeechBalloon);
        // Keeps its own shared pointer, since the view drops the balloon at the end and its
        // disposed flag is still to be read.
        const auto balloon = view.introSpeechBalloon;
        EXPECT_EQ(balloon->type, player ? tav::MessageWindowSprite::LEFT_TOP : tav::MessageWindowSprite::RIGHT_TOP);
        EXPECT_EQ(balloon->time, 150);
        EXPECT_DOUBLE_EQ(balloon->fullWidth(), 300);
        // The 300 px balloon has one edge at the middle of the box, 80, and extends left for the
        // player and right for the enemy. Its bottom edge lies on the box's top.
        EXPECT_DOUBLE_EQ(balloon->x, player ? 80 - 300 : 80);
        EXPECT_DOUBLE_EQ(balloon->y, -balloon->fullHeight());
        r.run(200);
        ASSERT_TRUE(balloon->textShown()) << "open after 150 ms";
        // Opening takes 150 ms and reading 1250, so the text stands until 1400 ms, exactly where
        // this run ends. By 1500 ms the balloon is closing, and by 1900 ms the view has let it go.
        r.run(1200);
        EXPECT_EQ(balloon->phase, 4) << "read for 1250 ms";
        r.run(100);
        EXPECT_GE(balloon->phase, 5) << "then closing";
        r.run(400);
        EXPECT_FALSE(view.introSpeechBalloon);
        EXPECT_TRUE(balloon->disposed);
    }
}

} // namespace

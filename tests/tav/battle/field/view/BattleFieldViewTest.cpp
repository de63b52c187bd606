/*
 * Runs the real battle view beside the battle rules and checks that it shows what they decide
 * without influencing them. A frame has a fixed order: the battle advances, sync carries its state
 * over to the pictures, then the UI takes its step. The fixture tests spell this loop out and
 * attach the view's root layer to the screen themselves, while the others leave it to
 * FieldViewRig. Cues, sounds, lock-ons and shakes are also sent to the view directly, standing in
 * for the rules that would raise them.
 */
#include "scenes/VolleyBattle.h"
#include "support/FieldViewRig.h"
#include "support/RecordingFieldView.h"

#include "tav/battle/field/RoboDropSprite.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/FieldLayers.h"
#include "tav/battle/field/view/GroundPictures.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/null/NullAudio.h"
#include "platform/skeleton/WorldClock.h"
#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/camera/ZoCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

using strelltest::VolleyBattle;

namespace {

// Uneven frame lengths, repeated in a cycle. Both runs pick them by frame number, so frame i lasts
// equally long in each and the checksums can be compared.
constexpr std::array<uint32_t, 5> FRAME_TIMES = {16, 17, 17, 16, 33};

struct BattleFieldViewTest : ::testing::Test {
    strelltest::UiRig ui;
    std::shared_ptr<strelltest::FieldArmatures> armatures = std::make_shared<strelltest::FieldArmatures>();

    BattleFieldViewTest()
    {
        // The screen has to be up before a test adds the view's root layer to it.
        ui.startScreen();
        tav::ArmatureSource::install(armatures);
        plat::WorldClock::resetForTests();
        VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    }
    ~BattleFieldViewTest() override
    {
        // Armatures, settings and user data are held globally, so they are reset here or they
        // would carry over into the next test.
        tav::ArmatureSource::resetForTests();
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
    }
};

// Plays the same battle twice with the same arguments, first with a recording view and then with
// the real one, and compares the state after every frame.
TEST_F(BattleFieldViewTest, TheRealViewChangesNoOutcome)
{
    constexpr int FRAMES = 1500;
    strelltest::RecordingFieldView recorded;
    std::vector<uint64_t> expected;
    {
        VolleyBattle volley(recorded, 7);
        for (int i = 0; i < FRAMES; ++i) {
            volley.frame(FRAME_TIMES[size_t(i) % FRAME_TIMES.size()]);
            expected.push_back(volley.checksum());
        }
    }
    tav::BattleFieldView view;
    ui.screen->add(view.layers.root);
    {
        // The view is declared outside this block so that the battle, which was given a reference
        // to it, is destroyed first.
        VolleyBattle volley(view, 7);
        view.setup(volley.battle.field());
        ASSERT_TRUE(view.isLoaded());
        size_t shown = 0;
        for (int i = 0; i < FRAMES; ++i) {
            const uint32_t ms = FRAME_TIMES[size_t(i) % FRAME_TIMES.size()];
            volley.frame(ms);
            view.sync();
            ui.frameAfter(ms);
            // Stops at the first frame that differs, since each later one builds on it and would
            // only repeat the failure.
            ASSERT_EQ(volley.checksum(), expected[size_t(i)]) << "frame " << i;
        }
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = volley.battle.getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize(); ++i)
                if (const tav::RoboSprite* robo = grid.member(i).getRobo())
                    shown += view.viewOf(*robo) != nullptr;
        }
        // Matching checksums would also come from a view that drew nothing, so at least one robo
        // must have its picture at the end.
        EXPECT_GT(shown, 0u);
    }
    // The screen belongs to the fixture and outlives the local view, so the root layer is taken
    // off before the view goes.
    ui.screen->remove(view.layers.root);
}

TEST_F(BattleFieldViewTest, ACarriedDropIsDrawnWhereTheRulesCarryItUntilItIsGone)
{
    tav::BattleFieldView view;
    ui.screen->add(view.layers.root);
    {
        tav::HeadlessBattle battle(view, 3);
        view.setup(battle.field());
        ASSERT_TRUE(view.isLoaded());
        auto model = battle.makeModel();
        model->setup(VolleyBattle::LINEUP[0], 0, -1, 0, -1, 10, 10, 0, 0, 0, 0, -1, 0, false);
        // Has to be set before the robo enters, because its drop sprite is expected to exist as
        // soon as it stands on the cell.
        model->dropEnergy = 2;
        battle.getSectionGroup(false).enterRobo(model, 0, 0);
        const tav::RoboSprite* robo = battle.getSectionGroup(false).member(0).getRobo();
        ASSERT_NE(robo, nullptr);
        ASSERT_NE(robo->dropEnergySprite, nullptr);
        // A shared hold on the drop, so that it can still be used to ask for its picture after it
        // has been disposed of.
        const auto drop = robo->dropEnergySprite;
        for (int i = 0; i < 60; ++i) {
            battle.frame(16);
            view.sync();
            ui.frameAfter(16);
        }
        const auto picture = view.dropPicture(*drop);
        ASSERT_NE(picture, nullptr) << "the drop's picture rides with it";
        EXPECT_DOUBLE_EQ(picture->x, drop->x);
        EXPECT_DOUBLE_EQ(picture->y, drop->y);
        EXPECT_EQ(picture->sortIndex(), robo->sortIndex() + tav::BattleFieldView::CARRIED_SORT_OFFSET)
            << "carried, it is drawn just under its robo";
        EXPECT_EQ(view.dropPicture(*robo), nullptr) << "a robo is not a drop";
        // A robo that escapes takes its drops out of sight with it.
        EXPECT_TRUE(picture->visible);
        // The cue alone is not checked: the drop's picture is expected to be hidden after the next
        // sync.
        view.cue(*robo, tav::RoboCue::HiddenAtEscape, 0);
        view.sync();
        EXPECT_FALSE(picture->visible);

        // The drop is ended on the side of the rules only; the sync after it is what makes the
        // view dispose of the picture and forget it. The picture held here can still be read.
        drop->dispose();
        view.sync();
        EXPECT_EQ(view.dropPicture(*drop), nullptr);
        EXPECT_TRUE(picture->disposed);
    }
    ui.screen->remove(view.layers.root);
}

TEST(BattleFieldViewDropTest, DropsOfThePlayersSideAreMirroredArcToTheirCounterAndFlashThere)
{
    strelltest::FieldViewRig r;
    r.core.addRobo(1);
    std::vector<std::shared_ptr<tav::RoboDropSprite>> drops;
    // The player's drop goes in first, so index 0 below is the player's and index 1 the enemy's.
    for (bool player : {true, false}) {
        auto model = r.core.model(1, player);
        model->dropEnergy = 2;
        ASSERT_TRUE(r.core.grid(player).enterRobo(model, 1, 1));
        drops.push_back(r.core.cell(player, 1, 1).getRobo()->dropEnergySprite);
    }
    r.run(2000);
    const auto mine = r.view->dropPicture(*drops[0]);
    const auto theirs = r.view->dropPicture(*drops[1]);
    ASSERT_TRUE(mine && theirs);
    EXPECT_LT(mine->scale.x, 0) << "the player's side";
    EXPECT_GT(theirs->scale.x, 0);

    tav::RoboSprite& dying = *r.core.cell(false, 1, 1).getRobo();
    // Zeroing the HP directly lets the following frames run the death and send the drop on its
    // way, without a fight.
    dying.model->hp = 0;
    bool arced = false;
    // The loop ends once the drop is paid out; the 400 frames are only a limit, so a drop that
    // never arrives fails the next assertion instead of hanging the test.
    for (int i = 0; i < 400 && !drops[1]->disposed; ++i) {
        r.frame();
        // Collected over all frames, because the arc is only there during the flight and is over
        // when the loop ends.
        arced |= theirs->hasAffection();
    }
    ASSERT_TRUE(drops[1]->disposed) << "paid out";
    EXPECT_TRUE(arced) << "its flight is an arc";
    // The flash plays out after the drop itself has gone, then the picture goes.
    r.frame();
    EXPECT_TRUE(theirs->exists);
    EXPECT_FALSE(theirs->disposed);
    r.run(400);
    EXPECT_TRUE(theirs->disposed);
}

TEST(BattleFieldViewSoundTest, ARobosSoundsArePlacedByItsPositionOnItsOwnHandle)
{
    strelltest::FieldViewRig r;
    r.core.addRobo(1);
    tav::RoboSprite* robo = r.core.enter(true, 1, 0, 0);
    r.run(3000);
    tav::RoboView& view = r.viewOf(*robo);
    // Sound is placed relative to the point (568, 320). A robo 284 to its left at the same height,
    // with radius 568, would play at 0.6 x (1 - 0.5) = 0.3 and pan -0.5.
    const double dx = robo->x - 568;
    const double distance = std::hypot(dx, robo->y - 320);
    for (double radius : {568.0, double(plat::CanvasSize::width)}) {
        // The recorded calls are cleared for each radius, so that the single play found belongs to
        // this one.
        r.ui.audio->clearCalls();
        r.view->sound("charge", 1, robo, radius);
        const auto plays = r.ui.audio->callsOf("play");
        ASSERT_EQ(plays.size(), 1u) << radius;
        EXPECT_NEAR(plays[0].volume, 0.6 * std::clamp(1 - distance / radius, 0.0, 1.0), 1e-9) << radius;
        EXPECT_NEAR(plays[0].pan, std::clamp(dx / radius, -1.0, 1.0), 1e-9) << radius;
    }
    // Both radii played the same name, so the second play reused the handle of the first.
    EXPECT_EQ(view.sounds.size(), 1u) << "one handle per name, restarted";
    // Sounds without a place play plainly.
    r.ui.audio->clearCalls();
    // Without a robo there is no position to measure from, and the radius of 0 is never divided
    // by: the pan stays in the middle at the base volume 0.6.
    r.view->sound("energy", 1, nullptr, 0);
    const auto plain = r.ui.audio->callsOf("play");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_DOUBLE_EQ(plain[0].pan, 0);
    EXPECT_DOUBLE_EQ(plain[0].volume, 0.6);
    EXPECT_EQ(view.sounds.size(), 1u);
}

TEST(BattleFieldViewCellTest, GroundCuesShowTheirPicturesAndSkillRatesTheirMarks)
{
    strelltest::FieldViewRig r;
    tav::SectionSprite& own = r.core.cell(true, 1, 1);
    tav::SectionSprite& foe = r.core.cell(false, 1, 1);
    EXPECT_FALSE(r.view->groundOf(&own)) << "made on the first cue";
    using tav::CellCue;
    struct Case {
        const char* what;
        tav::SectionSprite* cell;
        CellCue shown, hidden;
        // Returns the base sprite type, so that pictures of different types fit one table; the
        // burning one needs a cast for this.
        std::function<std::shared_ptr<zokr::ZoSprite>(tav::GroundPictures&)> pick;
        tav::FieldPoint at;
        double scale;
    };
    const Case cases[] = {
        {"poison", &own, CellCue::PoisonShown, CellCue::PoisonHidden, [](auto& g) { return g.groundPoisonSprite; },
         {-20, 15}, 0.8},
        {"burning", &own, CellCue::BurningShown, CellCue::BurningHidden,
         [](auto& g) { return std::static_pointer_cast<zokr::ZoSprite>(g.groundBurningSprite); }, {60, 90}, 1},
        {"alert frame", &own, CellCue::AlertFrameShown, CellCue::AlertFrameHidden,
         [](auto& g) { return g.groundAlertSprite; }, {0, 0}, 1},
        {"destroyed", &foe, CellCue::DestroyedShown, CellCue::DestroyedHidden,
         [](auto& g) { return g.destroyedSprite; }, {20, 30}, 1},
    };
    for (const Case& c : cases) {
        // Even a cue to hide makes the cell's pictures, which is how they can be examined here
        // before they are ever shown.
        r.view->cellCue(*c.cell, c.hidden, 0);
        tav::GroundPictures* ground = r.view->groundOf(c.cell);
        ASSERT_TRUE(ground) << c.what;
        const auto picture = c.pick(*ground);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_FALSE(picture->exists) << c.what << " made hidden";
        EXPECT_DOUBLE_EQ(picture->x, c.cell->x + c.at.x) << c.what;
        EXPECT_DOUBLE_EQ(picture->y, c.cell->y + c.at.y) << c.what;
        EXPECT_DOUBLE_EQ(picture->scale.x, c.scale) << c.what;
        r.view->cellCue(*c.cell, c.shown, 0);
        EXPECT_TRUE(picture->exists) << c.what;
    }
    tav::GroundPictures& ground = *r.view->groundOf(&own);
    // Relies on the loop above having left the burning picture shown.
    EXPECT_FALSE(ground.groundBurningSprite->animeSuspended) << "burning runs while shown";
    r.view->cellCue(own, CellCue::BurningHidden, 0);
    EXPECT_TRUE(ground.groundBurningSprite->animeSuspended);
    EXPECT_EQ(r.view->groundOf(&foe)->destroyedSprite->facing, r.view->groundOf(&foe)->destroyedSprite->flip)
        << "mirrored on the enemy side";
    // A colour sets the frame's alpha from its top byte; an alpha set after it wins.
    r.view->cellCue(own, CellCue::AlertFrameColor, double(0x80FF0000u));
    // The top byte 0x80 is the alpha, 128 / 255 or about 0.5, and the lower three bytes are the
    // colour itself.
    EXPECT_EQ(ground.groundAlertSprite->color() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_NEAR(ground.groundAlertSprite->alpha(), 0x80 / 255.0, 1e-6);
    r.view->cellCue(own, CellCue::AlertFrameAlpha, 0.25);
    EXPECT_DOUBLE_EQ(ground.groundAlertSprite->alpha(), 0.25);
    // A skill rate the rules reckoned shows on the cell's marks.
    tav::SectionMarkers& marks = *r.view->markersOf(&foe);
    r.view->cellCue(foe, CellCue::SkillRateShown, 120);
    r.view->cellCue(foe, CellCue::BestSkillTargetShown, 0);
    EXPECT_TRUE(marks.targetActive);
    EXPECT_TRUE(marks.fingerSprite->visible);
    EXPECT_EQ(marks.infoLabel->text(), "120%");
    // A rate of -1 means the cell is no target, so the mark is switched off and no percentage is
    // offered.
    r.view->cellCue(foe, CellCue::SkillRateShown, -1);
    EXPECT_FALSE(marks.targetActive);
}

TEST(BattleFieldViewLockOnTest, ALockOnStaysUntilItsExplosionAndNoneOutlivesTheMoveThatSetIt)
{
    strelltest::FieldViewRig r;
    r.core.addRobo(1);
    tav::RoboSprite* shooter = r.core.settle(true, 1, 0, 0);
    tav::RoboSprite* other = r.core.settle(true, 1, 1, 1);
    const int32_t first = r.view->lockOn(*shooter, {100, 120});
    // Found as the newest member of the effect layer, so it must be fetched before the next
    // lock-on adds another.
    const auto marker = std::dynamic_pointer_cast<tav::SkeletonSprite>(r.view->layers.effect->members().back());
    ASSERT_TRUE(marker);
    const int32_t second = r.view->lockOn(*shooter, {300, 120});
    const int32_t foreign = r.view->lockOn(*other, {500, 120});
    EXPECT_NE(first, second);
    EXPECT_DOUBLE_EQ(marker->x, 100);
    r.run(3000);
    EXPECT_EQ(r.view->lockOnCount(), 3u) << "its start played out, a marker stays";
    EXPECT_TRUE(marker->exists);

    // The count falls at once, while the picture stays on to play its explosion; being counted and
    // being visible end at different times.
    r.view->lockOnExploded(first);
    EXPECT_EQ(r.view->lockOnCount(), 2u);
    EXPECT_EQ(marker->currentLabel.value_or(""), "exp");
    r.run(3000);
    EXPECT_FALSE(marker->exists) << "gone once its explosion has played";
    r.view->lockOnExploded(first);
    EXPECT_EQ(r.view->lockOnCount(), 2u) << "a marker explodes once";

    // A move cut short leaves its markers to the robo's leaving its skill; another robo's stay.
    r.view->cue(*shooter, tav::RoboCue::LooksRestored, 0);
    // The shooter's second marker went with the cue, and the one of the other robo is what
    // remains.
    EXPECT_EQ(r.view->lockOnCount(), 1u);
    r.view->lockOnExploded(foreign);
    EXPECT_EQ(r.view->lockOnCount(), 0u);
}

TEST(BattleFieldViewShakeTest, AFieldShakeMovesTheWholeCameraForItsTimeThenLeavesItStill)
{
    strelltest::FieldViewRig r;
    zokr::ZoCamera* camera = zokr::Zo::camera();
    ASSERT_NE(camera, nullptr);
    // A meteor's landing: 280 ms of up to 8 px.
    r.view->shake(280, 8);
    // The largest offset is tracked because the upper bound of 8 would also hold for a camera that
    // never moved.
    double largest = 0;
    // 16 frames of 16 ms make 256, inside the 280 of the shake; the 100 added afterwards carry it
    // past its end.
    for (int i = 0; i < 16; ++i) {
        r.frame(16);
        largest = std::max({largest, std::fabs(camera->effectOffset.x), std::fabs(camera->effectOffset.y)});
        EXPECT_LE(std::fabs(camera->effectOffset.x), 8);
        EXPECT_LE(std::fabs(camera->effectOffset.y), 8);
    }
    EXPECT_GT(largest, 1) << "the field's shake reaches the camera every picture is drawn through";
    r.run(100);
    // Compared with exactly 0, since a small offset left behind would keep the whole picture
    // displaced.
    EXPECT_EQ(camera->effectOffset.x, 0);
    EXPECT_EQ(camera->effectOffset.y, 0);
}

TEST(BattleFieldViewLayerTest, SkeletalEffectsOfTheEffectLayerAreOnTheDisplayListOverTheRobos)
{
    strelltest::FieldViewRig r;
    r.view->effect("exp_test", {100, 100}, 1);
    r.view->cellCue(r.core.cell(true, 0, 0), tav::CellCue::BurningShown, 0);
    const auto& effects = r.view->layers.effect->members();
    ASSERT_FALSE(effects.empty());
    // The burning cue in between does not disturb this lookup: its picture goes into the ground
    // layer, so the last member here is still the effect.
    const auto fx = std::dynamic_pointer_cast<tav::SkeletonSprite>(effects.back());
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->displayParent, r.view->layers.effect->container);
    // Each skeletal picture hangs in the container of its own layer, so the order of the layers
    // also holds on the display list.
    EXPECT_EQ(r.view->groundOf(&r.core.cell(true, 0, 0))->groundBurningSprite->displayParent,
              r.view->layers.ground->container);
    EXPECT_NE(r.view->layers.effect->container, r.view->layers.sortable->container);
}

} // namespace

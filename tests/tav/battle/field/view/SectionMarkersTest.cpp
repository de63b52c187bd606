/*
 * Puts the markers of single battlefield cells through their states and checks which sprites,
 * texts and sounds result. The rig holds the rules side as r.core and the drawing side as r.view;
 * a test places robos through the core, fetches a cell's markers with r.markers, and then calls
 * them directly or sends a cue through the view. Effects that take time, such as the enemy notice
 * or the target curve, are checked after r.frame() or r.run() has moved the clock. The rate bands
 * are plain functions of a number and are tested without the rig.
 */
#include "support/FieldViewRig.h"

#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/FieldLayers.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/battle/field/view/TargetMarkerSprite.h"

#include "platform/displaylist/DisplayShape.h"
#include "zokr/ZoModel.h"

#include <gtest/gtest.h>

#include <string>

using strelltest::FieldViewRig;
using tav::SectionMarkers;

namespace {

struct SectionMarkersTest : ::testing::Test {
    FieldViewRig r;

    // Registers robo 1 before a test body runs, because the bodies pass that number to enter().
    SectionMarkersTest() { r.core.addRobo(1); }

    // Counts matches over the whole play log, so tests compare running totals: a total that stays
    // at 1 after another update means that update was silent. A clip counts when its name merely
    // contains the text, whatever its volume.
    size_t bingoPlays() const
    {
        size_t n = 0;
        for (const auto& [clip, volume] : r.ui.plays())
            n += clip.find("tower3") != std::string::npos;
        return n;
    }
};

TEST(SectionMarkersBandTest, RatesPickTheFrameColourAndAlphaByBand)
{
    struct Case {
        int32_t rate;
        std::string anime;
        uint32_t color;
        double alpha;
    };
    // The rates sit on both sides of each threshold (100 and 99, 80 and 79, 60 and 59), so a
    // boundary moved by one fails. The two top bands share the frame target2 and differ in colour
    // and alpha: 80 still gives target2 at 0.9, while 79 falls to target1 at 0.75.
    for (const Case& c : {Case{250, "target2", 0xFFFF7F00, 1}, Case{100, "target2", 0xFFFF7F00, 1},
                          Case{99, "target2", 0xFFFFBF00, 0.9}, Case{80, "target2", 0xFFFFBF00, 0.9},
                          Case{79, "target1", 0xFFFFFF4C, 0.75}, Case{60, "target1", 0xFFFFFF4C, 0.75},
                          Case{59, "target0", 0xFFFFFFFF, 0.5}, Case{10, "target0", 0xFFFFFFFF, 0.5}}) {
        const SectionMarkers::Band band = SectionMarkers::rateBand(c.rate);
        EXPECT_EQ(band.anime, c.anime) << c.rate;
        EXPECT_EQ(band.frameColor, c.color) << c.rate;
        // A rate band uses one colour for frame and label; the skill bands below give the two
        // different colours.
        EXPECT_EQ(band.labelColor, c.color) << c.rate;
        EXPECT_EQ(band.alpha, c.alpha) << c.rate;
    }
    struct Skill {
        int32_t rate;
        std::string anime;
        uint32_t frame, label;
    };
    // The skill bands turn on exactly 100, which has a row of its own: 101 is above it and 99
    // below.
    for (const Skill& c : {Skill{101, "target2", 0xFFFF6F00, 0xFFFFFF00}, Skill{100, "target1", 0xFFFFAF00, 0xFFFFFFFF},
                           Skill{99, "target0", 0xFFEEEEEE, 0xFFAAAAAA}}) {
        const SectionMarkers::Band band = SectionMarkers::skillBand(c.rate);
        EXPECT_EQ(band.anime, c.anime) << c.rate;
        EXPECT_EQ(band.frameColor, c.frame) << c.rate;
        EXPECT_EQ(band.labelColor, c.label) << c.rate;
    }
}

TEST_F(SectionMarkersTest, ARateShowsItsLabelAndFrameAndHidesThePlacementMarker)
{
    r.core.enter(true, 1, 0, 0);
    SectionMarkers& target = r.markers(false, 0, 0);
    // Requested first, so that the hidden markerSprite below is checked after a placement request
    // and not merely in its initial state.
    target.showPlace(-1);
    target.showInfoReloadRate(r.core.cell(true, 0, 0), -1);
    // The expected rate comes from the rules, with the acting cell asking about the enemy cell.
    // The cast drops the fraction, so 99.7 would read "99%" and fall in the band of 99, not of
    // 100.
    const auto rate = int32_t(r.core.cell(true, 0, 0).calcReloadRate(&r.core.cell(false, 0, 0)));
    EXPECT_EQ(target.infoLabel->text(), std::to_string(rate) + "%");
    EXPECT_TRUE(target.infoLabel->visible);
    EXPECT_TRUE(target.targetSprite->visible);
    EXPECT_EQ(target.targetSprite->animation->name, SectionMarkers::rateBand(rate).anime);
    EXPECT_DOUBLE_EQ(target.targetSprite->alpha(), SectionMarkers::rateBand(rate).alpha);
    EXPECT_FALSE(target.markerSprite->visible);
    EXPECT_TRUE(target.targetActive);
    target.hideInfo();
    // One flag left on makes the whole expression true, so a single check covers the sprite, the
    // label and the active state.
    EXPECT_FALSE(target.targetSprite->visible || target.infoLabel->visible || target.targetActive);
}

TEST_F(SectionMarkersTest, SwapModeMarksEveryCellAndACardOnlyThoseThatTakeIt)
{
    r.core.enter(true, 1, 0, 0);
    SectionMarkers& occupied = r.markers(true, 0, 0);
    // The argument -1 asks for swap mode, where even a cell with a robo on it is marked; 0 further
    // down names a card.
    occupied.showPlace(-1);
    EXPECT_TRUE(occupied.markerSprite->visible);
    EXPECT_EQ(occupied.markerSprite->animation->name, "place");
    // A card: an occupied cell shows neither sign nor marker.
    occupied.showPlace(0);
    EXPECT_FALSE(occupied.markerSprite->visible);
    EXPECT_FALSE(occupied.nixsignSprite->visible);
    // Nothing was entered at (1, 1), so the same card 0 that the occupied cell refused is accepted
    // here.
    SectionMarkers& empty = r.markers(true, 1, 1);
    empty.showPlace(0);
    EXPECT_TRUE(empty.markerSprite->visible);
    EXPECT_FALSE(empty.nixsignSprite->visible);
}

TEST_F(SectionMarkersTest, UnselectingALargeCardsCellUnselectsItsNeighboursButNotTheirs)
{
    for (int32_t ix : {0, 1, 2})
        r.markers(true, ix, 1).select();
    EXPECT_TRUE(r.markers(true, 0, 1).sectionSprite->visible);
    // The effect reaches one step: cell 0 takes its neighbour 1 with it, but 1 does not pass it on
    // to 2. If unselecting a neighbour ran the full routine again, the whole row would go dark.
    r.markers(true, 0, 1).unselect();
    EXPECT_FALSE(r.markers(true, 0, 1).sectionSprite->visible);
    EXPECT_FALSE(r.markers(true, 1, 1).sectionSprite->visible);
    EXPECT_TRUE(r.markers(true, 2, 1).sectionSprite->visible);
}

TEST_F(SectionMarkersTest, ALineOfThreePlaysTheBingoSoundOnceAndABreakFadesTheFrame)
{
    SectionMarkers& lane2 = r.markers(true, 0, 2);
    // The bingo frames are pointers that exist on certain cells: the line frame at (0, 2) but not
    // at (0, 1), the column frame at (2, 2). They must be tested before use, hence the ASSERT.
    ASSERT_TRUE(lane2.bingoLineFrame);
    EXPECT_FALSE(r.markers(true, 0, 1).bingoLineFrame);
    ASSERT_TRUE(r.markers(true, 2, 2).bingoColumnFrame);
    lane2.updateBingoLine(3);
    // The same count is sent twice on purpose: the sound belongs to reaching 3, not to being told
    // 3 again.
    lane2.updateBingoLine(3);
    EXPECT_EQ(bingoPlays(), 1u);
    EXPECT_TRUE(lane2.bingoLineFrame->visible);
    EXPECT_EQ(lane2.bingoLineFrame->animation->name, "3");
    lane2.updateBingoLine(2);
    EXPECT_EQ(bingoPlays(), 1u);
    EXPECT_EQ(lane2.bingoLineFrame->animation->name, "2");
    // Falling to 1 breaks the line. The frame gets a fading effect, so its visibility is checked
    // after 520 ms and not right after the call.
    lane2.updateBingoLine(1);
    EXPECT_EQ(lane2.bingoLineFrame->affectionType(), zokr::ZoModel::AFFECTION_ALPHA_INV);
    r.run(520);
    EXPECT_FALSE(lane2.bingoLineFrame->visible);
    EXPECT_FALSE(lane2.bingoLineText->visible);
    // Once the battle has ended no count shows again.
    lane2.hideAll(true);
    lane2.updateBingoLine(3);
    EXPECT_FALSE(lane2.bingoLineFrame->visible);
    EXPECT_EQ(bingoPlays(), 1u);
}

TEST_F(SectionMarkersTest, TheEnemyNoticeHopsInAndLeaves600MsAfterItIsHidden)
{
    SectionMarkers& cell = r.markers(false, 1, 1);
    // Hiding a notice that was never shown is allowed and leaves the cell without one.
    cell.hideEnemyNotice();
    EXPECT_FALSE(cell.isShowingEnemyNotice());
    // The rules' notice reaches the view in the next frame.
    r.core.cell(false, 1, 1).showEnemyNotice();
    r.frame();
    ASSERT_TRUE(cell.isShowingEnemyNotice());
    EXPECT_EQ(cell.enemyNoticeSprite->affectionType(), zokr::ZoModel::AFFECTION_HOP);
    EXPECT_DOUBLE_EQ(cell.enemyNoticeSprite->scale.x, 0.92);
    // The sprite is centred in the cell's height and then raised by 22 px.
    EXPECT_EQ(cell.enemyNoticeSprite->y,
              cell.cell.y + (cell.cell.height - cell.enemyNoticeSprite->height) / 2 - 22);
    // A rate shown on the cell stays shown.
    r.core.enter(true, 1, 0, 0);
    cell.showInfoReloadRate(r.core.cell(true, 0, 0), -1);
    r.core.cell(false, 1, 1).hideEnemyNotice();
    r.frame();
    EXPECT_TRUE(cell.infoLabel->visible);
    // One frame and 560 ms are still short of 600 ms; another 64 ms brings the total past 624, so
    // the two checks bracket the moment of removal.
    r.run(560);
    EXPECT_TRUE(cell.isShowingEnemyNotice());
    r.run(64);
    EXPECT_FALSE(cell.isShowingEnemyNotice());
    // The sprite must also be detached from its parent, not just made invisible.
    EXPECT_FALSE(cell.enemyNoticeSprite->parent());
}

TEST_F(SectionMarkersTest, ACellTurnedOffShowsNoTargetCurveUntilTurnedOnAgain)
{
    r.core.enter(true, 1, 0, 0);
    r.core.enter(false, 1, 0, 0);
    r.run(3000);
    tav::SectionSprite& home = r.core.cell(true, 0, 0);
    tav::SectionSprite* foe = &r.core.cell(false, 0, 0);
    SectionMarkers& own = r.markers(true, 0, 0);
    own.showTargetMarker(foe);
    ASSERT_TRUE(own.targetMarker->exists);
    r.view->cellCue(home, tav::CellCue::TargetMarkerDisabled, 0);
    EXPECT_FALSE(own.targetMarker->exists) << "the curve under way goes at once";
    // While the cell is off, the normal and the skill request are both refused. After the enabling
    // cue the test asks again to get a curve.
    own.showTargetMarker(foe);
    own.showSkillTargetMarker(foe);
    EXPECT_FALSE(own.targetMarker->exists);
    r.view->cellCue(home, tav::CellCue::TargetMarkerEnabled, 0);
    own.showTargetMarker(foe);
    EXPECT_TRUE(own.targetMarker->exists);
}

TEST_F(SectionMarkersTest, TheTargetCurveRunsThreeNodesAndIsDrawnUntilItsHeadArrives)
{
    tav::RoboSprite* shooter = r.core.enter(true, 1, 0, 0);
    tav::RoboSprite* target = r.core.enter(false, 1, 0, 0);
    r.run(3000);
    SectionMarkers& own = r.markers(true, 0, 0);
    own.showTargetMarker(&r.core.cell(false, 0, 0));
    // This reference is kept to the end of the test, so the later skill curve has to reuse the
    // same marker object.
    tav::TargetMarkerSprite& marker = *own.targetMarker;
    ASSERT_TRUE(marker.exists);
    EXPECT_EQ(marker.markerColor, SectionMarkers::PLAYER_MARKER_COLOR);
    ASSERT_EQ(marker.path->size(), 3u);
    // The sign mirrors the horizontal offsets towards the target. For a shooter 100 px wide, offsX
    // is 50 + 20 = 70 with the target to its right and 50 - 20 = 30 with the target to its left.
    const double s = shooter->x > target->x ? -1 : 1;
    EXPECT_EQ(marker.offsX, int32_t(shooter->width / 2 + 20 * s));
    EXPECT_EQ(marker.offsY, int32_t(shooter->height / 2 - 40));
    const double x = shooter->x + marker.offsX;
    const double y = shooter->y + marker.offsY;
    const auto* end = marker.path->at(2);
    // The end lies within the jitter of the target's centre.
    EXPECT_NEAR(end->x, target->x + target->width / 2 - 12 * s, 3);
    EXPECT_NEAR(end->y, target->y + target->height / 2 - 20, 8);
    EXPECT_EQ(end->speed, 27);
    // The first node lies 70% of the way to the end and 80 px above the midpoint. With a start at
    // (100, 200) and an end at (300, 200) that gives x = 30 + 210 = 240 and y = 120.
    EXPECT_DOUBLE_EQ(marker.path->at(0)->x, 0.3 * x + 0.7 * end->x);
    EXPECT_DOUBLE_EQ(marker.path->at(0)->y, (y + end->y) / 2 - 80);
    EXPECT_EQ(marker.path->at(0)->speed, 1600);
    // The second node stays 10 px short of the end, on the side the curve starts from.
    EXPECT_EQ(marker.path->at(1)->x, end->x + 10 * (x > end->x ? 1 : -1));
    EXPECT_EQ(marker.path->at(1)->speed, 1200);
    // The layer's vertices follow the marker when a frame is drawn, so a frame is needed before
    // this check and again after the marker has gone.
    r.frame();
    EXPECT_FALSE(r.view->layers.blendAdd->vertices().empty());
    r.run(1500);
    EXPECT_FALSE(marker.exists);
    r.frame();
    EXPECT_TRUE(r.view->layers.blendAdd->vertices().empty());
    // A skill curve: its own colour and the slower second and third legs.
    own.showSkillTargetMarker(&r.core.cell(false, 0, 0));
    EXPECT_EQ(marker.markerColor, SectionMarkers::SKILL_MARKER_COLOR);
    EXPECT_EQ(marker.path->at(0)->speed, 1500);
    EXPECT_EQ(marker.path->at(2)->speed, 36);
    // No curve to a cell whose robo is gone.
    own.hideTargetMarker();
    r.core.kill(*target);
    own.showTargetMarker(&r.core.cell(false, 0, 0));
    EXPECT_FALSE(marker.exists);
}

} // namespace

/*
 * Checks overlap tests and separation of entities with both collision groups, the cell grid and
 * the plain pair test, which are expected to agree inside the grid's world. Entities are built
 * with a start and an end position, since the tests look at the path of a move and not just at
 * where it ends. The grid takes its size from the static view size, so a rig that sets it comes
 * before a default grid is made. Further tests cover how groups are flattened into lists, how a
 * collision group is reset between uses and which grid sizes are refused.
 */
#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoCloud.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoEntity.h"
#include "zokr/ZoGroup.h"
#include "zokr/collision/ZoCollider.h"
#include "zokr/collision/ZoGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoCollider;
using zokr::ZoCollisionGroup;
using zokr::ZoEntity;
using zokr::ZoGrid;
using zokr::ZoGroup;

namespace {

struct Move {
    double fromX, fromY, toX, toY;
    double width = 10, height = 10;
};

// An entity that moved from one place to another since its last update began.
std::shared_ptr<ZoEntity> body(const Move& m)
{
    // The constructor's position remains the last one because no update runs before x and y are
    // set to the end of the move.
    auto e = std::make_shared<ZoEntity>(m.fromX, m.fromY);
    e->width = m.width;
    e->height = m.height;
    e->x = m.toX;
    e->y = m.toY;
    return e;
}

// The grid variant needs a view size other than 0, so a ViewRig has to exist by then.
std::shared_ptr<ZoCollisionGroup> makeGroup(bool grid)
{
    if (grid)
        return std::make_shared<ZoGrid>(Zo::viewWidth, Zo::viewHeight);
    return std::make_shared<ZoCollider>();
}

// Sets the view size by hand, as these tests start no state.
struct ViewRig : ZoRig {
    ViewRig()
    {
        Zo::viewWidth = plat::CanvasSize::width;
        Zo::viewHeight = 640;
    }
};

} // namespace

// Each row gives the move of both boxes, 10 x 10 in size, and what is left after the collision.
// First row: the source's right edge ends at 18, 3 past the target's left edge at 15, so it is put
// back from 8 to 5. When both move alike, the swept areas 0 to 18 and 15 to 33 meet and the pair
// is reported, but nothing is separated and the result is false. A phased target is likewise
// reported without being separated.
TEST(ZoCollision, CollideSeparatesTheSourceOneAxisAfterTheOther)
{
    struct Case {
        const char* name;
        Move source;
        Move target;
        bool targetPhased;
        bool result;
        double sourceX, sourceY;
        uint32_t sourceTouching, targetTouching;
        bool reported;
    };
    const uint32_t L = ZoEntity::LEFT, R = ZoEntity::RIGHT, U = ZoEntity::UP, D = ZoEntity::DOWN;
    const Case cases[] = {
        {"moving right into a resting box", {0, 0, 8, 0}, {15, 0, 15, 0}, false, true, 5, 0, R, L, true},
        {"moving left into a resting box", {20, 0, 5, 0}, {0, 0, 0, 0}, false, true, 10, 0, L, R, true},
        {"falling onto a resting box", {0, 0, 0, 8}, {0, 15, 0, 15}, false, true, 0, 5, D, U, true},
        {"both moving alike", {0, 0, 8, 0}, {15, 0, 23, 0}, false, false, 8, 0, 0, 0, true},
        {"a phased target", {0, 0, 8, 0}, {15, 0, 15, 0}, true, false, 8, 0, 0, 0, true},
        {"far apart", {0, 0, 8, 0}, {40, 0, 40, 0}, false, false, 8, 0, 0, 0, false},
    };
    for (bool grid : {true, false}) {
        for (const Case& c : cases) {
            ViewRig rig;
            auto source = body(c.source);
            auto target = body(c.target);
            target->phased = c.targetPhased;
            source->velocity = {100, 100};
            target->velocity = {-3, -3};
            int reports = 0;
            const bool result = Zo::collide(
                source, target, [&](ZoEntity& s, ZoEntity& t) {
                    EXPECT_EQ(&s, source.get());
                    EXPECT_EQ(&t, target.get());
                    ++reports;
                },
                makeGroup(grid));
            const std::string what = std::string(c.name) + (grid ? " (grid)" : " (collider)");
            EXPECT_EQ(result, c.result) << what;
            EXPECT_DOUBLE_EQ(source->x, c.sourceX) << what;
            EXPECT_DOUBLE_EQ(source->y, c.sourceY) << what;
            EXPECT_EQ(source->touching, c.sourceTouching) << what;
            EXPECT_EQ(target->touching, c.targetTouching) << what;
            // Only whether a report came is compared, because the grid may report a pair once for
            // each cell it shares.
            EXPECT_EQ(reports > 0, c.reported) << what;
            // Only the source moves; a separated axis stops both.
            EXPECT_DOUBLE_EQ(target->x, c.target.toX) << what;
            // The touching flags tell which axis was separated: a left or right flag means x, an
            // up or down flag means y. The other axis must keep its velocity.
            const bool stoppedX = c.sourceTouching & (L | R);
            const bool stoppedY = c.sourceTouching & (U | D);
            EXPECT_EQ(source->velocity.x, stoppedX ? 0 : 100) << what;
            EXPECT_EQ(target->velocity.x, stoppedX ? 0 : -3) << what;
            EXPECT_EQ(source->velocity.y, stoppedY ? 0 : 100) << what;
        }
    }
}

TEST(ZoCollision, CollideSkipsWhatIsNotSolidActiveAndExisting)
{
    ViewRig rig;
    for (int which = 0; which < 3; ++which) {
        // Without the flag changed below, this pair would collide: 108 + 10 is 3 past 115, and the
        // source would be put back to 105. Staying at 108 shows that the pair was skipped.
        auto source = body({100, 100, 108, 100});
        auto target = body({115, 100, 115, 100});
        if (which == 0)
            source->solid = false;
        else if (which == 1)
            target->solid = false;
        else
            target->active = false;
        int reports = 0;
        EXPECT_FALSE(Zo::collide(source, target, [&](ZoEntity&, ZoEntity&) { ++reports; })) << which;
        EXPECT_EQ(reports, 0) << which;
        EXPECT_DOUBLE_EQ(source->x, 108) << which;
    }
}

TEST(ZoCollision, TheDefaultGridFindsOnlyWhatLiesInItsCells)
{
    // The canvas-sized view in 10 x 10 cells of 113 x 64: the grid's world ends at 1130 across.
    struct Case {
        double x, y, width, height;
        bool found;
    };
    // 1136 / 10 is cut to 113, so ten columns end at 1130 and the last 6 pixels of the view belong
    // to no cell. A box at 1125 still reaches into the last column, one at 1130 does not.
    const Case cases[] = {
        {500, 300, 10, 10, true},
        {-20, 300, 10, 10, false},  // wholly left of 0
        {-5, 300, 10, 10, true},    // straddles 0
        {300, -20, 10, 10, false},  // wholly above 0
        {300, -5, 10, 10, true},
        {1130, 300, 10, 10, false}, // beyond the last full column
        {1125, 300, 10, 10, true},
        {300, 640, 10, 10, false},  // beyond the last row
        {300, 635, 10, 10, true},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        // Source and target are the same resting box, so they overlap in any case; only the limits
        // of the grid's world can make the answer false.
        auto source = body({c.x, c.y, c.x, c.y, c.width, c.height});
        auto target = body({c.x, c.y, c.x, c.y, c.width, c.height});
        EXPECT_EQ(Zo::overlap(source, target), c.found) << c.x << "," << c.y;
        // The pair test knows no world.
        EXPECT_TRUE(Zo::overlap(source, target, {}, std::make_shared<ZoCollider>())) << c.x << "," << c.y;
    }
}

TEST(ZoCollision, OverlapReportsTouchingPairsAndAnswersWhetherAnyTouches)
{
    ViewRig rig;
    auto sources = std::make_shared<ZoGroup>();
    // The move sweeps 100 to 140. passed, at 120 to 130, lies inside that, while edge begins at
    // exactly 140, and a shared border does not count as touching.
    auto mover = body({100, 100, 130, 100});
    sources->add(mover);
    auto targets = std::make_shared<ZoGroup>();
    // Touched along the move but not at its end; sharing only an edge; far away.
    auto passed = body({120, 100, 120, 100});
    auto edge = body({140, 100, 140, 100});
    auto far = body({400, 400, 400, 400});
    targets->add(passed);
    targets->add(edge);
    targets->add(far);
    for (bool grid : {true, false}) {
        std::vector<ZoEntity*> reported;
        EXPECT_TRUE(Zo::overlap(sources, targets, [&](ZoEntity&, ZoEntity& t) { reported.push_back(&t); },
                                makeGroup(grid)));
        // One report even with the grid: the mover's sweep spans the first two columns, but passed
        // lies wholly in the second, past 113.
        EXPECT_EQ(reported, std::vector<ZoEntity*>{passed.get()}) << grid;
        EXPECT_TRUE(Zo::overlap(sources, targets, {}, makeGroup(grid)));
        EXPECT_FALSE(Zo::overlap(sources, far, {}, makeGroup(grid)));
        // An entity is never tested against itself.
        EXPECT_FALSE(Zo::overlap(mover, sources, {}, makeGroup(grid)));
    }

    // A pair sharing two cells of the grid is reported once for each.
    auto a = body({110, 100, 110, 100});
    auto b = body({112, 100, 112, 100});
    int reports = 0;
    EXPECT_TRUE(Zo::overlap(a, b, [&](ZoEntity&, ZoEntity&) { ++reports; }));
    EXPECT_EQ(reports, 2);
}

TEST(ZoCollision, GroupsFlattenToTheirActiveExistingMembers)
{
    auto root = std::make_shared<ZoGroup>();
    auto a = std::make_shared<ZoEntity>();
    auto inactive = std::make_shared<ZoEntity>();
    inactive->active = false;
    auto gone = std::make_shared<ZoEntity>();
    gone->destroy();
    auto inner = std::make_shared<ZoGroup>();
    auto d = std::make_shared<ZoEntity>();
    // Its member is active, so the member's absence from the list shows that an inactive group
    // cuts off everything below it.
    auto sleepingGroup = std::make_shared<ZoGroup>();
    sleepingGroup->add(std::make_shared<ZoEntity>());
    sleepingGroup->active = false;
    root->add(a);
    root->add(inactive);
    root->add(gone);
    root->add(inner);
    inner->add(d);
    root->add(sleepingGroup);
    // The object passed in is not itself tested.
    root->active = false;

    ZoCollisionGroup::EntityList list;
    ZoCollisionGroup::addAll(root, list);
    // Nested members take their place in the order of adding; the groups themselves do not appear.
    EXPECT_EQ(list, (ZoCollisionGroup::EntityList{a, d}));
    // A cloud gives its active, existing sprites.
    auto cloud = std::make_shared<zokr::ZoCloud>();
    auto shown = std::make_shared<zokr::ZoSprite>();
    auto resting = std::make_shared<zokr::ZoSprite>();
    resting->active = false;
    cloud->add(shown);
    cloud->add(resting);
    list.clear();
    ZoCollisionGroup::addAll(cloud, list);
    EXPECT_EQ(list, ZoCollisionGroup::EntityList{shown});
    list.clear();
    // Passed in directly, even a destroyed entity is listed, since the active and existing tests
    // apply to members only.
    ZoCollisionGroup::addAll(gone, list);
    EXPECT_EQ(list, ZoCollisionGroup::EntityList{gone});
    list.clear();
    ZoCollisionGroup::addAll(nullptr, list);
    EXPECT_TRUE(list.empty());
}

TEST(ZoCollision, AGivenGroupIsResetBeforeEachUse)
{
    ViewRig rig;
    auto group = std::make_shared<ZoCollider>();
    auto sources = std::make_shared<ZoGroup>();
    sources->add(body({0, 0, 0, 0}));
    sources->add(body({50, 0, 50, 0}));
    auto targets = std::make_shared<ZoGroup>();
    for (int i = 0; i < 3; ++i)
        targets->add(body({300.0 + 20 * i, 0, 300.0 + 20 * i, 0}));
    // Without a reset between these two calls the lists would hold 4 sources and 6 targets.
    EXPECT_FALSE(Zo::overlap(sources, targets, {}, group));
    EXPECT_FALSE(Zo::overlap(sources, targets, {}, group));
    EXPECT_EQ(group->sourceList.size(), 2u);
    EXPECT_EQ(group->targetList.size(), 3u);
    // The pair test counts one comparison per source.
    EXPECT_EQ(group->comparisons, 2u);

    auto grid = std::make_shared<ZoGrid>(plat::CanvasSize::width, plat::CanvasSize::height);
    Zo::overlap(sources, targets, {}, grid);
    grid->reset();
    EXPECT_EQ(grid->comparisons, 0u);
    EXPECT_TRUE(grid->sourceList.empty());
    for (const auto& bucket : grid->grid)
        EXPECT_TRUE(bucket.empty());
}

TEST(ZoCollision, AGridNeedsASizeAndCells)
{
    struct Case {
        unsigned w, h, cols, rows;
        const char* message;
    };
    const Case cases[] = {
        {0, 640, 10, 10, "World width and height cannot be 0."},
        {plat::CanvasSize::width, 0, 10, 10, "World width and height cannot be 0."},
        {plat::CanvasSize::width, plat::CanvasSize::height, 0, 10, "Grid columns and rows cannot be 0."},
    };
    for (const Case& c : cases) {
        try {
            // The constructor is expected to throw; if it returns, the next line records the
            // failure.
            ZoGrid grid(c.w, c.h, c.cols, c.rows);
            ADD_FAILURE() << "no error for " << c.w << "x" << c.h;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Before the view has a size the default grid cannot be made.
    ZoRig rig;
    EXPECT_THROW(Zo::overlap(body({0, 0, 0, 0}), body({0, 0, 0, 0})), std::invalid_argument);
    // A world narrower than its cell count holds nothing instead of dividing by zero.
    EXPECT_FALSE(Zo::overlap(body({0, 0, 0, 0}), body({0, 0, 0, 0}), {}, std::make_shared<ZoGrid>(5, 5)));
}

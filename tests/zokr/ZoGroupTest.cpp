/*
 * Checks how a group places, updates, draws, recycles and releases its members, using small trees
 * built by hand. The Noted entities append their name and the call to one shared trace, so a test
 * can compare the exact order of calls with a list, while names() reads back the member order
 * after an add, a sort or a cleanup. Time moves through Zo::dt, which a test sets before it
 * updates the root. A member disposed on its own leaves its group in such an update, not at the
 * dispose call.
 */
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoEntity;
using zokr::ZoGroup;

namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

// An entity that notes its update and draw.
struct Noted : ZoEntity {
    std::string name;
    Trace trace;
    Noted(std::string n, Trace t, double px = 0, double py = 0)
        : ZoEntity(px, py)
        , name(std::move(n))
        , trace(std::move(t))
    {
    }
    void update() override
    {
        // The note is made before the base update runs, so a missing note means the group skipped
        // this member.
        trace->push_back(name + ".update");
        ZoEntity::update();
    }
    // The base draw is not called: the note alone shows that the group reached this member.
    void draw() override { trace->push_back(name + ".draw"); }
};

struct SwipeList : ZoGroup {
    using ZoGroup::ZoGroup;
    // The group code learns through this virtual that it is a swipe list; the culling test needs
    // no other override.
    const ZoGroup* asSwipeList() const override { return this; }
};

std::vector<std::string> names(const ZoGroup& group)
{
    std::vector<std::string> out;
    // The cast is unchecked, so the group may hold only Noted members here. For a tree with other
    // kinds, compare length() instead.
    for (const auto& m : group.members())
        out.push_back(static_cast<const Noted&>(*m).name);
    return out;
}

} // namespace

TEST(ZoGroup, AddRefusesNothingAndPlacesByPushIndex)
{
    ZoRig rig;
    auto group = std::make_shared<ZoGroup>();
    try {
        group->add(nullptr);
        // Reached only if add returns normally, which would mean the null was accepted.
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot add a null object to a group.");
    }
    Trace t = std::make_shared<std::vector<std::string>>();
    struct Case {
        long pushIndex;
        std::vector<std::string> expected;
    };
    // With two members present, -1, the size 2 and the far too large 7 all append. 0 and 1 insert
    // in front of the member now at that place.
    const Case cases[] = {{-1, {"a", "b", "new"}}, {2, {"a", "b", "new"}}, {7, {"a", "b", "new"}},
        {0, {"new", "a", "b"}}, {1, {"a", "new", "b"}}};
    for (const Case& c : cases) {
        auto g = std::make_shared<ZoGroup>(5, 6);
        g->add(std::make_shared<Noted>("a", t)).add(std::make_shared<Noted>("b", t));
        auto added = std::make_shared<Noted>("new", t);
        g->add(added, true, true, c.pushIndex);
        EXPECT_EQ(names(*g), c.expected) << c.pushIndex;
        EXPECT_EQ(added->parent(), g);
        // No update has run yet, so the group's x of 5 must have reached the member during add
        // itself.
        EXPECT_EQ(added->parentOffset.x, 5);
    }
}

TEST(ZoGroup, DisposedMembersLeaveAfterThePassAtAnyDepth)
{
    ZoRig rig;
    Trace t = std::make_shared<std::vector<std::string>>();
    auto root = std::make_shared<ZoGroup>();
    auto gone = std::make_shared<Noted>("gone", t);
    auto inner = std::make_shared<ZoGroup>();
    auto deep = std::make_shared<ZoGroup>();
    auto deepGone = std::make_shared<Noted>("deepGone", t);
    auto kept = std::make_shared<Noted>("kept", t);
    root->add(gone).add(inner);
    inner->add(deep);
    deep->add(deepGone).add(kept);
    gone->dispose();
    deepGone->dispose();

    // The walk happens even when the clock stands.
    Zo::dt = 0;
    // One pass drops gone from the root and also deepGone, two groups further down.
    root->update();
    EXPECT_EQ(root->length(), 1u);
    EXPECT_EQ(names(*deep), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(deepGone->parent(), nullptr);

    // One disposed during the pass, by a member after it, stays counted until the next pass but is
    // no longer drawn.
    auto killer = std::make_shared<Noted>("killer", t);
    deep->add(killer);
    struct Killing : ZoEntity {
        std::shared_ptr<ZoEntity> victim;
        void update() override { victim->dispose(); }
    };
    auto killing = std::make_shared<Killing>();
    killing->victim = kept;
    deep->add(killing);
    Zo::dt = 0.016;
    root->update();
    // The pass had already gone by kept when killing disposed it, so kept, killer and killing are
    // still counted.
    EXPECT_EQ(deep->length(), 3u);
    // Drops the notes of the updates, leaving only those of the draw to compare.
    t->clear();
    root->draw();
    EXPECT_EQ(*t, (std::vector<std::string>{"killer.draw"}));
    // killing disposes kept a second time in this pass, so a repeated dispose has to be harmless.
    root->update();
    EXPECT_EQ(deep->length(), 2u);
}

TEST(ZoGroup, SortOrdersByKeyWithDisposedMembersAtTheEnd)
{
    ZoRig rig;
    Trace t = std::make_shared<std::vector<std::string>>();
    auto make = [&] {
        auto g = std::make_shared<ZoGroup>();
        g->add(std::make_shared<Noted>("y30", t, 0, 30));
        g->add(std::make_shared<Noted>("dead", t, 0, 0));
        g->add(std::make_shared<Noted>("y10", t, 0, 10));
        g->add(std::make_shared<Noted>("y20a", t, 9, 20));
        g->add(std::make_shared<Noted>("y20b", t, 1, 20));
        // Its y of 0 would sort first if it were alive, which shows that the disposed flag
        // outranks the key.
        g->members()[1]->dispose();
        return g;
    };
    auto ascending = make();
    ascending->sort("y", ZoGroup::ASCENDING);
    EXPECT_EQ(names(*ascending), (std::vector<std::string>{"y10", "y20a", "y20b", "y30", "dead"}));
    auto descending = make();
    descending->sort("y", ZoGroup::DESCENDING);
    // Descending moves the disposed member to the front, but y20a stays before y20b: equal keys
    // keep their insertion order in both directions.
    EXPECT_EQ(names(*descending), (std::vector<std::string>{"dead", "y30", "y20a", "y20b", "y10"}));
    auto byX = make();
    byX->sort("x");
    EXPECT_EQ(names(*byX).front(), "y30");
    // Without a direction the sort ascends: x runs 0, 0, 1, 9, so y20a comes last of the living,
    // just before the disposed member.
    EXPECT_EQ(names(*byX)[3], "y20a");
    auto bySortIndex = make();
    bySortIndex->sort("sortIndex");
    // No sortIndex is set on these members, yet the expected order follows y and not the order of
    // insertion.
    EXPECT_EQ(names(*bySortIndex), (std::vector<std::string>{"y10", "y20a", "y20b", "y30", "dead"}));
    EXPECT_THROW(make()->sort("colour"), std::invalid_argument);
}

TEST(ZoGroup, SwipeListCullsItemsOutsideItsRectangle)
{
    ZoRig rig;
    Trace t = std::make_shared<std::vector<std::string>>();
    auto list = std::make_shared<SwipeList>(0, 0);
    list->width = 100;
    list->height = 100;
    auto items = std::make_shared<ZoGroup>();
    list->add(items);
    // y = 100 equals the list's height and still counts as inside; 101 is the first whole value
    // outside.
    auto inside = std::make_shared<Noted>("inside", t, 10, 100);
    auto outside = std::make_shared<Noted>("outside", t, 10, 101);
    auto moving = std::make_shared<Noted>("moving", t, 10, 300);
    items->add(inside).add(outside).add(moving);
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(10, 0, 100);
    // Following a path exempts a member from culling, so this one is updated and drawn although it
    // starts at y = 300.
    moving->followPath(path);

    Zo::dt = 0.016;
    list->update();
    list->draw();
    EXPECT_EQ(*t, (std::vector<std::string>{"inside.update", "moving.update", "inside.draw", "moving.draw"}));
    // A culled item still follows its parent.
    items->y = 50;
    list->update();
    // The item's own update is skipped while it is culled, so the list's pass has to hand it the
    // new offset.
    EXPECT_DOUBLE_EQ(outside->parentOffset.y, 50);
}

TEST(ZoGroup, ClippingSetsTheScissorInBackBufferPixels)
{
    ZoRig rig;
    zokr::ZoOptions options;
    options.zoom = 1.5;
    rig.start(std::make_shared<zokr::ZoState>(), options);
    auto clip = std::make_shared<ZoGroup>(10.2, 20);
    clip->width = 30;
    clip->height = 40;
    clip->setScissorEnabled(true);
    std::optional<plat::ScissorRect> seen;
    // A local struct cannot use the test's local variables, so it gets pointers to the context and
    // the result.
    struct Peek : ZoEntity {
        plat::RecordingGpuContext* gpu;
        std::optional<plat::ScissorRect>* seen;
        void draw() override { *seen = gpu->scissor(); }
    };
    auto peek = std::make_shared<Peek>();
    peek->gpu = &rig.gpu;
    peek->seen = &seen;
    clip->add(peek);
    clip->draw();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->x, 15);
    EXPECT_EQ(seen->y, 30);
    // The edges are scaled, not the width: left 10.2 * 1.5 = 15.3 gives 15, right 40.2 * 1.5 =
    // 60.3 gives 61, and 61 - 15 = 46 where 30 * 1.5 would be 45.
    EXPECT_EQ(seen->width, 46);
    EXPECT_EQ(seen->height, 60);
    // The scissor holds only during the group's draw and must be gone afterwards, or later drawing
    // would be clipped too.
    EXPECT_FALSE(rig.gpu.scissor().has_value());
}

TEST(ZoGroup, RecycleHandsOutDeadMembersInTurn)
{
    ZoRig rig;
    Trace t = std::make_shared<std::vector<std::string>>();
    auto g = std::make_shared<ZoGroup>();
    for (const char* n : {"a", "b", "c"})
        g->add(std::make_shared<Noted>(n, t));
    EXPECT_EQ(g->recycle(), nullptr);
    g->members()[0]->destroy();
    g->members()[2]->destroy();
    g->members()[2]->visible = false;
    auto first = g->recycle();
    EXPECT_EQ(first, g->members()[0]);
    // The first call revived a, so the search now passes over it and finds c.
    auto second = g->recycle();
    EXPECT_EQ(second, g->members()[2]);
    EXPECT_TRUE(second->exists && second->active && second->visible);
    g->members()[0]->destroy();
    g->cleanup();
    // c was revived by recycle and stays; only a, destroyed again, is removed.
    EXPECT_EQ(names(*g), (std::vector<std::string>{"b", "c"}));
}

TEST(ZoGroup, ScrollIsSharedDownTheTree)
{
    ZoRig rig;
    auto outer = std::make_shared<ZoGroup>();
    auto inner = std::make_shared<ZoGroup>();
    auto plain = std::make_shared<ZoGroup>();
    plain->add(std::make_shared<ZoGroup>());
    // -1 is what a group reports while no scroll has been set on it or above it.
    EXPECT_EQ(plain->scroll().x, -1);
    outer->noScroll();
    outer->add(inner);
    EXPECT_EQ(inner->scroll().x, 0);
    EXPECT_EQ(inner->scroll().y, 0);
    auto shared = std::make_shared<zokr::ZoPoint>(0.5, 0.25);
    outer->setScroll(shared);
    shared->x = 0.75;
    // The group keeps the caller's point and does not copy it, so a later change shows in the
    // inner group as well.
    EXPECT_EQ(inner->scroll().x, 0.75);
}

TEST(ZoGroup, DisposalClearingAndCallAll)
{
    ZoRig rig;
    Trace t = std::make_shared<std::vector<std::string>>();
    auto screen = std::make_shared<ZoGroup>();
    auto background = std::make_shared<Noted>("background", t);
    background->keedEntity = true;
    auto sub = std::make_shared<ZoGroup>();
    auto leaf = std::make_shared<Noted>("leaf", t);
    sub->add(leaf);
    screen->add(background).add(sub);

    int called = 0;
    // A group would add 100, so a total of 2 proves that the deep walk calls the two leaves and
    // not sub itself.
    screen->callAll([&](ZoEntity& e) { called += dynamic_cast<Noted*>(&e) ? 1 : 100; });
    EXPECT_EQ(called, 2);
    called = 0;
    // The shallow walk does call sub as a member, next to background, and does not enter it.
    screen->callAll([&](ZoEntity&) { ++called; }, false);
    EXPECT_EQ(called, 2);

    screen->setVisible(false);
    EXPECT_FALSE(leaf->visible);

    // Disposes the screen and its members but spares background, whose keedEntity is set and which
    // stays in the list.
    screen->disoseEx();
    EXPECT_TRUE(screen->disposed);
    EXPECT_TRUE(sub->disposed && leaf->disposed);
    EXPECT_FALSE(background->disposed);
    EXPECT_EQ(screen->length(), 1u);

    auto group = std::make_shared<ZoGroup>();
    auto member = std::make_shared<Noted>("member", t);
    group->add(member);
    group->dispose();
    EXPECT_TRUE(member->disposed);
    // Unlike a member disposed alone, these are dropped at once, and the disposed group then
    // rejects an add.
    EXPECT_EQ(group->length(), 0u);
    EXPECT_THROW(group->add(member), std::logic_error);
}

/*
 * Tests animated sprites whose armature may arrive at once or some frames after the sprite was
 * made. A fake source records each request and answers it from a generated placeholder file,
 * directly when cached is set and otherwise on deliver(). Sprites enter their armature into the
 * shared world clock, which the tests advance by hand to run animations to their end. The robo
 * tests add a second fake that looks up art by id, which decides the paths and scale that a sprite
 * gets.
 */
#include "tav/common/ArmatureSource.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/common/ParentBoneEntity.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/ZoDisplaySpriteGroup.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/WorldClock.h"
#include "support/ZoRig.h"
#include "zokr/util/ZoNumber.h"

#include <gtest/gtest.h>

#include <map>

using namespace tav;

namespace {

// Answers armature requests from placeholder files: at once when told the file is "cached", else
// when deliver() runs (a later frame of the resource pipeline).
struct FakeArmatures : ArmatureSource {
    // One recorded request. The filter is reduced to whether one was given, which is as much as
    // the tests ask about.
    struct Request {
        std::string path;
        Callback cb;
        bool filtered;
    };
    std::vector<Request> pending;
    // Keeps each request, answered or not, so that tests can check paths and their order; pending
    // holds just those still waiting.
    std::vector<Request> seen;
    bool cached = false;

    void loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter) override
    {
        // The callback is moved into the request first and copied into seen from there, so the
        // copy that gets answered still has it.
        Request request{path, std::move(cb), filter.has_value()};
        seen.push_back(request);
        if (cached)
            answer(request);
        else
            pending.push_back(std::move(request));
    }
    void deliver()
    {
        // The list is taken over before it is answered. A callback may ask for another armature,
        // which then lands in the emptied pending list and not in the vector being walked; it
        // waits for the next deliver().
        auto requests = std::move(pending);
        pending.clear();
        for (auto& request : requests)
            answer(request);
    }
    static void answer(const Request& request)
    {
        // A request may come without a callback; it stays recorded in seen, but there is nobody to
        // hand a factory to.
        if (!request.cb)
            return;
        plat::PlaceholderArmature::Spec spec;
        spec.bones = plat::PlaceholderArmature::roboBones();
        // The tests rely on "start" coming to an end and on "loop" repeating without one. A label
        // missing from this list, such as "dance", counts as unknown.
        spec.labels = {{"start", 0.5f, 1}, {"loop", 1, 0}, {"idle_start", 1, 0}};
        auto factory = std::make_shared<plat::SkeletonFactory>();
        factory->parse(plat::PlaceholderArmature::write(spec));
        request.cb(factory);
    }
};

// Art lookup backed by two maps that a test fills itself. An id that is not in its map gives
// nullopt.
struct Robots : RoboArtSource {
    std::map<int32_t, RoboArt> robos;
    std::map<int32_t, WeaponArt> weapons;
    std::optional<RoboArt> getRoboDef(int32_t id) const override
    {
        auto it = robos.find(id);
        return it == robos.end() ? std::nullopt : std::optional<RoboArt>(it->second);
    }
    std::optional<WeaponArt> getWeaponDef(int32_t id) const override
    {
        auto it = weapons.find(id);
        return it == weapons.end() ? std::nullopt : std::optional<WeaponArt>(it->second);
    }
};

struct SkeletonSpriteTest : ::testing::Test {
    strelltest::ZoRig rig;
    std::shared_ptr<FakeArmatures> armatures = std::make_shared<FakeArmatures>();

    SkeletonSpriteTest()
    {
        plat::WorldClock::resetForTests();
        ArmatureSource::install(armatures);
    }
    // The clock and both sources are process-wide and would leak into the next test. This body
    // runs before the members are destroyed, so the rig still exists while they are reset.
    ~SkeletonSpriteTest() override
    {
        ArmatureSource::resetForTests();
        RoboArtSource::resetForTests();
        plat::WorldClock::resetForTests();
    }
};

} // namespace

TEST_F(SkeletonSpriteTest, PlayBeforeTheArmatureIsReplayedWithItsCallback)
{
    int ends = 0;
    std::vector<std::string> order;
    auto sprite = SkeletonSpriteLoader::loadEffect("exp_test", [&](ZoDisplaySprite&) { order.push_back("setup"); });
    EXPECT_EQ(armatures->seen.at(0).path, "rsrc/effect/exp_test.png");
    // Neither call can play yet, so both return false. Just the last request is remembered: the
    // "loop" one and its callback are replaced, which is why ends reaches 1 later.
    EXPECT_FALSE(sprite->playAnime("loop", -1, [&] { ++ends; }));
    EXPECT_FALSE(sprite->playAnime("start", -1, [&] { ++ends; order.push_back("end"); }));
    armatures->deliver();
    ASSERT_TRUE(sprite->armature);
    EXPECT_EQ(sprite->boneAnimation->lastAnimationName(), "start");
    // A replayed request is not a first one: the armature was not advanced.
    EXPECT_DOUBLE_EQ(sprite->boneAnimation->currentTime(), 0);
    EXPECT_TRUE(plat::WorldClock::clock().contains(*sprite->armature));
    // 40 steps of 0.05 make 2 seconds, enough for "start" to finish and for a second call of its
    // callback to show up.
    for (int i = 0; i < 40; ++i)
        plat::WorldClock::clock().advanceTime(0.05);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"setup", "end"}));
}

TEST_F(SkeletonSpriteTest, FirstPlayShowsItsFirstPoseAtOnceAndUnknownLabelsDropTheCallback)
{
    armatures->cached = true;
    auto sprite = SkeletonSpriteLoader::loadEffectByPath("rsrc/other/levelup.png");
    ASSERT_TRUE(sprite->armature);
    int ends = 0;
    EXPECT_TRUE(sprite->playAnime("start", -1, [&] { ++ends; }));
    // The first play on a ready armature is advanced by 0.001, so the pose is applied without
    // waiting for a clock step.
    EXPECT_NEAR(sprite->boneAnimation->currentTime(), 0.001, 1e-9);
    // An unknown label fails but still becomes currentLabel. Its callback is dropped, and so is
    // the earlier one for "start": ends stays 0 although "start" runs again below.
    EXPECT_FALSE(sprite->playAnime("dance", -1, [&] { ++ends; }));
    EXPECT_EQ(sprite->currentLabel, "dance");
    // This is no longer the first play, so the time starts at exactly 0. The second argument sets
    // the speed.
    EXPECT_TRUE(sprite->playAnime("start", 2));
    EXPECT_DOUBLE_EQ(sprite->boneAnimation->currentTime(), 0);
    EXPECT_DOUBLE_EQ(sprite->boneAnimation->timeScale(), 2);
    plat::WorldClock::clock().advanceTime(1);
    EXPECT_EQ(ends, 0);
    // The first label is unknown, so the second one is played and the call succeeds.
    EXPECT_TRUE(sprite->playAnimeEither("dance", "loop"));
}

TEST_F(SkeletonSpriteTest, AnEndCallbackMayChainTheLoop)
{
    armatures->cached = true;
    auto sprite = SkeletonSpriteLoader::loadEffect("eff");
    int starts = 0, loops = 0;
    // The callback replaces the sprite's current animation and callback while it is itself being
    // run from the clock's advance. The new request has to survive the end of the old one.
    sprite->playAnime("start", -1, [&] {
        ++starts;
        sprite->playAnime("loop", -1, [&] { ++loops; });
    });
    // 100 steps of 0.05 make 5 seconds, long enough for "loop" to come round. Its callback stays
    // at 0, since a repeating animation does not report an end.
    for (int i = 0; i < 100; ++i)
        plat::WorldClock::clock().advanceTime(0.05);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(sprite->boneAnimation->lastAnimationName(), "loop");
}

TEST_F(SkeletonSpriteTest, DestroySuspendAndDisposeTakeTheArmatureOffTheClock)
{
    armatures->cached = true;
    auto sprite = SkeletonSpriteLoader::loadEffect("eff");
    sprite->playAnime("loop");
    auto& clock = plat::WorldClock::clock();
    // destroy() hides the sprite and stops its animation but keeps the armature, so revive() can
    // put the same one back on the clock.
    sprite->destroy();
    EXPECT_FALSE(clock.contains(*sprite->armature));
    EXPECT_FALSE(sprite->displayObject->visible());
    sprite->revive();
    EXPECT_TRUE(clock.contains(*sprite->armature));
    sprite->suspendAnime(true);
    // Suspending is a flag and not a count: after two suspends a single resume is enough.
    sprite->suspendAnime(true);
    EXPECT_FALSE(clock.contains(*sprite->armature));
    sprite->suspendAnime(false);
    EXPECT_TRUE(clock.contains(*sprite->armature));
    // A second owner keeps the armature alive past dispose(), so that its disposed state can still
    // be read.
    auto armature = sprite->armature;
    sprite->dispose();
    EXPECT_TRUE(armature->disposed());
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_EQ(sprite->displayObject, nullptr);
}

TEST_F(SkeletonSpriteTest, ASpriteDisposedBeforeItsArmatureArrivesStaysEmpty)
{
    auto sprite = SkeletonSpriteLoader::loadEffect("eff");
    // The request is still pending after this, so deliver() calls back for a sprite that is
    // already disposed. That answer must neither attach an armature nor add one to the clock.
    sprite->dispose();
    armatures->deliver();
    EXPECT_EQ(sprite->armature, nullptr);
    EXPECT_EQ(plat::WorldClock::clock().size(), 0u);
}

TEST_F(SkeletonSpriteTest, RobosTakeTheirArtsScaleMirroredAndTheirBorrowedArt)
{
    auto robots = std::make_shared<Robots>();
    robots->robos[100] = RoboArt{100, -1, 1, 7};
    // The second value names the robo whose art is borrowed, with -1 for none: 130 is drawn with
    // the art of 100.
    robots->robos[130] = RoboArt{130, 100, 2, 7};
    robots->weapons[7] = WeaponArt{"", "blast"};
    RoboArtSource::install(robots);
    armatures->cached = true;

    auto own = std::make_shared<CommonRoboSprite>();
    own->setupByRoboDef(robots->robos[100]);
    EXPECT_EQ(armatures->seen.back().path, "rsrc/robo/_100.png");
    // The factor 1.06 applies to both axes, and x is also negated, which mirrors the sprite.
    EXPECT_DOUBLE_EQ(own->scale.x, -1.06);
    EXPECT_DOUBLE_EQ(own->scale.y, 1.06);

    auto borrowed = std::make_shared<CommonRoboSprite>();
    borrowed->scale = {2, 2};
    borrowed->setupByRoboDef(robots->robos[130], plat::BitmapFilter(plat::BlurFilter{}));
    EXPECT_EQ(armatures->seen.back().path, "rsrc/robo/_100.png");
    EXPECT_TRUE(armatures->seen.back().filtered);
    EXPECT_EQ(borrowed->roboDef.id, 100);
    // The factor multiplies the scale already set instead of replacing it: 2 * -1.06 = -2.12. The
    // sprite's roboDef is now that of 100, the robo it borrowed from.
    EXPECT_DOUBLE_EQ(borrowed->scale.x, -2.12);

    armatures->seen.clear();
    // Preloading follows the same borrowing as setup, then asks for the weapon's muzzle and impact
    // effects. The order is checked too.
    CommonRoboSprite::preload(robots->robos[130], {}, std::nullopt);
    std::vector<std::string> paths;
    for (const auto& r : armatures->seen)
        paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"rsrc/robo/_100.png", "rsrc/effect/mzl_blast.png",
                                               "rsrc/effect/exp_blast.png"}));
}

TEST(CommonRoboSpritePaths, FollowTheEffectNameRules)
{
    using S = CommonRoboSprite;
    EXPECT_EQ(S::getRsrcPath(RoboArt{160, -1}), "rsrc/robo/_160.png");
    // Only -1 means own art here. 0 counts as an id to borrow from and gives "_0.png".
    EXPECT_EQ(S::getRsrcPath(RoboArt{160, 0}), "rsrc/robo/_0.png");
    EXPECT_EQ(S::getMuzzlePath(WeaponArt{"", "X"}), "rsrc/effect/mzl_X.png");
    EXPECT_EQ(S::getImpactPath(WeaponArt{"", "X"}), "rsrc/effect/exp_X.png");
    // "NONE" switches the effect off even though the second name is filled in, while an empty
    // first name falls back to the second.
    EXPECT_EQ(S::getMuzzlePath(WeaponArt{"NONE", "X"}), std::nullopt);
    EXPECT_EQ(S::getMuzzlePath(WeaponArt{"", ""}), std::nullopt);
    // The impact path uses the second name alone, so the "m" in the first place does not help.
    EXPECT_EQ(S::getImpactPath(WeaponArt{"m", ""}), std::nullopt);
    EXPECT_EQ(S::getMuzzlePathByName(""), std::nullopt);
    EXPECT_EQ(S::getSkillImpactPath(SkillArt{"", ""}), std::nullopt);
    EXPECT_EQ(S::getSkillShellPath(SkillArt{"", ""}), std::nullopt);
    EXPECT_EQ(S::getSkillImpactPath(SkillArt{"", "laser"}), "rsrc/effect/exp_laser.png");
    EXPECT_EQ(S::getSkillImpactPath(SkillArt{"NONE", "laser"}), std::nullopt);
    EXPECT_EQ(S::getSkillShellPath(SkillArt{"", "laser"}), "rsrc/effect/shell_laser.png");
}

TEST_F(SkeletonSpriteTest, BoneFollowersFollowTheMirroredBoneAndGoInertWithTheSprite)
{
    armatures->cached = true;
    auto robot = std::make_shared<Robots>();
    robot->robos[100] = RoboArt{100, -1, 1, 0};
    RoboArtSource::install(robot);
    auto sprite = std::make_shared<CommonRoboSprite>();
    sprite->setupByRoboDef(robot->robos[100]);
    sprite->x = 300;
    sprite->y = 200;
    const plat::SkeletonBone* muzzle = sprite->armature->bone("muzzle_null");
    ASSERT_NE(muzzle, nullptr);
    // The bone must lie right of the origin; at 0 a mirrored and an unmirrored position would be
    // the same and the checks below would prove nothing.
    ASSERT_GT(muzzle->globalX(), 0);

    ParentBoneEntity follower(sprite, "muzzle_null");
    zokr::ZoPoint at;
    follower.getParentOffset(at);
    // The sprite's x scale is -1.06, so a bone to the right in the armature ends up left of the
    // sprite's x of 300.
    EXPECT_NEAR(at.x, 300 - muzzle->globalX() * 1.06, 1e-9);
    EXPECT_LT(at.x, 300);
    zokr::ZoPoint bonePos;
    sprite->getBonePosGlobal("muzzle_null", bonePos);
    EXPECT_NEAR(bonePos.x, at.x, 1e-9);
    // The follower sorts by the sprite's own index plus the bone's scaled height offset, converted
    // to a 32-bit integer.
    EXPECT_EQ(follower.sortIndex(), zokr::ZoNumber::toInt32(sprite->sortIndex() + muzzle->globalY() * 1.06));

    // A bone name that does not exist is no error: the follower falls back to the sprite's own
    // position and an angle of 0.
    ParentBoneEntity origin(sprite, "no_such_bone");
    origin.getParentOffset(at);
    EXPECT_DOUBLE_EQ(at.x, 300);
    EXPECT_DOUBLE_EQ(origin.getBoneAngle(), 0);

    sprite->dispose();
    // These values mark the point so that a write would show. After dispose the follower leaves
    // the point untouched, so callers keep what they passed in.
    at = {1, 2};
    follower.getParentOffset(at);
    EXPECT_DOUBLE_EQ(at.x, 1);
    EXPECT_EQ(follower.sortIndex(), ParentBoneEntity::SORT_INDEX_DISPOSED);
}

/*
 * Plays small hand-made animations on a two-bone arm and compares bones and slots with values
 * worked out by hand. No GPU or file is involved: arm() makes the data, build() wraps it in an
 * armature, gotoAndPlay() picks an animation and advanceTime() moves it on by seconds. Poses are
 * read after an advance, since that is what moves the time. The later tests cover the complete
 * listener, fades, speed, slot keys and the WorldClock that advances several armatures together.
 */
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/WorldClock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plat;

namespace {

constexpr float PI = 3.14159265358979f;

// An arm of two bones: "shoulder" at (10, 0) turned by the animations, "hand" 20 along it, and a
// slot on the hand with two pictures.
std::shared_ptr<const SkeletonData> arm()
{
    SkeletonData data;
    data.regions.push_back({"fist", 0, 0, 4, 4, 2, 2});
    data.regions.push_back({"open", 4, 0, 4, 4, 2, 2});
    SkeletonArmatureData a;
    a.name = "arm";
    // A bone names its parent by index, -1 meaning none. The hand's place is relative to the
    // shoulder, so at rest it stands at 10 + 20 = 30.
    a.bones.push_back({"shoulder", -1, {10, 0, 0, 1, 1}});
    a.bones.push_back({"hand", 0, {20, 0, 0, 1, 1}});
    SkeletonSlotData slot;
    slot.name = "hand";
    slot.bone = 1;
    slot.displays = {{0, {}}, {1, {}}};
    a.slots.push_back(slot);

    // Makes an animation that turns the shoulder from its rest angle to the given one over the
    // whole duration. A play count of 0 loops without end.
    auto turn = [](std::string name, float duration, int playTimes, float toDegrees, SkeletonEase ease) {
        SkeletonAnimationData anim;
        anim.name = std::move(name);
        anim.duration = duration;
        anim.playTimes = playTimes;
        SkeletonBoneTimeline line;
        line.bone = 0;
        SkeletonBoneKey from;
        // The ease belongs to the key that starts a stretch and shapes the way to the next key, so
        // setting it on the last key would not shape this turn.
        from.ease = ease;
        SkeletonBoneKey to;
        to.time = duration;
        to.offset.rotation = toDegrees * PI / 180;
        line.keys = {from, to};
        anim.boneTimelines.push_back(line);
        return anim;
    };
    a.animations.push_back(turn("swing", 1, 1, 90, SkeletonEase::Linear));
    a.animations.push_back(turn("spin", 2, 0, 360, SkeletonEase::Linear));
    a.animations.push_back(turn("ease", 1, 1, 90, SkeletonEase::In));
    a.animations.push_back(turn("twice", 0.5f, 2, 90, SkeletonEase::Linear));
    SkeletonAnimationData still;
    still.name = "still";
    still.duration = 1;
    still.playTimes = 0;
    SkeletonBoneTimeline line;
    line.bone = 0;
    SkeletonBoneKey key;
    // A lone key holds for the whole animation. Its offset is added to the rest pose, which puts
    // the shoulder at 10 + 10 = 20.
    key.offset.x = 10;
    line.keys = {key};
    still.boneTimelines.push_back(line);
    SkeletonSlotTimeline look;
    look.slot = 0;
    SkeletonSlotKey first;
    first.displayIndex = 0;
    first.color = 0xFFFFFF;
    SkeletonSlotKey second;
    second.time = 0.5f;
    second.displayIndex = 1;
    second.color = 0x000000;
    second.alpha = 0.5f;
    // Step holds this key's colour and alpha until the next key at 0.75 instead of blending
    // towards it.
    second.ease = SkeletonEase::Step;
    SkeletonSlotKey hidden;
    hidden.time = 0.75f;
    // Index -1 selects no picture, which hides the slot.
    hidden.displayIndex = -1;
    look.keys = {first, second, hidden};
    still.slotTimelines.push_back(look);
    a.animations.push_back(still);
    data.armatures.push_back(std::move(a));
    return std::make_shared<const SkeletonData>(std::move(data));
}

std::shared_ptr<Armature> build()
{
    // The 8 x 4 atlas holds the two 4 x 4 regions side by side. Each call makes its own data and
    // texture, so armatures in a test share nothing.
    return std::make_shared<Armature>(arm(), 0, std::make_shared<DisplayTexture>(Bitmap(8, 4, 0xFFFFFFFF)));
}

} // namespace

TEST(ArmatureTest, RestPoseIsThereBeforeAnyAnimation)
{
    auto armature = build();
    const SkeletonBone* hand = armature->bone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->globalX(), 30);
    EXPECT_FLOAT_EQ(hand->globalY(), 0);
    EXPECT_TRUE(armature->hasBone("shoulder"));
    EXPECT_FALSE(armature->hasBone("elbow"));
    EXPECT_FLOAT_EQ(armature->display()->width(), 4);
    // An unknown label is refused with false and is not recorded as the last animation.
    EXPECT_FALSE(armature->animation()->gotoAndPlay("dance"));
    EXPECT_EQ(armature->animation()->lastAnimationName(), "");
}

TEST(ArmatureTest, PoseAtAGivenTimeFollowsTheKeysAndTheirEase)
{
    struct Case {
        const char* label;
        double time;
        float degrees; // of the shoulder
    };
    // "ease" at half time gives 90 * 0.5 * 0.5 = 22.5. "spin" at 2.5 s is 0.5 s into its second 2
    // s round, a quarter of 360. "twice" at 0.75 s is half way through its second pass, and at 5 s
    // it has ended and keeps its last pose, as "swing" does at 2 s.
    const Case cases[] = {
        {"swing", 0.25, 22.5f}, {"swing", 0.5, 45}, {"swing", 2, 90},   {"ease", 0.5, 22.5f},
        {"spin", 2.5, 90},      {"twice", 0.25, 45}, {"twice", 0.75, 45}, {"twice", 5, 90},
    };
    for (const Case& c : cases) {
        // A new armature for each row keeps the pose of the row before from blending into this
        // one.
        auto armature = build();
        ASSERT_TRUE(armature->animation()->gotoAndPlay(c.label));
        armature->advanceTime(c.time);
        const SkeletonBone& hand = *armature->bone("hand");
        // The hand lies 20 from the shoulder at (10, 0), so cosine and sine give its place; at 90
        // degrees it is at (10, 20). The expected angle is brought into the range from -PI to PI
        // by atan2.
        const float r = c.degrees * PI / 180;
        EXPECT_NEAR(armature->bone("shoulder")->globalRotation(), std::atan2(std::sin(r), std::cos(r)), 1e-4)
            << c.label << " at " << c.time;
        EXPECT_NEAR(hand.globalX(), 10 + 20 * std::cos(r), 1e-3) << c.label << " at " << c.time;
        EXPECT_NEAR(hand.globalY(), 20 * std::sin(r), 1e-3) << c.label << " at " << c.time;
    }
}

TEST(ArmatureTest, CompleteFiresOnceForAFiniteAnimationAndNeverForALoop)
{
    auto armature = build();
    std::vector<std::string> completed;
    armature->setCompleteListener([&](const std::string& label) { completed.push_back(label); });
    armature->animation()->gotoAndPlay("twice");
    // Forty steps of 0.05 s make 2 s, twice the 1 s that two passes of 0.5 s need. The spare
    // second would show a listener called again after the end.
    for (int i = 0; i < 40; ++i)
        armature->advanceTime(0.05);
    EXPECT_EQ(completed, std::vector<std::string>{"twice"});
    EXPECT_TRUE(armature->animation()->isCompleted());

    completed.clear();
    armature->animation()->gotoAndPlay("spin");
    // Ten seconds are five full rounds of "spin", so a listener called at the end of each round
    // would be noticed.
    for (int i = 0; i < 200; ++i)
        armature->advanceTime(0.05);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(armature->animation()->isPlaying());

    // A finished animation played again completes again.
    armature->animation()->gotoAndPlay("swing");
    armature->advanceTime(1.5);
    armature->animation()->gotoAndPlay("swing");
    armature->advanceTime(1.5);
    EXPECT_EQ(completed, (std::vector<std::string>{"swing", "swing"}));
}

TEST(ArmatureTest, ListenerMayChainTheNextAnimationOrDisposeTheArmature)
{
    auto armature = build();
    int calls = 0;
    // The listener runs inside advanceTime(), so gotoAndPlay() is called while the armature is
    // being advanced. It captures the shared pointer by reference; a copy would make the armature
    // own itself through its listener.
    armature->setCompleteListener([&](const std::string&) {
        ++calls;
        armature->animation()->gotoAndPlay("spin");
    });
    armature->animation()->gotoAndPlay("swing");
    armature->advanceTime(1);
    armature->advanceTime(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(armature->animation()->lastAnimationName(), "spin");

    auto doomed = build();
    WorldClock clock;
    clock.add(doomed);
    doomed->setCompleteListener([&](const std::string&) {
        // Here the armature is disposed of and taken off the clock while that clock is walking
        // over its armatures, so the clock must bear a removal in the middle of an advance.
        doomed->dispose();
        clock.remove(*doomed);
    });
    doomed->animation()->gotoAndPlay("swing");
    clock.advanceTime(2);
    EXPECT_TRUE(doomed->disposed());
    EXPECT_EQ(clock.size(), 0u);
}

TEST(ArmatureTest, CrossFadeBlendsFromTheInterruptedPose)
{
    auto armature = build();
    armature->animation()->gotoAndPlay("swing");
    armature->advanceTime(1); // shoulder at 90 degrees
    // "still" holds the shoulder unturned; half way through a 0.5 s fade it stands at 45.
    ASSERT_TRUE(armature->animation()->gotoAndPlay("still", 0.5));
    armature->advanceTime(0.25);
    EXPECT_NEAR(armature->bone("shoulder")->globalRotation(), PI / 4, 1e-4);
    // The position fades along with the angle: half way from 10 to 20 is 15.
    EXPECT_NEAR(armature->bone("shoulder")->globalX(), 15, 1e-4);
    armature->advanceTime(0.25);
    EXPECT_NEAR(armature->bone("shoulder")->globalRotation(), 0, 1e-4);
    EXPECT_NEAR(armature->bone("shoulder")->globalX(), 20, 1e-4);
}

TEST(ArmatureTest, SpeedScalesTheAnimationsOwnTime)
{
    auto armature = build();
    // The arguments after the label are the fade time and the speed. At speed 2, 0.25 s of clock
    // time is 0.5 s of "swing", which is 45 degrees; below, 1 s at speed 0.5 comes to the same.
    armature->animation()->gotoAndPlay("swing", -1, 2);
    armature->advanceTime(0.25);
    EXPECT_NEAR(armature->bone("shoulder")->globalRotation(), PI / 4, 1e-4);
    armature->animation()->gotoAndPlay("swing", 0, 0.5);
    armature->advanceTime(1);
    EXPECT_NEAR(armature->bone("shoulder")->globalRotation(), PI / 4, 1e-4);
    // A negative speed is not taken over; the time scale reads 1 afterwards.
    armature->animation()->gotoAndPlay("swing", 0, -1);
    EXPECT_DOUBLE_EQ(armature->animation()->timeScale(), 1);
}

TEST(ArmatureTest, SlotKeysSwitchPicturesColourAndVisibilityAndTintMultiplies)
{
    auto armature = build();
    SkeletonSlot& slot = armature->slots()[0];
    slot.setTint(0x80FF40);
    EXPECT_EQ(slot.display()->tint(), 0x80FF40u);
    armature->animation()->gotoAndPlay("still");
    armature->advanceTime(0.25);
    EXPECT_EQ(slot.displayIndex(), 0);
    EXPECT_EQ(slot.display()->region().x, 0);
    EXPECT_TRUE(slot.display()->visible());
    // The time is now 0.55, between the keys at 0.5 and 0.75. The key colour is black, so
    // multiplying it by the slot's own tint gives 0 whatever that tint is. The next step reaches
    // 0.8, past the hiding key.
    armature->advanceTime(0.3);
    EXPECT_EQ(slot.displayIndex(), 1);
    EXPECT_EQ(slot.display()->region().x, 4);
    EXPECT_FLOAT_EQ(slot.display()->alpha(), 0.5f);
    EXPECT_EQ(slot.display()->tint(), 0u);
    armature->advanceTime(0.25);
    EXPECT_FALSE(slot.display()->visible());
    // The picture sits centred on the hand bone.
    armature->animation()->gotoAndPlay("swing", 0);
    // A tiny step applies the new animation almost at its start. The hand is at x = 30 and the 4 x
    // 4 picture reaches 2 to each side, hence 28 and 2. The turn of 0.09 degrees lowers the hand
    // by about 0.03, within the tolerance of 0.1.
    armature->advanceTime(0.001);
    const DisplayRect r = slot.display()->boundsInParent();
    EXPECT_NEAR(r.minX, 28, 1e-2);
    EXPECT_NEAR(r.maxY, 2, 1e-1);
}

TEST(WorldClockTest, AdvancesWhatIsOnItOnce)
{
    WorldClock clock;
    auto a = build(), b = build();
    a->animation()->gotoAndPlay("spin");
    b->animation()->gotoAndPlay("spin");
    clock.add(a);
    clock.add(a);
    EXPECT_EQ(clock.size(), 1u);
    clock.advanceTime(0.5);
    EXPECT_NEAR(a->animation()->currentTime(), 0.5, 1e-9);
    // b plays but is not on the clock, so its time stands still.
    EXPECT_NEAR(b->animation()->currentTime(), 0, 1e-9);

    // One added from a listener during an advance moves from the next advance on.
    auto c = build();
    c->animation()->gotoAndPlay("spin");
    a->animation()->gotoAndPlay("swing");
    a->setCompleteListener([&](const std::string&) { clock.add(c); });
    // "swing" lasts 1 s, so this advance ends it and its listener adds c while the clock is still
    // at work.
    clock.advanceTime(1);
    EXPECT_TRUE(clock.contains(*c));
    EXPECT_NEAR(c->animation()->currentTime(), 0, 1e-9);
    clock.advanceTime(0.25);
    EXPECT_NEAR(c->animation()->currentTime(), 0.25, 1e-9);

    clock.remove(*c);
    EXPECT_FALSE(clock.contains(*c));
    clock.add(b);
    clock.clear();
    EXPECT_EQ(clock.size(), 0u);
    clock.advanceTime(1);
    EXPECT_NEAR(b->animation()->currentTime(), 0, 1e-9);
}

// The animation controller of one armature: which labelled animation plays, how far it is, at
// what speed, the cross-fade from the pose it interrupted, and the pose that results.
#pragma once

#include "platform/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct SkeletonSlotPose {
    int displayIndex = -1;
    float r = 1, g = 1, b = 1, alpha = 1;
};

class SkeletonAnimation {
public:
    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, int armature);

    // Starts the animation of that label from its beginning; false when there is none. A negative
    // fade-in takes the animation's own; a negative time scale plays at the animation's own speed,
    // any other multiplies it. The first animation of an armature never fades; later ones fade from
    // the pose they interrupt.
    bool gotoAndPlay(std::string_view label, double fadeInTime = -1, double timeScale = -1);
    bool hasAnimation(std::string_view label) const;
    std::vector<std::string> animationNames() const;
    // The label last started, or "".
    const std::string& lastAnimationName() const { return lastName_; }
    bool isPlaying() const { return current_ >= 0 && !completed_; }
    // A finite animation that has played all its times; it holds its last pose.
    bool isCompleted() const { return completed_; }
    // Animation seconds since the start of the current loop or play.
    double currentTime() const { return time_; }
    double timeScale() const { return rate_; }

    // Moves the animation on by clock seconds and samples the pose.
    void advance(double seconds);
    // Whether the current animation completed since this was last asked; true once per play.
    bool takeCompleted();

    const std::vector<SkeletonTransform>& bonePose() const { return bones_; }
    const std::vector<SkeletonSlotPose>& slotPose() const { return slots_; }

private:
    void sample();
    void restPose();

    std::shared_ptr<const SkeletonData> data_;
    const SkeletonArmatureData& armature_;
    // Per animation, per bone or slot: the index of its timeline or -1.
    std::vector<std::vector<int>> boneLines_;
    std::vector<std::vector<int>> slotLines_;
    std::vector<SkeletonTransform> bones_;
    std::vector<SkeletonSlotPose> slots_;
    std::vector<SkeletonTransform> fadeBones_;
    std::vector<SkeletonSlotPose> fadeSlots_;
    int current_ = -1;
    std::string lastName_;
    double time_ = 0;
    double rate_ = 1;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    bool completed_ = false;
    bool completeReported_ = true;
};

} // namespace plat

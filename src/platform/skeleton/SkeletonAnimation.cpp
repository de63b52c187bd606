/*
 * Plays one labelled animation of an armature at a time and turns its keys into a pose for each
 * bone and slot. gotoAndPlay picks the animation and resets the clock, but the pose moves only at
 * the next advance, which steps the time and then samples. Sampling finds the keys around the
 * current time, lays the bone offsets over the rest pose and, while a fade runs, mixes the result
 * with the pose saved at the interruption. takeCompleted hands out the end of a finite play once.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Maps the progress t from one key to the next, 0 to 1, onto a mixing weight. Step stays at 0, so
// its key holds until the next is reached. At t 0.25, In gives 0.0625, Out 0.4375 and InOut 0.125.
float ease(SkeletonEase kind, float t)
{
    switch (kind) {
    case SkeletonEase::Linear: return t;
    case SkeletonEase::Step: return 0;
    case SkeletonEase::In: return t * t;
    case SkeletonEase::Out: return t * (2 - t);
    case SkeletonEase::InOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

float mix(float a, float b, float w)
{
    return a + (b - a) * w;
}

// Rotation is mixed as a plain number and not by the shorter way round, so keys going from 0 to a
// full circle make a whole turn.
SkeletonTransform mix(const SkeletonTransform& a, const SkeletonTransform& b, float w)
{
    return {mix(a.x, b.x, w), mix(a.y, b.y, w), mix(a.rotation, b.rotation, w), mix(a.scaleX, b.scaleX, w),
            mix(a.scaleY, b.scaleY, w)};
}

float channel(uint32_t rgb, int shift)
{
    return float((rgb >> shift) & 0xFF) / 255.f;
}

// The key before t and the weight toward the one after it.
template <typename Key>
std::pair<size_t, float> locate(const std::vector<Key>& keys, float t)
{
    // Finds the first key later than t, so of keys with equal times the last one wins. With keys
    // at 0, 0.5 and 1 and t at 0.75 it finds key 2; the result is key 1 with half the way done.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
    if (after == keys.begin())
        return {0, 0};
    const size_t i = size_t(after - keys.begin()) - 1;
    // On or after the last key there is no next one to mix with, and the weight 0 tells sample not
    // to read it.
    if (i + 1 >= keys.size())
        return {i, 0};
    const float span = keys[i + 1].time - keys[i].time;
    if (!(span > 0))
        return {i, 0};
    return {i, ease(keys[i].ease, (t - keys[i].time) / span)};
}

} // namespace

// data_ is declared before armature_, so it is set first and armature_ can refer into it; holding
// data_ keeps that reference valid. An index outside the armatures throws std::out_of_range.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, int armature)
    : data_(std::move(data)), armature_(data_->armatures.at(size_t(armature)))
{
    // Timelines come as a list in any order, so each animation gets a table by bone and by slot
    // that sample can index directly, with -1 where nothing moves.
    for (const SkeletonAnimationData& anim : armature_.animations) {
        std::vector<int> bones(armature_.bones.size(), -1);
        for (size_t i = 0; i < anim.boneTimelines.size(); ++i)
            bones[size_t(anim.boneTimelines[i].bone)] = int(i);
        std::vector<int> slots(armature_.slots.size(), -1);
        for (size_t i = 0; i < anim.slotTimelines.size(); ++i)
            slots[size_t(anim.slotTimelines[i].slot)] = int(i);
        boneLines_.push_back(std::move(bones));
        slotLines_.push_back(std::move(slots));
    }
    bones_.resize(armature_.bones.size());
    slots_.resize(armature_.slots.size());
    fadeBones_.resize(bones_.size());
    fadeSlots_.resize(slots_.size());
    restPose();
}

void SkeletonAnimation::restPose()
{
    for (size_t i = 0; i < bones_.size(); ++i)
        bones_[i] = armature_.bones[i].rest;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SkeletonSlotData& slot = armature_.slots[i];
        slots_[i] = {slot.displayIndex, channel(slot.color, 16), channel(slot.color, 8), channel(slot.color, 0),
                     slot.alpha};
    }
}

bool SkeletonAnimation::hasAnimation(std::string_view label) const
{
    return std::any_of(armature_.animations.begin(), armature_.animations.end(),
                       [&](const SkeletonAnimationData& a) { return a.name == label; });
}

std::vector<std::string> SkeletonAnimation::animationNames() const
{
    std::vector<std::string> names;
    for (const SkeletonAnimationData& a : armature_.animations)
        names.push_back(a.name);
    return names;
}

bool SkeletonAnimation::gotoAndPlay(std::string_view label, double fadeInTime, double timeScale)
{
    int index = -1;
    for (size_t i = 0; i < armature_.animations.size(); ++i)
        if (armature_.animations[i].name == label)
            index = int(i);
    if (index < 0)
        return false;
    const SkeletonAnimationData& anim = armature_.animations[size_t(index)];
    // The copy is the pose as last sampled, so a start in the middle of a fade goes on from the
    // half-mixed pose without a jump. Before the first start there is no played pose to fade from.
    if (current_ >= 0) {
        fadeBones_ = bones_;
        fadeSlots_ = slots_;
        fadeDuration_ = std::isfinite(fadeInTime) && fadeInTime >= 0 ? fadeInTime : anim.fadeIn;
    } else {
        fadeDuration_ = 0;
    }
    fadeElapsed_ = 0;
    current_ = index;
    lastName_ = anim.name;
    time_ = 0;
    // A scale of 0 is accepted and freezes the animation; negative or non-finite ones count as 1.
    // An own speed of 2 with a scale of 0.5 gives a rate of 1.
    rate_ = anim.speed * (std::isfinite(timeScale) && timeScale >= 0 ? timeScale : 1);
    completed_ = false;
    completeReported_ = false;
    return true;
}

void SkeletonAnimation::advance(double seconds)
{
    if (current_ < 0)
        return;
    // A zero, negative or non-finite step leaves the time alone but still samples the pose.
    if (std::isfinite(seconds) && seconds > 0) {
        const SkeletonAnimationData& anim = armature_.animations[size_t(current_)];
        if (!completed_) {
            time_ += seconds * rate_;
            if (anim.playTimes > 0) {
                // A finite animation counts time over all its plays: 0.5 seconds played twice
                // completes at 1. With a duration of 0 it completes on the first positive step.
                const double total = double(anim.duration) * anim.playTimes;
                if (time_ >= total) {
                    time_ = total;
                    completed_ = true;
                }
            } else if (anim.duration > 0) {
                time_ = std::fmod(time_, double(anim.duration));
            } else {
                time_ = 0;
            }
        }
        // The fade runs on clock seconds, not on the animation's rate, and goes on after the
        // animation has completed.
        fadeElapsed_ += seconds;
    }
    sample();
}

bool SkeletonAnimation::takeCompleted()
{
    if (!completed_ || completeReported_)
        return false;
    completeReported_ = true;
    return true;
}

// Needs a current animation; advance returns early when there is none.
void SkeletonAnimation::sample()
{
    const size_t index = size_t(current_);
    const SkeletonAnimationData& anim = armature_.animations[index];
    float t = 0;
    // A completed animation is sampled at its very end, because the remainder would be 0 there (1
    // mod 0.5) and show the first keys again.
    if (anim.duration > 0)
        t = completed_ ? anim.duration : float(std::fmod(time_, double(anim.duration)));

    const std::vector<int>& boneLines = boneLines_[index];
    for (size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonTransform& rest = armature_.bones[i].rest;
        if (boneLines[i] < 0) {
            bones_[i] = rest;
            continue;
        }
        const auto& keys = anim.boneTimelines[size_t(boneLines[i])].keys;
        const auto [k, w] = locate(keys, t);
        const SkeletonTransform& a = keys[k].offset;
        const SkeletonTransform& b = w > 0 ? keys[k + 1].offset : a;
        const SkeletonTransform offset = w > 0 ? mix(a, b, w) : a;
        bones_[i] = {rest.x + offset.x, rest.y + offset.y, rest.rotation + offset.rotation,
                     rest.scaleX * offset.scaleX, rest.scaleY * offset.scaleY};
    }

    const std::vector<int>& slotLines = slotLines_[index];
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SkeletonSlotData& slot = armature_.slots[i];
        if (slotLines[i] < 0) {
            slots_[i] = {slot.displayIndex, channel(slot.color, 16), channel(slot.color, 8), channel(slot.color, 0),
                         slot.alpha};
            continue;
        }
        const auto& keys = anim.slotTimelines[size_t(slotLines[i])].keys;
        const auto [k, w] = locate(keys, t);
        const SkeletonSlotKey& a = keys[k];
        const SkeletonSlotKey& b = w > 0 ? keys[k + 1] : a;
        // A picture index cannot be mixed, so it stays that of the earlier key until the next is
        // reached, while colour and alpha move gradually.
        slots_[i] = {a.displayIndex, mix(channel(a.color, 16), channel(b.color, 16), w),
                     mix(channel(a.color, 8), channel(b.color, 8), w), mix(channel(a.color, 0), channel(b.color, 0), w),
                     mix(a.alpha, b.alpha, w)};
    }

    // With 0.1 of 0.4 seconds gone, w is 0.25 and the pose is still three quarters the saved one.
    // The picture index comes from the new animation at once.
    if (fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_) {
        const float w = float(fadeElapsed_ / fadeDuration_);
        for (size_t i = 0; i < bones_.size(); ++i)
            bones_[i] = mix(fadeBones_[i], bones_[i], w);
        for (size_t i = 0; i < slots_.size(); ++i) {
            SkeletonSlotPose& s = slots_[i];
            const SkeletonSlotPose& f = fadeSlots_[i];
            s = {s.displayIndex, mix(f.r, s.r, w), mix(f.g, s.g, w), mix(f.b, s.b, w), mix(f.alpha, s.alpha, w)};
        }
    }
}

} // namespace plat

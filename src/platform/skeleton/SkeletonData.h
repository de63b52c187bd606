// The armatures of one skeleton file as read from it: atlas regions, bones, slots and animations.
// Indices refer into the vectors of the same armature; angles are radians.
#pragma once

#include "platform/displaylist/DisplayBlendMode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class SkeletonEase { Linear, Step, In, Out, InOut };

// A rectangle of the atlas and the point of it that sits on its bone.
struct SkeletonRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    float pivotX = 0, pivotY = 0;
};

struct SkeletonTransform {
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

struct SkeletonBoneData {
    std::string name;
    int parent = -1; // always an earlier bone
    SkeletonTransform rest;
};

// One picture a slot can show: a region placed on the slot's bone.
struct SkeletonDisplayData {
    int region = 0;
    SkeletonTransform offset;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::vector<SkeletonDisplayData> displays;
    int displayIndex = 0; // -1 shows nothing
    uint32_t color = 0xFFFFFF;
    float alpha = 1;
    DisplayBlendMode blend = DisplayBlendMode::Auto;
};

// A bone key moves the bone away from its rest pose: x, y and rotation are added to it, the
// scales multiply it. The ease shapes the way to the next key.
struct SkeletonBoneKey {
    float time = 0;
    SkeletonTransform offset;
    SkeletonEase ease = SkeletonEase::Linear;
};

struct SkeletonSlotKey {
    float time = 0;
    int displayIndex = 0;
    uint32_t color = 0xFFFFFF;
    float alpha = 1;
    SkeletonEase ease = SkeletonEase::Linear;
};

struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonBoneKey> keys; // by ascending time
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonSlotKey> keys;
};

struct SkeletonAnimationData {
    std::string name; // the label it is played by
    float duration = 0; // seconds of one play
    int playTimes = 1; // 0 loops for ever
    float fadeIn = 0; // seconds of cross-fade when it is started without a fade time of its own
    float speed = 1; // its own time scale
    std::vector<SkeletonBoneTimeline> boneTimelines;
    std::vector<SkeletonSlotTimeline> slotTimelines;
};

struct SkeletonArmatureData {
    std::string name;
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots; // in drawing order, bottom first
    std::vector<SkeletonAnimationData> animations;
};

struct SkeletonData {
    std::vector<SkeletonRegion> regions;
    std::vector<SkeletonArmatureData> armatures; // the first is the default armature
};

} // namespace plat

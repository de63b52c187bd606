// An armature built from a skeleton file: bones posed by its animation controller and image slots
// drawn through its display object (a container for the display list).
#pragma once

#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayTexture.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonBone.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonSlot.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Armature {
public:
    using CompleteListener = std::function<void(const std::string& label)>;

    // The armature at `index` of data, drawing from atlas; it starts in the rest pose.
    Armature(std::shared_ptr<const SkeletonData> data, int index, std::shared_ptr<DisplayTexture> atlas);
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    const std::string& name() const { return data_->armatures[size_t(index_)].name; }
    const std::shared_ptr<DisplayContainer>& display() const { return display_; }
    const std::shared_ptr<SkeletonAnimation>& animation() const { return animation_; }

    // Moves the animation on by seconds and poses bones and slots. When a finite animation ends in
    // this step the complete listener runs last, once; it may start another animation or dispose
    // the armature.
    void advanceTime(double seconds);
    // One listener; none clears it.
    void setCompleteListener(CompleteListener listener) { listener_ = std::move(listener); }

    bool hasBone(std::string_view name) const { return bone(name) != nullptr; }
    // The bone of that name, or nullptr.
    const SkeletonBone* bone(std::string_view name) const;
    const std::vector<SkeletonBone>& bones() const { return bones_; }
    // The armature's own image slots, bottom first.
    std::vector<SkeletonSlot>& slots() { return slots_; }

    // Frees the display object and drops the listener; a disposed armature no longer moves.
    void dispose();
    bool disposed() const { return disposed_; }

private:
    void pose();

    std::shared_ptr<const SkeletonData> data_;
    int index_;
    std::shared_ptr<DisplayTexture> atlas_;
    std::shared_ptr<DisplayContainer> display_;
    std::shared_ptr<SkeletonAnimation> animation_;
    std::vector<SkeletonBone> bones_;
    std::vector<SkeletonSlot> slots_;
    // Per slot and display: the display's place on its bone, pivot included.
    std::vector<std::vector<DisplayMatrix>> displayMatrices_;
    CompleteListener listener_;
    bool disposed_ = false;
};

} // namespace plat

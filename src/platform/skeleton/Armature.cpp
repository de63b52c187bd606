/*
 * Builds bones and image slots from one armature of the skeleton data and places them anew on each
 * time step. The animation yields bone poses local to their parents and a state for each slot;
 * pose() turns these into world matrices and writes them to the images in the display container.
 * Bones, slots and their matrices share the order of the data, so an index means the same in all
 * of them.
 */
#include "platform/skeleton/Armature.h"

namespace plat {

// The animation is built from data_, not from the parameter, which has been moved from by then;
// data_ must therefore stay declared before animation_.
Armature::Armature(std::shared_ptr<const SkeletonData> data, int index, std::shared_ptr<DisplayTexture> atlas)
    : data_(std::move(data)), index_(index), atlas_(std::move(atlas)), display_(std::make_shared<DisplayContainer>()),
      animation_(std::make_shared<SkeletonAnimation>(data_, index))
{
    // The checked lookup throws out_of_range for a bad index; pose() and name() later use the
    // index unchecked.
    const SkeletonArmatureData& armature = data_->armatures.at(size_t(index));
    for (const SkeletonBoneData& bone : armature.bones)
        bones_.emplace_back(bone.name, bone.parent);
    for (const SkeletonSlotData& slot : armature.slots) {
        auto image = std::make_shared<DisplayImage>(nullptr);
        image->setBlendMode(slot.blend);
        // Children are added in slot order, which makes the first slot the bottom one.
        display_->addChild(image);
        slots_.emplace_back(slot.name, image);
        std::vector<DisplayMatrix> matrices;
        for (const SkeletonDisplayData& shown : slot.displays) {
            const SkeletonRegion& region = data_->regions[size_t(shown.region)];
            const SkeletonTransform& o = shown.offset;
            // A display's offset and pivot do not change, so this part of its matrix is worked out
            // once and pose() only multiplies it by the bone.
            matrices.push_back(DisplayMatrix::compose(o.x, o.y, o.rotation, o.scaleX, o.scaleY, region.pivotX,
                                                      region.pivotY));
        }
        displayMatrices_.push_back(std::move(matrices));
    }
    pose();
}

const SkeletonBone* Armature::bone(std::string_view name) const
{
    for (const SkeletonBone& bone : bones_)
        if (bone.name() == name)
            return &bone;
    return nullptr;
}

void Armature::advanceTime(double seconds)
{
    if (disposed_)
        return;
    animation_->advance(seconds);
    pose();
    if (animation_->takeCompleted() && listener_) {
        // The listener may replace itself or dispose the armature while it runs.
        const CompleteListener listener = listener_;
        // Copied before the call, because the listener may start another animation. Nothing
        // touches the armature after the listener returns.
        const std::string label = animation_->lastAnimationName();
        listener(label);
    }
}

// Bones come first, since the slots read their world matrices.
void Armature::pose()
{
    const SkeletonArmatureData& armature = data_->armatures[size_t(index_)];
    const std::vector<SkeletonTransform>& local = animation_->bonePose();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonTransform& t = local[i];
        const DisplayMatrix m = DisplayMatrix::compose(t.x, t.y, t.rotation, t.scaleX, t.scaleY);
        const int parent = bones_[i].parent();
        // The parent's world matrix must already belong to this step, so a parent has to stand
        // before its children in the data. A bone with parent -1 is placed straight in the
        // armature's space.
        bones_[i].world_ = parent >= 0 ? bones_[size_t(parent)].world_ * m : m;
    }
    const std::vector<SkeletonSlotPose>& slotPose = animation_->slotPose();
    for (size_t i = 0; i < slots_.size(); ++i) {
        SkeletonSlot& slot = slots_[i];
        const SkeletonSlotData& data = armature.slots[i];
        const SkeletonSlotPose& p = slotPose[i];
        DisplayImage& image = *slot.image_;
        // The texture is set only when the display changes; an index that is negative or past the
        // slot's displays takes the texture away.
        if (p.displayIndex != slot.displayIndex_) {
            slot.displayIndex_ = p.displayIndex;
            if (p.displayIndex >= 0 && size_t(p.displayIndex) < data.displays.size()) {
                const SkeletonRegion& r = data_->regions[size_t(data.displays[size_t(p.displayIndex)].region)];
                image.setTexture(atlas_, TextureRegion{r.x, r.y, r.width, r.height});
            } else {
                image.setTexture(nullptr);
            }
        }
        if (p.displayIndex < 0 || size_t(p.displayIndex) >= data.displays.size()) {
            image.setVisible(false);
            // A hidden slot keeps its old matrix, alpha and colour; they are brought up to date in
            // the first step that shows it again.
            continue;
        }
        image.setVisible(true);
        image.setMatrix(bones_[size_t(data.bone)].world_ * displayMatrices_[i][size_t(p.displayIndex)]);
        image.setAlpha(p.alpha);
        // The tint is applied again only when one of its parts differs from the last one applied.
        if (p.r != slot.r_ || p.g != slot.g_ || p.b != slot.b_) {
            slot.r_ = p.r;
            slot.g_ = p.g;
            slot.b_ = p.b;
            slot.applyColor();
        }
    }
}

void Armature::dispose()
{
    if (disposed_)
        return;
    // Set first, so a second dispose() returns early and advanceTime() does nothing from here on.
    disposed_ = true;
    listener_ = nullptr;
    display_->dispose();
}

} // namespace plat

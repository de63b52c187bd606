/*
 * Follows a bone by its index, found once in the constructor, and reads the sprite and bone afresh
 * at each call, so the point moves with both. The sprite's scale is applied to the bone's offset,
 * not to the sprite's own position.
 */
#include "tav/common/ParentBoneEntity.h"

#include "zokr/util/ZoNumber.h"

#include <cmath>

namespace tav {

ParentBoneEntity::ParentBoneEntity(std::shared_ptr<SkeletonSprite> sprite, std::optional<std::string> boneName)
    : entity_(std::move(sprite))
{
    if (!boneName || !entity_ || !entity_->armature)
        return;
    const auto& bones = entity_->armature->bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        // The first bone of that name wins when names repeat.
        if (bones[i].name() == *boneName) {
            armature_ = entity_->armature;
            boneIndex_ = int(i);
            return;
        }
    }
}

const plat::SkeletonBone* ParentBoneEntity::bone() const
{
    return armature_ && boneIndex_ >= 0 ? &armature_->bones()[size_t(boneIndex_)] : nullptr;
}

void ParentBoneEntity::getParentOffset(zokr::ZoPoint& result) const
{
    // Leaves result as the caller passed it; it is not zeroed.
    if (!entity_ || entity_->disposed)
        return;
    const SkeletonSprite& s = *entity_;
    result.x = s.x - s.offset.x + s.parentOffset.x;
    result.y = s.y - s.offset.y + s.parentOffset.y;
    if (const plat::SkeletonBone* b = bone()) {
        result.x += b->globalX() * s.scale.x;
        result.y += b->globalY() * s.scale.y;
    }
}

int32_t ParentBoneEntity::sortIndex() const
{
    if (!entity_ || entity_->disposed)
        return SORT_INDEX_DISPOSED;
    const plat::SkeletonBone* b = bone();
    if (!b)
        return entity_->sortIndex();
    // With a sprite index of 200, a bone at globalY -30 and a scale.y of 2 this gives 140.
    return zokr::ZoNumber::toInt32(double(entity_->sortIndex()) + b->globalY() * entity_->scale.y);
}

double ParentBoneEntity::getBoneAngle() const
{
    const plat::SkeletonBone* b = bone();
    return b ? b->globalRotation() * 180 / M_PI : 0;
}

} // namespace tav

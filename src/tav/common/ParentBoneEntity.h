// An invisible entity that follows one bone of a skeletal sprite, so that other sprites (muzzle
// flashes, shells, info panels) can be parented to a point of the armature. It turns inert once
// its sprite is disposed.
#pragma once

#include "platform/skeleton/Armature.h"
#include "tav/common/SkeletonSprite.h"
#include "zokr/ZoEntity.h"

#include <memory>
#include <optional>
#include <string>

namespace tav {

class ParentBoneEntity : public zokr::ZoEntity {
public:
    static constexpr int32_t SORT_INDEX_DISPOSED = -100;

    // Without a bone name, or with one the armature lacks, it follows the sprite's origin; the bone
    // is looked up at once, so the sprite should be set up (one that is not follows its origin).
    ParentBoneEntity(std::shared_ptr<SkeletonSprite> sprite, std::optional<std::string> boneName);

    void getParentOffset(zokr::ZoPoint& result) const override;
    int32_t sortIndex() const override;
    // The bone's global rotation in degrees; 0 without a bone.
    double getBoneAngle() const;

    const std::shared_ptr<SkeletonSprite>& entity() const { return entity_; }
    // The followed bone, or nullptr.
    const plat::SkeletonBone* bone() const;

private:
    std::shared_ptr<SkeletonSprite> entity_;
    // Kept so the bone outlives a sprite that drops its armature.
    std::shared_ptr<plat::Armature> armature_;
    int boneIndex_ = -1;
};

} // namespace tav

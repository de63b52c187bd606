/*
 * Turns an effect name into a file path, asks ArmatureSource for its factory and lets the answer
 * complete the sprite already returned.
 */
#include "tav/common/SkeletonSpriteLoader.h"

#include "tav/common/ArmatureSource.h"

namespace tav {

std::shared_ptr<SkeletonSprite> SkeletonSpriteLoader::loadEffect(const std::string& name,
                                                                 std::function<void(ZoDisplaySprite&)> cb)
{
    return loadEffectByPath("rsrc/effect/" + name + ".png", std::move(cb));
}

std::shared_ptr<SkeletonSprite> SkeletonSpriteLoader::loadEffectByPath(const std::string& path,
                                                                       std::function<void(ZoDisplaySprite&)> cb)
{
    auto sprite = std::make_shared<SkeletonSprite>();
    // Set before the request, so it is in place whenever the factory arrives.
    if (cb)
        sprite->setupCompleted = std::move(cb);
    // The request does not own the sprite: if the caller drops it, the answer is ignored.
    std::weak_ptr<SkeletonSprite> weak = sprite;
    ArmatureSource::request(path, [weak](const std::shared_ptr<plat::SkeletonFactory>& factory) {
        auto target = weak.lock();
        if (!target || target->disposed || !factory)
            return;
        target->setupByArmature(factory->buildArmature());
    });
    return sprite;
}

} // namespace tav

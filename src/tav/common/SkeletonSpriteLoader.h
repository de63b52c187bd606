// Effect sprites that fill themselves: an empty skeletal sprite at once, its armature built from
// the file's default armature when the file has loaded.
#pragma once

#include "tav/common/SkeletonSprite.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class SkeletonSpriteLoader {
public:
    // cb, when given, is called with the sprite once its armature is set up.
    static std::shared_ptr<SkeletonSprite> loadEffect(const std::string& name,
                                                      std::function<void(ZoDisplaySprite&)> cb = {});
    static std::shared_ptr<SkeletonSprite> loadEffectByPath(const std::string& path,
                                                            std::function<void(ZoDisplaySprite&)> cb = {});
};

} // namespace tav

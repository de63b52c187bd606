// The engine sprite of one skeletal armature: it keeps the armature on the world clock while the
// sprite exists, plays animations by label with a speed rate and a one-shot end callback, tints
// the armature and reports bone positions. Requests made before the armature arrives are
// remembered (one label, one speed, one callback) and replayed once it does.
#pragma once

#include "platform/skeleton/Armature.h"
#include "tav/common/ZoDisplaySprite.h"
#include "zokr/ZoPoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class SkeletonSprite : public ZoDisplaySprite {
public:
    SkeletonSprite();
    ~SkeletonSprite() override;

    void setupByArmature(const std::shared_ptr<plat::Armature>& armature);
    // Whether the animation started; before the armature arrives always false, and the request
    // is kept for it. speedRate -1 plays at the animation's own speed.
    bool playAnime(const std::string& label, double speedRate = -1, std::function<void()> cb = {});
    bool playAnimeEither(const std::string& label, const std::string& fallback, std::function<void()> cb = {});
    // Freezes (true) or resumes (false) the animation by taking the armature off the clock.
    void suspendAnime(bool suspend);
    // A 24-bit multiply tint on every image slot of the armature.
    void setMultColor(uint32_t rgb);
    // The sprite's position less its offset, plus the bone's global position times the sprite's
    // scale when the armature has that bone.
    void getBonePosGlobal(const std::string& boneName, zokr::ZoPoint& result) const;
    bool hasBone(const std::string& boneName) const;

    void destroy() override;
    void revive() override;
    void dispose() override;

    std::shared_ptr<plat::Armature> armature;
    std::shared_ptr<plat::SkeletonAnimation> boneAnimation;
    std::optional<std::string> currentLabel;
    double speedRate = -1;
    std::function<void()> completeCallback;
    bool animeSuspended = false;

private:
    bool play(const std::string& label, double speedRate, std::function<void()> cb);
    void completed();
};

} // namespace tav

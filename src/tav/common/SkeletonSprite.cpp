/*
 * Ties an armature's playback to the life of a display sprite. Registration on the world clock is
 * what makes the animation move, so the methods here add and remove the armature as the sprite is
 * set up, suspended, destroyed, revived or disposed. play() stores its request before it looks for
 * an armature, and setupByArmature() starts from that stored request. The armature's end event
 * returns through completed(), which hands the callback out once.
 */
#include "tav/common/SkeletonSprite.h"

#include "platform/skeleton/WorldClock.h"

namespace tav {

SkeletonSprite::SkeletonSprite() = default;

SkeletonSprite::~SkeletonSprite()
{
    // A sprite dropped without dispose must not leave its armature calling back into it.
    if (armature) {
        armature->setCompleteListener(nullptr);
        plat::WorldClock::clock().remove(*armature);
    }
}

void SkeletonSprite::setupByArmature(const std::shared_ptr<plat::Armature>& built)
{
    if (!built)
        return;
    armature = built;
    boneAnimation = built->animation();
    // A sprite already destroyed keeps its new armature off the clock; revive() adds it.
    if (exists)
        plat::WorldClock::clock().add(armature);
    setupByDisplayObject(armature->display());
    if (currentLabel)
        play(*currentLabel, speedRate, completeCallback);
    // The listener holds a bare this, so the destructor and dispose() must clear it.
    armature->setCompleteListener([this](const std::string&) { completed(); });
}

bool SkeletonSprite::playAnime(const std::string& label, double rate, std::function<void()> cb)
{
    return play(label, rate, std::move(cb));
}

bool SkeletonSprite::play(const std::string& label, double rate, std::function<void()> cb)
{
    const bool first = !currentLabel.has_value();
    currentLabel = label;
    speedRate = rate;
    completeCallback = std::move(cb);
    // The request is stored by now, so false here means postponed, and a later call overwrites it.
    if (!armature || !boneAnimation)
        return false;
    const bool started = boneAnimation->gotoAndPlay(label, -1, rate);
    if (!started) {
        // The callback must not fire at the end of some other animation that is still running.
        completeCallback = nullptr;
        return false;
    }
    // The first pose shows before the clock's next advance.
    if (first)
        armature->advanceTime(0.001);
    return true;
}

bool SkeletonSprite::playAnimeEither(const std::string& label, const std::string& fallback, std::function<void()> cb)
{
    // cb is copied into the first attempt, so the fallback still has it after that attempt fails.
    return playAnime(label, -1, cb) || playAnime(fallback, -1, cb);
}

void SkeletonSprite::completed()
{
    // Taken and cleared first, so that the callback may start the next animation with its own.
    std::function<void()> cb = std::move(completeCallback);
    completeCallback = nullptr;
    if (cb)
        cb();
}

void SkeletonSprite::suspendAnime(bool suspend)
{
    if (animeSuspended == suspend)
        return;
    animeSuspended = suspend;
    if (!armature)
        return;
    if (suspend)
        plat::WorldClock::clock().remove(*armature);
    else
        plat::WorldClock::clock().add(armature);
}

void SkeletonSprite::setMultColor(uint32_t rgb)
{
    if (!armature)
        return;
    for (plat::SkeletonSlot& slot : armature->slots())
        slot.setTint(rgb);
}

void SkeletonSprite::getBonePosGlobal(const std::string& boneName, zokr::ZoPoint& result) const
{
    // With x 100, offset.x 20, scale.x 2 and a bone at globalX 15, the result is 80 + 30 = 110.
    result.x = x - offset.x;
    result.y = y - offset.y;
    if (!armature)
        return;
    if (const plat::SkeletonBone* bone = armature->bone(boneName)) {
        result.x += bone->globalX() * scale.x;
        result.y += bone->globalY() * scale.y;
    }
}

bool SkeletonSprite::hasBone(const std::string& boneName) const
{
    return armature && armature->hasBone(boneName);
}

void SkeletonSprite::destroy()
{
    if (armature)
        plat::WorldClock::clock().remove(*armature);
    ZoDisplaySprite::destroy();
}

void SkeletonSprite::revive()
{
    ZoDisplaySprite::revive();
    if (armature)
        plat::WorldClock::clock().add(armature);
}

void SkeletonSprite::dispose()
{
    if (armature) {
        armature->setCompleteListener(nullptr);
        plat::WorldClock::clock().remove(*armature);
        armature->dispose();
        // With the armature gone, the destructor has nothing left to detach.
        armature.reset();
        boneAnimation.reset();
    }
    ZoDisplaySprite::dispose();
}

} // namespace tav

/*
 * Supplies the timed steps of a presentation as functions over entities and groups the caller
 * passes in, plus a flash run by a timer and a fade. The delayed callbacks of the flash and the
 * voice go through the owner's guard, but they also hold the WhiteFlash object and the caller's
 * voice pointer by address, so both must live as long as the owner can call back. A number per
 * flash lets steps left over from an ended one do nothing.
 */
#include "tav/ui/RoboShowSteps.h"

#include "tav/ui/BrightContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"

#include "platform/audio/Sound.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/render/ZoBlendMode.h"

namespace tav::roboshow {

using zokr::Zo;

namespace {

constexpr int SPARKLES = 6;
constexpr int SPARKLE_SPEED = 800;
constexpr int SPARKLE_FADE_START = 300;
constexpr int SPARKLE_FADE = 150;

} // namespace

void slideTo(zokr::ZoEntity& entity, double x, double y, double speed, Step arrived)
{
    auto path = std::make_shared<zokr::ZoPath>();
    // The path leads the entity's centre, hence the half sizes: a 100 by 40 entity sent to (10,
    // 20) gets the path point (60, 40).
    path->add(x + entity.width / 2, y + entity.height / 2, speed, std::move(arrived));
    entity.followPath(path);
}

void drop(const std::shared_ptr<zokr::ZoEntity>& entity, zokr::ZoGroup& from)
{
    if (!entity)
        return;
    from.remove(entity);
    if (!entity->disposed)
        entity->dispose();
}

bool warmedUp(const WarmUps& warmUps)
{
    // An empty list counts as warmed up, so a caller with nothing to preload never waits.
    for (const auto& warmUp : warmUps)
        if (!warmUp->isLoaded())
            return false;
    return true;
}

void endWarmUps(WarmUps& warmUps)
{
    for (const auto& warmUp : warmUps)
        warmUp->dispose();
    warmUps.clear();
}

void dropIn(zokr::ZoEntity& panel, zokr::ZoEntity& banner, double speed)
{
    // Aligned first only to learn the resting place, which is read before the panel is moved up.
    LayoutManager::align(panel, LayoutManager::RIGHT_BOTTOM, -60, -20);
    const double panelX = panel.x;
    const double panelY = panel.y;
    const double bannerX = panelX + (panel.width - banner.width) / 2;
    const double bannerY = panelY - 4 - banner.height;
    // A panel 520 high starts at -520 and a banner 60 high at -584. Both travel the same distance
    // at the same speed, so the 4 px gap holds all the way down.
    panel.y = -panel.height;
    banner.x = bannerX;
    banner.y = panel.y - 4 - banner.height;
    slideTo(panel, panelX, panelY, speed);
    slideTo(banner, bannerX, bannerY, speed);
}

std::shared_ptr<BrightContainer> addSparkles(zokr::ZoGroup& owner, double x)
{
    auto sparkles = std::make_shared<BrightContainer>(SPARKLES, SPARKLE_SPEED, SPARKLE_FADE_START, SPARKLE_FADE);
    sparkles->x = x;
    sparkles->y = Zo::height / 2.0 - BrightContainer::SIZE / 2.0;
    owner.add(sparkles);
    sparkles->show();
    return sparkles;
}

void playVoice(zokr::ZoGroup& owner, const std::string& key, std::shared_ptr<plat::Sound>& voice)
{
    CommonUIDesc::playUIVoice(key, owner.guard([&voice](const std::shared_ptr<plat::Sound>& sound) {
        // The same sound handed over again must not be stopped, hence the comparison before the
        // stop.
        if (voice && voice != sound && voice->isPlaying())
            voice->stop();
        voice = sound;
    }));
}

void WhiteFlash::start(zokr::ZoGroup& owner, bool pressable, Step covered, Step done, Step skipped)
{
    // The number of this flash; its timed steps run only while the member still equals it.
    const int token = ++token_;
    ForeDrawingLayer fore;
    std::shared_ptr<zokr::ZoSprite> flash;
    if (pressable) {
        auto tappable = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
        tappable->mouseAccessible = true;
        tappable->mouseReleasedCallback
            = owner.guard([this, &owner, skipped = std::move(skipped)](zokr::ZoExtendedSprite& sprite, double, double) {
                  // A press that was canceled is no tap, and an empty flash_ means the flash has
                  // already ended.
                  if (sprite.canceledAfterPressed || !flash_)
                      return;
                  // Both timed steps of the flash now find a newer token and do nothing.
                  ++token_;
                  // The local copy keeps the sprite alive while it is dropped from within its own
                  // callback. The member is cleared before skipped runs, so skipped may start the
                  // next flash.
                  const auto cut = flash_;
                  flash_.reset();
                  drop(cut, owner);
                  if (skipped)
                      skipped();
              });
        flash = tappable;
    } else {
        flash = std::make_shared<zokr::ZoSprite>(0, 0);
    }
    flash->load(plat::Bitmap(int(Zo::width), int(Zo::height), 0xFFFFFFFF));
    flash->blend = &zokr::ZoBlendMode::ADD;
    owner.add(flash);
    flash_ = flash;
    Zo::scheduleCallback(FLASH_WHITE_MS, owner.guard([this, token, covered = std::move(covered)] {
        if (token_ == token && covered)
            covered();
    }));
    flash_->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_MIDDLE, FLASH_MS,
                   owner.guard([this, &owner, token, done = std::move(done)] {
                       if (token_ != token)
                           return;
                       // All state is settled before done runs, and nothing is touched after it,
                       // so done may start another flash at once.
                       ++token_;
                       const auto faded = flash_;
                       flash_.reset();
                       drop(faded, owner);
                       if (done)
                           done();
                   }));
}

} // namespace tav::roboshow

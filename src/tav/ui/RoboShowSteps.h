// The steps the robo presentations share (the robos of a draw, the robos a reward evolved, the robo
// a grade evolution made): the white flash, which a tap may cut short between two robos; the panel
// and its banner coming down from above the screen; the sparkles; the voice that gives way to the
// next one; and the displays built early only so that their pictures wait in the cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Sound;
}

namespace zokr {
class ZoEntity;
class ZoGroup;
class ZoSprite;
}

namespace tav {

class BrightContainer;

namespace roboshow {

constexpr int32_t FLASH_MS = 1200;
// The flash is white from here on: what it hides may change under it.
constexpr int32_t FLASH_WHITE_MS = 600;

using Step = std::function<void()>;
using WarmUps = std::vector<std::shared_ptr<zokr::ZoEntity>>;

// The entity glides until its top left stands at (x, y).
void slideTo(zokr::ZoEntity& entity, double x, double y, double speed, Step arrived = {});
// Out of the group and disposed; none is nothing.
void drop(const std::shared_ptr<zokr::ZoEntity>& entity, zokr::ZoGroup& from);
bool warmedUp(const WarmUps& warmUps);
void endWarmUps(WarmUps& warmUps);
// The panel at the bottom right of the screen, its banner centred 4 px above it, both coming down
// from above the screen.
void dropIn(zokr::ZoEntity& panel, zokr::ZoEntity& banner, double speed);
// The sparkles, with their left edge at x, shining on the screen's middle line.
std::shared_ptr<BrightContainer> addSparkles(zokr::ZoGroup& owner, double x);
// The voices of the UI-voice key; one still playing from before stops when the next begins.
void playVoice(zokr::ZoGroup& owner, const std::string& key, std::shared_ptr<plat::Sound>& voice);

// One white flash over the owner at a time: `covered` runs once the screen is white and `done`
// once the flash has faded; a tap on a pressable flash ends it at once and runs `skipped` in place
// of both.
class WhiteFlash {
public:
    void start(zokr::ZoGroup& owner, bool pressable, Step covered, Step done, Step skipped = {});
    // Changes whenever a flash starts or ends.
    int flashes() const { return token_; }
    // The flash on screen; none between flashes.
    const std::shared_ptr<zokr::ZoSprite>& sprite() const { return flash_; }

private:
    int token_ = 0;
    std::shared_ptr<zokr::ZoSprite> flash_;
};

} // namespace roboshow
} // namespace tav

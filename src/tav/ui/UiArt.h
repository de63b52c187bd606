// What the shared displays of robos and rewards load beside the kit's UI pictures: robo cards,
// icons and cut-ins, the large pictures of reward items and the per-language images. Main installs
// an adapter onto RsrcManager; tests install a fake. Without one every load answers at once with
// nothing. Every installed load calls back, also for a robo the settings do not know.
#pragma once

#include "tav/ui/UiPorts.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class UiArt {
public:
    using Picture = UiAssets::Picture;
    using PictureCallback = UiAssets::PictureCallback;

    virtual ~UiArt() = default;
    virtual void loadCard(int32_t roboId, PictureCallback cb) = 0;
    virtual void loadRoboIcon(int32_t roboId, PictureCallback cb) = 0;
    virtual void loadCutin(int32_t rsrc, PictureCallback cb) = 0;
    virtual void loadResultBattleItem(int32_t itemId, PictureCallback cb) = 0;
    virtual void loadBoostBig(int32_t boostId, PictureCallback cb) = 0;
    virtual void loadChallengeCubeBig(int32_t cubeId, PictureCallback cb) = 0;
    // Under "rsrc/image/" on "ja", else in the locale's folder.
    virtual void loadLocaleImage(const std::string& name, PictureCallback cb) = 0;

    static void install(std::shared_ptr<UiArt> art) { installed_ = std::move(art); }
    static UiArt& source();
    static void resetForTests() { installed_.reset(); }

private:
    static inline std::shared_ptr<UiArt> installed_;
};

} // namespace tav

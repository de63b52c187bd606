// The shared displays' picture port on the resource pipeline. A robo the settings do not know has
// no card or icon there and its load would never answer; here it answers at once with nothing, so
// that a display counting it still becomes ready.
#pragma once

#include "tav/ui/UiArt.h"

namespace tav {

class RsrcUiArt : public UiArt {
public:
    void loadCard(int32_t roboId, PictureCallback cb) override;
    void loadRoboIcon(int32_t roboId, PictureCallback cb) override;
    void loadCutin(int32_t rsrc, PictureCallback cb) override;
    void loadResultBattleItem(int32_t itemId, PictureCallback cb) override;
    void loadBoostBig(int32_t boostId, PictureCallback cb) override;
    void loadChallengeCubeBig(int32_t cubeId, PictureCallback cb) override;
    void loadLocaleImage(const std::string& name, PictureCallback cb) override;

private:
    // Whether the pipeline can make that robo's pictures.
    static bool knows(int32_t roboId, bool needsWeapon);
};

} // namespace tav

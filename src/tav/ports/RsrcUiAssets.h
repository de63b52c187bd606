// The UI kit's asset port on the resource pipeline, and its built-in pictures from the packaged files.
// A robo the settings do not know has no card or icon there and its load would never answer; here
// it answers at once with nothing, so that a display counting it still becomes ready.
#pragma once

#include "tav/ui/UiPorts.h"

namespace tav {

class RsrcUiAssets : public UiAssets {
public:
    void loadUI(const std::string& name, PictureCallback cb) override;
    void loadLocaleUI(const std::string& name, PictureCallback cb) override;
    void loadDialogPicture(const std::string& path, PictureCallback cb) override;
    void loadCard(int32_t roboId, PictureCallback cb) override;
    void loadRoboIcon(int32_t roboId, PictureCallback cb) override;
    void loadCutin(int32_t rsrc, PictureCallback cb) override;
    void loadBattleItem(int32_t itemId, PictureCallback cb) override;
    void loadSmallBattleItem(int32_t itemId, PictureCallback cb) override;
    void loadResultBattleItem(int32_t itemId, PictureCallback cb) override;
    void loadBoost(int32_t boostId, PictureCallback cb) override;
    void loadBoostBig(int32_t boostId, PictureCallback cb) override;
    void loadChallengeCube(int32_t cubeId, PictureCallback cb) override;
    void loadChallengeCubeBig(int32_t cubeId, PictureCallback cb) override;
    void loadUpgrade(int32_t upgradeId, PictureCallback cb) override;
    void loadBg(int32_t fieldId, PictureCallback cb) override;
    void loadLocaleImage(const std::string& name, PictureCallback cb) override;
    void loadVoice(int32_t voiceId, UrlCallback cb) override;
    void loadBattoleVoice(int32_t voiceId, UrlCallback cb) override;
    void loadMP3(const std::string& path, UrlCallback cb) override;
    void loadFont(const std::string& path, FontCallback cb) override;
    std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override;

private:
    // Whether the pipeline can make that robo's pictures.
    static bool knows(int32_t roboId, bool needsWeapon);
};

} // namespace tav

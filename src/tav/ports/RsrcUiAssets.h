// The UI kit's asset port on the resource pipeline, and its built-in pictures from the packaged files.
#pragma once

#include "tav/ui/UiPorts.h"

namespace tav {

class RsrcUiAssets : public UiAssets {
public:
    void loadUI(const std::string& name, PictureCallback cb) override;
    void loadLocaleUI(const std::string& name, PictureCallback cb) override;
    void loadDialogPicture(const std::string& path, PictureCallback cb) override;
    void loadRoboIcon(int32_t roboId, PictureCallback cb) override;
    void loadSmallBattleItem(int32_t itemId, PictureCallback cb) override;
    void loadBoost(int32_t boostId, PictureCallback cb) override;
    void loadChallengeCube(int32_t cubeId, PictureCallback cb) override;
    void loadVoice(int32_t voiceId, UrlCallback cb) override;
    void loadBattoleVoice(int32_t voiceId, UrlCallback cb) override;
    void loadMP3(const std::string& path, UrlCallback cb) override;
    void loadFont(const std::string& path, FontCallback cb) override;
    std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override;
};

} // namespace tav

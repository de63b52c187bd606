// The settings service's loader on the resource pipeline: its settings reads, downloads and
// cache file. Main installs it with GameSetting::setLoader.
#pragma once

#include "tav/data/GameSettingLoader.h"

namespace tav {

class RsrcGameSettingLoader : public GameSettingLoader {
public:
    void finishLoading() override;
    void loadLocalGameSetting(BytesCallback cb) override;
    void downloadGameSetting(int32_t version, BytesCallback onBytes, std::function<void()> onError) override;
    void downloadLocaleGameSetting(const std::string& locale, BytesCallback onBytes,
                                   std::function<void()> onError) override;
    bool saveGameSettingCache(const std::vector<uint8_t>& bytes) override;
    void clearGameSettingCache() override;
    std::filesystem::path getCacheDirectory() const override;
};

} // namespace tav

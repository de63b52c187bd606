#include "tav/common/RsrcManagerInternal.h"

namespace tav {

using namespace rsrc_internal;

// ---- settings files ----

void RsrcManager::loadLocalGameSetting(BytesCallback cb)
{
    const auto cached = getCacheFile(SETTING_CACHE);
    std::error_code error;
    // A cached file larger than any settings download is as broken as one that fails to parse.
    const size_t maxBytes = plat::Http::limits(plat::HttpKind::Setting).maxBytes;
    if (cached && std::filesystem::is_regular_file(*cached, error) && std::filesystem::file_size(*cached, error) > maxBytes
        && !error) {
        ZoLogger::writeDebugLog("cached setting refused: larger than " + std::to_string(maxBytes) + " bytes");
        deleteCacheFile(SETTING_CACHE);
    }
    if (cached && std::filesystem::is_regular_file(*cached, error)) {
        loadUnshared(TYPE_BYTES, SETTING_CACHE, LOADFROM_CACHEFILE, bytesCallback(std::move(cb)));
        return;
    }
    ZoLogger::writeDebugLog("loadLocalGameSetting");
    loadUnshared(TYPE_BYTES, Zo::isLocaleTovanel() ? SETTING_PACKAGED_TOVANEL : SETTING_PACKAGED, LOADFROM_APPFILE,
                 bytesCallback(std::move(cb)));
}

void RsrcManager::downloadGameSetting(int32_t version, BytesCallback cb, std::function<void()> completed)
{
    const std::string path = "setting/setting.dat." + id(version) + ".31";
    ZoLogger::writeDebugLog("downloadGameSetting " + path);
    downloadSetting(path, std::move(cb), std::move(completed));
}

void RsrcManager::downloadLocaleGameSetting(const std::string& locale, BytesCallback cb, std::function<void()> completed)
{
    const std::string path = "setting/setting.dat.0." + locale + ".31";
    ZoLogger::writeDebugLog("downloadLocaleGameSetting " + path);
    downloadSetting(path, std::move(cb), std::move(completed));
}

void RsrcManager::downloadSetting(const std::string& path, BytesCallback cb, std::function<void()> failure)
{
    // Not cached under its own name; the one cached settings file is saved by the settings service.
    loadUnshared(TYPE_BYTES, path, LOADFROM_HTTP_SERVLET, bytesCallback(std::move(cb)), std::move(failure), true, true);
}

bool RsrcManager::saveGameSettingCache(const std::vector<uint8_t>& bytes)
{
    return createCacheFile(SETTING_CACHE, SETTING_CACHE, bytes);
}

void RsrcManager::clearGameSettingCache() { deleteCacheFile(SETTING_CACHE); }

} // namespace tav

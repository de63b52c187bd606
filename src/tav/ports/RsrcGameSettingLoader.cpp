/*
 * Hands each settings read, download and cache call on to the RsrcManager singleton and keeps no
 * state of its own. Callbacks are moved along, so whatever a load brings goes straight from the
 * manager to the caller.
 */
#include "tav/ports/RsrcGameSettingLoader.h"

#include "tav/common/RsrcManager.h"

namespace tav {

void RsrcGameSettingLoader::finishLoading()
{
    RsrcManager::getInstance().finishLoading();
}

void RsrcGameSettingLoader::loadLocalGameSetting(BytesCallback cb)
{
    RsrcManager::getInstance().loadLocalGameSetting(std::move(cb));
}

void RsrcGameSettingLoader::downloadGameSetting(int32_t version, BytesCallback onBytes, std::function<void()> onError)
{
    RsrcManager::getInstance().downloadGameSetting(version, std::move(onBytes), std::move(onError));
}

void RsrcGameSettingLoader::downloadLocaleGameSetting(const std::string& locale, BytesCallback onBytes,
                                                      std::function<void()> onError)
{
    RsrcManager::getInstance().downloadLocaleGameSetting(locale, std::move(onBytes), std::move(onError));
}

// The manager's own result comes back unchanged, so a caller can tell a failed write from a stored
// one.
bool RsrcGameSettingLoader::saveGameSettingCache(const std::vector<uint8_t>& bytes)
{
    return RsrcManager::getInstance().saveGameSettingCache(bytes);
}

void RsrcGameSettingLoader::clearGameSettingCache()
{
    RsrcManager::getInstance().clearGameSettingCache();
}

// Only composes the path, the manager's cache directory joined with its cache folder name; nothing
// is created here.
std::filesystem::path RsrcGameSettingLoader::getCacheDirectory() const
{
    return RsrcManager::getCacheDirectory() / RsrcManager::CACHE_FOLDER;
}

} // namespace tav

#include "tav/common/RsrcManagerInternal.h"

namespace tav {

using namespace rsrc_internal;

// ---- other kinds ----

void RsrcManager::loadArmature(const std::string& path, FactoryCallback cb, std::optional<plat::BitmapFilter> filter)
{
    getInstance().checkCacheExt(TYPE_ARMATURE, path, [cb = std::move(cb), filter = std::move(filter)](LoadContext& entry) {
        const size_t slot = filter ? 1 : 0;
        LoadContext::Factory factory = entry.factory(slot);
        if (!factory) {
            const auto* bytes = contentAs<Bytes>(entry.content);
            if (!bytes || !*bytes)
                return false;
            // The runtime parses at once, so later requests find the slot filled and never start
            // a second factory for it. A file it refuses is a processing failure of the load.
            factory = std::make_shared<plat::SkeletonFactory>();
            factory->setTextureFilter(filter);
            factory->parse(**bytes);
            entry.setFactory(slot, factory);
        }
        if (getInstance().preloadMode())
            factory->prepareArmatures();
        if (cb)
            cb(factory);
        return false;
    });
}

void RsrcManager::loadVoice(const std::string& voiceId, UrlCallback cb)
{
    RsrcManager& manager = getInstance();
    if (Zo::isLocaleTovanel() && !(manager.game() && manager.game()->isUsingEventVoice())) {
        if (cb)
            cb(std::nullopt);
        return;
    }
    manager.loadMP3("rsrc/voice/" + voiceId + ".mp3", std::move(cb));
}

void RsrcManager::loadBattoleVoice(const std::string& voiceId, UrlCallback cb)
{
    getInstance().loadMP3("rsrc/voice/" + voiceId + ".mp3", std::move(cb));
}

void RsrcManager::loadMP3(const std::string& path, UrlCallback cb)
{
    loadUnshared(TYPE_MP3, path, LOADFROM_APPFILE, urlCallback(std::move(cb)));
}

void RsrcManager::loadFont(const std::string& path, FontCallback cb)
{
    getInstance().checkCache(
        TYPE_FONT, path,
        [cb = std::move(cb)](const LoadContext::Content& content) {
            const auto* family = contentAs<std::string>(content);
            if (cb && family)
                cb(*family);
        },
        true, true);
}

void RsrcManager::loadJson(const std::string& name, JsonCallback cb, bool loadCache)
{
    getInstance().checkCache(
        TYPE_JSON, localeFolder("rsrc/json") + "/" + name + ".json",
        [cb = std::move(cb)](const LoadContext::Content& content) {
            const auto* value = contentAs<nlohmann::json>(content);
            if (cb)
                cb(value ? *value : nlohmann::json(nullptr));
        },
        loadCache);
}

void RsrcManager::loadBytes(const std::string& path, BytesCallback cb)
{
    getInstance().checkCache(TYPE_BYTES, path, bytesCallback(std::move(cb)));
}

} // namespace tav

#include "tav/common/RsrcManagerInternal.h"

namespace tav {

using namespace rsrc_internal;

// ---- failures ----

void RsrcManager::loadErrorOccurred(const std::shared_ptr<LoadContext>& entry, const std::string& url,
                                    const std::string& request, const std::string& event)
{
    ZoLogger::writeDebugLog("loadErrorOccurred: " + std::to_string(Zo::timer()) + " - " + url + " - " + request + " - "
                            + event);
    entry->httpRequest.reset();
    entry->reading = false;
    switch (entry->loadFrom) {
    case LOADFROM_APPFILE:
        entry->loadFrom = LOADFROM_CACHEFILE;
        startLoad(entry);
        return;
    case LOADFROM_CACHEFILE:
        entry->loadFrom = LOADFROM_HTTP_RESOURCE;
        startLoad(entry);
        return;
    default:
        loadDummyResource(entry);
    }
}

void RsrcManager::processingFailure(const std::shared_ptr<LoadContext>& entry, const std::exception& error,
                                    bool fromCache, const std::string& request, const std::vector<uint8_t>& bytes)
{
    entry->content = std::monostate{};
    if (fromCache) {
        reportCacheCorruption(*entry, error, bytes);
        deleteCacheFile(entry->path);
    } else {
        Zo::traceLog(error, "load error: " + entry->path + ", " + std::to_string(entry->loadFrom) + ", " + request);
    }
    if (entry->retryCount >= MAX_RETRY) {
        if (entry->loadFrom == LOADFROM_APPFILE) {
            fatalDialog("message.error.file_corruption");
            endWithoutContent(entry);
        } else {
            loadDummyResource(entry);
        }
        return;
    }
    ++entry->retryCount;
    startLoad(entry);
}

void RsrcManager::reportCacheCorruption(const LoadContext& entry, const std::exception& error,
                                        const std::vector<uint8_t>& bytes)
{
    Zo::traceLog(error, "cache file corruption [0] path: " + entry.path + ", platform: " + std::to_string(Zo::platform));
    try {
        const auto file = getCacheFile(entry.path);
        const bool exists = file && std::filesystem::exists(*file);
        const uintmax_t size = exists ? std::filesystem::file_size(*file) : 0;
        Zo::traceLog(error, "cache file corruption [1] exists: " + std::string(exists ? "true" : "false")
                                + ", size: " + std::to_string(size));
        if (exists)
            Zo::traceLog(error, "cache file corruption [2] md5: " + plat::Crypto::hexEncode(plat::Crypto::md5(bytes)));
    } catch (const std::exception& gathering) {
        Zo::traceLog(error, "cache file corruption [3] " + std::string(gathering.what()));
    }
}

void RsrcManager::loadDummyResource(const std::shared_ptr<LoadContext>& entry)
{
    // The dummies are packaged; one that cannot be had either ends the load instead of looping.
    if (entry->onDummy) {
        ZoLogger::writeDebugLog("RsrcManager: no dummy could replace " + entry->path);
        endWithoutContent(entry);
        return;
    }
    switch (entry->type) {
    case TYPE_ARMATURE:
        if (!useDummyResource_) {
            ZoLogger::writeDebugLog("RsrcManager: the armature " + entry->path + " could not be loaded");
            fatalDialog("message.error.connection.resources");
            endWithoutContent(entry);
            return;
        }
        entry->path = DUMMY_ARMATURE;
        break;
    case TYPE_BITMAP:
        entry->path = DUMMY_PICTURE;
        break;
    case TYPE_MP3:
        entry->path = DUMMY_MP3;
        break;
    case TYPE_JSON:
        entry->failureCallback = nullptr;
        try {
            entry->completeLoad(nlohmann::json(nullptr));
        } catch (const std::exception& error) {
            Zo::traceLog(error, "load error: " + entry->path + ", null document");
        }
        return;
    default:
        endWithoutContent(entry);
        return;
    }
    entry->onDummy = true;
    entry->loadFrom = LOADFROM_APPFILE;
    entry->directly = false;
    startLoad(entry);
}

void RsrcManager::endWithoutContent(const std::shared_ptr<LoadContext>& entry)
{
    entry->httpRequest.reset();
    entry->reading = false;
    if (auto failure = std::move(entry->failureCallback)) {
        entry->failureCallback = nullptr;
        failure();
    }
}

void RsrcManager::fatalDialog(const std::string& textKey)
{
    const std::string text = game() ? game()->getUIText(textKey) : "?" + textKey;
    if (!shell()) {
        ZoLogger::writeDebugLog("RsrcManager: " + text);
        return;
    }
    shell()->showErrorDialog(text, [] {
        if (auto* target = getInstance().shell())
            target->switchToTitle();
    });
}

// ---- cache files ----

bool RsrcManager::createCacheFile(const std::string& request, const std::string& cachePath,
                                  const std::vector<uint8_t>& bytes)
{
    const auto file = getCacheFile(cachePath);
    try {
        if (!file)
            throw plat::FileError("refused cache path");
        plat::FileBytes::write(*file, bytes);
    } catch (const std::exception& error) {
        Zo::traceLog(error, "createCacheFile failed: " + request + " - " + cachePath);
        std::error_code ignored;
        if (file)
            std::filesystem::remove(*file, ignored);
        return false;
    }
    ZoLogger::writeDebugLog("cache file saved : " + file->string() + " - " + std::to_string(bytes.size()));
    return true;
}

void RsrcManager::deleteCacheFile(const std::string& cachePath)
{
    const auto file = getCacheFile(cachePath);
    if (!file)
        return;
    std::error_code error;
    if (std::filesystem::exists(*file, error))
        std::filesystem::remove(*file, error);
    if (error)
        Zo::traceLog("deleteCacheFile failed: " + cachePath + " - " + error.message());
}

// ---- paths ----

std::string RsrcManager::localeFolder(const std::string& folder)
{
    const std::string locale = Zo::getLocale();
    return locale == "ja" ? folder : folder + "_" + locale;
}

} // namespace tav

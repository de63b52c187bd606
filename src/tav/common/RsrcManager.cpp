#include "tav/common/RsrcManager.h"

#include "tav/ApplicationSettings.h"
#include "tav/common/RoboArtComposer.h"
#include "tav/data/DataStorage.h"
#include "tav/net/HttpConnector.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"

#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/config/JsonDepth.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/SafePath.h"
#include "platform/store/Stores.h"

#include <stdexcept>
#include <system_error>

namespace tav {

using zokr::Zo;
using zokr::ZoLogger;

namespace {

// Stands in for the shared UI pieces until Main installs them: cards are built on empty frames.
class NoCardArt : public RsrcCardArt {
public:
    const plat::Bitmap& energyIcon() const override { return empty_; }
    const plat::Bitmap& cardExpFrame() const override { return empty_; }
    const plat::Bitmap& cardFrame(int) const override { return empty_; }
    const plat::Bitmap& raritySprite(int) const override { return empty_; }
    const plat::Bitmap& largeRoboMark() const override { return empty_; }
    plat::GlowFilter glowBlackThick() const override { return {0x000000, 0.95, 4, 4, 10}; }

private:
    plat::Bitmap empty_;
};

std::unique_ptr<RsrcManager>& instanceSlot()
{
    static std::unique_ptr<RsrcManager> slot;
    return slot;
}

bool isWebUrl(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string id(int32_t value) { return std::to_string(value); }

// The limits of a load: the settings file, pictures and skeleton files (pictures too), or any
// other document.
plat::HttpKind transferKind(const LoadContext& entry)
{
    if (entry.type == RsrcManager::TYPE_BITMAP || entry.type == RsrcManager::TYPE_ARMATURE)
        return plat::HttpKind::Picture;
    if (entry.loadFrom == RsrcManager::LOADFROM_HTTP_SERVLET || entry.path.rfind("setting/", 0) == 0
        || entry.path.rfind("rsrc/setting/", 0) == 0)
        return plat::HttpKind::Setting;
    return plat::HttpKind::Document;
}

template <class T> const T* contentAs(const LoadContext::Content& content) { return std::get_if<T>(&content); }

LoadContext::Callback pictureCallback(RsrcManager::PictureCallback cb)
{
    return [cb = std::move(cb)](const LoadContext::Content& content) {
        const auto* picture = contentAs<LoadContext::Picture>(content);
        if (cb)
            cb(picture ? *picture : nullptr);
    };
}

LoadContext::Callback bytesCallback(RsrcManager::BytesCallback cb)
{
    return [cb = std::move(cb)](const LoadContext::Content& content) {
        const auto* bytes = contentAs<LoadContext::Bytes>(content);
        if (cb)
            cb(bytes ? *bytes : nullptr);
    };
}

LoadContext::Callback urlCallback(RsrcManager::UrlCallback cb)
{
    return [cb = std::move(cb)](const LoadContext::Content& content) {
        const auto* url = contentAs<std::string>(content);
        if (cb)
            cb(url ? std::optional<std::string>(*url) : std::nullopt);
    };
}

} // namespace

template <class Fn> void RsrcManager::Generation::forEach(Fn fn) const
{
    for (const auto& [path, entry] : entries)
        fn(entry);
    for (const auto& [path, entry] : pictorial)
        fn(entry);
    for (const auto& entry : displaced)
        fn(entry);
}

RsrcManager& RsrcManager::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new RsrcManager());
    return *slot;
}

void RsrcManager::install(Ports ports) { getInstance().ports_ = std::move(ports); }

void RsrcManager::resetForTests()
{
    auto& slot = instanceSlot();
    if (slot) {
        // Nothing started before the reset may reach the next test.
        auto cancel = [](const std::shared_ptr<LoadContext>& entry) {
            entry->canceled = true;
            if (entry->httpRequest)
                plat::Http::client().cancel(*entry->httpRequest);
        };
        slot->current_.forEach(cancel);
        if (slot->previous_)
            slot->previous_->forEach(cancel);
    }
    slot.reset();
}

RsrcGameData* RsrcManager::game() const { return ports_.game.get(); }

RsrcShell* RsrcManager::shell() const { return ports_.shell.get(); }

const RsrcCardArt& RsrcManager::cardArt() const
{
    static const NoCardArt none;
    if (ports_.cardArt)
        return *ports_.cardArt;
    return none;
}

// ---- generations ----

void RsrcManager::finishLoading()
{
    current_.forEach([](const std::shared_ptr<LoadContext>& entry) {
        if (!entry->inFlight() || entry->neverCancel)
            return;
        entry->canceled = true;
        if (entry->httpRequest)
            plat::Http::client().cancel(*entry->httpRequest);
        entry->httpRequest.reset();
        entry->reading = false;
    });
    // A previous generation not freed yet is dropped as it is.
    previous_ = std::move(current_);
    current_ = Generation{};
    if (zokr::ZoHooks::skeletonClock)
        zokr::ZoHooks::skeletonClock->clear();
    ZoLogger::writeDebugLog("RsrcManager#finishLoading");
}

void RsrcManager::cleanup()
{
    if (!previous_)
        return;
    previous_->forEach([](const std::shared_ptr<LoadContext>& entry) { entry->dispose(); });
    previous_.reset();
}

void RsrcManager::clearCache() { getInstance().current_ = Generation{}; }

void RsrcManager::clearFileCache()
{
    const std::filesystem::path folder = getCacheDirectory() / CACHE_FOLDER;
    std::error_code error;
    if (std::filesystem::exists(folder, error))
        std::filesystem::remove_all(folder, error);
    if (error)
        Zo::traceLog("clearFileCache failed: " + error.message());
}

std::filesystem::path RsrcManager::getCacheDirectory() { return plat::Stores::cacheDirectory(); }

std::optional<std::filesystem::path> RsrcManager::getCacheFile(const std::string& path)
{
    return plat::SafePath::resolve(getCacheDirectory() / CACHE_FOLDER, path);
}

std::shared_ptr<LoadContext> RsrcManager::entryOf(const std::string& path) const
{
    auto it = current_.entries.find(path);
    return it == current_.entries.end() ? nullptr : it->second;
}

// ---- requests ----

std::shared_ptr<LoadContext> RsrcManager::newEntry(int type, const std::string& path)
{
    auto entry = std::make_shared<LoadContext>();
    entry->type = type;
    entry->path = path;
    return entry;
}

void RsrcManager::registerLoadContext(const std::shared_ptr<LoadContext>& entry)
{
    auto& map = entry->extType == EXT_TYPE_PICTORIAL ? current_.pictorial : current_.entries;
    auto& slot = map[entry->path];
    if (slot && slot != entry)
        current_.displaced.push_back(slot);
    slot = entry;
}

void RsrcManager::checkCache(int type, const std::string& path, LoadContext::Callback cb, bool loadCache,
                             bool neverCancel)
{
    if (auto it = current_.entries.find(path); it != current_.entries.end()) {
        auto entry = it->second;
        if (entry->hasContent())
            cb(entry->content);
        else
            entry->addCallback(std::move(cb));
        return;
    }
    auto entry = newEntry(type, path);
    entry->neverCancel = neverCancel;
    entry->addCallback(std::move(cb));
    registerLoadContext(entry);
    startLoad(entry, nullptr, loadCache);
}

void RsrcManager::checkCacheExt(int type, const std::string& path, LoadContext::CallbackExt cb, int extType)
{
    auto& map = extType == EXT_TYPE_PICTORIAL ? current_.pictorial : current_.entries;
    if (auto it = map.find(path); it != map.end()) {
        auto entry = it->second;
        if (entry->hasContent())
            cb(*entry);
        else
            entry->addCallbackExt(std::move(cb));
        return;
    }
    auto entry = newEntry(type, path);
    entry->extType = extType;
    entry->addCallbackExt(std::move(cb));
    registerLoadContext(entry);
    startLoad(entry);
}

void RsrcManager::checkCachePictorial(const std::string& path, LoadContext::CallbackExt cb)
{
    checkCacheExt(TYPE_BITMAP, path, std::move(cb), EXT_TYPE_PICTORIAL);
}

void RsrcManager::loadUnshared(int type, const std::string& path, int loadFrom, LoadContext::Callback cb,
                               std::function<void()> failure, bool noCache, bool neverCancel)
{
    auto entry = newEntry(type, path);
    entry->loadFrom = loadFrom;
    entry->noCache = noCache;
    entry->neverCancel = neverCancel;
    entry->addCallback(std::move(cb));
    registerLoadContext(entry);
    startLoad(entry, std::move(failure));
}

// ---- sources ----

void RsrcManager::startLoad(const std::shared_ptr<LoadContext>& entry, std::function<void()> failure, bool loadCache)
{
    if (failure)
        entry->failureCallback = std::move(failure);
    if (!plat::SafePath::isSafeRelative(entry->path)) {
        ZoLogger::writeDebugLog("RsrcManager: refused the path \"" + entry->path + "\"");
        // Answered as a load that failed everywhere, in a later frame like any answer.
        entry->reading = true;
        Zo::sequenceCallback([entry] {
            if (entry->canceled)
                return;
            entry->reading = false;
            getInstance().loadDummyResource(entry);
        });
        return;
    }
    if (entry->loadFrom == LOADFROM_APPFILE && !loadCache)
        entry->loadFrom = LOADFROM_HTTP_RESOURCE;
    if (entry->loadFrom == LOADFROM_APPFILE && !plat::PackagedFiles::exists(entry->path))
        entry->loadFrom = LOADFROM_CACHEFILE;
    if (entry->loadFrom == LOADFROM_CACHEFILE) {
        auto file = getCacheFile(entry->path);
        std::error_code error;
        if (!file || !std::filesystem::is_regular_file(*file, error))
            entry->loadFrom = LOADFROM_HTTP_RESOURCE;
    }
    const std::string url = entry->directly ? entry->directlyPath : getURL(*entry);
    if (!entry->directly && entry->loadFrom <= LOADFROM_CACHEFILE)
        readFile(entry, url);
    else
        fetch(entry, url);
}

std::string RsrcManager::getURL(const LoadContext& entry) const
{
    switch (entry.loadFrom) {
    case LOADFROM_APPFILE:
        return entry.path;
    case LOADFROM_CACHEFILE: {
        auto file = getCacheFile(entry.path);
        return file ? file->string() : entry.path;
    }
    case LOADFROM_HTTP_RESOURCE:
        return ApplicationSettings::getResourceUrl(entry.path);
    default:
        try {
            return HttpConnector::main().getServletResourceUrl(entry.path);
        } catch (const std::logic_error& error) {
            // No connection yet: the load fails like any request that reaches no server.
            ZoLogger::writeDebugLog(std::string("RsrcManager: ") + error.what());
            return "";
        }
    }
}

void RsrcManager::readFile(const std::shared_ptr<LoadContext>& entry, const std::string& url)
{
    entry->reading = true;
    Zo::sequenceCallback([entry, url] {
        if (entry->canceled)
            return;
        entry->reading = false;
        RsrcManager& manager = getInstance();
        const std::string request = "read " + url;
        std::vector<uint8_t> bytes;
        Picture decoded;
        try {
            const auto file = entry->loadFrom == LOADFROM_APPFILE ? plat::PackagedFiles::locate(entry->path)
                                                                  : getCacheFile(entry->path);
            if (!file)
                throw plat::FileError("no file " + url);
            // A sound is streamed from its file later; its bytes are not needed now.
            if (entry->type != TYPE_MP3)
                bytes = plat::FileBytes::read(*file, plat::Http::limits(transferKind(*entry)).maxBytes);
            // The picture decoder reads and decodes in one step, so bad pixels fail the read.
            if (entry->type == TYPE_BITMAP)
                decoded = std::make_shared<plat::Bitmap>(plat::PngCodec::decode(bytes));
        } catch (const plat::FileTooLarge& error) {
            // No download of its kind could be that large: the cached copy is not worth keeping.
            if (entry->loadFrom == LOADFROM_CACHEFILE)
                deleteCacheFile(entry->path);
            manager.loadErrorOccurred(entry, url, request, error.what());
            return;
        } catch (const std::exception& error) {
            manager.loadErrorOccurred(entry, url, request, error.what());
            return;
        }
        manager.loadCompleted(entry, url, std::move(bytes), std::move(decoded));
    });
}

void RsrcManager::fetch(const std::shared_ptr<LoadContext>& entry, const std::string& url)
{
    const std::string request = "GET " + url;
    if (!isWebUrl(url)) {
        entry->reading = true;
        Zo::sequenceCallback([entry, url, request] {
            if (entry->canceled)
                return;
            entry->reading = false;
            getInstance().loadErrorOccurred(entry, url, request, "not an http or https URL");
        });
        return;
    }
    plat::HttpRequest http;
    http.method = plat::HttpRequest::Method::Get;
    http.url = url;
    http.kind = transferKind(*entry);
    entry->httpRequest = plat::Http::client().start(std::move(http), [entry, url, request](plat::HttpResult&& result) {
        Zo::sequenceCallback([entry, url, request, result = std::move(result)]() mutable {
            if (entry->canceled)
                return;
            entry->httpRequest.reset();
            RsrcManager& manager = getInstance();
            if (result.failure == plat::HttpFailure::Security) {
                ZoLogger::writeDebugLog("loadSecurityErrorOccurred: " + request + " - " + result.error);
                // Nobody would ever be answered otherwise; the load goes on as a failed read.
                manager.loadErrorOccurred(entry, url, request, result.error);
                return;
            }
            if (result.failure != plat::HttpFailure::None) {
                manager.loadErrorOccurred(entry, url, request, result.error);
                return;
            }
            manager.loadCompleted(entry, url, std::move(result.body), nullptr);
        });
    });
}

// ---- completion ----

void RsrcManager::loadCompleted(const std::shared_ptr<LoadContext>& entry, const std::string& url,
                                std::vector<uint8_t> bytes, Picture decoded)
{
    if (entry->canceled)
        return;
    const bool fromCache = entry->loadFrom == LOADFROM_CACHEFILE;
    // Held once and shared with the content, so a large file is not copied on its way.
    const Bytes shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    if ((entry->loadFrom == LOADFROM_HTTP_RESOURCE || entry->loadFrom == LOADFROM_HTTP_SERVLET) && !entry->noCache) {
        entry->uncachedUrl = createCacheFile(url, entry->path, *shared) ? "" : url;
        entry->loadFrom = LOADFROM_CACHEFILE;
    }
    try {
        process(entry, url, shared, std::move(decoded));
    } catch (const std::exception& error) {
        processingFailure(entry, error, fromCache, url, *shared);
    }
}

void RsrcManager::process(const std::shared_ptr<LoadContext>& entry, const std::string& url, const Bytes& bytes,
                          Picture decoded)
{
    switch (entry->type) {
    case TYPE_BITMAP:
        if (!decoded)
            decoded = std::make_shared<plat::Bitmap>(plat::PngCodec::decode(*bytes));
        entry->failureCallback = nullptr;
        entry->completeLoad(std::move(decoded));
        return;
    case TYPE_ARMATURE:
    case TYPE_BYTES:
        entry->failureCallback = nullptr;
        entry->completeLoad(bytes);
        return;
    case TYPE_MP3: {
        std::string answer = entry->path;
        if (entry->loadFrom == LOADFROM_CACHEFILE) {
            // A download the cache could not keep is still at its source.
            auto file = getCacheFile(entry->path);
            answer = !entry->uncachedUrl.empty() ? entry->uncachedUrl : file ? file->string() : url;
        }
        entry->failureCallback = nullptr;
        entry->completeLoad(std::move(answer));
        return;
    }
    case TYPE_FONT: {
        std::string family = plat::FontLibrary::registerFont(*bytes);
        entry->failureCallback = nullptr;
        entry->completeLoad(std::move(family));
        return;
    }
    case TYPE_JSON: {
        // A document nested deeper than any of the game's would overflow the parser's stack.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        nlohmann::json parsed = nullptr;
        if (plat::JsonDepth::of(text) <= plat::JsonDepth::DOCUMENT_LIMIT)
            parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded())
            parsed = nullptr;
        entry->failureCallback = nullptr;
        entry->completeLoad(std::move(parsed));
        return;
    }
    default:
        throw std::runtime_error("no loader for resource kind " + std::to_string(entry->type));
    }
}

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

// ---- pictures ----

void RsrcManager::loadPicture(const std::string& path, PictureCallback cb, bool loadCache)
{
    getInstance().checkCache(TYPE_BITMAP, path, pictureCallback(std::move(cb)), loadCache);
}

void RsrcManager::loadBg(int32_t fieldId, PictureCallback cb) { loadPicture("rsrc/field/bg" + id(fieldId) + ".png", std::move(cb)); }

void RsrcManager::loadCutin(int32_t rsrc, PictureCallback cb) { loadPicture("rsrc/robo/cutin" + id(rsrc) + ".png", std::move(cb)); }

void RsrcManager::loadImage(const std::string& name, PictureCallback cb) { loadPicture("rsrc/image/" + name + ".png", std::move(cb)); }

void RsrcManager::loadLocaleImage(const std::string& name, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/image") + "/" + name + ".png", std::move(cb));
}

void RsrcManager::loadAbility(int32_t abilityId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/ability") + "/ability" + id(abilityId) + ".png", std::move(cb));
}

void RsrcManager::loadStage(int32_t stageId, PictureCallback cb) { loadPicture("rsrc/stage/stage" + id(stageId) + ".png", std::move(cb)); }

void RsrcManager::loadPlanet(int32_t planetId, PictureCallback cb) { loadPicture("rsrc/planet/planet" + id(planetId) + ".png", std::move(cb)); }

void RsrcManager::loadUpgrade(int32_t upgradeId, PictureCallback cb)
{
    loadPicture("rsrc/upgrade/upgrade" + id(upgradeId) + ".png", std::move(cb));
}

void RsrcManager::loadBattleItem(int32_t itemId, PictureCallback cb)
{
    loadPicture("rsrc/battleitem/battleitem" + id(itemId) + ".png", std::move(cb));
}

void RsrcManager::loadResultBattleItem(int32_t itemId, PictureCallback cb)
{
    loadPicture("rsrc/battleitem/r_battleitem" + id(itemId) + ".png", std::move(cb));
}

void RsrcManager::loadSmallBattleItem(int32_t itemId, PictureCallback cb)
{
    loadPicture("rsrc/battleitem/s_battleitem" + id(itemId) + ".png", std::move(cb));
}

void RsrcManager::loadFace(int32_t roboId, PictureCallback cb, std::optional<plat::BitmapFilter> filter)
{
    getInstance().filteredRequest(TYPE_BITMAP, "rsrc/robo/face" + id(roboId) + ".png", std::move(cb), std::move(filter));
}

void RsrcManager::loadGachaPicture(int32_t pictureId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/gacha") + "/picture" + id(pictureId) + ".png", std::move(cb));
}

void RsrcManager::loadDialogPicture(const std::string& path, PictureCallback cb) { loadPicture("rsrc/dialog/" + path + ".png", std::move(cb)); }

void RsrcManager::loadBannerPicture(const std::string& path, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/eventbanner") + "/" + path + ".png", std::move(cb));
}

void RsrcManager::loadUI(const std::string& name, PictureCallback cb, bool loadCache)
{
    loadPicture("rsrc/ui/" + name + ".png", std::move(cb), loadCache);
}

void RsrcManager::loadLocaleUI(const std::string& name, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/ui/locale") + "/" + name + ".png", std::move(cb));
}

void RsrcManager::loadBoost(int32_t boostId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/boost") + "/boost" + id(boostId) + ".png", std::move(cb));
}

void RsrcManager::loadBoostBig(int32_t itemId, PictureCallback cb) { loadPicture("rsrc/boost/boost_big" + id(itemId) + ".png", std::move(cb)); }

void RsrcManager::loadLinkBanner(int32_t bannerId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/banner") + "/" + id(bannerId) + ".png", std::move(cb));
}

void RsrcManager::loadChallengeCube(int32_t cubeId, PictureCallback cb) { loadPicture("rsrc/cube/cube" + id(cubeId) + ".png", std::move(cb)); }

void RsrcManager::loadChallengeCubeBig(int32_t cubeId, PictureCallback cb)
{
    loadPicture("rsrc/cube/cube_big" + id(cubeId) + ".png", std::move(cb));
}

void RsrcManager::loadGuildIcon(int32_t iconId, PictureCallback cb)
{
    loadPicture("rsrc/guildicon/guildmark" + id(iconId) + ".png", std::move(cb));
}

void RsrcManager::loadBitmap(const std::string& path, PictureCallback cb) { loadPicture(path, std::move(cb)); }

void RsrcManager::loadFilteredBitmap(const std::string& path, PictureCallback cb, std::optional<plat::BitmapFilter> filter)
{
    getInstance().filteredRequest(TYPE_BITMAP, path, std::move(cb), std::move(filter));
}

void RsrcManager::filteredRequest(int type, const std::string& path, PictureCallback cb,
                                  std::optional<plat::BitmapFilter> filter)
{
    checkCacheExt(type, path, [cb = std::move(cb), filter = std::move(filter)](LoadContext& entry) {
        const Picture& picture = entry.picture();
        if (!filter || !picture) {
            if (cb)
                cb(picture);
            return false;
        }
        // The first filtered request makes the copy; every later one gets it, whatever its filter.
        Picture filtered = entry.variant(0);
        if (!filtered) {
            filtered = std::make_shared<plat::Bitmap>(*picture);
            filter->apply(*filtered);
            entry.setVariant(0, filtered);
        }
        if (cb)
            cb(filtered);
        return false;
    });
}

void RsrcManager::loadImageDirectly(const std::string& url, const std::string& path, PictureCallback cb)
{
    RsrcManager& manager = getInstance();
    const std::string key = DIRECT_CACHE_FOLDER + path;
    if (auto it = manager.current_.entries.find(key); it != manager.current_.entries.end()) {
        manager.checkCache(TYPE_BITMAP, key, pictureCallback(std::move(cb)));
        return;
    }
    auto entry = manager.newEntry(TYPE_BITMAP, key);
    entry->neverCancel = true;
    entry->directly = true;
    entry->directlyPath = url;
    entry->addCallback(pictureCallback(std::move(cb)));
    manager.registerLoadContext(entry);
    manager.startLoad(entry);
}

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
    if (Zo::isLocaleTovanel() && !DataStorage::isUsingEventVoice()) {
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

// ---- robo icons and cards ----

void RsrcManager::roboIcon(int32_t roboId, bool energyMark, bool pictorial, std::function<void(const Picture&)> cb)
{
    if (!game())
        return;
    const auto def = game()->getRoboDef(roboId);
    if (!def)
        return;
    const bool dark = pictorial && !game()->isAcquiredRobo(roboId);
    const auto art = RoboArtComposer::roboArt(*def);
    checkCache(TYPE_BITMAP, "rsrc/robo/rob" + id(art.number) + ".png",
               pictureCallback([cb = std::move(cb), def = *def, energyMark, dark](const Picture& picture) {
                   if (!picture) {
                       cb(picture);
                       return;
                   }
                   const RsrcCardArt& pieces = getInstance().cardArt();
                   if (def.evolutionRate <= 0 && !dark) {
                       cb(picture);
                       return;
                   }
                   // Shared pictures are never drawn into: the icon is a copy, made per call.
                   plat::Bitmap base = dark ? RoboArtComposer::silhouette(*picture) : *picture;
                   if (def.evolutionRate <= 0) {
                       cb(std::make_shared<plat::Bitmap>(std::move(base)));
                       return;
                   }
                   cb(std::make_shared<plat::Bitmap>(RoboArtComposer::icon(base, def, energyMark, pieces)));
               }));
}

void RsrcManager::loadRoboIcon(int32_t roboId, PictureCallback cb) { roboIcon(roboId, false, false, std::move(cb)); }

void RsrcManager::loadRoboIconWithID(int32_t roboId, const std::string& encodedUid, IconWithIdCallback cb)
{
    roboIcon(roboId, true, false, [cb = std::move(cb), encodedUid](const Picture& picture) {
        if (cb)
            cb(picture, encodedUid);
    });
}

void RsrcManager::loadRoboPictorialBookIcon(int32_t roboId, PictureCallback cb)
{
    roboIcon(roboId, false, true, std::move(cb));
}

void RsrcManager::roboCard(int32_t roboId, bool pictorial, PictureCallback cb)
{
    // An id from server data may be unknown here: no card rather than a crash.
    const auto def = game() ? game()->getRoboDef(roboId) : std::nullopt;
    if (!def) {
        ZoLogger::writeDebugLog("RsrcManager: no card for the unknown robo " + id(roboId));
        return;
    }
    const auto rangeType = game()->getWeaponRangeType(def->weaponId);
    if (!rangeType && !def->organizeDisabled) {
        ZoLogger::writeDebugLog("RsrcManager: no card for robo " + id(roboId) + " of the unknown weapon "
                                + id(def->weaponId));
        return;
    }
    const bool dark = pictorial && !game()->isAcquiredRobo(roboId);
    const auto art = RoboArtComposer::roboArt(*def);
    const std::string path = "rsrc/robo/rob" + id(art.number) + ".png";
    auto compose = [cb = std::move(cb), def = *def, range = rangeType.value_or(0), slot = size_t(art.offset), pictorial,
                    dark](LoadContext& entry) {
        const Picture& picture = entry.picture();
        if (!picture) {
            if (cb)
                cb(picture);
            return false;
        }
        Picture card = entry.variant(slot);
        if (!card) {
            const plat::Bitmap& face = dark ? RoboArtComposer::silhouette(*picture) : *picture;
            card = std::make_shared<plat::Bitmap>(
                RoboArtComposer::card(face, def, range, getInstance().cardArt(), pictorial));
            entry.setVariant(slot, card);
        }
        if (cb)
            cb(card);
        return false;
    };
    if (pictorial)
        checkCachePictorial(path, std::move(compose));
    else
        checkCacheExt(TYPE_BITMAP, path, std::move(compose));
}

void RsrcManager::loadCard(int32_t roboId, PictureCallback cb) { roboCard(roboId, false, std::move(cb)); }

void RsrcManager::loadPictorialBookCard(int32_t roboId, PictureCallback cb) { roboCard(roboId, true, std::move(cb)); }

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

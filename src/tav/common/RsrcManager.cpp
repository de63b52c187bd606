/*
 * Carries a resource request from lookup to answer. A request joins the entry that the current
 * generation holds for its path, or registers a new one; startLoad then picks the source, and
 * readFile or fetch hands the bytes to loadCompleted in a later frame. That step caches downloads
 * and lets process turn the bytes into the content its callbacks receive. Deferred steps hold the
 * entry itself and look the manager up again, so they test the canceled flag before touching
 * anything. On a screen change finishLoading sets the generation aside, and cleanup frees it
 * afterwards.
 */
#include "tav/common/RsrcManagerInternal.h"

#include "tav/common/PictureNameTag.h"

namespace tav {

using namespace rsrc_internal;

// Walks all three containers, so cancelling and freeing also reach replaced entries. The function
// passed in must not register entries, since an insertion could invalidate the iterators.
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
    // Built on first use, and again after a reset, then with empty ports. The constructor is
    // private, so std::make_unique could not call it.
    if (!slot)
        slot.reset(new RsrcManager());
    return *slot;
}

// Replaces the three ports together: one left empty in the argument clears the port installed
// before.
void RsrcManager::install(Ports ports) { getInstance().ports_ = std::move(ports); }

void RsrcManager::resetForTests()
{
    auto& slot = instanceSlot();
    if (slot) {
        // Nothing started before the reset may reach the next test.
        auto cancel = [](const std::shared_ptr<LoadContext>& entry) {
            // The flag is needed besides the request's cancellation: queued callbacks share
            // ownership of the entry and outlive the manager.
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
    // Static because a reference is returned; it must stay valid after the call when no card art
    // is installed.
    static const NoCardArt none;
    if (ports_.cardArt)
        return *ports_.cardArt;
    return none;
}

// ---- generations ----

void RsrcManager::finishLoading()
{
    current_.forEach([](const std::shared_ptr<LoadContext>& entry) {
        // A neverCancel load moves to the previous generation still running and can answer from
        // there.
        if (!entry->inFlight() || entry->neverCancel)
            return;
        entry->canceled = true;
        if (entry->httpRequest)
            plat::Http::client().cancel(*entry->httpRequest);
        // Cleared here because the deferred callback returns at once for a canceled entry and
        // would leave both marks standing.
        entry->httpRequest.reset();
        entry->reading = false;
    });
    // A previous generation not freed yet is dropped as it is.
    previous_ = std::move(current_);
    // A moved-from map is valid but its contents are unspecified, so the new generation starts
    // from a fresh object.
    current_ = Generation{};
    if (zokr::ZoHooks::skeletonClock)
        zokr::ZoHooks::skeletonClock->clear();
    ZoLogger::writeDebugLog("RsrcManager#finishLoading");
}

void RsrcManager::cleanup()
{
    // Makes a call before the first screen change, or a second call in a row, harmless.
    if (!previous_)
        return;
    previous_->forEach([](const std::shared_ptr<LoadContext>& entry) { entry->dispose(); });
    previous_.reset();
}

// Loads under way still answer, because their callbacks hold the entries. A new request for such a
// path finds no entry and starts a second load. The previous generation is untouched.
void RsrcManager::clearCache() { getInstance().current_ = Generation{}; }

void RsrcManager::clearFileCache()
{
    const std::filesystem::path folder = getCacheDirectory() / CACHE_FOLDER;
    std::error_code error;
    // The error_code overloads report a failure instead of throwing; a folder that does not exist
    // is no error.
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
    // Looks at the shared entries alone: a picture loaded just for the pictorial book is not found
    // here.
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
    // For a new path this inserts a null pointer, which the test below tells from a real entry to
    // be displaced.
    auto& slot = map[entry->path];
    if (slot && slot != entry)
        current_.displaced.push_back(slot);
    slot = entry;
}

void RsrcManager::checkCache(int type, const std::string& path, LoadContext::Callback cb, bool loadCache,
                             bool neverCancel)
{
    // The path alone is the key. When an entry exists, the type, loadCache and neverCancel of the
    // later request have no effect.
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
    // Registered before the start, so another request for the path joins this load instead of
    // starting its own.
    registerLoadContext(entry);
    startLoad(entry, nullptr, loadCache);
}

void RsrcManager::checkCacheExt(int type, const std::string& path, LoadContext::CallbackExt cb, int extType)
{
    // With the default extType of -1 the entry is shared with checkCache, so either may have
    // started the load the other joins.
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
    // No lookup comes first, so this loads even when the generation holds the path. The new entry
    // takes the slot, and later shared requests join it.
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
    // A call without a failure callback keeps the one set earlier on the entry.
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
    // The source only moves onward from here. With loadCache false, 0 becomes 2 and both file
    // sources are skipped. Otherwise a path that is not packaged goes from 0 to 1, and to 2 when
    // the cache lacks it. A load that begins at 2 or 3 stays there.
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
    // Relies on the order of the constants: 0 and 1 are files, 2 and 3 are servers. An entry with
    // its own absolute URL is fetched whatever its loadFrom says.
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
        return game() ? game()->getResourceUrl(entry.path) : "";
    default:
        return game() ? game()->getServletResourceUrl(entry.path) : "";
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
            // The file is located anew in this later frame; an empty result joins the other read
            // errors through the catch below.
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
        // Stands outside the try, so a processing error is not reported as a failed read.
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
    // The handle is kept on the entry so that a screen change or reset can cancel the transfer.
    entry->httpRequest = plat::Http::client().start(std::move(http), [entry, url, request](plat::HttpResult&& result) {
        Zo::sequenceCallback([entry, url, request, result = std::move(result)]() mutable {
            // The entry may have been canceled while this result waited for its frame, too late
            // for the client to stop it.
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
    // Must be taken before loadFrom changes below: a fresh download goes from 2 to 1 but still
    // counts as not from the cache when processing fails.
    const bool fromCache = entry->loadFrom == LOADFROM_CACHEFILE;
    // Held once and shared with the content, so a large file is not copied on its way.
    const Bytes shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    if ((entry->loadFrom == LOADFROM_HTTP_RESOURCE || entry->loadFrom == LOADFROM_HTTP_SERVLET) && !entry->noCache) {
        // Remembers the URL when the cache write fails, so a sound can still be streamed from
        // there.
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
        // A picture read from disk arrives decoded; a download arrives as bytes, so bad pixels
        // surface here and count as a processing failure.
        if (!decoded)
            decoded = std::make_shared<plat::Bitmap>(plat::PngCodec::decode(*bytes));
        PictureNameTag::apply(*decoded, entry->path);
        // Dropped before the callbacks run, as in the other cases, so a load that succeeded cannot
        // also report failure. An exception thrown earlier leaves it in place.
        entry->failureCallback = nullptr;
        entry->completeLoad(std::move(decoded));
        return;
    case TYPE_ARMATURE:
    case TYPE_BYTES:
        entry->failureCallback = nullptr;
        entry->completeLoad(bytes);
        return;
    case TYPE_MP3: {
        // The content of a sound is a location, not data; a packaged one is answered with its
        // relative path.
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
        // Parsing without exceptions yields a discarded value for bad syntax. That and a document
        // nested too deep both complete the load with a JSON null, so callbacks must expect null.
        if (plat::JsonDepth::of(text) <= plat::JsonDepth::DOCUMENT_LIMIT)
            parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded())
            parsed = nullptr;
        entry->failureCallback = nullptr;
        entry->completeLoad(std::move(parsed));
        return;
    }
    default:
        // Reached by TYPE_CLIP and TYPE_SOUND_CLIP among others; loadCompleted catches it and
        // passes it to processingFailure.
        throw std::runtime_error("no loader for resource kind " + std::to_string(entry->type));
    }
}

} // namespace tav

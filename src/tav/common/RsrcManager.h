// The one way the game obtains assets that are not compiled into it: pictures, music and voices,
// fonts, JSON documents and the settings file, named by relative path and read from the packaged
// files, the disk cache, the static file server or the game server's static path. Within a screen
// generation each path is read once and shared; a screen change cancels what is in flight and the
// generation before is freed after the switch; downloads land in the cache; files that cannot be
// processed are retried and finally replaced by packaged dummies. The catalogue operations name
// every asset by kind and id, pick the locale folder and compose robo icons and cards.
//
// A callback runs inside the call when the generation already holds the file, else in a later
// frame through the engine's sequenced callbacks.
#pragma once

#include "tav/common/ArmatureSource.h"
#include "tav/common/LoadContext.h"
#include "tav/common/RsrcCardArt.h"
#include "tav/common/RsrcGameData.h"
#include "tav/common/RsrcShell.h"

#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/Matrix2D.h"
#include "platform/process/ProcessReset.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tav {

class RsrcManager {
public:
    static constexpr int TYPE_BITMAP = 0;
    static constexpr int TYPE_ARMATURE = 1;
    static constexpr int TYPE_BYTES = 2;
    static constexpr int TYPE_CLIP = 3;
    static constexpr int TYPE_SOUND_CLIP = 4;
    static constexpr int TYPE_MP3 = 5;
    static constexpr int TYPE_FONT = 6;
    static constexpr int TYPE_JSON = 7;

    static constexpr int LOADFROM_APPFILE = 0;
    static constexpr int LOADFROM_CACHEFILE = 1;
    static constexpr int LOADFROM_HTTP_RESOURCE = 2;
    static constexpr int LOADFROM_HTTP_SERVLET = 3;

    // Processing failures retried before the load gives up.
    static constexpr int MAX_RETRY = 4;
    static constexpr int EXT_TYPE_PICTORIAL = 0;

    static constexpr const char* CACHE_FOLDER = "tav";
    static constexpr const char* DUMMY_PICTURE = "rsrc/test/dummy.png";
    static constexpr const char* DUMMY_ARMATURE = "rsrc/test/_10.png";
    static constexpr const char* DUMMY_MP3 = "rsrc/test/dummy.mp3";
    static constexpr const char* SETTING_CACHE = "setting/setting.dat.31";
    static constexpr const char* SETTING_PACKAGED = "rsrc/setting/0.dat";
    static constexpr const char* SETTING_PACKAGED_TOVANEL = "rsrc/setting/0_en.dat";
    static constexpr const char* DIRECT_CACHE_FOLDER = "rsrc/ui/tovanel/";

    // The destination point of in-place picture filters.
    static constexpr plat::Point2D POINT_ZERO{0, 0};

    using Picture = LoadContext::Picture;
    using Bytes = LoadContext::Bytes;
    using Factory = LoadContext::Factory;
    using PictureCallback = std::function<void(const Picture&)>;
    using IconWithIdCallback = std::function<void(const Picture&, const std::string& encodedUid)>;
    using BytesCallback = std::function<void(const Bytes&)>;
    // None only where an edition plays no such sound.
    using UrlCallback = std::function<void(const std::optional<std::string>& url)>;
    using FontCallback = std::function<void(const std::string& family)>;
    using JsonCallback = std::function<void(const nlohmann::json&)>;
    using FactoryCallback = ArmatureSource::Callback;

    struct Ports {
        std::shared_ptr<RsrcGameData> game;
        std::shared_ptr<RsrcShell> shell;
        std::shared_ptr<RsrcCardArt> cardArt;
    };

    static RsrcManager& getInstance();
    // Main installs the ports at start-up; tests install fakes.
    static void install(Ports ports);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // ---- machinery ----

    // Starts a new generation: what is in flight is cancelled (fonts, absolute-URL pictures and
    // settings downloads excepted) and the current generation waits to be freed.
    void finishLoading();
    // Frees the generation before the current one.
    void cleanup();
    // Forgets the current generation without freeing or cancelling anything.
    static void clearCache();
    // Deletes the cache folder with everything in it.
    static void clearFileCache();
    static std::filesystem::path getCacheDirectory();
    // The cache file of a relative path; none when the path is refused.
    static std::optional<std::filesystem::path> getCacheFile(const std::string& path);
    void setPreloadMode(bool on) { preloadMode_ = on; }
    bool preloadMode() const { return preloadMode_; }
    void setDummyMode(bool on) { useDummyResource_ = on; }
    bool dummyMode() const { return useDummyResource_; }

    // ---- pictures by id or name ----

    static void loadBg(int32_t fieldId, PictureCallback cb);
    static void unloadBg(int32_t fieldId) { }
    static void loadCutin(int32_t rsrc, PictureCallback cb);
    static void loadImage(const std::string& name, PictureCallback cb);
    static void loadLocaleImage(const std::string& name, PictureCallback cb);
    static void loadAbility(int32_t abilityId, PictureCallback cb);
    static void loadStage(int32_t stageId, PictureCallback cb);
    static void loadPlanet(int32_t planetId, PictureCallback cb);
    static void loadUpgrade(int32_t upgradeId, PictureCallback cb);
    static void loadBattleItem(int32_t itemId, PictureCallback cb);
    static void loadResultBattleItem(int32_t itemId, PictureCallback cb);
    static void loadSmallBattleItem(int32_t itemId, PictureCallback cb);
    static void loadFace(int32_t roboId, PictureCallback cb, std::optional<plat::BitmapFilter> filter = std::nullopt);
    static void loadGachaPicture(int32_t id, PictureCallback cb);
    static void loadDialogPicture(const std::string& path, PictureCallback cb);
    static void loadBannerPicture(const std::string& path, PictureCallback cb);
    static void loadUI(const std::string& name, PictureCallback cb, bool loadCache = true);
    static void loadLocaleUI(const std::string& name, PictureCallback cb);
    static void loadBoost(int32_t boostId, PictureCallback cb);
    static void loadBoostBig(int32_t itemId, PictureCallback cb);
    static void loadLinkBanner(int32_t bannerId, PictureCallback cb);
    static void loadChallengeCube(int32_t cubeId, PictureCallback cb);
    static void loadChallengeCubeBig(int32_t cubeId, PictureCallback cb);
    static void loadGuildIcon(int32_t id, PictureCallback cb);
    static void loadBitmap(const std::string& path, PictureCallback cb);
    static void loadFilteredBitmap(const std::string& path, PictureCallback cb,
                                   std::optional<plat::BitmapFilter> filter = std::nullopt);
    // Fetched from the URL whenever the generation lacks it; kept in the cache under
    // DIRECT_CACHE_FOLDER + path; never cancelled.
    static void loadImageDirectly(const std::string& url, const std::string& path, PictureCallback cb);

    // ---- other kinds ----

    // A skeleton factory of the file: one without a filter, one with the first filter asked for.
    // cb may be empty: the load then only fills the slot. In preload mode the factory prepares its
    // armatures before it is handed out.
    static void loadArmature(const std::string& path, FactoryCallback cb,
                             std::optional<plat::BitmapFilter> filter = std::nullopt);

    static void loadVoice(const std::string& voiceId, UrlCallback cb);
    static void loadBattoleVoice(const std::string& voiceId, UrlCallback cb);
    static void loadFont(const std::string& path, FontCallback cb);
    static void loadJson(const std::string& name, JsonCallback cb, bool loadCache = true);
    static void loadBytes(const std::string& path, BytesCallback cb);
    void loadMP3(const std::string& path, UrlCallback cb);

    // ---- robo icons and cards ----

    void loadRoboIcon(int32_t roboId, PictureCallback cb);
    void loadRoboIconWithID(int32_t roboId, const std::string& encodedUid, IconWithIdCallback cb);
    void loadCard(int32_t roboId, PictureCallback cb);
    void loadRoboPictorialBookIcon(int32_t roboId, PictureCallback cb);
    void loadPictorialBookCard(int32_t roboId, PictureCallback cb);

    // ---- settings files ----

    void loadLocalGameSetting(BytesCallback cb);
    // A download leaves the cached settings file alone: the settings service saves a file once it
    // has parsed, so a broken download never replaces a good cache. completed runs instead of cb
    // when the transfer fails.
    void downloadGameSetting(int32_t version, BytesCallback cb, std::function<void()> completed = nullptr);
    void downloadLocaleGameSetting(const std::string& locale, BytesCallback cb, std::function<void()> completed);
    // False when the file could not be written (reported, and the cache file deleted).
    bool saveGameSettingCache(const std::vector<uint8_t>& bytes);
    void clearGameSettingCache();

    // ---- paths ----

    // The folder as written for "ja", else the folder followed by "_" and the locale.
    static std::string localeFolder(const std::string& folder);

    // ---- inspection ----

    // The entry of a path in the current generation; none when it holds none.
    std::shared_ptr<LoadContext> entryOf(const std::string& path) const;
    size_t generationSize() const { return current_.entries.size(); }
    bool hasPreviousGeneration() const { return previous_.has_value(); }

private:
    struct Generation {
        std::unordered_map<std::string, std::shared_ptr<LoadContext>> entries;
        std::unordered_map<std::string, std::shared_ptr<LoadContext>> pictorial;
        // Entries an unshared load of the same path replaced; still cancelled and freed with it.
        std::vector<std::shared_ptr<LoadContext>> displaced;
        template <class Fn> void forEach(Fn fn) const;
    };

    RsrcManager() = default;

    static void loadPicture(const std::string& path, PictureCallback cb, bool loadCache = true);
    void checkCache(int type, const std::string& path, LoadContext::Callback cb, bool loadCache = true,
                    bool neverCancel = false);
    void checkCacheExt(int type, const std::string& path, LoadContext::CallbackExt cb, int extType = -1);
    void checkCachePictorial(const std::string& path, LoadContext::CallbackExt cb);
    std::shared_ptr<LoadContext> newEntry(int type, const std::string& path);
    void registerLoadContext(const std::shared_ptr<LoadContext>& entry);
    void loadUnshared(int type, const std::string& path, int loadFrom, LoadContext::Callback cb,
                      std::function<void()> failure = nullptr, bool noCache = false, bool neverCancel = false);

    void startLoad(const std::shared_ptr<LoadContext>& entry, std::function<void()> failure = nullptr,
                   bool loadCache = true);
    std::string getURL(const LoadContext& entry) const;
    void readFile(const std::shared_ptr<LoadContext>& entry, const std::string& url);
    void fetch(const std::shared_ptr<LoadContext>& entry, const std::string& url);
    void loadCompleted(const std::shared_ptr<LoadContext>& entry, const std::string& url,
                       std::vector<uint8_t> bytes, Picture decoded);
    void process(const std::shared_ptr<LoadContext>& entry, const std::string& url, const Bytes& bytes,
                 Picture decoded);
    void loadErrorOccurred(const std::shared_ptr<LoadContext>& entry, const std::string& url,
                           const std::string& request, const std::string& event);
    void processingFailure(const std::shared_ptr<LoadContext>& entry, const std::exception& error, bool fromCache,
                           const std::string& request, const std::vector<uint8_t>& bytes);
    void reportCacheCorruption(const LoadContext& entry, const std::exception& error,
                               const std::vector<uint8_t>& bytes);
    void loadDummyResource(const std::shared_ptr<LoadContext>& entry);
    void endWithoutContent(const std::shared_ptr<LoadContext>& entry);
    void fatalDialog(const std::string& textKey);
    void runFailure(const std::shared_ptr<LoadContext>& entry);

    static bool createCacheFile(const std::string& request, const std::string& cachePath,
                                const std::vector<uint8_t>& bytes);
    static void deleteCacheFile(const std::string& cachePath);

    void downloadSetting(const std::string& path, BytesCallback cb, std::function<void()> failure);
    void filteredRequest(int type, const std::string& path, PictureCallback cb,
                         std::optional<plat::BitmapFilter> filter);
    void roboIcon(int32_t roboId, bool energyMark, bool pictorial, std::function<void(const Picture&)> cb);
    void roboCard(int32_t roboId, bool pictorial, PictureCallback cb);

    RsrcGameData* game() const;
    RsrcShell* shell() const;
    const RsrcCardArt& cardArt() const;

    Ports ports_;
    Generation current_;
    std::optional<Generation> previous_;
    bool preloadMode_ = false;
    bool useDummyResource_ = true;
};

} // namespace tav

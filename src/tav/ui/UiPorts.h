// What the UI kit asks of the settings service and of the resource pipeline: UI texts, the text
// language and UI voices; pictures by name and by id, voice and music files and the Korean font
// module; the pictures packaged with the program. Main installs adapters onto GameSetting and
// RsrcManager; tests install fakes. With a slot left empty texts answer "?" + key on "ja", every
// load answers at once with nothing, and built-in pictures are read from the packaged files.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class UiTexts {
public:
    virtual ~UiTexts() = default;
    // "?" followed by the key when missing.
    virtual std::string getUIText(const std::string& key) const = 0;
    // The translation of a phrase that is its own key; the phrase itself without one.
    virtual std::string getTextPlain(const std::string& phrase) const = 0;
    virtual std::string language() const = 0;
    virtual bool needsSystemFont() const = 0;
    // The voice ids of a UI-voice key; none when the key lists none.
    virtual std::optional<std::vector<int32_t>> getUIVoice(const std::string& key) const = 0;
};

class UiAssets {
public:
    using Picture = std::shared_ptr<plat::Bitmap>;
    using PictureCallback = std::function<void(const Picture&)>;
    // None where the edition plays no such sound.
    using UrlCallback = std::function<void(const std::optional<std::string>& url)>;
    using FontCallback = std::function<void(const std::string& family)>;

    virtual ~UiAssets() = default;
    // Every picture load calls back, with a dummy picture for one that is missing.
    virtual void loadUI(const std::string& name, PictureCallback cb) = 0;
    virtual void loadLocaleUI(const std::string& name, PictureCallback cb) = 0;
    virtual void loadDialogPicture(const std::string& path, PictureCallback cb) = 0;
    // Pictures by id: a robo's card, icon and cut-in, a battle item small and as a reward, a boost
    // (locale folders outside "ja") and a challenge cube, each small and large. A robo the settings
    // do not know has no card or icon: its load answers at once with nothing.
    virtual void loadCard(int32_t roboId, PictureCallback cb) = 0;
    virtual void loadRoboIcon(int32_t roboId, PictureCallback cb) = 0;
    virtual void loadCutin(int32_t rsrc, PictureCallback cb) = 0;
    virtual void loadBattleItem(int32_t itemId, PictureCallback cb) = 0;
    virtual void loadSmallBattleItem(int32_t itemId, PictureCallback cb) = 0;
    virtual void loadResultBattleItem(int32_t itemId, PictureCallback cb) = 0;
    virtual void loadBoost(int32_t boostId, PictureCallback cb) = 0;
    virtual void loadBoostBig(int32_t boostId, PictureCallback cb) = 0;
    virtual void loadChallengeCube(int32_t cubeId, PictureCallback cb) = 0;
    virtual void loadChallengeCubeBig(int32_t cubeId, PictureCallback cb) = 0;
    // An upgrade's icon, and the battle field's background a screen stands on.
    virtual void loadUpgrade(int32_t upgradeId, PictureCallback cb) = 0;
    virtual void loadBg(int32_t fieldId, PictureCallback cb) = 0;
    // A per-language image: under "rsrc/image/" on "ja", else in the locale's folder.
    virtual void loadLocaleImage(const std::string& name, PictureCallback cb) = 0;
    virtual void loadVoice(int32_t voiceId, UrlCallback cb) = 0;
    virtual void loadBattoleVoice(int32_t voiceId, UrlCallback cb) = 0;
    virtual void loadMP3(const std::string& path, UrlCallback cb) = 0;
    virtual void loadFont(const std::string& path, FontCallback cb) = 0;
    // A picture packaged with the program, by its file name; none when it is not there.
    virtual std::optional<plat::Bitmap> readBuiltIn(const std::string& name) = 0;
};

// The stand-in for an empty asset slot: every load answers at once with nothing; built-in pictures
// are read from the packaged files. A fake that supplies only some kinds derives from it.
class PackagedUiAssets : public UiAssets {
public:
    void loadUI(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadLocaleUI(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadDialogPicture(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadCard(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadRoboIcon(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadCutin(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadSmallBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadResultBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBoost(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBoostBig(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadChallengeCube(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadChallengeCubeBig(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadUpgrade(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBg(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadLocaleImage(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadVoice(int32_t, UrlCallback cb) override { cb(std::nullopt); }
    void loadBattoleVoice(int32_t, UrlCallback cb) override { cb(std::nullopt); }
    void loadMP3(const std::string&, UrlCallback cb) override { cb(std::nullopt); }
    void loadFont(const std::string&, FontCallback) override { }
    std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override;
};

struct UiPorts {
    static inline std::shared_ptr<UiTexts> texts;
    static inline std::shared_ptr<UiAssets> assets;

    // The installed ports, or the stand-ins described above.
    static const UiTexts& textSource();
    static UiAssets& assetSource();
    // The packaged file of a built-in picture.
    static std::string builtInPath(const std::string& name) { return "rsrc/embedded/image/" + name + ".png"; }
    // A built-in picture read from the packaged files; none when missing or unreadable.
    static std::optional<plat::Bitmap> readPackagedBuiltIn(const std::string& name);

    static void resetForTests()
    {
        texts.reset();
        assets.reset();
    }
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav

// Where the settings service gets the bytes of the settings file: the resource pipeline's reads of
// the cached or packaged file and its transfers from the game server's static path. Main installs
// the resource pipeline's implementation; tests install a fake.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class GameSettingLoader {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    using BytesCallback = std::function<void(const Bytes&)>;

    virtual ~GameSettingLoader() = default;

    // Cancels the loads in flight that may be cancelled and starts a fresh asset map.
    virtual void finishLoading() = 0;
    // Reads the cached settings file when it exists, else the packaged file of the edition. When
    // the callback throws, the loader reports the error and reads again, at most 4 more times; a
    // packaged file that never succeeds ends in the file-corruption dialog and the title screen.
    virtual void loadLocalGameSetting(BytesCallback cb) = 0;
    // One transfer of the settings file of a settings version, or of a locale, from the current
    // game server's static path; never cancelled by a screen change and not cached under its own
    // name. Exactly one of the two callbacks runs, in a later frame: onBytes with the bytes, or
    // onError after an I/O error.
    virtual void downloadGameSetting(int32_t version, BytesCallback onBytes, std::function<void()> onError) = 0;
    virtual void downloadLocaleGameSetting(const std::string& locale, BytesCallback onBytes,
                                           std::function<void()> onError) = 0;
    // Replaces the cached settings file with these bytes, never leaving a torn file. False when
    // the file could not be written; the loader has then reported it and removed the file.
    virtual bool saveGameSettingCache(const std::vector<uint8_t>& bytes) = 0;
    // Deletes the cached settings file when it exists.
    virtual void clearGameSettingCache() = 0;
    // The cache folder: the downloaded resources lie under its "rsrc" folder.
    virtual std::filesystem::path getCacheDirectory() const = 0;
};

} // namespace tav

// The game's whole access to what the device keeps between runs: the stores "tav_storage"
// (the local record), "tav_uiid" (the device id), "tav_exuiid" (the linked account id) and
// "tav_lasthost" (the last host that accepted a login), their values in memory, and the locale
// and device id settled at start-up.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class LocalData;
class PlayDataDeprecated;
class StorageShell;

class DataStorage {
public:
    static constexpr const char* STORE_LOCAL_DATA = "tav_storage";
    static constexpr const char* STORE_UIID = "tav_uiid";
    static constexpr const char* STORE_EXUIID = "tav_exuiid";
    static constexpr const char* STORE_LAST_HOST = "tav_lasthost";
    static constexpr const char* KEY_LOCAL_DATA = "localData";
    static constexpr const char* KEY_UIID = "uiid";
    static constexpr const char* KEY_LAST_UIID = "lastUiid";
    static constexpr const char* KEY_EXUIID = "exuiid";
    static constexpr const char* KEY_LAST_HOST = "lastConnectedServletHost";
    static constexpr const char* TYPE_LOCAL_DATA = "LocalData";
    // Mixed into the guard of the local record; any fixed value serves, the same everywhere.
    static constexpr uint32_t HASH_ID_CONSTANT = 0x5A17E3C9u;

    static void install(std::shared_ptr<StorageShell> shell);
    static StorageShell& shell();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // Start-up: the locale, then the small stores and the device id. Throws StorageError when
    // "tav_uiid" or "tav_exuiid" cannot be opened; asks the server for an id when none is valid.
    static void init(std::function<void()> callback);
    static void generateAndSetUiid(std::function<void()> callback, int retryMax);
    static void saveUiidStorege(bool remove = false);
    static void saveExUiidStorege(bool remove = false);

    // Loads the local record; a record that cannot be read is raised to the caller.
    static void loadLocalData();
    // Writes the whole record. The result and the callback say whether it reached the disk; a
    // failed save leaves both the stored record and the one in memory as they were.
    static bool saveLocalData(std::function<void(bool)> callback = {});
    // Erases "tav_storage", keeping its files aside and the receipts both generations held for
    // the next load.
    static void resetLocalData();
    static std::shared_ptr<LocalData> getLocalData() { return localData_; }
    static void makeLocalData();
    static std::shared_ptr<PlayDataDeprecated> getPlayData() { return playData_; }
    static void setPlayData(std::shared_ptr<PlayDataDeprecated> data) { playData_ = std::move(data); }
    static void settingSetupCompleted() {}

    static uint32_t RSHash(const std::string& text);
    static uint32_t getHashId();

    static const std::optional<std::string>& getUiid() { return uiid_; }
    static bool isValidUiid() { return isValidUiid(uiid_); }
    static bool isValidUiid(const std::optional<std::string>& uiid);
    static void setUiid(const std::string& uiid);
    static void changeUiidByTakeover(const std::string& uiid);
    static std::string setUiidForDebug(const std::string& text);
    static bool isFirstLogin() { return firstLogin_; }
    // Whether this start found the stored device id damaged and asked for a new one: the player
    // is to be told that this device no longer plays as before.
    static bool wasDeviceIdLost() { return deviceIdLost_; }

    static const std::optional<std::string>& getExUiid() { return exuiid_; }
    static bool checkSameExUiid(const std::string& text);
    static bool setExUiid(const std::optional<std::string>& exuiid);
    static void removeExUiid();
    static int getExUiidOverried();
    static void setExUiidOverride(int override, int type);
    static int getExUiidType();
    static void setUsingEventVoice(bool on);
    static bool isUsingEventVoice();

    static const std::optional<std::string>& getLastConnectedServletHost() { return lastConnectedServletHost_; }
    static void setLastConnectedServletHost(const std::optional<std::string>& host);

private:
    static std::string chooseLocale();
    static bool mayKeepUiidNow();

    static inline std::shared_ptr<StorageShell> shell_;
    static inline std::shared_ptr<LocalData> localData_;
    static inline std::shared_ptr<PlayDataDeprecated> playData_;
    static inline std::optional<std::string> uiid_;
    static inline std::optional<std::string> exuiid_;
    static inline std::optional<std::string> lastConnectedServletHost_;
    static inline bool firstLogin_ = true;
    static inline bool deviceIdLost_ = false;
    // Receipts found in a record that could not be read, carried into the next one.
    static inline std::vector<std::pair<int32_t, std::vector<std::string>>> salvagedReceipts_;
};

} // namespace tav

// The title screen on the engine with a manual clock, the connection on the engine's clock against
// the stand-in server, and recording fakes of the title's ports: pictures of chosen sizes, the
// event document, dialogs that wait for the test's answer, tracking, push and the settings files.
#pragma once

#include "support/NetHarness.h"
#include "support/UiRig.h"

#include "tav/data/GameSettingLoader.h"
#include "tav/ports/EngineConnectionShell.h"
#include "tav/title/TitleGameState.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strelltest {

// Settings files of any version, answered at once; every transfer is counted with the number of
// packets the stand-in had seen by then.
class FakeSettingLoader : public tav::GameSettingLoader {
public:
    void finishLoading() override { }
    void loadLocalGameSetting(BytesCallback cb) override;
    void downloadGameSetting(int32_t version, BytesCallback onBytes, std::function<void()> onError) override;
    void downloadLocaleGameSetting(const std::string& locale, BytesCallback onBytes,
                                   std::function<void()> onError) override;
    bool saveGameSettingCache(const std::vector<uint8_t>&) override { return true; }
    void clearGameSettingCache() override { }
    std::filesystem::path getCacheDirectory() const override { return "/nonexistent"; }

    static std::vector<uint8_t> file(int32_t version);

    std::function<size_t()> packetsSoFar;
    // (version, packets the server had seen when it was asked).
    std::vector<std::pair<int32_t, size_t>> versions;
    std::vector<std::string> locales;
    bool failing = false;
};

struct TitleRig : UiRig {
    static constexpr int32_t INSTALLED_VERSION = 1000;
    static constexpr const char* DEVICE = "dddddddd-1111-2222-3333-444444444444";

    struct Message {
        int kind;
        std::string text;
        std::function<void(int)> answer;
    };

    explicit TitleRig(const nlohmann::json& scenario = nlohmann::json::object());
    ~TitleRig();

    // Installs the connection again, for a change of the hosts it tries.
    void reconnect();
    // A device that has logged in before: a valid device id and a local record.
    void returningDevice();
    // The scenario's reply to the login data for a player of that name.
    static nlohmann::json loginData(const std::string& playerName, const std::string& locale = "ja");
    // Builds a title screen, waits for its loads and switches to it.
    std::shared_ptr<tav::TitleGameState> showTitle();
    // Frames of 16 ms with the HTTP client and the connection pumped, until the condition holds or
    // the real-time bound passes.
    bool frameUntil(const std::function<bool()>& condition, int realMillis = 10000);
    void step(uint32_t ms = 16);
    // Runs the intro and taps, until the buttons show.
    void toButtons(const std::shared_ptr<tav::TitleGameState>& title);
    // Answers the oldest open message dialog.
    void answer(int choice);
    // Packets of that id the stand-in has received, in order.
    std::vector<nlohmann::json> packets(int32_t type = -1);
    std::shared_ptr<tav::TitleGameState> topTitle() const;

    NetHarness net;
    std::shared_ptr<tav::EngineConnectionShell> engineShell = std::make_shared<tav::EngineConnectionShell>();
    std::shared_ptr<FakeSettingLoader> settingLoader = std::make_shared<FakeSettingLoader>();
    std::map<std::string, std::pair<int, int>> pictureSizes;
    // The event document the server answers; null for none.
    nlohmann::json document;
    bool deviceIdAnswers = true;
    std::vector<std::string> pictureRequests;
    std::vector<std::string> documentRequests;
    std::vector<std::string> effectPaths;
    std::vector<std::string> voicesPlayed;
    std::vector<Message> messages;
    std::vector<std::string> publisherMessages;
    std::vector<std::string> tracked;
    std::vector<std::string> webViews;
    int buttonSounds = 0;
    int exits = 0;
    int loadingOpens = 0;
    int loadingCloses = 0;
    bool pushSupported = false;
    std::optional<std::string> pushToken;
    int pushRegistrations = 0;
    std::function<void(std::function<void(int)>)> agreement;
    std::function<void(std::function<void()>)> nameEntry;
    std::function<void(std::function<void(const std::string&)>)> countryChooser;
    int commonUiInits = 0;
};

} // namespace strelltest

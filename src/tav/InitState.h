// The first state: loads the settings, starts the display list on the engine's context, keeps the
// stage in landscape, opens the device storage with the local record, installs the router of the
// server's extra responses, sets up the shared UI resources and switches to the title screen (in
// the publisher edition after the publisher's splash).
#pragma once

#include "zokr/ZoState.h"

#include "platform/process/ProcessReset.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace tav {

class InitState : public zokr::ZoState {
public:
    static constexpr const char* TITLE_STATE = "TitleGameState";
    // The publisher's splash of the publisher edition, made by class name with the callback it
    // runs once it is done (a SplashDone), then run as a member of this state and never pushed.
    static constexpr const char* SPLASH_STATE = "PublisherLogoState";
    static constexpr std::array<const char*, 2> SEATS{TITLE_STATE, SPLASH_STATE};
    using SplashDone = std::function<void()>;
    static constexpr const char* KOREAN_FONT = "rsrc/font_ko";
    static constexpr int NETWORK_ERROR_DIALOG = 22;
    // A plain message with its OK button: the device's stored id was damaged.
    static constexpr int STORAGE_DAMAGED_DIALOG = 0;
    static constexpr int32_t NETWORK_RETRY_MS = 2500;
    static constexpr const char* RETRY_LOCK = "InitState";

    struct Ports {
        // A message dialog of the kind with its text; the choice runs with the button pressed. The
        // network-connection question (kind 22): 0 retry, 1 close.
        std::function<void(int kind, const std::string& text, std::function<void(int)> choice)> ask;
        // Ends the application.
        std::function<void()> exit;
        // Whether a network interface is up; the device's own answer when unset.
        std::function<bool()> networkEnabled;
    };
    static void install(Ports ports) { ports_ = std::move(ports); }
    static void resetForTests()
    {
        ports_ = Ports{};
        titleRequested_ = false;
    }
    static inline const plat::ProcessReset processReset{&resetForTests};

    void create() override;
    void update() override;
    void dispose() override;

    bool setupDone() const { return setupDone_; }
    const std::shared_ptr<zokr::ZoState>& splash() const { return splash_; }
    // The storage step ran its course (tests and the headless run watch this).
    static bool titleRequested() { return titleRequested_; }
    static void clearTitleRequested() { titleRequested_ = false; }

    static bool checkNetworkEnabled();

private:
    void setupCompleted();
    void initDataStorage();
    void storageStep();
    void storageReady();
    void makeSplash();
    void loadedPublisherLogo();
    void switchToTitle(bool useLoading);

    std::shared_ptr<zokr::ZoState> splash_;
    bool setupDone_ = false;

    static inline Ports ports_;
    static inline bool titleRequested_ = false;
};

} // namespace tav

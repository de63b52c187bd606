// A screen's tests on the engine with a manual clock (UiRig), with everything below the screen
// real down to its lowest seam: the stand-in server (NetHarness) for the game servlets and the
// static files, the connection on the engine's clock, the settings service downloading from the
// stand-in, the resource pipeline over temporary packaged and cache folders, a fake native side
// posing as a platform that answers device ids and push registrations as the test chose, the kit's
// dialogs answered by tapping their buttons, and stand-in states in the seats of the screens and
// dialogs that a screen opens by class name.
#pragma once

#include "support/NetHarness.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include "tav/ports/EngineConnectionShell.h"

#include "platform/native/fake/FakeNativeRuntime.h"
#include "zokr/ZoStateFactory.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {
class LoadingDialog;
class MessageDialog;
}

namespace strelltest {

// A stand-in for a screen or dialog that does not exist yet: a probe state named after its class
// that keeps the argument it was made with.
class SeatState : public ProbeState {
public:
    SeatState(std::string className, std::shared_ptr<std::vector<std::string>> trace, std::any argument);

    std::any argument;
};

struct ScreenRig : UiRig {
    static constexpr int32_t INSTALLED_VERSION = 1000;
    static constexpr const char* DEVICE = "dddddddd-1111-2222-3333-444444444444";
    static constexpr const char* VENDOR_ID = "vendor-id";

    explicit ScreenRig(const nlohmann::json& scenario = nlohmann::json::object());
    ~ScreenRig();

    // ---- the stand-in ----

    // Installs the connection again, for a change of the hosts it tries.
    void reconnect();
    // A device that has logged in before: a valid device id and a local record.
    void returningDevice();
    // Packets of that id the stand-in has received, in order.
    std::vector<nlohmann::json> packets(int32_t type = -1);
    // A file under the stand-in's static path ("rsrc/json/eventTitleImage.json"), or none there.
    void serve(const std::string& path, const std::vector<uint8_t>& bytes);
    void serve(const std::string& path, const nlohmann::json& document);
    void withdraw(const std::string& path);
    // The static files asked for whose path starts with the prefix, in order, each with the number
    // of packets the stand-in had received before it.
    std::vector<std::pair<std::string, size_t>> staticRequests(const std::string& prefix = "");

    // ---- settings ----

    // A settings file of that version, with empty rules and dictionaries.
    static std::vector<uint8_t> settingsFile(int32_t version);
    // The files the settings service downloads: of a settings version, and of a locale (which
    // carries the installed version).
    void serveSettings(int32_t version);
    void serveLocaleSettings(const std::string& locale);
    static std::string settingsPath(int32_t version);
    static std::string localeSettingsPath(const std::string& locale);

    // ---- resources ----

    void packaged(const std::string& path, const std::vector<uint8_t>& bytes);
    void packagedPicture(const std::string& path, int width, int height, uint32_t argb = 0xFFFFFFFF);
    // A placeholder skeleton file with the effect labels.
    void packagedArmature(const std::string& path);

    // ---- the native side ----

    // A fresh native side posing as that platform (Zo::PLATFORM_OTHER, _IOS or _ANDROID), set up
    // as Main does, with attribution tokens named after their events; runtime, when given, is the
    // native side installed instead of the fake (a desktop's with its fake store).
    void poseAs(int32_t platform, std::shared_ptr<plat::NativeRuntime> runtime = nullptr);
    // Attribution events sent so far, by name.
    std::vector<std::string> tracked() const;
    // Push registrations the platform was asked for.
    int pushRegistrations() const;
    plat::FakeNativeContext* pushExtension() const;

    // What the native side answers, in the frame after it is asked: the device id (none: it never
    // answers on Android, and the extension gives none on iOS) and the push token (none: refused on
    // Android, never delivered on iOS, where the manager then gives up).
    std::optional<std::string> deviceId = VENDOR_ID;
    std::optional<std::string> pushToken;

    // ---- frames ----

    // One frame with the HTTP client, the connection and the native side pumped.
    void step(uint32_t ms = 16);
    // Steps until ms have passed on the timer.
    void runFor(uint32_t ms);
    // Steps until the condition holds or the real-time bound passes.
    bool frameUntil(const std::function<bool()>& condition, int realMillis = 10000);

    // ---- the kit's dialogs ----

    // The message dialog on top, once it has been built; none otherwise.
    std::shared_ptr<tav::MessageDialog> openMessage() const;
    bool waitForMessage(int realMillis = 3000);
    // Taps the button of that answer on the open message dialog (0 the confirming one) and waits
    // until the dialog has gone.
    void answerMessage(int choice);
    // The seat's or the class's name of the top state, for failure messages.
    std::string topName() const;
    // The loading dialogs on the state stack.
    size_t loadingDialogs() const;
    // Every loading dialog seen on the stack after a step.
    size_t loadingDialogsSeen() const { return loadingSeen_.size(); }

    // ---- seats ----

    // A stand-in state in the seat of that class, made with an argument of type A (or none).
    template <class A> void fakeSeat(const std::string& className)
    {
        zokr::ZoStateFactory::registerStateTaking<A>(className, [this, className](const A& argument) {
            return opened(className, argument);
        });
    }
    void fakeSeat(const std::string& className);
    // How often the seat was opened.
    size_t openings(const std::string& className) const;
    // Steps until the seat was opened `count` times; its latest state.
    std::shared_ptr<SeatState> waitForSeat(const std::string& className, size_t count = 1);
    // The argument the seat's latest state was made with, once it was opened; a dialog's stand-in
    // closes first, as a dialog closes itself before it answers.
    template <class A> A answerSeat(const std::string& className, size_t count = 1)
    {
        auto seat = waitForSeat(className, count);
        if (!seat)
            throw std::logic_error("the seat " + className + " was not opened");
        // A screen is switched to and stands alone; a dialog lies above the screen that opened it.
        const auto& states = zokr::Zo::states();
        if (states.size() > 1 && states.back() == seat)
            zokr::Zo::popState();
        return std::any_cast<A>(seat->argument);
    }
    // Whether the seat's latest state is the top state.
    bool onSeat(const std::string& className) const;

    NetHarness net;
    TempDir packagedDir;
    std::shared_ptr<tav::EngineConnectionShell> engineShell = std::make_shared<tav::EngineConnectionShell>();
    std::shared_ptr<plat::FakeNativeRuntime> native;

private:
    std::shared_ptr<zokr::ZoState> opened(const std::string& className, std::any argument);
    void answerNative();

    std::vector<std::pair<std::string, std::shared_ptr<SeatState>>> seats_;
    std::vector<std::weak_ptr<tav::LoadingDialog>> loadingSeen_;
    int advertisingIdsAnswered_ = 0;
    int registrationsAnswered_ = 0;
    size_t notifiersAnswered_ = 0;
};

} // namespace strelltest

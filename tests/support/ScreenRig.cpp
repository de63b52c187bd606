#include "support/ScreenRig.h"

#include "support/NativeTestbed.h"

#include "tav/ApplicationSettings.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/ConnectorBillingKeySource.h"
#include "tav/ports/GameNativeSettings.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/JournalReceiptStore.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ports/RsrcArmatureSource.h"
#include "tav/ports/RsrcGameSettingLoader.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/bitmap/PngCodec.h"
#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/native/NativeRuntime.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace strelltest {

using nlohmann::json;

namespace {

// The events poseAs configures tokens for; an event has to be listed here to get one.
constexpr const char* TRACKED_EVENTS[] = {"TRACK_AGREED_SERVICE", "TRACK_INPUTED_PLAYERNAME", "TRACK_OPENING_END",
                                          "TRACK_LOGIN"};

// The rest of the record keeps its defaults, so two settings made here differ in their version
// alone.
std::shared_ptr<tav::GameDef> settingsOf(int32_t version)
{
    auto root = std::make_shared<tav::GameDef>();
    root->version = version;
    root->rule = std::make_shared<tav::RuleDef>();
    root->dict = std::make_shared<tav::DictDef>();
    return root;
}

} // namespace

// Keeps the argument the screen was opened with for the test to look at; it is empty for a seat
// made through fakeSeat.
SeatState::SeatState(std::string className, std::shared_ptr<std::vector<std::string>> trace, std::any made)
    : ProbeState(std::move(className), std::move(trace))
    , argument(std::move(made))
{
}

ScreenRig::ScreenRig(const json& scenario)
    : net(scenario)
{
    // The locale is the storage's own, as the country chooser leaves it.
    net.storage->shell = nullptr;
    plat::Http::install(net.http);
    plat::PackagedFiles::setRootForTests(packagedDir.path());
    tav::ApplicationSettings::setResourceUrlBase("http://" + net.host(101) + ":8080/pelm/static/");
    tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), std::make_shared<tav::MessageDialogRsrcShell>(),
                               std::make_shared<tav::CommonUICardArt>()});
    tav::ArmatureSource::install(std::make_shared<tav::RsrcArmatureSource>());
    // Settings with a rule and a dictionary are in place before startScreen, so screen code
    // reading them does not meet null records.
    tav::GameSetting::def = settingsOf(INSTALLED_VERSION);
    tav::GameSetting::setLoader(std::make_shared<tav::RsrcGameSettingLoader>());
    reconnect();
    startScreen();
    // Leaves mobile false. A test that wants a phone calls poseAs again, which starts over from
    // reset services.
    poseAs(zokr::Zo::PLATFORM_OTHER);
}

ScreenRig::~ScreenRig() = default;

// ---- the stand-in ----

void ScreenRig::reconnect()
{
    // The reset clears the process-wide connector, while the shell, dialog, game data and HTTP
    // client handed over are the rig's same objects, so what a test has set on them outlasts a
    // reconnect.
    tav::HttpConnector::resetForTests();
    tav::HttpConnector::install({engineShell, net.dialog, net.game, net.http});
}

void ScreenRig::returningDevice()
{
    tav::DataStorage::makeLocalData();
    tav::DataStorage::setUiid(DEVICE);
    // Checked again after the id is stored: if no record can be read by then, one is made with the
    // id already in place.
    if (!tav::DataStorage::getLocalData())
        tav::DataStorage::makeLocalData();
}

std::vector<json> ScreenRig::packets(int32_t type)
{
    std::vector<json> out;
    for (const json& request : net.standin().requests("main"))
        if (request.contains("packet") && (type < 0 || request["packet"]["type"] == type))
            out.push_back(request["packet"]);
    return out;
}

void ScreenRig::serve(const std::string& path, const std::vector<uint8_t>& bytes)
{
    plat::FileBytes::write(net.staticRoot() / path, bytes);
}

void ScreenRig::serve(const std::string& path, const json& document)
{
    const std::string text = document.dump();
    serve(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void ScreenRig::withdraw(const std::string& path)
{
    // A path that was not served is no error: remove just returns false when there is no file.
    std::filesystem::remove(net.staticRoot() / path);
}

// Pairs each static request under the prefix with the number of main packets listed before it, so
// a test can tell when in the conversation a download happened. Two packets, file a, one packet,
// file b gives (a, 2) and (b, 3).
std::vector<std::pair<std::string, size_t>> ScreenRig::staticRequests(const std::string& prefix)
{
    std::vector<std::pair<std::string, size_t>> out;
    size_t packetsSoFar = 0;
    for (const json& request : net.standin().requests()) {
        const std::string servlet = request.value("servlet", "");
        if (servlet == "main" && request.contains("packet"))
            ++packetsSoFar;
        const std::string path = request.value("path", "");
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (servlet == "static" && path.rfind(prefix, 0) == 0)
            out.emplace_back(path, packetsSoFar);
    }
    return out;
}

// ---- settings ----

std::vector<uint8_t> ScreenRig::settingsFile(int32_t version)
{
    // Encoded by the game's own CompatibleDataIO instead of a stored sample, so the bytes follow
    // the record format when it changes.
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(settingsOf(version)));
    return buffer.takeBytes();
}

// Version 7 gives setting/setting.dat.7.31. The name has to equal the one the game requests, or
// the served file is not found.
std::string ScreenRig::settingsPath(int32_t version) { return "setting/setting.dat." + std::to_string(version) + ".31"; }

std::string ScreenRig::localeSettingsPath(const std::string& locale) { return "setting/setting.dat.0." + locale + ".31"; }

void ScreenRig::serveSettings(int32_t version) { serve(settingsPath(version), settingsFile(version)); }

void ScreenRig::serveLocaleSettings(const std::string& locale)
{
    // The locale changes only the file name; the settings inside carry the installed version.
    serve(localeSettingsPath(locale), settingsFile(INSTALLED_VERSION));
}

// ---- resources ----

void ScreenRig::packaged(const std::string& path, const std::vector<uint8_t>& bytes)
{
    plat::FileBytes::write(packagedDir.path() / path, bytes);
}

void ScreenRig::packagedPicture(const std::string& path, int width, int height, uint32_t argb)
{
    packaged(path, plat::PngCodec::encode(plat::Bitmap(width, height, argb)));
}

void ScreenRig::packagedArmature(const std::string& path)
{
    plat::PlaceholderArmature::Spec spec;
    spec.labels = plat::PlaceholderArmature::effectLabels();
    packaged(path, plat::PlaceholderArmature::write(spec));
}

// ---- the native side ----

void ScreenRig::poseAs(int32_t platform, std::shared_ptr<plat::NativeRuntime> runtime)
{
    testbed::resetNativeServices();
    // These counters are positions in the current fake's lists of calls. They go back to zero with
    // each new fake, since an old value would make answerNative skip the new one's first requests.
    advertisingIdsAnswered_ = 0;
    registrationsAnswered_ = 0;
    notifiersAnswered_ = 0;

    if (platform == zokr::Zo::PLATFORM_IOS)
        native = plat::FakeNativeRuntime::posingAsIOS();
    else if (platform == zokr::Zo::PLATFORM_ANDROID)
        native = plat::FakeNativeRuntime::posingAsAndroid();
    else
        native = std::make_shared<plat::FakeNativeRuntime>();
    // Called before setup so that a getUIID asked during setup already has its answer.
    answerNative();
    zokr::Zo::platform = platform;
    zokr::Zo::mobile = platform != zokr::Zo::PLATFORM_OTHER;

    json tokens = json::object();
    // Both entries are the event's own name, so tracked() gives readable names instead of tokens.
    for (const char* event : TRACKED_EVENTS)
        tokens[event] = json::array({event, event});
    plat::Config::instance().set("attribution.eventTokens", tokens);

    // A runtime passed in is the one the game sees, but native still points to the fake made
    // above, and tracked, pushRegistrations and answerNative keep working on that fake.
    plat::NativeRuntime::install(runtime ? std::move(runtime) : native);
    tav::NativeExtensions::installServices(std::make_shared<tav::GameNativeSettings>(),
                                           std::make_shared<tav::ConnectorBillingKeySource>(),
                                           std::make_shared<tav::JournalReceiptStore>());
    tav::NativeExtensions::setup();
}

std::vector<std::string> ScreenRig::tracked() const
{
    std::vector<std::string> names;
    if (native->attribution)
        for (const auto& event : native->attribution->events)
            names.push_back(event.eventToken);
    return names;
}

plat::FakeNativeContext* ScreenRig::pushExtension() const { return native->context("PushNotificationExtension").get(); }

// With the push extension present its register calls are counted; without it, the notifiers
// created stand for the registrations.
int ScreenRig::pushRegistrations() const
{
    if (auto* push = pushExtension())
        return push->count("register");
    return int(native->notifiers.size());
}

void ScreenRig::answerNative()
{
    // Set anew on each call, so a change of deviceId takes effect from the next step. No device id
    // is answered with JSON null.
    if (auto own = native->context("tanative.ane"))
        own->answer("getUIID", deviceId ? json(*deviceId) : json());
    if (auto* push = pushExtension()) {
        // Catches up from the requests answered to those made, so each gets one report even when
        // several came in one frame: 1 answered and 3 asked makes two reports. Without a deviceId
        // the counter stands still, and the requests wait until a test sets one.
        for (; advertisingIdsAnswered_ < push->count("getAdvertisingId") && deviceId; ++advertisingIdsAnswered_)
            push->report("ADVERTISING_ID_SUCCESS", *deviceId);
        // Unlike the advertising id, a registration does not wait: with no pushToken it is
        // reported as denied at once.
        for (; registrationsAnswered_ < push->count("register"); ++registrationsAnswered_) {
            if (pushToken)
                push->report("TOKEN_SUCCESS", *pushToken);
            else
                push->report("TOKEN_FAIL", "denied");
        }
    }
    // A notifier is counted as handled even when there is no token to deliver, so a token set
    // later reaches only notifiers created after that.
    for (; notifiersAnswered_ < native->notifiers.size(); ++notifiersAnswered_)
        if (pushToken && !pushToken->empty())
            native->notifiers[notifiersAnswered_]->deliverToken(*pushToken);
}

// ---- frames ----

void ScreenRig::step(uint32_t ms)
{
    // The frame comes first so that requests it makes can go out in the same step, and the
    // connector updates after the HTTP pump so that it can take in what has just arrived. Native
    // requests are answered last, which covers those made anywhere earlier in the step.
    frame(ms);
    net.http->pump();
    tav::HttpConnector::main().update();
    plat::NativeRuntime::instance()->pump();
    answerNative();
    for (const auto& state : zokr::Zo::states()) {
        auto loading = std::dynamic_pointer_cast<tav::LoadingDialog>(state);
        if (!loading)
            continue;
        // Compared through weak pointers: an entry whose dialog is gone locks to null and cannot
        // match, so a later dialog is recorded as new even if it reuses the address.
        const bool known = std::any_of(loadingSeen_.begin(), loadingSeen_.end(),
                                       [&](const std::weak_ptr<tav::LoadingDialog>& seen) { return seen.lock() == loading; });
        if (!known)
            loadingSeen_.push_back(loading);
    }
}

void ScreenRig::runFor(uint32_t ms)
{
    // The last step is shortened to end exactly on ms: 40 runs as 16, 16 and 8. Zero runs no step.
    for (uint32_t passed = 0; passed < ms; passed += 16)
        step(std::min<uint32_t>(16, ms - passed));
}

bool ScreenRig::frameUntil(const std::function<bool()>& condition, int realMillis)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMillis);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// ---- the kit's dialogs ----

std::shared_ptr<tav::MessageDialog> ScreenRig::openMessage() const
{
    if (zokr::Zo::states().empty())
        return nullptr;
    auto dialog = std::dynamic_pointer_cast<tav::MessageDialog>(zokr::Zo::states().back());
    // A dialog without its OK button does not count as open yet, so answerMessage can rely on that
    // button. Only the top state is looked at; a message covered by another state gives none.
    return dialog && dialog->okButton() ? dialog : nullptr;
}

bool ScreenRig::waitForMessage(int realMillis)
{
    return frameUntil([&] { return openMessage() != nullptr; }, realMillis);
}

// Choice 0 presses OK and any other value presses cancel. A dialog that does not open, lacks the
// button or stays open throws, so the test stops at that point and does not run on with the wrong
// screen.
void ScreenRig::answerMessage(int choice)
{
    if (!waitForMessage())
        throw std::logic_error("no message dialog is open; the top state is " + topName());
    // No frame runs between the wait and this call, so the dialog found there is still on top.
    auto dialog = openMessage();
    const auto& button = choice == 0 ? dialog->okButton() : dialog->cancelButton();
    if (!button)
        throw std::logic_error("the message dialog has no button for that answer");
    // Taken once the rise-in has set the button in place.
    runFor(400);
    tap(*button);
    // Being disposed is enough, and so is no longer being the top state, as when the answer brings
    // up the next dialog at once.
    if (!frameUntil([&] { return dialog->disposed || zokr::Zo::states().empty() || zokr::Zo::states().back() != dialog; }, 3000))
        throw std::logic_error("the message dialog did not close");
}

std::string ScreenRig::topName() const
{
    if (zokr::Zo::states().empty())
        return "none";
    const auto& top = zokr::Zo::states().back();
    // A probe answers with the name it was given, other states with their class name, so tests
    // compare seats and real screens the same way.
    if (const auto* probe = dynamic_cast<const ProbeState*>(top.get()))
        return probe->name;
    return top->className();
}

size_t ScreenRig::loadingDialogs() const
{
    // Counts through the whole stack, so a loading dialog under another state is included.
    return size_t(std::count_if(zokr::Zo::states().begin(), zokr::Zo::states().end(), [](const auto& state) {
        return std::dynamic_pointer_cast<tav::LoadingDialog>(state) != nullptr;
    }));
}

// ---- seats ----

void ScreenRig::fakeSeat(const std::string& className)
{
    // The maker captures this rig and runs at every opening, so the class must not be opened
    // through the factory once the rig is gone.
    zokr::ZoStateFactory::registerState(className, zokr::ZoStateFactory::Maker([this, className] {
        return opened(className, std::any());
    }));
}

std::shared_ptr<zokr::ZoState> ScreenRig::opened(const std::string& className, std::any argument)
{
    auto seat = std::make_shared<SeatState>(className, trace, std::move(argument));
    // Held by shared pointer, so a seat and its argument can still be examined after its state has
    // closed. Entries stay in the list, which makes openings a total and not the number now open.
    seats_.emplace_back(className, seat);
    return seat;
}

size_t ScreenRig::openings(const std::string& className) const
{
    return size_t(std::count_if(seats_.begin(), seats_.end(), [&](const auto& seat) { return seat.first == className; }));
}

// count is the total of openings since the rig was built, not of new ones. The newest seat is
// returned: waiting for 2 when three have opened gives the third. None comes back on a timeout.
std::shared_ptr<SeatState> ScreenRig::waitForSeat(const std::string& className, size_t count)
{
    if (!frameUntil([&] { return openings(className) >= count; }))
        return nullptr;
    for (auto it = seats_.rbegin(); it != seats_.rend(); ++it)
        if (it->first == className)
            return it->second;
    // Reached only with a count of 0 and no opening so far.
    return nullptr;
}

bool ScreenRig::onSeat(const std::string& className) const
{
    if (zokr::Zo::states().empty())
        return false;
    // A real screen of the same class is not a SeatState, so it gives false here even when on top.
    auto top = std::dynamic_pointer_cast<SeatState>(zokr::Zo::states().back());
    return top && top->name == className;
}

} // namespace strelltest

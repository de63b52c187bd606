/*
 * Connects the push extension to the game's listeners through one process-wide instance. The
 * static requests look that instance up and do nothing before setup or without an open context.
 * Answers return through onStatus, which turns a status code into an event and hands it to
 * dispatchEvent. dispose closes the context but keeps the instance and its listeners, while
 * resetForTests removes them all.
 */
#include "tanative/ane/PushNotificationANE.h"

#include "tanative/ane/Redacted.h"
#include "zokr/Zo.h"

#include <stdexcept>
#include <vector>

namespace tanative {

using zokr::Zo;

namespace {

// An empty pointer means that setup has not run. Returning a reference lets setup fill and
// resetForTests clear the same slot.
std::unique_ptr<PushNotificationANE>& singleton()
{
    static std::unique_ptr<PushNotificationANE> instance;
    return instance;
}

// Status codes of a notification and the event type each raises.
const std::map<std::string, const char*>& notificationEvents()
{
    static const std::map<std::string, const char*> events{
        {"COMING_FROM_NOTIFICATION", PushNotificationEvent::COMING_FROM_NOTIFICATION_EVENT},
        {"APP_STARTING_FROM_NOTIFICATION", PushNotificationEvent::APP_STARTING_FROM_NOTIFICATION_EVENT},
        {"APP_BROUGHT_TO_FOREGROUND_FROM_NOTIFICATION", PushNotificationEvent::APP_BROUGHT_TO_FOREGROUND_FROM_NOTIFICATION_EVENT},
        {"APP_STARTED_IN_BACKGROUND_FROM_NOTIFICATION", PushNotificationEvent::APP_STARTED_IN_BACKGROUND_FROM_NOTIFICATION_EVENT},
        {"NOTIFICATION_RECEIVED_WHEN_IN_FOREGROUND", PushNotificationEvent::NOTIFICATION_RECEIVED_WHEN_IN_FOREGROUND_EVENT},
    };
    return events;
}

// Absent text and malformed JSON both give a JSON null, so a notification event still goes out
// when its payload cannot be read.
nlohmann::json parsePayload(const std::optional<std::string>& level)
{
    if (!level)
        return nullptr;
    try {
        return nlohmann::json::parse(*level);
    } catch (const nlohmann::json::exception&) {
        Zo::logger().info("[PushNotification Error]");
        Zo::logger().info("cannot parse the params string");
        Zo::logger().info(redacted(*level));
        return nullptr;
    }
}

} // namespace

void PushNotificationANE::setup()
{
    auto runtime = plat::NativeRuntime::instance();
    auto& instance = singleton();
    if (instance)
        throw std::logic_error("This is a singleton, use getInstance, do not call the constructor directly");
    // Stored before the context is opened, so an unsupported device or a failed load still leaves
    // an instance. It accepts listeners, its native calls do nothing, and a second setup throws
    // just the same.
    instance.reset(new PushNotificationANE());
    if (!isPushNotificationSupported())
        return;
    try {
        instance->context_ = runtime->createContext(EXTENSION_ID, CONTEXT_TYPE);
    } catch (const std::exception& error) {
        // The extension failed to load: the game carries on as on a device without push.
        Zo::logger().info(std::string("PushNotificationANE: the push extension cannot be opened: ") + error.what());
        return;
    }
    // The raw pointer stays valid for as long as the listener is set, because dispose and the
    // destructor both clear the listener before the object goes away.
    PushNotificationANE* self = instance.get();
    instance->context_->setStatusListener([self](const std::string& code, const std::optional<std::string>& level) {
        self->onStatus(code, level);
    });
}

PushNotificationANE* PushNotificationANE::instance()
{
    return singleton().get();
}

bool PushNotificationANE::isPushNotificationSupported()
{
    auto manufacturer = plat::NativeRuntime::instance()->manufacturer();
    // Looks for the name anywhere in the text and minds the case: "Android Linux" matches,
    // "android" does not.
    return manufacturer.find("iOS") != std::string::npos || manufacturer.find("Android") != std::string::npos;
}

void PushNotificationANE::registerForPushNotification(const std::optional<std::string>& projectId)
{
    auto* self = instance();
    // A missing project id is sent as a JSON null, so the extension gets one argument either way.
    if (self && isPushNotificationSupported())
        self->call("register", {projectId ? nlohmann::json(*projectId) : nlohmann::json()});
}

void PushNotificationANE::setKeepScreenFlag(bool on)
{
    if (auto* self = instance())
        self->call("setKeepScreenFlag", {on});
}

void PushNotificationANE::getAdvertisingId()
{
    if (auto* self = instance())
        self->call("getAdvertisingId", {});
}

void PushNotificationANE::dispose()
{
    auto* self = instance();
    if (!self || !self->context_)
        return;
    // Cleared first, so a status raised while the context closes does not reach this object.
    // Resetting the pointer afterwards makes a second dispose return early and later calls do
    // nothing.
    self->context_->setStatusListener(nullptr);
    self->context_->dispose();
    self->context_.reset();
}

void PushNotificationANE::resetForTests()
{
    // Must come before the reset, since dispose finds the context through the singleton.
    dispose();
    singleton().reset();
}

PushNotificationANE::~PushNotificationANE()
{
    // Still needed when the object is destroyed without dispose: others may share the context, and
    // its listener holds a raw pointer to this object.
    if (context_)
        context_->setStatusListener(nullptr);
}

void PushNotificationANE::call(const std::string& name, const std::vector<nlohmann::json>& arguments)
{
    if (context_)
        context_->call(name, arguments);
}

int PushNotificationANE::addEventListener(const std::string& type, Listener listener)
{
    // Ids count up from 1 and are not reused, so an outdated id cannot remove a newer listener.
    int id = nextListenerId_++;
    listeners_[id] = {type, std::move(listener)};
    return id;
}

void PushNotificationANE::removeEventListener(int id)
{
    listeners_.erase(id);
}

void PushNotificationANE::dispatchEvent(const PushNotificationEvent& event)
{
    // The ids are collected before any listener runs, because a listener that removes entries
    // could invalidate the iterator of a loop over the map. The map is ordered by id, so listeners
    // run in the order they were added, and one added during the dispatch waits for the next
    // event.
    std::vector<int> ids;
    for (const auto& [id, registration] : listeners_)
        if (registration.type == event.type)
            ids.push_back(id);
    // A listener may remove itself or others; a removed one is not called any more.
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end())
            continue;
        // The copy keeps the function alive when the listener removes its own registration while
        // running.
        Listener listener = it->second.listener;
        listener(event);
    }
}

void PushNotificationANE::onStatus(const std::string& code, const std::optional<std::string>& level)
{
    if (!isPushNotificationSupported())
        return;
    // These codes carry a token, an advertising id or a payload, so their level is shortened in
    // the log. Other levels are logged in full, and an absent one as "-".
    bool secretLevel = code == "TOKEN_SUCCESS" || code == "ADVERTISING_ID_SUCCESS" || notificationEvents().contains(code);
    Zo::logger().info("PushNotificationANE " + code + ": " + (level ? (secretLevel ? redacted(*level) : *level) : std::string("-")));

    if (code == "TOKEN_SUCCESS") {
        PushNotificationEvent event(PushNotificationEvent::PERMISSION_GIVEN_WITH_TOKEN_EVENT);
        event.token = level;
        dispatchEvent(event);
    } else if (code == "TOKEN_FAIL") {
        PushNotificationEvent event(PushNotificationEvent::PERMISSION_REFUSED_EVENT);
        event.errorCode = "NativeCodeError";
        event.errorMessage = level;
        dispatchEvent(event);
    } else if (auto it = notificationEvents().find(code); it != notificationEvents().end()) {
        PushNotificationEvent event(it->second);
        event.parameters = parsePayload(level);
        dispatchEvent(event);
    } else if (code == "NOTIFICATION_SETTINGS_ENABLED") {
        dispatchEvent(PushNotificationEvent(PushNotificationEvent::NOTIFICATION_SETTINGS_ENABLED));
    } else if (code == "NOTIFICATION_SETTINGS_DISABLED") {
        dispatchEvent(PushNotificationEvent(PushNotificationEvent::NOTIFICATION_SETTINGS_DISABLED));
    } else if (code == "ADVERTISING_ID_SUCCESS" || code == "ADVERTISING_ID_FAIL") {
        PushNotificationEvent event(PushNotificationEvent::GET_ADVERTISING_ID_EVENT);
        // Success and failure raise the same event type, so a listener tells a failure by
        // comparing the token with MISSING_ADVERTISING_ID.
        event.token = code == "ADVERTISING_ID_SUCCESS" ? level : std::optional<std::string>(MISSING_ADVERTISING_ID);
        dispatchEvent(event);
    }
}

} // namespace tanative

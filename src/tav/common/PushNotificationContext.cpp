/*
 * Turns the push extension's events into callbacks. The two requests, for a token and for the
 * advertising id, add their listeners first, then make the native call, and drop the listeners
 * when an event answers. The notification listener is different: it stays until another replaces
 * it, and its id is the state kept between calls.
 */
#include "tav/common/PushNotificationContext.h"

#include "platform/config/Config.h"
#include "tanative/ane/PushNotificationANE.h"
#include "zokr/Zo.h"

#include <memory>

namespace tav {

using zokr::Zo;
using tanative::PushNotificationANE;
using tanative::PushNotificationEvent;

namespace {

// The id of the current notification listener, 0 when there is none.
int& notifiedListener()
{
    static int id = 0;
    return id;
}

// The wrapper when its extension is open. Without one nothing would ever answer, and the title
// waits for exactly one answer, so the requests below answer at once as a refusal would.
PushNotificationANE* openExtension()
{
    auto* push = PushNotificationANE::instance();
    return push && push->hasContext() ? push : nullptr;
}

} // namespace

std::string PushNotificationContext::GOOGLE_PROJECT_ID()
{
    return plat::Config::instance().getString("push.senderId", "");
}

void PushNotificationContext::setup()
{
    if (Zo::isAndroidPlatform())
        PushNotificationANE::setup();
}

void PushNotificationContext::registerPush(TokenCallback callback)
{
    auto* push = openExtension();
    if (!push) {
        callback(std::nullopt);
        return;
    }
    // Whichever of the two events comes first answers; both listeners then go.
    auto ids = std::make_shared<std::pair<int, int>>(0, 0);
    // The ids are shared because this closure is built before the listeners exist; it reads them
    // only when an event arrives.
    auto answer = [ids, callback](const std::optional<std::string>& token) {
        if (auto* p = PushNotificationANE::instance()) {
            p->removeEventListener(ids->first);
            p->removeEventListener(ids->second);
        }
        callback(token);
    };
    ids->first = push->addEventListener(PushNotificationEvent::PERMISSION_GIVEN_WITH_TOKEN_EVENT,
        [answer](const PushNotificationEvent& event) { answer(event.token); });
    ids->second = push->addEventListener(PushNotificationEvent::PERMISSION_REFUSED_EVENT,
        [answer](const PushNotificationEvent&) { answer(std::nullopt); });
    // Comes after both listeners are in place, so that an answer raised during this call still
    // finds them.
    PushNotificationANE::registerForPushNotification(GOOGLE_PROJECT_ID());
}

void PushNotificationContext::setNotifiedCallBack(NotifiedCallback callback)
{
    // Needs only the wrapper, not an open extension. Without a wrapper the callback is dropped, so
    // setup has to run first.
    auto* push = PushNotificationANE::instance();
    if (!push)
        return;
    // Removing the old listener first keeps one notification from reaching two callbacks; an empty
    // callback just clears the slot.
    push->removeEventListener(notifiedListener());
    notifiedListener() = callback ? push->addEventListener(PushNotificationEvent::COMING_FROM_NOTIFICATION_EVENT, std::move(callback)) : 0;
}

void PushNotificationContext::setKeepScreenFlag(bool on)
{
    PushNotificationANE::setKeepScreenFlag(on);
}

void PushNotificationContext::getAdvertisingId(AdvertisingIdCallback callback)
{
    auto* push = openExtension();
    if (!push) {
        callback(PushNotificationANE::MISSING_ADVERTISING_ID);
        return;
    }
    auto id = std::make_shared<int>(0);
    *id = push->addEventListener(PushNotificationEvent::GET_ADVERTISING_ID_EVENT, [id, callback](const PushNotificationEvent& event) {
        if (auto* p = PushNotificationANE::instance())
            p->removeEventListener(*id);
        // An absent or empty token becomes the fixed missing id, so the callback gets a plain
        // string in either case.
        callback(event.token && !event.token->empty() ? *event.token : PushNotificationANE::MISSING_ADVERTISING_ID);
    });
    PushNotificationANE::getAdvertisingId();
}

void PushNotificationContext::resetForTests()
{
    notifiedListener() = 0;
}

} // namespace tav

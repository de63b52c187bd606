/*
 * Holds the last push token for the process and asks the platform for one when none is held.
 * Android requests go through NativeExtensions; an iOS request is an object that races the
 * notifier against a timer, and whichever calls answer first decides. Both paths store the result
 * in the shared state before the caller hears of it.
 */
#include "tav/common/PushNotificationManager.h"

#include "platform/native/NativeRuntime.h"
#include "tav/common/NativeExtensions.h"
#include "zokr/Zo.h"

#include <vector>

namespace tav {

using zokr::Zo;

namespace {

struct State {
    std::optional<std::string> token;
    // Keeps the newest iOS request alive, since its notifier callback holds only a weak reference.
    std::shared_ptr<void> latestRequest;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

// One iOS request: subscribes to remote notifications and answers with the first of the token
// and the time-out.
class PushNotificationManager::PushNotificationIOS : public std::enable_shared_from_this<PushNotificationIOS> {
public:
    explicit PushNotificationIOS(TokenCallback callback)
        : callback_(std::move(callback))
    {
    }

    void start()
    {
        notifier_ = plat::NativeRuntime::instance()->createRemoteNotifier();
        // Without a notifier the timer set in registerIOS still answers, with "".
        if (!notifier_)
            return;
        // The request owns the notifier, so a strong reference in the callback could tie the two
        // into a cycle.
        std::weak_ptr<PushNotificationIOS> weak = weak_from_this();
        notifier_->subscribe({"alert", "sound", "badge"}, [weak](const std::string& token) {
            if (auto self = weak.lock())
                self->answer(token);
        });
    }

    void answer(const std::string& token)
    {
        // For a token at 1200 ms, the timer's call at 2000 ms ends here and does not overwrite it
        // with "".
        if (answered_)
            return;
        answered_ = true;
        // Undoes the input lock taken in registerIOS.
        Zo::setMouseDownDisabled(false);
        state().token = token;
        if (notifier_)
            notifier_->stopListening();
        callback_(token);
    }

private:
    TokenCallback callback_;
    std::shared_ptr<plat::RemoteNotifier> notifier_;
    bool answered_ = false;
};

void PushNotificationManager::registerPush(TokenCallback callback)
{
    const auto& token = state().token;
    // The "" left by an iOS time-out does not count as held, so the next call asks again.
    bool held = token && !token->empty();
    if (Zo::isAndroidPlatform()) {
        if (held) {
            callback(token);
            return;
        }
        NativeExtensions::registerPushNotificationForAndroid([callback](const std::optional<std::string>& answer) {
            // A refusal stores no token, so a later call asks again.
            state().token = answer;
            callback(answer);
        });
    } else if (Zo::isIOSPlatform()) {
        if (held) {
            callback(token);
            return;
        }
        registerIOS(std::move(callback));
    }
}

void PushNotificationManager::registerIOS(TokenCallback callback)
{
    // Locked before start, so that an answer arriving during start unlocks input last.
    Zo::setMouseDownDisabled(true);
    auto request = std::make_shared<PushNotificationIOS>(std::move(callback));
    state().latestRequest = request;
    request->start();
    // Game time: the wait does not run down while the game is suspended.
    Zo::scheduleCallback(IOS_TOKEN_WAIT_MS, [request] { request->answer(""); });
}

std::optional<std::string> PushNotificationManager::getPushToken()
{
    return state().token;
}

bool PushNotificationManager::hasPushToken()
{
    return state().token.has_value();
}

bool PushNotificationManager::isSupport()
{
    return Zo::isMobilePlatform();
}

void PushNotificationManager::resetForTests()
{
    state() = State{};
}

} // namespace tav

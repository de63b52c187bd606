#include "tav/title/TitleRegistry.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/PushNotificationManager.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/MessageDialog.h"

#include "platform/app/AppRuntime.h"
#include "platform/bitmap/FontLibrary.h"
#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include <algorithm>

namespace tav {

namespace {

void trackByName(const std::string& name)
{
    using C = tanative::AttributionTrackingConstants;
    if (name == "TRACK_LOGIN")
        NativeExtensions::trackEvent(C::TRACK_LOGIN());
    else if (name == "TRACK_AGREED_SERVICE")
        NativeExtensions::trackEvent(C::TRACK_AGREED_SERVICE());
    else if (name == "TRACK_INPUTED_PLAYERNAME")
        NativeExtensions::trackEvent(C::TRACK_INPUTED_PLAYERNAME());
    else if (name == "TRACK_OPENING_END")
        NativeExtensions::trackEvent(C::TRACK_OPENING_END());
}

} // namespace

void TitleRegistry::registerStates()
{
    TitleGameState::install(defaultPorts());
    zokr::ZoStateFactory::registerState(TitleGameState::CLASS_NAME, [] { return std::make_shared<TitleGameState>(); });
}

TitleGameState::Ports TitleRegistry::defaultPorts()
{
    TitleGameState::Ports ports;
    ports.beginScreen = [] {
        RsrcManager::getInstance().setDummyMode(true);
        NativeExtensions::setKeepScreenFlag(true);
        RsrcManager::getInstance().finishLoading();
    };
    ports.loadUI = [](const std::string& name, TitleGameState::PictureCallback cb) { RsrcManager::loadUI(name, std::move(cb)); };
    ports.loadLocaleUI = [](const std::string& name, TitleGameState::PictureCallback cb) {
        RsrcManager::loadLocaleUI(name, std::move(cb));
    };
    // Fetched on every visit, never the packaged copy.
    ports.loadEventDocument = [](const std::string& name, std::function<void(const nlohmann::json&)> cb) {
        RsrcManager::loadJson(name, std::move(cb), false);
    };
    ports.loadEffect = [](const std::string& path, std::function<void(std::shared_ptr<SkeletonSprite>)> cb) {
        RsrcManager::loadArmature(path, [path, cb](const auto&) { cb(SkeletonSpriteLoader::loadEffectByPath(path)); });
    };
    ports.loadVoice = [](int32_t voiceId, std::function<void()> cb) {
        RsrcManager::loadVoice(std::to_string(voiceId), [cb](const std::optional<std::string>&) { cb(); });
    };
    ports.getNativeUIID = [](std::function<void(const std::string&)> cb) { NativeExtensions::getNativeUIID(std::move(cb)); };
    ports.playUIVoice = [](const std::string& key) { CommonUIDesc::playUIVoice(key); };
    ports.playButtonSound = [] { CommonUIDesc::playButtonSound(); };
    ports.track = trackByName;
    ports.showMessage = [](int kind, const std::string& text, std::function<void(int)> cb) {
        MessageDialog::show(kind, text, std::move(cb));
    };
    // One busy overlay at a time, made anew for each wait.
    auto loading = std::make_shared<std::shared_ptr<LoadingDialog>>();
    ports.openLoading = [loading] {
        if (*loading && (*loading)->isOpened())
            return;
        *loading = std::make_shared<LoadingDialog>();
        (*loading)->open();
    };
    ports.closeLoading = [loading] {
        if (*loading)
            (*loading)->close();
        loading->reset();
    };
    ports.exitApplication = [] {
        if (auto* runtime = zokr::Zo::runtime())
            runtime->requestExit();
    };
    ports.makeOpeningTalk = nullptr;
    ports.isFontRegistered = [](const std::string& name) {
        const auto families = plat::FontLibrary::registeredFamilies();
        return std::find(families.begin(), families.end(), name) != families.end();
    };
    ports.initCommonUI = [] { CommonUIDesc::init(); };
    ports.pushSupported = [] { return PushNotificationManager::isSupport(); };
    ports.hasPushToken = [] { return PushNotificationManager::hasPushToken(); };
    ports.registerPush = [](std::function<void(const std::optional<std::string>&)> cb) {
        PushNotificationManager::registerPush(std::move(cb));
    };
    return ports;
}

} // namespace tav

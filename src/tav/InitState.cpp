/*
 * Runs the start-up as a chain of callbacks: settings, then display list and orientation, then
 * device storage, then the title screen. Each step starts the next from its completion callback,
 * so the order is fixed by the chain and not by update. The chain ends in one of two ways:
 * setupDone_ makes the next update switch to the title, or the splash's own callback does it.
 */
#include "tav/InitState.h"

#include "tav/StageOrientationHandler.h"
#include "tav/ports/DisplayListHook.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/ExtraResponseRouter.h"
#include "tav/data/GameSetting.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LoadingIcon.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoStateFactory.h"

#include "platform/app/AppRuntime.h"
#include "platform/app/NetworkInterfaces.h"

namespace tav {

using zokr::Zo;
using zokr::ZoLogger;

namespace {

// Callbacks of the start-up outlive nothing: once the state is gone they do nothing.
template <class F> auto whileAlive(InitState& state, F f)
{
    // Only a weak reference is captured, so a pending callback does not keep the state alive. The
    // state must already be owned by a shared_ptr here, so this cannot be used from its
    // constructor.
    std::weak_ptr<zokr::ZoEntity> weak = state.shared_from_this();
    return [weak, f](auto&&... args) {
        if (auto alive = std::static_pointer_cast<InitState>(weak.lock()))
            f(*alive, std::forward<decltype(args)>(args)...);
    };
}

} // namespace

void InitState::create()
{
    // The splash is made before the settings load, but its create is called only by storageStep,
    // once the storage is ready.
    if (Zo::isLocaleTovanel()) {
        if (Zo::isAndroidPlatform())
            RsrcManager::loadFont(KOREAN_FONT, [](const std::string&) {});
        makeSplash();
    }
    LoadingIcon::setup();
    GameSetting::setup(whileAlive(*this, [](InitState& self) { self.setupCompleted(); }), !Zo::isLocaleTovanel());
    // The desktop stage keeps the aspect of its window; only turning stages are held in landscape.
}

void InitState::setupCompleted()
{
    if (LoadingIcon::singleton)
        LoadingIcon::singleton->hide();
    ZoUtil::reset();
    ZoLogger::writeDebugLog("InitState#setup " + std::to_string(Zo::viewWidth) + " - " + std::to_string(Zo::viewHeight));
    // Where no display-list seat is installed (an engine without the framework) there is none to start.
    const auto& displayList = zokr::ZoHooks::displayList;
    // A display list that is already running is left alone, so coming through this state again
    // does not start it twice.
    if (Zo::context() && displayList && !displayList->isRunning())
        DisplayListHook::start(*Zo::context(), Zo::width, Zo::height, Zo::zoom());
    if (Zo::mobile && !StageOrientationHandler::setupDone)
        StageOrientationHandler::setup();
    initDataStorage();
}

bool InitState::checkNetworkEnabled()
{
    // An installed port replaces the device's own answer.
    if (ports_.networkEnabled)
        return ports_.networkEnabled();
    return plat::NetworkInterfaces::hasActiveInterface();
}

void InitState::initDataStorage()
{
    // Only the Tovanel locale on Android asks for the network first; others go straight to the
    // storage. This branch returns without opening the storage, so start-up goes on only through
    // the dialog's retry.
    if (Zo::isLocaleTovanel() && Zo::isAndroidPlatform() && !checkNetworkEnabled()) {
        const std::string text = GameSetting::getUIText("message.network.connection.error." + Zo::getLocale());
        auto choice = whileAlive(*this, [](InitState& self, int button) {
            // Button 0 retries; any other value closes the application, through the port if one is
            // installed, else through the runtime.
            if (button != 0) {
                if (ports_.exit)
                    ports_.exit();
                else if (Zo::runtime())
                    Zo::runtime()->requestExit();
                return;
            }
            if (Zo::isAndroidPlatform())
                RsrcManager::loadFont(KOREAN_FONT, [](const std::string&) {});
            // A short busy curtain, then the check again.
            Zo::lockInput(RETRY_LOCK);
            if (LoadingIcon::singleton)
                LoadingIcon::singleton->show();
            // The callback is wrapped again because the state may go away during the 2500 ms wait.
            // It runs the whole check anew, so the dialog comes back while the network is still
            // down.
            Zo::scheduleCallback(NETWORK_RETRY_MS, whileAlive(self, [](InitState& again) {
                if (LoadingIcon::singleton)
                    LoadingIcon::singleton->hide();
                Zo::unlockInput(RETRY_LOCK);
                again.initDataStorage();
            }));
        });
        if (ports_.ask)
            ports_.ask(NETWORK_ERROR_DIALOG, text, std::move(choice));
        else
            ZoLogger::writeDebugLog("InitState: no network and no dialog to say so: " + text);
        return;
    }
    DataStorage::init(whileAlive(*this, [](InitState& self) { self.storageStep(); }));
}

void InitState::storageStep()
{
    // A local record that cannot be read is dropped and loaded once more from the reset state. An
    // error in that second load is not caught here.
    try {
        DataStorage::loadLocalData();
    } catch (const std::exception& error) {
        ZoLogger::writeDebugLog(std::string("data broken: ") + error.what());
        DataStorage::resetLocalData();
        DataStorage::loadLocalData();
    }
    HttpConnector::main().setExtraResponseCallback(
        [](const Value& value) {
            ZoLogger::writeDebugLog("___handleExtraResponse " + value.toString());
            ExtraResponseRouter::handleExtraResponse(value);
        });
    GameSetting::language = Zo::getLocale();
    CommonUIDesc::init();
    if (Zo::isLocaleTovanel()) {
        // create may have left no splash, so it is tried once more before going on without one.
        if (!splash_)
            makeSplash();
        if (splash_) {
            // Returning here leaves setupDone_ false, so update does not switch to the title while
            // the splash runs; loadedPublisherLogo does it instead.
            splash_->create();
            return;
        }
        // Without a splash the publisher edition goes on as the home edition does.
    }
    // Only a flag is set; the switch itself happens in the next update.
    setupDone_ = true;
}

void InitState::makeSplash()
{
    if (!zokr::ZoStateFactory::isRegistered(SPLASH_STATE)) {
        ZoLogger::writeDebugLog("InitState: no publisher splash is registered; going on without it");
        return;
    }
    // The callback is guarded by whileAlive, so a splash that finishes after this state is gone
    // does nothing.
    splash_ = zokr::ZoStateFactory::create(
        SPLASH_STATE, SplashDone(whileAlive(*this, [](InitState& self) { self.loadedPublisherLogo(); })));
    if (splash_)
        add(splash_);
}

void InitState::update()
{
    ZoState::update();
    if (!setupDone_)
        return;
    // Cleared before the switch so that later updates of this state do not ask for the title
    // again.
    setupDone_ = false;
    switchToTitle(true);
}

void InitState::loadedPublisherLogo()
{
    setupDone_ = false;
    if (splash_) {
        // The splash leaves the member list before it is disposed, and the pointer is dropped
        // last.
        remove(splash_);
        splash_->dispose();
        splash_.reset();
    }
    switchToTitle(false);
}

void InitState::switchToTitle(bool useLoading)
{
    // Set before the factory is asked, so it records the request even when no title state comes
    // back.
    titleRequested_ = true;
    ZoLogger::writeDebugLog(std::string("InitState: switching to ") + TITLE_STATE);
    if (auto title = zokr::ZoStateFactory::create(TITLE_STATE))
        ZoUtil::switchState(std::move(title), true, useLoading);
}

void InitState::dispose()
{
    splash_.reset();
    ZoState::dispose();
}

} // namespace tav

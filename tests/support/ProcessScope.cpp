/*
 * Returns the client's process-wide services to their starting state around the tests. A shared
 * count of live scopes decides when: the first scope in and the last one out run the full reset,
 * and those nested between leave everything alone. The reset works from the game down through the
 * engine to the platform, and ends by pointing the stores at a throwaway folder. Rigs that install
 * services therefore need to enter a scope before installing them.
 */
#include "tav/data/ReceiptJournal.h"
#include "tav/net/ReceiptRedeemer.h"
#include "support/ProcessScope.h"

#include "tanative/ane/AttributionTrackingContext.h"
#include "tanative/ane/PushNotificationANE.h"
#include "tav/ApplicationSettings.h"
#include "tav/Debug.h"
#include "tav/InitState.h"
#include "tav/Main.h"
#include "tav/StageOrientationHandler.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/DebugConfig.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/PushNotificationContext.h"
#include "tav/common/PushNotificationManager.h"
#include "tav/common/RoboArtSource.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/TimeZoneUtil.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/net/HttpConnector.h"
#include "tav/garage/GarageBaseState.h"
#include "tav/title/TitleGameState.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LoadingIcon.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/render/ZoCache.h"
#include "zokr/util/ZoMath.h"

#include "platform/app/TextInput.h"
#include "platform/audio/SoundManager.h"
#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/freetype/LineBreaks.h"
#include "platform/config/Config.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/http/Http.h"
#include "platform/native/NativeRuntime.h"
#include "platform/skeleton/WorldClock.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/Stores.h"
#include "platform/web/Web.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace strelltest {

// With no scope alive the count goes from 0 to 1 and everything is reset. A rig built inside
// another takes it from 1 to 2 and keeps the outer rig's services.
ProcessScope::ProcessScope()
{
    if (depth_++ == 0)
        resetAll();
}

// The flag lets each scope count down once, though a rig calls this by hand and the destructor
// calls it again. Without it a lone scope would take the count to -1, and the next one would find
// -1 instead of 0 and skip its reset. Scopes may end in any order, since whichever goes last does
// the resetting.
void ProcessScope::leave()
{
    if (!inside_)
        return;
    inside_ = false;
    if (--depth_ == 0)
        resetAll();
}

// Pays no heed to the count, so a direct call also wipes what a living rig has installed. A
// service added to the client needs its line here, in the group of its layer, or its state leaks
// from one test into the next.
void ProcessScope::resetAll()
{
    // The game first, since its services hold on to the engine's and the platform's.
    tav::TitleGameState::resetForTests();
    tav::GarageBaseState::resetForTests();
    tav::ReceiptRedeemer::resetForTests();
    tav::ReceiptJournal::resetForTests();
    tav::InitState::resetForTests();
    tav::InitState::clearTitleRequested();
    tav::Main::resetForTests();
    tav::StageOrientationHandler::resetForTests();
    tav::Debug::resetForTests();
    tav::DebugConfig::resetForTests();
    tav::ApplicationSettings::resetForTests();
    tav::LoadingIcon::resetForTests();
    tav::CommonUIDesc::resetForTests();
    tav::UiPorts::resetForTests();
    tav::HttpConnector::resetForTests();
    tav::UserDataWrapper::resetForTests();
    tav::GuildDataWrapper::resetForTests();
    tav::PlanetDefWrapper::resetForTests();
    tav::GameSetting::resetForTests();
    tav::DataStorage::resetForTests();
    tav::ZoUtil::resetForTests();
    tav::RsrcManager::resetForTests();
    tav::ArmatureSource::resetForTests();
    tav::RoboArtSource::resetForTests();
    tav::SoundEffectDesc::resetForTests();
    tav::TimeZoneUtil::resetForTests();
    tav::NativeExtensions::resetForTests();
    tav::PushNotificationManager::resetForTests();
    tav::PushNotificationContext::resetForTests();
    tanative::PushNotificationANE::resetForTests();
    tanative::AttributionTrackingContext::resetForTests();
    tav::CompatibleDataIO::resetForTests();

    zokr::Zo::resetForTests();
    // Callbacks and log sinks set by a test can refer to objects that end with it, so they are
    // dropped here and must not outlast the reset.
    zokr::Zo::focusGainedCallback = nullptr;
    zokr::ZoHooks::resetForTests();
    zokr::ZoMath::resetForTests();
    zokr::ZoStateFactory::resetForTests();
    zokr::ZoCache::resetForTests();
    zokr::ZoModel::resetForTests();
    zokr::ZoMouseControl::resetForTests();
    zokr::ZoLogger::setDebugLogSink(nullptr);

    // The platform comes last, when the game and engine services that use it have already let go.
    plat::SoundManager::resetForTests();
    plat::TextInput::resetForTests();
    plat::FontLibrary::resetForTests();
    plat::LineBreaks::resetForTests();
    plat::DisplayList::resetForTests();
    plat::WorldClock::resetForTests();
    plat::Http::resetForTests();
    plat::NativeRuntime::resetForTests();
    plat::PackagedFiles::resetForTests();
    plat::Web::resetForTests();
    plat::Config::instance().resetForTests();
    // Nothing a test forgot to point elsewhere reaches the user's own stores.
    const auto nowhere = std::filesystem::temp_directory_path() / ("strell-unset-stores-" + std::to_string(getpid()));
    // The process id keeps test programs running side by side apart: process 4321 gets
    // strell-unset-stores-4321. A rig that wants stores of its own sets them after entering its
    // scope, as this call would otherwise replace them.
    plat::Stores::resetForTests(nowhere / "data", nowhere / "cache");
}

} // namespace strelltest

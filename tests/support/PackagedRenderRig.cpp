/*
 * Puts the program's own resource, text and art loaders behind the facades, so that a screen is
 * drawn from packaged files instead of test doubles. The constructor installs the loaders, parses
 * the game settings and logs in a sample player. start() then brings up the stage and the common
 * UI, after which shows() loads a state, displays it and returns the picture. The services are
 * process-wide, which is why the rig holds a process scope that it enters before the stage is
 * built.
 */
#include "support/PackagedRenderRig.h"

#include "tav/common/ArmatureSource.h"
#include "tav/common/RoboArtSource.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/GameSettingUiTexts.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ports/RsrcArmatureSource.h"
#include "tav/ports/RsrcUiAssets.h"
#include "tav/ports/SettingsRoboArt.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace strelltest {

PackagedRenderRig::PackagedRenderRig()
{
    // The packaged root is the folder above STRELL_RSRC_DIR, whereas the settings below are read
    // by their full path inside it.
    plat::PackagedFiles::setRootForTests(std::filesystem::path(STRELL_RSRC_DIR).parent_path());
    tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), std::make_shared<tav::MessageDialogRsrcShell>(),
                               std::make_shared<tav::CommonUICardArt>()});
    tav::ArmatureSource::install(std::make_shared<tav::RsrcArmatureSource>());
    tav::RoboArtSource::install(std::make_shared<tav::SettingsRoboArt>());
    tav::UiPorts::texts = std::make_shared<tav::GameSettingUiTexts>();
    tav::UiPorts::assets = std::make_shared<tav::RsrcUiAssets>();
    tav::GameSetting::def = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0.dat"));
    tav::UserDataWrapper::init(player());
    // A new device's local record, on the first planet, as the program always has one.
    tav::DataStorage::makeLocalData();
}

// The common UI is set up only once the stage is running, so tests call this start() and not the
// stage's own.
void PackagedRenderRig::start()
{
    RenderStage::start();
    tav::CommonUIDesc::init();
}

// Each call makes a new record, so a test may change its copy without touching the logged-in
// player. The metal is split into 2990 free and 10 paid, 3000 together, and the notice flags are
// given their full length with none set.
std::shared_ptr<tav::UserData> PackagedRenderRig::player()
{
    auto data = std::make_shared<tav::UserData>();
    data->uid = 1;
    data->playerRank = 5;
    data->money = 12345;
    data->freeMetal = 2990;
    data->chargeMetal = 10;
    data->maxRobos = 100;
    data->gachaTicket = std::vector<int32_t>{2, 5, 1};
    data->stamina = std::make_shared<tav::StaminaData>();
    data->stamina->currentValue = 20;
    data->stamina->maxChargeableValue = 30;
    data->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    data->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    return data;
}

// Loading is stepped before the state is shown, so its entry starts with everything in place.
// After 600 steps without success the expectation records a failure but does not stop: the state
// is shown regardless and a picture still comes back. settleMs has to outlast the entry animation,
// or the frame catches it midway.
plat::Bitmap PackagedRenderRig::shows(const std::shared_ptr<zokr::ZoState>& state, bool screen, uint32_t settleMs)
{
    for (int i = 0; i < 600 && !state->isLoaded(); ++i)
        step();
    EXPECT_TRUE(state->isLoaded());
    if (screen)
        zokr::Zo::switchState(state);
    else
        zokr::Zo::pushState(state);
    runFor(settleMs);
    return frame();
}

// Takes the stage's last picture as it stands, without running another frame. The pixels replace
// the bitmap's buffer whole, so the shot must be W by H.
plat::Bitmap PackagedRenderRig::frame() const
{
    plat::Bitmap out(W, H);
    out.pixels() = shot();
    return out;
}

} // namespace strelltest

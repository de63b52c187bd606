/*
 * Gives resource tests a running engine over temporary folders, with fakes for the game data,
 * dialogs and card pictures the resource manager asks for. The constructor points the stores and
 * packaged files at those folders, installs the fakes and runs a first frame. Tests then place
 * files and move time on with frame or frameUntil. An error dialog is only kept as its text and
 * closing callback, which the test fires by hand.
 */
#include "support/RsrcRig.h"

#include "tav/ApplicationSettings.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/net/HttpConnector.h"

#include "support/FakeConnection.h"

#include "zokr/ZoHooks.h"

#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/Stores.h"

#include <chrono>
#include <thread>

namespace strelltest {

std::optional<tav::RsrcRoboFacts> FakeRsrcGameData::getRoboDef(int32_t roboId) const
{
    auto it = robos.find(roboId);
    if (it == robos.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> FakeRsrcGameData::getWeaponRangeType(int32_t weaponId) const
{
    auto it = weaponRanges.find(weaponId);
    if (it == weaponRanges.end())
        return std::nullopt;
    return it->second;
}

void FakeRsrcShell::showErrorDialog(const std::string& text, std::function<void()> closed)
{
    dialogs.push_back(text);
    lastClosed = std::move(closed);
}

void FakeRsrcShell::pressDialogButton()
{
    // Moved to a local first, so a callback that raises another dialog can assign lastClosed while
    // this one is still running.
    if (auto closed = std::move(lastClosed))
        closed();
}

FakeCardArt::FakeCardArt()
    : expFrame_(FRAME_WIDTH, FRAME_HEIGHT, EXP_FRAME)
    , energy_(20, 20, ENERGY)
    , rarity_(40, 12, RARITY)
    , large_(24, 16, LARGE)
{
    // Range types 0 to 5 get a frame; cardFrame looks them up with at(), so a type outside that
    // range throws. Type 2 is coloured 0xFF203040 + 2 * 0x10 = 0xFF203060.
    for (int range = 0; range < 6; ++range)
        frames_.emplace_back(FRAME_WIDTH, FRAME_HEIGHT, frameColor(range));
}

RsrcRig::RsrcRig()
{
    plat::Stores::resetForTests(dataDir.path(), cacheDir.path());
    plat::PackagedFiles::setRootForTests(packagedDir.path());
    tav::RsrcManager::install({game, shell, cardArt});
    // Nothing listens there: a download fails at once unless a test serves it.
    tav::ApplicationSettings::setResourceUrlBase("http://127.0.0.1:9/pelm/static/");
    setServletHost("127.0.0.1:9");
    engine.start(std::make_shared<zokr::ZoState>());
    engine.frameAt(1000);
}

// The engine rig, built first and gone last, leaves the process fresh.
RsrcRig::~RsrcRig() = default;

void RsrcRig::packaged(const std::string& path, const std::vector<uint8_t>& bytes)
{
    plat::FileBytes::write(packagedDir.path() / path, bytes);
}

void RsrcRig::cached(const std::string& path, const std::vector<uint8_t>& bytes) { plat::FileBytes::write(cacheFile(path), bytes); }

std::filesystem::path RsrcRig::cacheFile(const std::string& path) const { return cacheDir.path() / "tav" / path; }

namespace {
struct ChoosableLocale : zokr::ZoRuleHook {
    bool hasRuleFlag(int flag) const override { return flag == zokr::Zo::RULEFLAG_SELECT_COUNTRY; }
    std::string getRuleLocale() const override { return ""; }
};
} // namespace

void RsrcRig::setLocale(const std::string& locale)
{
    // Installed first, so the rule is already in force when setLocale runs.
    zokr::ZoHooks::rules = std::make_shared<ChoosableLocale>();
    zokr::Zo::setLocale(locale);
}

void RsrcRig::setServletHost(const std::string& host)
{
    tav::DataStorage::setLastConnectedServletHost(host);
    // The connector is process-wide, so the earlier one is reset before the new install; a test
    // can therefore call this again to change hosts.
    tav::HttpConnector::resetForTests();
    tav::HttpConnector::install({std::make_shared<FakeShell>(), std::make_shared<FakeDialog>(),
                                 std::make_shared<FakeGameData>(), nullptr});
}

void RsrcRig::frame()
{
    if (pumpHttp)
        plat::Http::client().pump();
    engine.frameAfter(16);
}

bool RsrcRig::frameUntil(const std::function<bool()>& done, int limit)
{
    // done() is asked before each frame, so a condition that already holds costs none, and it may
    // be asked several times per frame, so it should have no side effects. The default limit of
    // 400 frames covers 6400 ms of engine time; with pumpHttp the 5 ms sleeps add about two real
    // seconds for a transfer to finish.
    for (int i = 0; i < limit && !done(); ++i) {
        frame();
        if (pumpHttp && !done())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more because the last allowed frame may have fulfilled it.
    return done();
}

std::vector<uint8_t> RsrcRig::png(int width, int height, uint32_t argb)
{
    return plat::PngCodec::encode(plat::Bitmap(width, height, argb));
}

} // namespace strelltest

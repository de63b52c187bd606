// The start-up inside the engine: settings from a loader that answers at once (every download
// fails, so the packaged file stays), storage on private folders with a device id already kept,
// and the screens that follow registered by class name.
#include "tav/InitState.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GameSettingLoader.h"
#include "tav/ports/GameSettingRuleHook.h"
#include "tav/net/HttpConnector.h"
#include "tav/ports/EngineStorageShell.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoStateFactory.h"

#include "platform/store/FileBytes.h"
#include "platform/store/Stores.h"

#include "support/FakeConnection.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include <gtest/gtest.h>

namespace {

using tav::InitState;
using zokr::Zo;

class PackagedLoader : public tav::GameSettingLoader {
public:
    explicit PackagedLoader(std::string file) : file_(std::move(file)) {}
    void finishLoading() override {}
    void loadLocalGameSetting(BytesCallback cb) override
    {
        cb(std::make_shared<const std::vector<uint8_t>>(plat::FileBytes::read(file_)));
    }
    void downloadGameSetting(int32_t, BytesCallback, std::function<void()> onError) override { onError(); }
    void downloadLocaleGameSetting(const std::string&, BytesCallback, std::function<void()> onError) override
    {
        onError();
    }
    bool saveGameSettingCache(const std::vector<uint8_t>&) override { return true; }
    void clearGameSettingCache() override {}
    std::filesystem::path getCacheDirectory() const override { return {}; }

private:
    std::string file_;
};

struct Splash : zokr::ZoState {
    explicit Splash(std::function<void()> done)
        : done(std::move(done))
    {
    }
    void create() override { created = true; }
    std::function<void()> done;
    bool created = false;
};

struct Title : zokr::ZoState {};

class InitStateTest : public ::testing::Test {
protected:
    // The publisher's settings list every locale but "ja"; the device speaks `language`.
    void startWith(const std::string& language)
    {
        plat::Stores::resetForTests(dir.path() / "data", dir.path() / "cache");
        auto uiids = plat::Stores::open(tav::DataStorage::STORE_UIID);
        uiids->set(tav::DataStorage::KEY_UIID, std::string(36, 'a'));
        uiids->flush();
        tav::GameSetting::setLoader(std::make_shared<PackagedLoader>(std::string(STRELL_RSRC_DIR) + "/setting/0_en.dat"));
        tav::DataStorage::install(std::make_shared<tav::EngineStorageShell>());
        // The edition's rules decide which locale a choice gives.
        zokr::ZoHooks::rules = std::make_shared<tav::GameSettingRuleHook>();
        rig.runtime.device().language = language;
        rig.runtime.device().languages = {language};
        zokr::ZoStateFactory::registerStateTaking<InitState::SplashDone>(InitState::SPLASH_STATE,
                                                                          [this](const InitState::SplashDone& done) {
                                                                              splash = std::make_shared<Splash>(done);
                                                                              return splash;
                                                                          });
        zokr::ZoStateFactory::registerState(InitState::TITLE_STATE, [] { return std::make_shared<Title>(); });
        init = std::make_shared<InitState>();
        rig.start(init);
        rig.frame();
    }

    ~InitStateTest() override
    {
        zokr::ZoStateFactory::resetForTests();
        zokr::ZoHooks::rules.reset();
        tav::HttpConnector::resetForTests();
        tav::DataStorage::resetForTests();
        tav::GameSetting::resetForTests();
        tav::ZoUtil::resetForTests();
        InitState::resetForTests();
        InitState::clearTitleRequested();
        plat::Stores::resetForTests(dir.path() / "gone", dir.path() / "gone");
    }

    strelltest::TempDir dir;
    strelltest::UiRig rig;
    std::shared_ptr<strelltest::FakeShell> shell = std::make_shared<strelltest::FakeShell>();
    std::shared_ptr<InitState> init;
    std::shared_ptr<Splash> splash;

    void SetUp() override
    {
        tav::HttpConnector::install({shell, std::make_shared<strelltest::FakeDialog>(),
                                     std::make_shared<strelltest::FakeGameData>(), nullptr});
    }
};

TEST_F(InitStateTest, TheHomeEditionSwitchesToTheTitleOnTheNextUpdate)
{
    startWith("ja");
    EXPECT_EQ(Zo::getLocale(), "ja");
    EXPECT_TRUE(InitState::titleRequested());
    EXPECT_EQ(splash, nullptr);
    ASSERT_TRUE(tav::DataStorage::getLocalData());
    rig.runFor(800);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Zo::state()));
}

TEST_F(InitStateTest, APublisherColdStartMakesTheSplashAtTheStorageStepAndTheTitleFollowsIt)
{
    startWith("ko");
    EXPECT_EQ(Zo::getLocale(), "ko");
    // The locale was not known when the state was created: the splash comes from the storage step.
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->created);
    EXPECT_FALSE(InitState::titleRequested());
    rig.runFor(800);
    EXPECT_EQ(Zo::state(), init) << "the title waits for the splash";

    splash->done();
    EXPECT_TRUE(init->splash() == nullptr);
    rig.runFor(800);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Zo::state()));
}

} // namespace

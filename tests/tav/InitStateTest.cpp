// The start-up inside the engine: settings from a loader that answers at once (every download
// fails, so the packaged file stays), storage on private folders with a device id already kept,
// and the screens that follow registered by class name.
#include "tav/InitState.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GameSettingLoader.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/ports/GameSettingRuleHook.h"
#include "tav/net/HttpConnector.h"
#include "tav/ports/EngineStorageShell.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoStateFactory.h"

#include "platform/store/FileBytes.h"
#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"

#include "support/FakeConnection.h"
#include "support/RecordingHttp.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include <gtest/gtest.h>

namespace {

using tav::InitState;
using zokr::Zo;

// Answers each call before it returns, so the settings are loaded without waiting for frames. Both
// downloads report an error, which leaves the packaged file as the one source of settings.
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

// Stands in for the real splash screen. It keeps the callback it was given, so a test decides when
// the splash is over, and notes that the engine called create().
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

// Holds the services and screens for one start-up. SetUp installs the connection, then each test
// calls startWith, which prepares storage, settings and device language before it makes the
// InitState and runs one frame.
class InitStateTest : public ::testing::Test {
protected:
    // The publisher's settings list every locale but "ja"; the device speaks `language`.
    void startWith(const std::string& language, bool damagedId = false)
    {
        plat::Stores::resetForTests(dir.path() / "data", dir.path() / "cache");
        auto uiids = plat::Stores::open(tav::DataStorage::STORE_UIID);
        // With an id of 36 characters already kept, an undamaged start has no need to ask the
        // server for one.
        uiids->set(tav::DataStorage::KEY_UIID, std::string(36, 'a'));
        // The damage below is done to the files themselves, so the id has to be written out first.
        uiids->flush();
        if (damagedId) {
            // One bit of each copy's check: the id itself still reads, but is not to be trusted.
            auto& backend = plat::Stores::backendForTests();
            // Both the current file and the previous one are changed, so that neither copy can
            // stand in for the other.
            for (const auto& file : {backend.fileOf(tav::DataStorage::STORE_UIID), backend.previousOf(tav::DataStorage::STORE_UIID)}) {
                auto bytes = plat::FileBytes::read(file);
                bytes.back() ^= 1;
                plat::FileBytes::write(file, bytes);
            }
            // Stores already opened are dropped, so the start-up reads the changed files and not
            // what was held in memory.
            plat::Stores::forgetOpenedForTests();
        }
        tav::GameSetting::setLoader(std::make_shared<PackagedLoader>(std::string(STRELL_RSRC_DIR) + "/setting/0_en.dat"));
        tav::DataStorage::install(std::make_shared<tav::EngineStorageShell>());
        // The edition's rules decide which locale a choice gives.
        zokr::ZoHooks::rules = std::make_shared<tav::GameSettingRuleHook>();
        // The language has to be set before the start, since the locale and with it the choice
        // between splash and title follow from it.
        rig.runtime.device().language = language;
        rig.runtime.device().languages = {language};
        // The factory passes on the callback that ends the splash. The fixture keeps the state
        // made here, so a null `splash` after the start means that none was asked for.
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

    // This body runs before the members are destroyed, so the services are reset while the rig and
    // the folder still exist. What InitState and the other classes keep in statics would otherwise
    // reach the next test.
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
        // Moves the stores away from the data and cache folders of this test before the temporary
        // directory goes.
        plat::Stores::resetForTests(dir.path() / "gone", dir.path() / "gone");
    }

    // Declared first and so destroyed last: the folder outlives the rig and the states that may
    // still use its stores.
    strelltest::TempDir dir;
    strelltest::UiRig rig;
    std::shared_ptr<strelltest::FakeShell> shell = std::make_shared<strelltest::FakeShell>();
    std::shared_ptr<InitState> init;
    std::shared_ptr<Splash> splash;

    // Requests are gathered here and stay unanswered until a test calls their `done`.
    std::shared_ptr<strelltest::RecordingHttp> http = std::make_shared<strelltest::RecordingHttp>();

    void SetUp() override
    {
        tav::HttpConnector::install({shell, std::make_shared<strelltest::FakeDialog>(),
                                     std::make_shared<strelltest::FakeGameData>(), http});
    }
};

TEST_F(InitStateTest, TheHomeEditionSwitchesToTheTitleOnTheNextUpdate)
{
    // "ja" is the locale missing from the publisher's list, so the start goes straight for the
    // title. After one frame the title is requested, and the frames run below carry out the
    // switch.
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
    // The same 800 ms that bring the title in the home edition change nothing here, because the
    // splash has not reported its end.
    EXPECT_EQ(Zo::state(), init) << "the title waits for the splash";

    // Ending the splash makes the state let go of it, and the title can then follow.
    splash->done();
    EXPECT_TRUE(init->splash() == nullptr);
    rig.runFor(800);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Zo::state()));
}

TEST_F(InitStateTest, ADamagedDeviceIdAsksTheServerForANewOneAndTellsThePlayerBeforeTheTitle)
{
    std::vector<std::pair<int, std::string>> asked;
    std::function<void(int)> answer;
    // The dialog port is installed before the start, which may already ask. It records the
    // question and keeps the answer callback, so the test plays the part of the player later.
    InitState::install({[&](int kind, const std::string& text, std::function<void(int)> choice) {
                            asked.emplace_back(kind, text);
                            answer = std::move(choice);
                        },
                        nullptr, nullptr});
    startWith("ja", true);
    ASSERT_EQ(http->requests.size(), 1u) << "a new id is asked of the server, as on a first start";
    const std::string issued = "cccccccc-1111-2222-3333-444444444444";
    // The reply is built as the server sends it: one byte for the kind of response, then the
    // encoded id.
    tav::ByteBuffer reply;
    reply.writeInt8(tav::ServletConstants::RESPONSE_PLAIN);
    tav::CompatibleDataIO::encode(reply, tav::Value::text(issued));
    // Calling `done` delivers the reply at once, so the new id can be checked on the next line
    // without running a frame.
    http->requests.back().done(plat::HttpResult{plat::HttpFailure::None, 200, reply.takeBytes(), ""});
    EXPECT_EQ(tav::DataStorage::getUiid(), issued);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, InitState::STORAGE_DAMAGED_DIALOG);
    EXPECT_EQ(asked[0].second, tav::GameSetting::getUIText("message.error.storage.damaged"));
    EXPECT_NE(asked[0].second.find("damaged"), std::string::npos) << asked[0].second;
    rig.runFor(800);
    EXPECT_FALSE(InitState::titleRequested()) << "the title waits for the player's OK";
    // Until this answer the state has held back the title, although the new id is already stored.
    answer(0);
    rig.runFor(800);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Zo::state()));
}

} // namespace

#include "tav/data/DataStorage.h"

#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"
#include "support/FakeConnection.h"
#include "support/TempDir.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlayDataDeprecated.h"
#include "tav/data/StorageError.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using plat::StoreFaults;
using plat::Stores;
using tav::DataStorage;
using tav::LocalData;

namespace {

const std::string UIID_A = "aaaaaaaa-1111-2222-3333-444444444444";
const std::string UIID_B = "bbbbbbbb-1111-2222-3333-444444444444";

class DataStorageTest : public ::testing::Test {
protected:
    DataStorageTest()
    {
        Stores::resetForTests(dir_.path() / "data", dir_.path() / "cache");
        DataStorage::resetForTests();
        DataStorage::install(shell);
    }
    ~DataStorageTest() override
    {
        DataStorage::resetForTests();
        Stores::resetForTests(dir_.path() / "gone", dir_.path() / "gone");
    }

    static void store(const std::string& name, const std::string& key, const std::string& value)
    {
        auto s = Stores::open(name);
        s->set(key, value);
        ASSERT_TRUE(s->flush());
    }
    static std::optional<std::string> stored(const std::string& name, const std::string& key)
    {
        auto s = Stores::open(name);
        const plat::StoreValue* v = s ? s->get(key) : nullptr;
        if (!v || !std::holds_alternative<std::string>(*v))
            return std::nullopt;
        return std::get<std::string>(*v);
    }
    // What the next run finds: memory forgotten, the files kept.
    void newRun()
    {
        DataStorage::resetForTests();
        DataStorage::install(shell);
        Stores::forgetOpenedForTests();
    }
    // Start-up as the shell runs it: init, then the guarded load with its one reset.
    void startUp()
    {
        bool called = false;
        DataStorage::init([&] { called = true; });
        ASSERT_TRUE(called);
        try {
            DataStorage::loadLocalData();
        } catch (const std::exception&) {
            DataStorage::resetLocalData();
            DataStorage::loadLocalData();
        }
    }
    size_t keptAside() const
    {
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(dir_.path() / "data"))
            n += entry.path().filename().string().find("tav_storage.store.broken-") == 0;
        return n;
    }

    strelltest::TempDir dir_;
    std::shared_ptr<strelltest::FakeStorageShell> shell = std::make_shared<strelltest::FakeStorageShell>();
};

} // namespace

TEST(DataStorageHash, RSHashRoundsItsProductsAsDoubles)
{
    EXPECT_EQ(DataStorage::RSHash(""), 0u);
    EXPECT_EQ(DataStorage::RSHash("a"), 97u);
    EXPECT_EQ(DataStorage::RSHash("abc"), 2969644032u);
}

TEST(DataStorageHash, DeviceIdValidity)
{
    EXPECT_TRUE(DataStorage::isValidUiid(UIID_A));
    for (const std::optional<std::string>& bad : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>(std::string(36, '0')),
                                                  std::optional<std::string>(UIID_A.substr(1)), std::optional<std::string>(UIID_A + "x")})
        EXPECT_FALSE(DataStorage::isValidUiid(bad)) << bad.value_or("<null>");
    EXPECT_FALSE(DataStorage::isValidUiid());
}

TEST_F(DataStorageTest, InitChoosesTheLocaleFromTheSystemAndTheSettingsList)
{
    struct Case {
        std::string os;
        std::vector<std::string> preferred;
        std::vector<std::string> listed;
        std::string locale;
    };
    const std::vector<std::string> standard = {"ja", "en", "ko"};
    const Case cases[] = {
        {"ja", {}, standard, "ja"},
        {"ko", {"ko-KR"}, standard, "ko"},
        {"en", {"en-GB"}, standard, "ja"},
        {"en", {"en-US", "ja"}, {"ja", "us"}, "us"},
        {"en", {"en"}, standard, "en"},
        {"xu", {"fr-FR"}, {"ja", "fr"}, "fr"},
        {"de", {"de-DE"}, standard, "ja"},
        {"EN", {}, {"ja", "en"}, "ja"},
    };
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    for (const Case& c : cases) {
        newRun();
        shell->os = c.os;
        shell->preferred = c.preferred;
        shell->codes = c.listed;
        shell->deviceReads = 0;
        bool called = false;
        DataStorage::init([&] { called = true; });
        EXPECT_TRUE(called);
        EXPECT_EQ(shell->locale, c.locale) << c.os;
        EXPECT_EQ(shell->deviceReads, c.locale == "ja" ? 0 : 1) << c.os;
        EXPECT_FALSE(DataStorage::isFirstLogin());
    }
}

TEST_F(DataStorageTest, InitReadsTheSmallStoresAndFailsOnlyForTheDeviceIdStores)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    store(DataStorage::STORE_EXUIID, DataStorage::KEY_EXUIID, "linked");
    store(DataStorage::STORE_LAST_HOST, DataStorage::KEY_LAST_HOST, "host.test");
    newRun();
    Stores::faultsForTests().failOpen = {DataStorage::STORE_LAST_HOST};
    bool called = false;
    DataStorage::init([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(DataStorage::getUiid(), UIID_A);
    EXPECT_EQ(DataStorage::getExUiid(), "linked");
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);
    EXPECT_FALSE(DataStorage::isFirstLogin());
    // A second init in the same run only redoes the locale.
    shell->os = "ko";
    called = false;
    DataStorage::init([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(shell->locale, "ko");

    for (const char* name : {DataStorage::STORE_UIID, DataStorage::STORE_EXUIID}) {
        newRun();
        Stores::faultsForTests().failOpen = {name};
        called = false;
        try {
            DataStorage::init([&] { called = true; });
            FAIL() << name;
        } catch (const tav::StorageError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos);
        }
        EXPECT_FALSE(called);
    }
}

TEST_F(DataStorageTest, TheLocalRecordSurvivesARunWithItsLocaleAndSoundSwitches)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    startUp();
    EXPECT_TRUE(DataStorage::isUsingEventVoice());
    auto record = DataStorage::getLocalData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->locale, "ja");
    record->musicOff = true;
    record->locale = "en";
    record->addReceipt(5, "receipt");
    std::optional<bool> flushed;
    EXPECT_TRUE(DataStorage::saveLocalData([&](bool ok) { flushed = ok; }));
    EXPECT_EQ(flushed, true);
    ASSERT_TRUE(DataStorage::getPlayData());
    EXPECT_EQ(DataStorage::getPlayData()->allRoboData.size(), 4u);
    EXPECT_EQ(DataStorage::getPlayData()->decks[4].count(), 4);

    newRun();
    startUp();
    record = DataStorage::getLocalData();
    EXPECT_TRUE(record->musicOff);
    EXPECT_EQ(shell->locale, "en");
    EXPECT_EQ(shell->setups.back(), "en");
    EXPECT_EQ(shell->audio, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(record->existsReceipt(5));
    EXPECT_EQ(keptAside(), 0u);
}

TEST_F(DataStorageTest, AFailedSaveChangesNeitherTheStoredNorTheRecordInMemory)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    startUp();
    auto record = DataStorage::getLocalData();
    record->friendKey = "old";
    ASSERT_TRUE(DataStorage::saveLocalData());

    record->friendKey = "new";
    record->addReceipt(1, "paid");
    Stores::faultsForTests().save = StoreFaults::Injection{StoreFaults::Step::Rename, StoreFaults::Mode::Fail, ""};
    std::optional<bool> flushed;
    EXPECT_FALSE(DataStorage::saveLocalData([&](bool ok) { flushed = ok; }));
    EXPECT_EQ(flushed, false);
    EXPECT_EQ(record->friendKey, "new");
    EXPECT_TRUE(record->existsReceipt(1));
    Stores::faultsForTests().save.reset();

    // A text the layout cannot carry fails in the writer: nothing is stored, nothing reset.
    record->pushToken = std::string(70000, 't');
    EXPECT_FALSE(DataStorage::saveLocalData([&](bool ok) { flushed = ok; }));
    EXPECT_EQ(flushed, false);
    EXPECT_FALSE(shell->traces.empty());
    EXPECT_TRUE(record->existsReceipt(1));
    EXPECT_EQ(record->friendKey, "new");

    Stores::faultsForTests().failOpen = {DataStorage::STORE_LOCAL_DATA};
    Stores::forgetOpenedForTests();
    EXPECT_FALSE(DataStorage::saveLocalData());
    Stores::faultsForTests().failOpen.clear();

    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getLocalData()->friendKey, "old");
}

TEST_F(DataStorageTest, ACrashAtAnyStepOfASaveLeavesTheOldOrTheNewRecord)
{
    using Step = StoreFaults::Step;
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    for (Step step : {Step::WriteTemp, Step::SyncTemp, Step::Rename, Step::SyncDirectory}) {
        newRun();
        startUp();
        DataStorage::getLocalData()->friendKey = "before";
        ASSERT_TRUE(DataStorage::saveLocalData());
        DataStorage::getLocalData()->friendKey = "after";
        Stores::faultsForTests().save = StoreFaults::Injection{step, StoreFaults::Mode::Crash, DataStorage::STORE_LOCAL_DATA};
        EXPECT_THROW(DataStorage::saveLocalData(), plat::SimulatedCrash);
        Stores::faultsForTests().save.reset();
        newRun();
        startUp();
        const std::string found = DataStorage::getLocalData()->friendKey;
        EXPECT_EQ(found, step == Step::SyncDirectory ? "after" : "before") << int(step);
        EXPECT_EQ(keptAside(), 0u);
    }
}

TEST_F(DataStorageTest, ARecordOfAnotherDeviceIsKeptAsideItsReceiptsCarriedOverAndTheLinkForgotten)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    store(DataStorage::STORE_EXUIID, DataStorage::KEY_EXUIID, "linked");
    startUp();
    DataStorage::getLocalData()->addReceipt(9, "unsent");
    DataStorage::getLocalData()->friendKey = "mine";
    ASSERT_TRUE(DataStorage::saveLocalData());

    // The device id changes behind the record's back: its guard no longer matches.
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_B);
    newRun();
    startUp();
    auto record = DataStorage::getLocalData();
    EXPECT_EQ(record->friendKey, "");
    EXPECT_EQ(record->getOldestReceipt(9), "unsent");
    EXPECT_EQ(DataStorage::getExUiid(), std::nullopt);
    EXPECT_EQ(stored(DataStorage::STORE_EXUIID, DataStorage::KEY_EXUIID), std::nullopt);
    EXPECT_EQ(keptAside(), 1u);

    // The carried receipts are stored at once in the new record.
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getLocalData()->getOldestReceipt(9), "unsent");
}

TEST_F(DataStorageTest, DeviceIdChangesResetTheRecordAndKeepTheirOwnStores)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    startUp();
    auto record = DataStorage::getLocalData();
    record->guildID = 4;
    record->locale = "ko";
    DataStorage::setUiid(UIID_A);
    EXPECT_EQ(record->guildID, 4);

    DataStorage::setUiid(UIID_B);
    EXPECT_EQ(DataStorage::getUiid(), UIID_B);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), UIID_B);
    EXPECT_EQ(record->guildID, -1);
    EXPECT_EQ(record->locale, "");

    record->guildID = 6;
    DataStorage::changeUiidByTakeover(UIID_A);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_LAST_UIID), UIID_B);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), UIID_A);
    EXPECT_EQ(record->guildID, -1);
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getLocalData()->guildID, -1);
    EXPECT_EQ(DataStorage::getUiid(), UIID_A);

    EXPECT_EQ(DataStorage::setUiidForDebug("dbg"), "dbg" + std::string(33, '0'));
}

TEST_F(DataStorageTest, LinkedIdAndLastHostAreWrittenOnlyWhenTheyChange)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    startUp();
    EXPECT_FALSE(DataStorage::setExUiid(std::nullopt));
    EXPECT_FALSE(DataStorage::checkSameExUiid(""));
    EXPECT_TRUE(DataStorage::setExUiid("gp-1"));
    EXPECT_FALSE(DataStorage::setExUiid("gp-1"));
    EXPECT_TRUE(DataStorage::checkSameExUiid("gp-1"));
    EXPECT_EQ(stored(DataStorage::STORE_EXUIID, DataStorage::KEY_EXUIID), "gp-1");
    DataStorage::removeExUiid();
    EXPECT_EQ(DataStorage::getExUiid(), std::nullopt);

    DataStorage::setLastConnectedServletHost("h1.test");
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), "h1.test");
    // The same host again writes nothing: a failing store would show it.
    Stores::faultsForTests().save = StoreFaults::Injection{StoreFaults::Step::WriteTemp, StoreFaults::Mode::Crash, DataStorage::STORE_LAST_HOST};
    DataStorage::setLastConnectedServletHost("h1.test");
    Stores::faultsForTests().save.reset();
    DataStorage::setLastConnectedServletHost(std::nullopt);
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);

    // Writing the device id: nothing for an empty one unless it is to be removed.
    DataStorage::saveUiidStorege(true);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), std::nullopt);
    DataStorage::saveUiidStorege();
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), UIID_A);

    DataStorage::setExUiidOverride(-2, 0);
    EXPECT_EQ(DataStorage::getExUiidOverried(), -2);
    DataStorage::setUsingEventVoice(false);
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getExUiidOverried(), -2);
    EXPECT_EQ(DataStorage::getExUiidType(), 0);
    EXPECT_FALSE(DataStorage::isUsingEventVoice());
}

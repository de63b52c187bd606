/*
 * Plays whole runs of the device's storage in a temporary directory: start up, change something,
 * save, forget all memory, start again and look at what came back. The shell, the connection and
 * the HTTP layer are fakes, and startUp itself answers a request for a device id. The local record
 * carries a guard tied to that id, so a record written under another id is set aside and replaced,
 * with its receipts carried over. Later tests make steps of a save fail or damage the files, and a
 * table at the end states what must survive.
 */
#include "tav/data/DataStorage.h"

#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"
#include "support/FakeConnection.h"
#include "support/RecordingHttp.h"
#include "support/TempDir.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlayDataDeprecated.h"
#include "tav/data/StorageError.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/net/HttpConnector.h"
#include "tav/data/compati/ServletConstants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

namespace fs = std::filesystem;
using plat::StoreFaults;
using plat::Stores;
using tav::DataStorage;
using tav::LocalData;

namespace {

// Two well-formed ids that differ in their first group, which is enough for the guard of one not
// to match the other.
const std::string UIID_A = "aaaaaaaa-1111-2222-3333-444444444444";
const std::string UIID_B = "bbbbbbbb-1111-2222-3333-444444444444";
// What the server issues when the device asks for an id.
const std::string ISSUED = "cccccccc-1111-2222-3333-444444444444";

class DataStorageTest : public ::testing::Test {
protected:
    DataStorageTest()
    {
        Stores::resetForTests(dir_.path() / "data", dir_.path() / "cache");
        DataStorage::resetForTests();
        DataStorage::install(shell);
        tav::HttpConnector::resetForTests();
        tav::HttpConnector::install({std::make_shared<strelltest::FakeShell>(), std::make_shared<strelltest::FakeDialog>(),
                                     std::make_shared<strelltest::FakeGameData>(), http});
    }
    ~DataStorageTest() override
    {
        tav::HttpConnector::resetForTests();
        DataStorage::resetForTests();
        // Points the stores elsewhere while dir_ still exists; as a member it is destroyed after
        // this body.
        Stores::resetForTests(dir_.path() / "gone", dir_.path() / "gone");
    }

    static void store(const std::string& name, const std::string& key, const std::string& value)
    {
        auto s = Stores::open(name);
        s->set(key, value);
        // A failed assertion leaves this helper only, so the test that called it goes on.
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
        // Forgetting the opened stores matters as much as resetting DataStorage: otherwise the
        // next open could return what is in memory instead of reading the file.
        DataStorage::resetForTests();
        DataStorage::install(shell);
        Stores::forgetOpenedForTests();
    }
    // Start-up as the shell runs it: init, then the guarded load with its one reset.
    void startUp()
    {
        bool called = false;
        // init asks the server only if it finds no valid id, so the number of requests before and
        // after tells whether a reply is due.
        const size_t asked = http->requests.size();
        DataStorage::init([&] { called = true; });
        if (http->requests.size() > asked) {
            // A reply is one marker byte followed by the encoded text.
            tav::ByteBuffer reply;
            reply.writeInt8(tav::ServletConstants::RESPONSE_PLAIN);
            tav::CompatibleDataIO::encode(reply, tav::Value::text(ISSUED));
            http->requests.back().done(plat::HttpResult{plat::HttpFailure::None, 200, reply.takeBytes(), ""});
        }
        // The callback has to have run by now, either within init or through the reply just given.
        ASSERT_TRUE(called);
        // An unusable record makes the first load throw. The reset then replaces it, and the
        // second load stands outside the guard, so another failure would fail the test.
        try {
            DataStorage::loadLocalData();
        } catch (const std::exception&) {
            DataStorage::resetLocalData();
            DataStorage::loadLocalData();
        }
    }
    // Counts the record files that were moved out of the way; the name has to begin with the
    // prefix, hence the comparison with 0.
    size_t keptAside() const
    {
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(dir_.path() / "data"))
            n += entry.path().filename().string().find("tav_storage.store.broken-") == 0;
        return n;
    }

    strelltest::TempDir dir_;
    std::shared_ptr<strelltest::FakeStorageShell> shell = std::make_shared<strelltest::FakeStorageShell>();
    // Device-id requests; startUp answers one with ISSUED.
    std::shared_ptr<strelltest::RecordingHttp> http = std::make_shared<strelltest::RecordingHttp>();
};

} // namespace

TEST(DataStorageHash, RSHashRoundsItsProductsAsDoubles)
{
    EXPECT_EQ(DataStorage::RSHash(""), 0u);
    EXPECT_EQ(DataStorage::RSHash("a"), 97u);
    // The three-character result is 2900043 x 1024. Its low ten bits are zero, the mark of a
    // product too large for a double to hold exactly.
    EXPECT_EQ(DataStorage::RSHash("abc"), 2969644032u);
}

TEST(DataStorageHash, DeviceIdValidity)
{
    // An id has 36 characters; cutting the first or adding one makes it invalid.
    EXPECT_TRUE(DataStorage::isValidUiid(UIID_A));
    for (const std::optional<std::string>& bad : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>(std::string(36, '0')),
                                                  std::optional<std::string>(UIID_A.substr(1)), std::optional<std::string>(UIID_A + "x")})
        EXPECT_FALSE(DataStorage::isValidUiid(bad)) << bad.value_or("<null>");
    // Without an argument the current id is judged.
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
        {"en", {"en-GB"}, standard, "en"},
        {"en", {"en-US"}, {"en", "ko", "zh-TW"}, "en"},
        {"en", {"en-GB"}, {"ja", "ko"}, "ja"},
        {"en", {"en-US", "ja"}, {"ja", "us"}, "us"},
        {"en", {"en"}, standard, "en"},
        {"xu", {"fr-FR"}, {"ja", "fr"}, "fr"},
        {"de", {"de-DE"}, standard, "ja"},
        {"EN", {}, {"ja", "en"}, "ja"},
    };
    // With a valid id stored, init needs no server and calls back before it returns.
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    // A system language in the list is taken as it is. Otherwise the preferred codes are searched
    // by their parts, so "en-US" finds "us" even though "ja" is also preferred and listed. If
    // nothing fits, the result is "ja"; "EN" does not match "en".
    for (const Case& c : cases) {
        newRun();
        shell->os = c.os;
        shell->preferred = c.preferred;
        shell->codes = c.listed;
        // The shell is shared by all cases, so the count starts again for each. One read is
        // expected unless the locale comes out as "ja".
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
    // Losing the last host is tolerated: init goes on and simply knows no host.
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

    // Neither identity store may pass for empty when it cannot be opened, because a missing id
    // makes init ask for a new one. init throws an error that names the store and does not call
    // back.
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
    // This is the live record: changes to it count in memory at once and reach the disk with
    // saveLocalData.
    auto record = DataStorage::getLocalData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->locale, "ja");
    record->musicOff = true;
    record->locale = "en";
    record->addReceipt(5, "receipt");
    // Optional, so that a callback that never ran can be told from one that reported false.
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
    // The system still leads to "ja" as in the first run; the saved record replaces that with its
    // own "en".
    EXPECT_EQ(shell->locale, "en");
    EXPECT_EQ(shell->setups.back(), "en");
    // musicOff comes back as the first of the three switches, and the other two are still off.
    EXPECT_EQ(shell->audio, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(record->existsReceipt(5));
    // An ordinary reload moves no file aside.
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
    // The save fails at the rename, when the new contents are written but have not yet replaced
    // the old file.
    Stores::faultsForTests().save = StoreFaults::Injection{StoreFaults::Step::Rename, StoreFaults::Mode::Fail, ""};
    std::optional<bool> flushed;
    EXPECT_FALSE(DataStorage::saveLocalData([&](bool ok) { flushed = ok; }));
    EXPECT_EQ(flushed, false);
    // A failed save does not roll the record back: the unsaved changes stay in memory for a later
    // attempt.
    EXPECT_EQ(record->friendKey, "new");
    EXPECT_TRUE(record->existsReceipt(1));
    Stores::faultsForTests().save.reset();

    // A text the layout cannot carry fails in the writer: nothing is stored, nothing reset.
    record->pushToken = std::string(70000, 't');
    // Texts are stored with a two-byte length, which counts to 65535, so 70000 characters do not
    // fit. This failure also leaves a trace in the shell.
    EXPECT_FALSE(DataStorage::saveLocalData([&](bool ok) { flushed = ok; }));
    EXPECT_EQ(flushed, false);
    EXPECT_FALSE(shell->traces.empty());
    EXPECT_TRUE(record->existsReceipt(1));
    EXPECT_EQ(record->friendKey, "new");

    Stores::faultsForTests().failOpen = {DataStorage::STORE_LOCAL_DATA};
    // An open store would be reused, so it is forgotten first and the injected failure to open
    // takes effect.
    Stores::forgetOpenedForTests();
    EXPECT_FALSE(DataStorage::saveLocalData());
    Stores::faultsForTests().failOpen.clear();

    newRun();
    startUp();
    // None of the three failed saves touched the file, so the last good one is found.
    EXPECT_EQ(DataStorage::getLocalData()->friendKey, "old");
}

TEST_F(DataStorageTest, ACrashAtAnyStepOfASaveLeavesTheOldOrTheNewRecord)
{
    using Step = StoreFaults::Step;
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    // The steps in the order a save takes them. Up to and including the rename, a crash leaves the
    // old file in place; by the directory sync the new one has taken over, which is why that step
    // alone expects "after".
    for (Step step : {Step::WriteTemp, Step::SyncTemp, Step::Rename, Step::SyncDirectory}) {
        newRun();
        startUp();
        DataStorage::getLocalData()->friendKey = "before";
        ASSERT_TRUE(DataStorage::saveLocalData());
        DataStorage::getLocalData()->friendKey = "after";
        // Limited to the record's store, so saves of other stores during the test are not hit.
        Stores::faultsForTests().save = StoreFaults::Injection{step, StoreFaults::Mode::Crash, DataStorage::STORE_LOCAL_DATA};
        // The crash passes through saveLocalData as an exception and is not turned into a false
        // result as an ordinary failure is.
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
    // The first load refuses the record because of its guard, and the reset within startUp makes a
    // fresh one. The friend key is lost with the old record, but the receipts move over.
    startUp();
    auto record = DataStorage::getLocalData();
    EXPECT_EQ(record->friendKey, "");
    EXPECT_EQ(record->getOldestReceipt(9), "unsent");
    EXPECT_EQ(DataStorage::getExUiid(), std::nullopt);
    // The link is gone from the disk as well as from memory, since it belonged to the former id.
    EXPECT_EQ(stored(DataStorage::STORE_EXUIID, DataStorage::KEY_EXUIID), std::nullopt);
    EXPECT_EQ(keptAside(), 1u);

    // The carried receipts are stored at once in the new record.
    newRun();
    // No save was asked for in between, so finding the receipt proves that the reset wrote it.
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
    // Setting the id that is already in use changes nothing; the record keeps its 4.
    DataStorage::setUiid(UIID_A);
    EXPECT_EQ(record->guildID, 4);

    // A different id clears the record in place, so the pointer taken earlier sees the cleared
    // values, locale included.
    DataStorage::setUiid(UIID_B);
    EXPECT_EQ(DataStorage::getUiid(), UIID_B);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), UIID_B);
    EXPECT_EQ(record->guildID, -1);
    EXPECT_EQ(record->locale, "");

    record->guildID = 6;
    // A takeover resets the record too, and in addition keeps the id it replaces under a key of
    // its own.
    DataStorage::changeUiidByTakeover(UIID_A);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_LAST_UIID), UIID_B);
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), UIID_A);
    EXPECT_EQ(record->guildID, -1);
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getLocalData()->guildID, -1);
    EXPECT_EQ(DataStorage::getUiid(), UIID_A);

    // Short ids are filled up with zeros to the usual 36 characters: 3 + 33.
    EXPECT_EQ(DataStorage::setUiidForDebug("dbg"), "dbg" + std::string(33, '0'));
}

TEST_F(DataStorageTest, LinkedIdAndLastHostAreWrittenOnlyWhenTheyChange)
{
    store(DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A);
    startUp();
    // The return value tells whether the link changed, so clearing an absent link or setting the
    // same one again gives false.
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
    // Passing no host clears the stored one, and the restart below finds none.
    DataStorage::setLastConnectedServletHost(std::nullopt);
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);

    // Writing the device id: nothing for an empty one unless it is to be removed.
    DataStorage::saveUiidStorege(true);
    // The flag removes the id from the disk but not from memory, which is why the plain call that
    // follows can write it back.
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), std::nullopt);
    DataStorage::saveUiidStorege();
    EXPECT_EQ(stored(DataStorage::STORE_UIID, DataStorage::KEY_UIID), UIID_A);

    DataStorage::setExUiidOverride(-2, 0);
    EXPECT_EQ(DataStorage::getExUiidOverried(), -2);
    DataStorage::setUsingEventVoice(false);
    // No save is called before this restart, so both setters must have written their values
    // themselves.
    newRun();
    startUp();
    EXPECT_EQ(DataStorage::getExUiidOverried(), -2);
    EXPECT_EQ(DataStorage::getExUiidType(), 0);
    EXPECT_FALSE(DataStorage::isUsingEventVoice());
}

namespace {

using Bytes = std::vector<uint8_t>;
using Damage = std::function<Bytes(Bytes)>;
// Flips one bit 20 bytes before the end, so the file must be at least that long.
const Damage bitNearTheEnd = [](Bytes b) { b[b.size() - 20] ^= 0x10; return b; };
// The last byte belongs to the check, so the contents stay readable although the file no longer
// passes.
const Damage bitInTheCheck = [](Bytes b) { b.back() ^= 0x01; return b; };
const Damage cutAtTheEnd = [](Bytes b) { b.erase(b.end() - 24, b.end()); return b; };
const Damage emptied = [](Bytes) { return Bytes{}; };
// A good store file grown past the size limit.
const Damage oversized = [](Bytes b) { b.resize(plat::FileStoreBackend::MAX_FILE_BYTES + 1, 0); return b; };

// A newer record saved whole, so it passes the store's check, that does not decode.
using Rewrite = std::function<plat::StoreValue(Bytes body)>;
// Five bytes leave the version and the guard intact, so the record is recognised as this device's
// and fails in what follows.
const Rewrite cutAfterItsGuard = [](Bytes body) { body.resize(5); return plat::StoreRecord{DataStorage::TYPE_LOCAL_DATA, body}; };
// The first count of the record (the zones') claims more entries than any file holds.
const Rewrite hugeCount = [](Bytes body) {
    // Adds up to 17. The offset holds only while the friend key has four characters, as
    // established() sets it.
    const size_t at = 1 + 4 + 2 + 4 + 4 + 2; // version, guard, the friend key "mine", sort, planet
    // Writes 7F FF FF FF, the largest count that a signed 32-bit number can hold, high byte first.
    for (size_t i = 0; i < 4; ++i)
        body.at(at + i) = i == 0 ? 0x7F : 0xFF;
    return plat::StoreRecord{DataStorage::TYPE_LOCAL_DATA, body};
};
const Rewrite anotherType = [](Bytes) { return plat::StoreValue(std::string("not a record")); };

// Describes what one case does to an established device; whatever is left null is not touched.
struct Damaged {
    const char* store; // none: no file is damaged
    Damage current;
    Damage previous; // none: intact
    // The device id both generations of its store are rewritten to, so the record's guard differs.
    const char* replacedId = nullptr;
    Rewrite record = nullptr;
};

// Used both for what a case expects and for what was found after the restart, so the two compare
// field by field.
struct Survivors {
    std::string uiid;
    // True if the start-up had to ask the server for an id.
    bool newDevice;
    std::string friendKey;
    std::vector<std::string> receipts;
    std::optional<std::string> link;
};

// A device in use: its id and link stored, two saves of its record, a receipt in each.
void established(const std::function<void()>& startUp)
{
    for (auto [name, key, value] : {std::tuple{DataStorage::STORE_UIID, DataStorage::KEY_UIID, UIID_A},
                                    std::tuple{DataStorage::STORE_EXUIID, DataStorage::KEY_EXUIID, std::string("linked")}}) {
        auto s = Stores::open(name);
        s->set(key, value);
        ASSERT_TRUE(s->flush());
    }
    startUp();
    // The two saves differ on purpose. The older generation holds only the receipt "first"; the
    // newer one holds both receipts and the friend key. What is found later shows which copy was
    // read.
    DataStorage::getLocalData()->addReceipt(9, "first");
    ASSERT_TRUE(DataStorage::saveLocalData());
    DataStorage::getLocalData()->addReceipt(9, "second");
    DataStorage::getLocalData()->friendKey = "mine";
    ASSERT_TRUE(DataStorage::saveLocalData());
}

void damage(const fs::path& file, const Damage& how)
{
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes = how(Bytes((std::istreambuf_iterator<char>(in)), {}));
    // Closed before the same path is opened for writing with its contents cut off.
    in.close();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Survivors survivors(bool askedForAnId)
{
    Survivors found;
    found.uiid = DataStorage::getUiid().value_or("");
    found.newDevice = askedForAnId;
    auto record = DataStorage::getLocalData();
    found.friendKey = record->friendKey;
    // Joins the queues of all users into one list, keeping the order within each queue.
    for (const auto& [uid, queue] : record->receiptsMap)
        found.receipts.insert(found.receipts.end(), queue.begin(), queue.end());
    found.link = DataStorage::getExUiid();
    return found;
}

} // namespace

TEST_F(DataStorageTest, WhatSurvivesDamageToTheIdentityAndRecordStores)
{
    const char* UIID = DataStorage::STORE_UIID;
    const char* RECORD = DataStorage::STORE_LOCAL_DATA;
    // Both receipts can come only from the newer save, or from a record that a later save pushed
    // back to second place.
    const std::vector<std::string> both = {"first", "second"};
    struct Case {
        const char* name;
        Damaged damaged;
        Survivors expected;
    };
    const Case cases[] = {
        {"id: one bit", {UIID, bitNearTheEnd, nullptr}, {UIID_A, false, "mine", both, "linked"}},
        {"id: cut", {UIID, cutAtTheEnd, nullptr}, {UIID_A, false, "mine", both, "linked"}},
        {"id: empty", {UIID, emptied, nullptr}, {UIID_A, false, "mine", both, "linked"}},
        // Neither copy passes its check: the id they still spell is not trusted. A new device,
        // whose record guard no longer matches (the link goes with it, as for any record of
        // another device), its receipts carried over.
        {"id: both generations, id readable", {UIID, bitInTheCheck, cutAtTheEnd}, {ISSUED, true, "", both, std::nullopt}},
        {"id: both generations empty", {UIID, emptied, emptied}, {ISSUED, true, "", both, std::nullopt}},
        {"id: both generations oversized", {UIID, oversized, oversized}, {ISSUED, true, "", both, std::nullopt}},
        // The previous save is read, and only its receipts: the damaged copy's are not trusted.
        {"record: one bit", {RECORD, bitNearTheEnd, nullptr}, {UIID_A, false, "", {"first"}, "linked"}},
        {"record: cut", {RECORD, cutAtTheEnd, nullptr}, {UIID_A, false, "", {"first"}, "linked"}},
        {"record: empty", {RECORD, emptied, nullptr}, {UIID_A, false, "", {"first"}, "linked"}},
        {"record: oversized", {RECORD, oversized, nullptr}, {UIID_A, false, "", {"first"}, "linked"}},
        // A record written under another device id: reset, the link forgotten, the receipts kept.
        {"record: another device's guard", {nullptr, nullptr, nullptr, UIID_B.c_str()}, {UIID_B, false, "", both, std::nullopt}},
        // Both damaged: a fresh record; no receipt is read from a copy that fails its check.
        {"record: both generations", {RECORD, bitNearTheEnd, bitInTheCheck}, {UIID_A, false, "", {}, "linked"}},
        {"record: both generations empty", {RECORD, emptied, emptied}, {UIID_A, false, "", {}, "linked"}},
        // The newer record passes the store's check but does not decode: a fresh record with the
        // receipts of the older one, which is searched before both are kept aside.
        {"record: cut after its guard", {nullptr, nullptr, nullptr, nullptr, cutAfterItsGuard}, {UIID_A, false, "", both, "linked"}},
        {"record: huge count", {nullptr, nullptr, nullptr, nullptr, hugeCount}, {UIID_A, false, "", both, "linked"}},
        {"record: another type", {nullptr, nullptr, nullptr, nullptr, anotherType}, {UIID_A, false, "", both, "linked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an empty directory, so nothing set aside or repaired in the one
        // before can help it.
        fs::remove_all(dir_.path() / "data");
        newRun();
        established([&] { startUp(); });
        auto& backend = Stores::backendForTests();
        if (c.damaged.store)
            damage(backend.fileOf(c.damaged.store), c.damaged.current);
        if (c.damaged.store && c.damaged.previous)
            damage(backend.previousOf(c.damaged.store), c.damaged.previous);
        // Writes the new id twice, because each flush moves the current file to the previous
        // place; after two rounds neither generation holds the old id.
        for (int generation = 0; c.damaged.replacedId && generation < 2; ++generation)
            store(UIID, DataStorage::KEY_UIID, c.damaged.replacedId);
        if (c.damaged.record) {
            // The changed record is saved through the store and so gets a valid check. This moves
            // the good record, with both receipts, to the previous generation.
            auto s = Stores::open(RECORD);
            const auto* saved = std::get_if<plat::StoreRecord>(s->get(DataStorage::KEY_LOCAL_DATA));
            ASSERT_TRUE(saved);
            s->set(DataStorage::KEY_LOCAL_DATA, c.damaged.record(saved->body));
            ASSERT_TRUE(s->flush());
        }
        // Setting up may have made requests of its own; after this, one in the list means that the
        // coming start-up asked for an id.
        http->requests.clear();
        newRun();
        testing::internal::CaptureStderr();
        startUp();
        const std::string log = testing::internal::GetCapturedStderr();
        const Survivors found = survivors(!http->requests.empty());
        EXPECT_EQ(found.uiid, c.expected.uiid);
        EXPECT_EQ(found.newDevice, c.expected.newDevice);
        // Losing the id has to be reported exactly in the cases where a new one was requested.
        EXPECT_EQ(DataStorage::wasDeviceIdLost(), c.expected.newDevice) << "the player is told";
        EXPECT_EQ(found.friendKey, c.expected.friendKey);
        EXPECT_EQ(found.receipts, c.expected.receipts);
        EXPECT_EQ(found.link, c.expected.link);
        EXPECT_EQ(log.find("starting as a new device") != std::string::npos, c.expected.newDevice) << log;
        EXPECT_EQ(log.find(UIID_A), std::string::npos) << "the log never holds a device id";

        // What survived is on disk again: the next start finds it without complaint.
        newRun();
        testing::internal::CaptureStderr();
        startUp();
        const std::string next = testing::internal::GetCapturedStderr();
        // The argument has no bearing here, since newDevice is not compared this time.
        EXPECT_EQ(survivors(false).uiid, c.expected.uiid);
        EXPECT_EQ(survivors(false).receipts, c.expected.receipts);
        EXPECT_EQ(next.find("fails its check"), std::string::npos) << next;
    }
}

/*
 * Runs named stores against a real temporary folder, where a new run is played by forgetting the
 * opened stores and opening them again. Values go from set() into memory, and flush() takes them
 * to a .store file by way of a temporary file and a rename, with the save before kept beside it as
 * .prev. The tests break that path at chosen steps, damage the files by hand or let two writers
 * compete, then look at what a reopened store holds. Fault settings are shared by the whole
 * process, so a test that sets one clears it again.
 */
#include "platform/store/FileBytes.h"
#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;
using plat::NamedStore;
using plat::StoreFaults;
using plat::StoreRecord;
using plat::Stores;
using plat::StoreValue;

namespace {

class StoresTest : public ::testing::Test {
protected:
    // dir_ is built before this body runs, although it is declared last, so its path can be used
    // here.
    StoresTest() { Stores::resetForTests(dir_.path() / "data", dir_.path() / "cache"); }
    // Members are destroyed after this body, so the process-wide Stores is pointed away from the
    // test's folders while dir_ still exists.
    ~StoresTest() override { Stores::resetForTests(dir_.path() / "gone", dir_.path() / "gone"); }

    // What a new run would find on disk.
    static std::shared_ptr<NamedStore> reopen(const std::string& name)
    {
        // Without this, open() would hand back the instance already in memory and nothing would be
        // read from disk.
        Stores::forgetOpenedForTests();
        return Stores::open(name);
    }
    static std::string textOf(const NamedStore& store, const std::string& key)
    {
        const StoreValue* v = store.get(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
    }
    fs::path file(const std::string& name) const { return dir_.path() / "data" / (name + ".store"); }

    strelltest::TempDir dir_;
};

mode_t modeOf(const fs::path& path)
{
    // Zeroed first, so a path that stat() cannot read gives mode 0, which no test here expects.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST_F(StoresTest, EveryKindOfValueSurvivesARunInOrderInAPrivateFile)
{
    auto store = Stores::open("tav_storage");
    ASSERT_TRUE(store);
    EXPECT_EQ(Stores::open("tav_storage"), store);
    const StoreRecord record{"LocalData", {7, 0, 0xFF}};
    store->set("text", std::string("h\xC3\xA9llo\0x", 8));
    store->set("none", std::monostate{});
    store->set("flag", true);
    // Too large for 32 bits, and 0.1 on the next line has no exact binary form; both have to come
    // back equal, not merely close.
    store->set("int", int64_t(-5000000000));
    store->set("number", 0.1);
    store->set("bytes", std::vector<uint8_t>{0, 1, 2});
    store->set("record", record);
    // Setting a key again keeps its place: "text" is still the first entry below, though six other
    // keys were set in between.
    store->set("text", std::string("again"));
    store->remove("flag");
    bool reported = false;
    EXPECT_TRUE(store->flush([&](bool ok) { reported = ok; }));
    EXPECT_TRUE(reported);

    auto again = reopen("tav_storage");
    ASSERT_TRUE(again);
    // store is still held here, so a different pointer shows that this one was built anew from the
    // file.
    EXPECT_NE(again, store);
    EXPECT_EQ(again->entries(), store->entries());
    EXPECT_EQ(again->entries().front().first, "text");
    EXPECT_EQ(textOf(*again, "text"), "again");
    EXPECT_FALSE(again->has("flag"));
    EXPECT_EQ(std::get<StoreRecord>(*again->get("record")), record);
    EXPECT_EQ(modeOf(file("tav_storage")), 0600u);
    EXPECT_EQ(modeOf(file("tav_storage").parent_path()), 0700u);
}

TEST_F(StoresTest, ASaveStoppedAtAnyStepLeavesTheOldOrTheNewValues)
{
    using Step = StoreFaults::Step;
    using Mode = StoreFaults::Mode;
    struct Case {
        Step step;
        Mode mode;
        const char* found;
    };
    // The rename decides: a save stopped before or at it leaves "old". By SyncDirectory the new
    // file is already in place, so a failure there still counts as saved and flush() returns true.
    const Case cases[] = {
        {Step::WriteTemp, Mode::Fail, "old"},  {Step::SyncTemp, Mode::Fail, "old"},
        {Step::Rename, Mode::Fail, "old"},     {Step::SyncDirectory, Mode::Fail, "new"},
        {Step::WriteTemp, Mode::Crash, "old"}, {Step::SyncTemp, Mode::Crash, "old"},
        {Step::Rename, Mode::Crash, "old"},    {Step::SyncDirectory, Mode::Crash, "new"},
    };
    for (const Case& c : cases) {
        // A store name for each pair of step and mode, so no case finds the files of another.
        const std::string name = "case" + std::to_string(int(c.step)) + std::to_string(int(c.mode));
        auto store = Stores::open(name);
        store->set("v", std::string("old"));
        ASSERT_TRUE(store->flush());
        // Two changes before one flush: the long value is replaced in memory, and neither outcome
        // may show it.
        store->set("v", std::string(2000, 'n'));
        store->set("v", std::string("new"));
        Stores::faultsForTests().save = StoreFaults::Injection{c.step, c.mode, name};
        std::optional<bool> reported;
        if (c.mode == Mode::Crash) {
            EXPECT_THROW(store->flush([&](bool ok) { reported = ok; }), plat::SimulatedCrash);
            // A crash ends the save before the callback is reached, so the optional stays without
            // a value.
            EXPECT_FALSE(reported);
        } else {
            const bool ok = store->flush([&](bool r) { reported = r; });
            EXPECT_EQ(ok, std::string(c.found) == "new") << name;
            // An optional without a value does not equal a bool, so this also demands that the
            // callback ran.
            EXPECT_EQ(reported, ok) << name;
            // A failed write sets memory back to what the disk holds.
            EXPECT_EQ(textOf(*store, "v"), c.found) << name;
        }
        // Cleared before reopening, so that the fault cannot strike a later save.
        Stores::faultsForTests().save.reset();
        auto after = reopen(name);
        ASSERT_TRUE(after) << name;
        EXPECT_EQ(textOf(*after, "v"), c.found) << name;
        // Looked for after the reopening, because opening a store is what clears temporary files
        // this process left behind.
        for (const auto& entry : fs::directory_iterator(file(name).parent_path()))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << name << ": " << entry.path();
    }
}

TEST_F(StoresTest, ADamagedGenerationIsKeptAsideAndNeverTakenNorWrittenBackAsValues)
{
    using Origin = NamedStore::Origin;
    // Two ids of one repeated letter, so that a single letter in the table tells which generation
    // was found.
    const std::string older(36, 'a'), newer(36, 'b');
    auto store = Stores::open("tav_uiid");
    store->set("uiid", older);
    ASSERT_TRUE(store->flush());
    // The second save moves the first to .prev: from here on the current file holds the b's and
    // the previous one the a's.
    store->set("uiid", newer);
    ASSERT_TRUE(store->flush());
    const fs::path current = file("tav_uiid");
    const fs::path previous = current.string() + ".prev";
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
    };
    const std::vector<uint8_t> goodCurrent = read(current), goodPrevious = read(previous);
    ASSERT_FALSE(goodPrevious.empty()) << "the save before is kept beside the last one";

    // Damage that leaves nothing, and damage that leaves the values readable past the check: a
    // bit in the check itself leaves the old value intact, yet it is not taken.
    using Damage = std::function<std::optional<std::vector<uint8_t>>(std::vector<uint8_t>)>;
    const Damage intact = [](auto bytes) { return bytes; };
    // No bytes at all means the file is not written, unlike the empty file of the next damage: a
    // missing file leaves nothing to keep aside, an empty one counts as damaged.
    const Damage missing = [](auto) { return std::nullopt; };
    const Damage empty = [](auto) { return std::vector<uint8_t>{}; };
    const Damage halved = [](auto bytes) { bytes.resize(bytes.size() / 2); return bytes; };
    // Counted from the end to land inside the id: a 'b' (0x62) becomes 'f' (0x66), which still
    // reads as text, so only the check can tell.
    const Damage bitInValue = [](auto bytes) { bytes[bytes.size() - 30] ^= 0x04; return bytes; };
    const Damage bitInCheck = [](auto bytes) { bytes.back() ^= 0x01; return bytes; };
    const Damage checkCut = [](auto bytes) { bytes.erase(bytes.end() - 10, bytes.end()); return bytes; };
    // A good store grown past the size limit: refused before it is read.
    const Damage oversized = [](auto bytes) { bytes.resize(plat::FileStoreBackend::MAX_FILE_BYTES + 1); return bytes; };
    struct Case {
        const char* name;
        Damage current, previous;
        const char* found; // the id that survives, "" for none
        Origin origin;
        int keptAside;
        const char* previousFound = ""; // the previous generation's id beside the current one
    };
    // With a good current file a damaged previous one is not set aside, hence 0 in the first row;
    // it merely yields no previous values. When the current one fails, it is set aside and the
    // previous is taken, and when both fail, both are kept and no id is found.
    const Case cases[] = {
        {"current intact", intact, bitInValue, "b", Origin::Current, 0},
        {"both intact", intact, intact, "b", Origin::Current, 0, "a"},
        {"current bit", bitInValue, intact, "a", Origin::Previous, 1},
        {"current halved", halved, intact, "a", Origin::Previous, 1},
        {"current empty", empty, intact, "a", Origin::Previous, 1},
        {"current missing", missing, intact, "a", Origin::Previous, 0},
        {"current oversized", oversized, intact, "a", Origin::Previous, 1},
        {"both, check bit", bitInCheck, bitInCheck, "", Origin::Damaged, 2},
        {"both, check cut", checkCut, empty, "", Origin::Damaged, 2},
        {"both empty", empty, empty, "", Origin::Damaged, 2},
        {"both oversized", oversized, oversized, "", Origin::Damaged, 2},
        {"previous only, halved", missing, halved, "", Origin::Damaged, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the files an earlier case had set aside, which would otherwise be counted
        // again.
        for (const auto& entry : fs::directory_iterator(current.parent_path()))
            fs::remove(entry.path());
        for (auto [path, damage, good] : {std::tuple{current, c.current, goodCurrent}, std::tuple{previous, c.previous, goodPrevious}})
            if (auto bytes = damage(good))
                std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
        testing::internal::CaptureStderr();
        auto opened = reopen("tav_uiid");
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->origin(), c.origin);
        const std::string expected = *c.found ? std::string(36, *c.found) : "<none>";
        EXPECT_EQ(textOf(*opened, "uiid"), expected);
        const auto& before = opened->previousValues();
        // The previous values are a bare list, so they are wrapped in a store without a backend
        // for textOf to search.
        EXPECT_EQ(before ? textOf(NamedStore("x", nullptr, *before), "uiid") : "<none>",
                  *c.previousFound ? std::string(36, *c.previousFound) : "<none>");
        if (std::string(c.name).find("oversized") != std::string::npos)
            EXPECT_NE(log.find("more than"), std::string::npos) << log;
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(current.parent_path()))
            aside += entry.path().filename().string().find(".broken-") != std::string::npos;
        EXPECT_EQ(aside, c.keptAside);
        // A generation that passed is on disk again in two good copies; of damaged ones nothing
        // is written, so the next run starts as on a first one.
        auto next = reopen("tav_uiid");
        EXPECT_EQ(textOf(*next, "uiid"), expected);
        // The first opening took the values from .prev and wrote them back, so the second finds
        // them in the current file.
        if (c.origin == Origin::Previous) {
            EXPECT_EQ(next->origin(), Origin::Current);
            EXPECT_TRUE(fs::exists(previous));
        }
        if (c.origin == Origin::Damaged) {
            // Both damaged files were moved to other names, so neither generation is there to be
            // found.
            EXPECT_EQ(next->origin(), Origin::Fresh);
            EXPECT_FALSE(fs::exists(current));
            EXPECT_FALSE(fs::exists(previous));
        }
    }
}

TEST_F(StoresTest, OpeningAndErasingCanFailWithoutChangingAnything)
{
    for (const char* bad : {"", "../x", "a/b", ".hidden", "a b", "tav\n"})
        EXPECT_EQ(Stores::open(bad), nullptr) << bad;
    Stores::faultsForTests().failOpen.insert("tav_lasthost");
    EXPECT_EQ(Stores::open("tav_lasthost"), nullptr);
    Stores::faultsForTests().failOpen.clear();

    auto store = Stores::open("tav_exuiid");
    store->set("exuiid", std::string("linked"));
    ASSERT_TRUE(store->flush());
    // A failed erase must leave the values in memory as well as on disk; once it succeeds, both
    // are empty.
    Stores::faultsForTests().failErase = true;
    EXPECT_FALSE(store->erase());
    EXPECT_EQ(textOf(*store, "exuiid"), "linked");
    Stores::faultsForTests().failErase = false;
    EXPECT_TRUE(store->erase());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(fs::exists(file("tav_exuiid")));
    EXPECT_TRUE(reopen("tav_exuiid")->entries().empty());
}

TEST_F(StoresTest, FoldersMadeForStoresAndCacheFilesArePrivateWhateverTheUmask)
{
    // With a umask of 0 nothing is trimmed from the mode a file or folder is created with, so a
    // wider one would show.
    const mode_t saved = ::umask(0);
    Stores::resetForTests(dir_.path() / "xdg" / "data" / "strellvane", dir_.path() / "xdg" / "cache" / "strellvane");
    auto store = Stores::open("tav_uiid");
    store->set("uiid", std::string(36, 'a'));
    // Kept in a variable and asserted later: a failing ASSERT returns at once and would leave the
    // umask at 0 for the tests that follow.
    const bool flushed = store->flush();
    plat::FileBytes::write(dir_.path() / "xdg" / "cache" / "strellvane" / "tav" / "rsrc" / "ui" / "x.png", {1, 2});
    ::umask(saved);
    ASSERT_TRUE(flushed);
    for (const char* folder : {"xdg", "xdg/data", "xdg/data/strellvane", "xdg/cache/strellvane/tav/rsrc/ui"})
        EXPECT_EQ(modeOf(dir_.path() / folder), 0700u) << folder;
    EXPECT_EQ(modeOf(dir_.path() / "xdg/data/strellvane/tav_uiid.store"), 0600u);
    EXPECT_EQ(modeOf(dir_.path() / "xdg/cache/strellvane/tav/rsrc/ui/x.png"), 0600u);
}

TEST_F(StoresTest, TwoWritersOnOneFolderNeverTakeEachOthersTemporaryFile)
{
    const fs::path folder = dir_.path() / "data";
    const std::vector<uint8_t> bytes = NamedStore::encode({{"uiid", std::string(36, 'a')}});
    std::atomic<int> saved{0};
    auto writer = [&] {
        // Each thread has its own backend but shares the process id, so that id alone cannot keep
        // their temporary names apart.
        plat::FileStoreBackend backend(folder);
        for (int i = 0; i < 40; ++i)
            saved += backend.save("tav_uiid", bytes);
    };
    std::thread first(writer), second(writer);
    first.join();
    second.join();
    // Two writers of 40 saves each, with no save failing because the other renamed or removed its
    // temporary file.
    EXPECT_EQ(saved.load(), 80);
    EXPECT_EQ(textOf(*reopen("tav_uiid"), "uiid"), std::string(36, 'a'));
    EXPECT_EQ(reopen("tav_uiid")->origin(), NamedStore::Origin::Current);
}

TEST_F(StoresTest, OpeningRemovesOnlyTheTemporaryFilesOfWritersThatAreGone)
{
    ASSERT_TRUE(Stores::open("tav_uiid")->flush());
    // A child that exits at once gives a process id that was real and is now unused; waiting for
    // it matters, as an ended child keeps its id until then.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The temporary name carries the writer's process id and then a number, and the id tells whose
    // file it is.
    const std::string base = file("tav_uiid").string() + ".tmp.";
    const std::string ofGone = base + std::to_string(gone) + ".1";
    const std::string ofOwn = base + std::to_string(::getpid()) + ".7";
    // The first process is always running.
    const std::string ofRunning = base + "1.3";
    for (const std::string& name : {ofGone, ofOwn, ofRunning})
        std::ofstream(name) << "partial";
    reopen("tav_uiid");
    EXPECT_FALSE(fs::exists(ofGone));
    EXPECT_FALSE(fs::exists(ofOwn)) << "this process saves on one thread: no save of its own is under way";
    EXPECT_TRUE(fs::exists(ofRunning));
}

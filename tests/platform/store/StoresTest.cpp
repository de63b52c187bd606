#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using plat::NamedStore;
using plat::StoreFaults;
using plat::StoreRecord;
using plat::Stores;
using plat::StoreValue;

namespace {

class StoresTest : public ::testing::Test {
protected:
    StoresTest() { Stores::resetForTests(dir_.path() / "data", dir_.path() / "cache"); }
    ~StoresTest() override { Stores::resetForTests(dir_.path() / "gone", dir_.path() / "gone"); }

    // What a new run would find on disk.
    static std::shared_ptr<NamedStore> reopen(const std::string& name)
    {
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
    store->set("int", int64_t(-5000000000));
    store->set("number", 0.1);
    store->set("bytes", std::vector<uint8_t>{0, 1, 2});
    store->set("record", record);
    store->set("text", std::string("again"));
    store->remove("flag");
    bool reported = false;
    EXPECT_TRUE(store->flush([&](bool ok) { reported = ok; }));
    EXPECT_TRUE(reported);

    auto again = reopen("tav_storage");
    ASSERT_TRUE(again);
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
    const Case cases[] = {
        {Step::WriteTemp, Mode::Fail, "old"},  {Step::SyncTemp, Mode::Fail, "old"},
        {Step::Rename, Mode::Fail, "old"},     {Step::SyncDirectory, Mode::Fail, "new"},
        {Step::WriteTemp, Mode::Crash, "old"}, {Step::SyncTemp, Mode::Crash, "old"},
        {Step::Rename, Mode::Crash, "old"},    {Step::SyncDirectory, Mode::Crash, "new"},
    };
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(int(c.step)) + std::to_string(int(c.mode));
        auto store = Stores::open(name);
        store->set("v", std::string("old"));
        ASSERT_TRUE(store->flush());
        store->set("v", std::string(2000, 'n'));
        store->set("v", std::string("new"));
        Stores::faultsForTests().save = StoreFaults::Injection{c.step, c.mode, name};
        std::optional<bool> reported;
        if (c.mode == Mode::Crash) {
            EXPECT_THROW(store->flush([&](bool ok) { reported = ok; }), plat::SimulatedCrash);
            EXPECT_FALSE(reported);
        } else {
            const bool ok = store->flush([&](bool r) { reported = r; });
            EXPECT_EQ(ok, std::string(c.found) == "new") << name;
            EXPECT_EQ(reported, ok) << name;
            // A failed write sets memory back to what the disk holds.
            EXPECT_EQ(textOf(*store, "v"), c.found) << name;
        }
        Stores::faultsForTests().save.reset();
        auto after = reopen(name);
        ASSERT_TRUE(after) << name;
        EXPECT_EQ(textOf(*after, "v"), c.found) << name;
        EXPECT_FALSE(fs::exists(file(name).string() + ".tmp")) << name;
    }
}

TEST_F(StoresTest, AnUnreadableFileIsKeptAsideAndTheStoreOpensEmpty)
{
    auto store = Stores::open("tav_uiid");
    store->set("uiid", std::string(36, 'a'));
    ASSERT_TRUE(store->flush());
    std::ifstream in(file("tav_uiid"), std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), {});
    in.close();

    std::vector<std::vector<uint8_t>> damaged;
    for (size_t n : {size_t(0), size_t(5), good.size() / 2, good.size() - 1})
        damaged.emplace_back(good.begin(), good.begin() + n);
    damaged.push_back(good);
    damaged.back()[good.size() / 2] ^= 1;
    damaged.push_back(good);
    damaged.back().push_back(0);
    for (const auto& bytes : damaged) {
        for (const auto& entry : fs::directory_iterator(file("x").parent_path()))
            if (entry.path().string().find(".broken-") != std::string::npos)
                fs::remove(entry.path());
        std::ofstream(file("tav_uiid"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        auto opened = reopen("tav_uiid");
        ASSERT_TRUE(opened) << bytes.size();
        EXPECT_TRUE(opened->entries().empty()) << bytes.size();
        EXPECT_FALSE(fs::exists(file("tav_uiid"))) << bytes.size();
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(file("x").parent_path()))
            aside += entry.path().string().find("tav_uiid.store.broken-") != std::string::npos;
        EXPECT_EQ(aside, 1) << bytes.size();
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
    Stores::faultsForTests().failErase = true;
    EXPECT_FALSE(store->erase());
    EXPECT_EQ(textOf(*store, "exuiid"), "linked");
    Stores::faultsForTests().failErase = false;
    EXPECT_TRUE(store->erase());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(fs::exists(file("tav_exuiid")));
    EXPECT_TRUE(reopen("tav_exuiid")->entries().empty());
}

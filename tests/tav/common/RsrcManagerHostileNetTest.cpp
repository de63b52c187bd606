// The resource loader against a static server that misbehaves on purpose, and against cached and
// packaged files larger than their kind allows: each load ends in its failure path, holding no
// more reply bytes than its kind's maximum.
#include "support/StandinStaticRig.h"

#include "tav/common/RsrcManager.h"

#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using nlohmann::json;
using strelltest::RsrcRig;
using strelltest::StandinStaticRig;
using tav::RsrcManager;

namespace {

constexpr uint32_t GREEN = 0xFF00FF00, DUMMY = 0xFF123456;
constexpr size_t LIMIT = 256 * 1024;

// Small limits, so a test reaches each of them in a moment.
const json LIMITS = {{"http.pictures.maxBytes", LIMIT}, {"http.pictures.lowSpeedBytes", 1024},
                     {"http.pictures.lowSpeedSeconds", 1}, {"http.documents.maxBytes", LIMIT},
                     {"http.documents.lowSpeedBytes", 1024}, {"http.documents.lowSpeedSeconds", 1}};

// A file that claims many bytes and holds none: read, it would be a gigabyte of zeros.
void sparse(const std::filesystem::path& file, uintmax_t size)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).close();
    std::filesystem::resize_file(file, size);
}

} // namespace

TEST(RsrcManagerHostileNet, HostileDownloadsEndInTheirKindsFailurePathWithinTheirLimit)
{
    struct Case {
        const char* name;
        const char* path;
        json fault;
    };
    const Case cases[] = {
        {"endless picture", "rsrc/stage/stage1.png", {{"action", "endless"}}},
        {"picture bomb", "rsrc/stage/stage2.png", {{"action", "gzipBomb"}, {"bytes", 1 << 30}}},
        {"trickled picture", "rsrc/stage/stage3.png", {{"action", "trickle"}, {"bytesPerSecond", 2}}},
        {"document bomb", "rsrc/json/bomb.json", {{"action", "gzipBomb"}, {"bytes", 1 << 30}}},
        {"endless document", "rsrc/json/endless.json", {{"action", "endless"}}},
    };
    json faults = json::array();
    for (const Case& c : cases)
        faults.push_back(StandinStaticRig::staticFault(c.path, c.fault));
    StandinStaticRig s(json{{"faults", faults}}, LIMITS);
    s.rig.packaged("rsrc/test/dummy.png", RsrcRig::png(2, 2, DUMMY));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.path;
        std::optional<uint32_t> picture;
        std::optional<json> document;
        if (path.rfind("rsrc/stage/", 0) == 0)
            RsrcManager::loadStage(path[16] - '0', [&](const auto& p) { picture = p->getPixel32(0, 0); });
        else
            RsrcManager::loadJson(path.substr(10, path.size() - 15), [&](const json& value) { document = value; });
        ASSERT_TRUE(s.rig.frameUntil([&] { return picture || document; }, 2000));
        if (picture)
            EXPECT_EQ(*picture, DUMMY);
        else
            EXPECT_TRUE(document->is_null());
        EXPECT_FALSE(std::filesystem::exists(s.rig.cacheFile(path))) << "nothing of a broken download is cached";
    }
    EXPECT_LE(s.http->largestReply(), LIMIT);
    EXPECT_GT(s.http->largestReply(), LIMIT / 2) << "the endless and the bombs reached the limit";
}

TEST(RsrcManagerHostileNet, PackagedAndCachedFilesOverTheirKindsMaximumAreRefusedBeforeTheyAreRead)
{
    StandinStaticRig s(json::object(), LIMITS);
    s.serve("rsrc/stage/stage1.png", RsrcRig::png(2, 2, GREEN));
    s.serve("rsrc/stage/stage2.png", RsrcRig::png(2, 2, GREEN));
    sparse(s.rig.packagedDir.path() / "rsrc/stage/stage1.png", uintmax_t(1) << 30);
    sparse(s.rig.cacheFile("rsrc/stage/stage2.png"), LIMIT + 1);

    for (int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        std::optional<uint32_t> seen;
        RsrcManager::loadStage(stage, [&](const auto& p) { seen = p->getPixel32(0, 0); });
        ASSERT_TRUE(s.rig.frameUntil([&] { return seen.has_value(); }, 1000));
        // Refused, the file counts as unreadable: the next source, the static server, answers.
        EXPECT_EQ(*seen, GREEN);
        const auto cached = s.rig.cacheFile("rsrc/stage/stage" + std::to_string(stage) + ".png");
        EXPECT_LT(std::filesystem::file_size(cached), 1024u) << "the download took the oversized copy's place";
    }
}

/*
 * Checks the resource loader on packaged and cached files, with no static server started. The
 * loads made since the last finishLoading form a generation: within it, requests for one path
 * share an entry, and the content stays there for later requests. finishLoading cancels what is
 * still waiting, fonts excepted, and turns the generation into the previous one, which a screen
 * switch or cleanup then frees. Nothing is read until frames run, so the tests start loads,
 * advance the rig frame by frame and look at what the callbacks stored.
 */
#include "support/RsrcRig.h"

#include "tav/common/RsrcManager.h"
#include "tav/ports/RsrcSwitchHook.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoState.h"

#include "platform/bitmap/ColorMatrixFilter.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using strelltest::RsrcRig;
using tav::RsrcManager;

namespace {

// Each colour marks one source or picture, and all are nonzero, so 0 stands for a callback that
// has not run.
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// A real font file, because the load answers with the family name read from it. The machine that
// runs the tests needs it at this path.
std::vector<uint8_t> fontBytes()
{
    return plat::FileBytes::read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// No terminating zero is added, so "settings" gives 8 bytes, a count that one test below relies
// on.
std::vector<uint8_t> text(const std::string& value) { return {value.begin(), value.end()}; }

} // namespace

TEST(RsrcManager, RequestsForOnePathShareOneReadAndAnswerInOrder)
{
    RsrcRig rig;
    rig.packaged("rsrc/ui/panel.png", RsrcRig::png(4, 4, RED));
    std::vector<std::string> order;
    RsrcManager::Picture first, second;
    RsrcManager::loadUI("panel", [&](const RsrcManager::Picture& p) { order.push_back("a"); first = p; });
    RsrcManager::loadUI("panel", [&](const RsrcManager::Picture& p) { order.push_back("b"); second = p; });
    EXPECT_TRUE(order.empty()) << "an entry without content answers in a later frame";
    // Two requests, one entry: the second added its callback to the first one's list.
    EXPECT_EQ(RsrcManager::getInstance().generationSize(), 1u);

    rig.frame();
    ASSERT_EQ(order, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second) << "one decoded picture for both";
    EXPECT_EQ(first->getPixel32(1, 1), RED);

    bool inside = false;
    // Content is already present, so the callback runs before loadUI returns. Callers must be
    // ready for both timings, and here `inside` is checked without another frame.
    RsrcManager::loadUI("panel", [&](const RsrcManager::Picture& p) { inside = p == first; });
    EXPECT_TRUE(inside) << "a third request after completion is answered inside the call";
}

TEST(RsrcManager, MusicIsNotSharedAndAnswersItsPath)
{
    RsrcRig rig;
    rig.packaged("rsrc/music/menu_a0.mp3", text("RIFF"));
    std::vector<std::string> urls;
    // Two loads of one path both answer, each through an entry of its own. The answer is the
    // packaged file's relative path and not its bytes.
    for (int i = 0; i < 2; ++i)
        RsrcManager::getInstance().loadMP3("rsrc/music/menu_a0.mp3", [&](const auto& url) { urls.push_back(url.value()); });
    rig.frame();
    EXPECT_EQ(urls, (std::vector<std::string>{"rsrc/music/menu_a0.mp3", "rsrc/music/menu_a0.mp3"}));

    // The entry the second load replaced still belongs to the generation: a screen change
    // cancels both.
    for (int i = 0; i < 2; ++i)
        RsrcManager::getInstance().loadMP3("rsrc/music/menu_a0.mp3", [&](const auto& url) { urls.push_back(url.value()); });
    RsrcManager::getInstance().finishLoading();
    for (int i = 0; i < 3; ++i)
        rig.frame();
    // The two answers are those of the first round. A third would come from a load that was
    // cancelled before its frame.
    EXPECT_EQ(urls.size(), 2u);
}

TEST(RsrcManager, PackagedFilesComeBeforeTheCache)
{
    struct Case {
        const char* name;
        bool packaged;
        bool cached;
        uint32_t expected;
    };
    // Red can come only from the packaged file and green only from the cache, so red in the first
    // case shows which of the two is asked first.
    for (const Case& c : {Case{"both", true, true, RED}, Case{"cache only", false, true, GREEN}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own rig, as the red file packaged for "both" would otherwise answer
        // "cache only" as well.
        RsrcRig rig;
        if (c.packaged)
            rig.packaged("rsrc/stage/stage3.png", RsrcRig::png(2, 2, RED));
        if (c.cached)
            rig.cached("rsrc/stage/stage3.png", RsrcRig::png(2, 2, GREEN));
        uint32_t seen = 0;
        RsrcManager::loadStage(3, [&](const RsrcManager::Picture& p) { seen = p->getPixel32(0, 0); });
        ASSERT_TRUE(rig.frameUntil([&] { return seen != 0; }));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(RsrcManager, ScreenSwitchFreesTheGenerationBeforeTheCurrentOne)
{
    RsrcRig rig;
    // The hook ties the loader to the screen switch: finishLoading alone keeps the old generation,
    // and the switch is what lets it go.
    zokr::ZoHooks::screenSwitch = std::make_shared<tav::RsrcSwitchHook>();
    rig.packaged("rsrc/field/bg1.png", RsrcRig::png(8, 8, BLUE));
    auto& manager = RsrcManager::getInstance();

    RsrcManager::Picture screenA, screenB;
    RsrcManager::loadBg(1, [&](const RsrcManager::Picture& p) { screenA = p; });
    rig.frame();
    ASSERT_TRUE(screenA);

    // Screen B's constructor starts its generation, asks for the same file and is switched to.
    manager.finishLoading();
    RsrcManager::loadBg(1, [&](const RsrcManager::Picture& p) { screenB = p; });
    // Screen A's picture is still alive at this point, yet it is not handed to screen B, whose
    // generation must own what it shows.
    EXPECT_FALSE(screenB) << "a new generation reads the path again";
    zokr::Zo::switchState(std::make_shared<zokr::ZoState>());
    // The test still holds a pointer to screen A's picture, so an empty bitmap means that its
    // pixels were freed under the holder. A picture must not be used after the screen that loaded
    // it.
    ASSERT_TRUE(rig.frameUntil([&] { return screenB && screenA->empty(); }, 10));
    EXPECT_NE(screenA, screenB);
    EXPECT_EQ(screenB->getPixel32(0, 0), BLUE);
    EXPECT_FALSE(manager.hasPreviousGeneration());

    // A second round with no new load: screen B's generation is now the previous one and is freed
    // in its turn.
    manager.finishLoading();
    zokr::Zo::switchState(std::make_shared<zokr::ZoState>());
    ASSERT_TRUE(rig.frameUntil([&] { return screenB->empty(); }, 10));
}

TEST(RsrcManager, CancelledLoadNeverCallsBackButFontsAreKept)
{
    RsrcRig rig;
    rig.packaged("rsrc/ui/gone.png", RsrcRig::png(2, 2, RED));
    rig.packaged("rsrc/font_ko/EmbedFont.ttf", fontBytes());
    int pictures = 0;
    std::string family;
    // Both loads are requested before a frame has run, so finishLoading finds both still waiting
    // and only their kind decides which survives.
    RsrcManager::loadUI("gone", [&](const RsrcManager::Picture&) { ++pictures; });
    RsrcManager::loadFont("rsrc/font_ko/EmbedFont.ttf", [&](const std::string& name) { family = name; });
    RsrcManager::getInstance().finishLoading();
    for (int i = 0; i < 5; ++i)
        rig.frame();
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(family, "DejaVu Sans");
    EXPECT_TRUE(rig.engine.logged("RsrcManager#finishLoading"));
}

TEST(RsrcManager, BrokenPackagedFileIsRetriedFourTimesThenLeadsToTheTitle)
{
    struct Case {
        const char* path;
        // Starts the load and reports its answer through the flag. The inner callback keeps a
        // reference to that flag, which therefore has to live on while the frames run.
        std::function<void(bool&)> load;
    };
    const std::vector<Case> cases{
        {"rsrc/font_ko/EmbedFont.ttf",
         [](bool& answered) { RsrcManager::loadFont("rsrc/font_ko/EmbedFont.ttf", [&](const auto&) { answered = true; }); }},
        {"rsrc/effect/exp_bad.png",
         [](bool& answered) { RsrcManager::loadArmature("rsrc/effect/exp_bad.png", [&](const auto&) { answered = true; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RsrcRig rig;
        // A picture with a skeleton chunk that does not parse, which no font reader takes either.
        std::vector<uint8_t> chunk{plat::SkeletonFile::VERSION, plat::SkeletonFile::ENCODING_JSON, '{'};
        // The image itself is valid and only the added chunk is broken: its JSON is a lone opening
        // brace. The read succeeds on each attempt and the failure comes from the parsing.
        rig.packaged(c.path, plat::PngCodec::encode(plat::Bitmap(4, 4, RED), {{plat::SkeletonFile::CHUNK, chunk}}));
        bool answered = false;
        c.load(answered);
        ASSERT_TRUE(rig.frameUntil([&] { return !rig.shell->dialogs.empty(); }, 20));
        EXPECT_FALSE(answered);
        // Five log lines are the first attempt and its four retries. Only after the fifth does the
        // dialog come up.
        EXPECT_EQ(rig.engine.loggedCount("load error: " + std::string(c.path) + ", 0"), 5u);
        EXPECT_EQ(rig.shell->dialogs, (std::vector<std::string>{"text:message.error.file_corruption"}));
        // The dialog alone does not change the screen. The switch to the title waits for the
        // button.
        EXPECT_EQ(rig.shell->titleSwitches, 0);
        rig.shell->pressDialogButton();
        EXPECT_EQ(rig.shell->titleSwitches, 1);
    }
}

TEST(RsrcManager, SkeletonFilesGiveOneFactoryWithoutAndOneWithAFilter)
{
    RsrcRig rig;
    plat::PlaceholderArmature::Spec spec;
    spec.name = "exp_test";
    spec.labels = plat::PlaceholderArmature::effectLabels();
    rig.packaged("rsrc/effect/exp_test.png", plat::PlaceholderArmature::write(spec));
    plat::ColorMatrixFilter enemy, other;
    // The two filters differ from each other, so equal factories for the second and third load
    // cannot come from equal filters.
    enemy.matrix[0] = 0.5;
    other.matrix[5] = 0.5;
    // Each slot belongs to one request: 0 and 3 have no filter, 1 has the first filter and 2 the
    // other one.
    std::vector<RsrcManager::Factory> got(4);
    const std::string path = "rsrc/effect/exp_test.png";
    RsrcManager::loadArmature(path, [&](const auto& f) { got[0] = f; });
    RsrcManager::loadArmature(path, [&](const auto& f) { got[1] = f; }, plat::BitmapFilter(enemy));
    RsrcManager::loadArmature(path, [&](const auto& f) { got[2] = f; }, plat::BitmapFilter(other));
    RsrcManager::loadArmature(path, [&](const auto& f) { got[3] = f; });
    // Slot 3 belongs to the last request, so waiting for it relies on answers coming in the order
    // of the requests.
    ASSERT_TRUE(rig.frameUntil([&] { return got[3] != nullptr; }, 5));
    // The filtered and the plain factory live in the same entry, made from one file.
    EXPECT_EQ(RsrcManager::getInstance().generationSize(), 1u);
    EXPECT_EQ(got[0], got[3]);
    EXPECT_EQ(got[1], got[2]) << "the first filter decides the filtered factory";
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(got[0]->armatureNames(), std::vector<std::string>{"exp_test"});

    RsrcManager::Factory inside;
    RsrcManager::loadArmature(path, [&](const auto& f) { inside = f; });
    EXPECT_EQ(inside, got[0]);

    // finishLoading has to come first, because it makes this generation the previous one, which
    // cleanup then frees. Both factories are disposed, though `got` still points to them.
    RsrcManager::getInstance().finishLoading();
    RsrcManager::getInstance().cleanup();
    EXPECT_TRUE(got[0]->disposed());
    EXPECT_TRUE(got[1]->disposed());
}

TEST(RsrcManager, ErrorInACallbackIsRetriedWithTheCallbackStillWaiting)
{
    RsrcRig rig;
    rig.packaged("rsrc/setting/0.dat", text("settings"));
    int calls = 0;
    // The test reads the value before it is lowered: 3, 2 and 1 throw, and the fourth call sees 0
    // and goes through. That stays within the five attempts that the broken files above are given.
    int failuresLeft = 3;
    size_t seen = 0;
    RsrcManager::getInstance().loadLocalGameSetting([&](const RsrcManager::Bytes& bytes) {
        ++calls;
        if (failuresLeft-- > 0)
            throw std::runtime_error("cannot decode");
        // Reached only by the call that does not throw, so `seen` also ends the wait.
        seen = bytes->size();
    });
    ASSERT_TRUE(rig.frameUntil([&] { return seen != 0; }, 20));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(seen, 8u);
    EXPECT_TRUE(rig.engine.logged("loadLocalGameSetting"));
}

TEST(RsrcManager, DocumentsParseToTheirValueOrNull)
{
    RsrcRig rig;
    rig.packaged("rsrc/json/good.json", text(R"({"image": {"images": ["title_bg"]}})"));
    rig.packaged("rsrc/json/bad.json", text("{not json"));
    rig.packaged("rsrc/json/null.json", text("null"));
    std::map<std::string, nlohmann::json> answers;
    // The name is captured by value, since the loop variable changes before the callbacks run. The
    // map is captured by reference and outlives them.
    for (const char* name : {"good", "bad", "null"})
        RsrcManager::loadJson(name, [&answers, name](const nlohmann::json& value) { answers[name] = value; });
    // The number of keys is counted, not the values, because two of the three answers are null.
    ASSERT_TRUE(rig.frameUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers["good"]["image"]["images"][0], "title_bg");
    // A document that does not parse gives the same null as one that holds null, so a caller
    // cannot tell the two apart.
    EXPECT_TRUE(answers["bad"].is_null());
    EXPECT_TRUE(answers["null"].is_null());

    bool inside = false;
    RsrcManager::loadJson("bad", [&](const nlohmann::json& value) { inside = value.is_null(); });
    EXPECT_TRUE(inside) << "a null answer is kept for the generation";
}

TEST(RsrcManager, CacheFolderFollowsTheRelativePathAndIsDeletedWhole)
{
    RsrcRig rig;
    rig.cached("rsrc/ui/a.png", RsrcRig::png(1, 1, RED));
    EXPECT_EQ(RsrcManager::getCacheFile("rsrc/ui/a.png"), rig.cacheFile("rsrc/ui/a.png"));
    // The first ".." leaves rsrc and the second leaves the cache folder itself, so the path would
    // end up outside it and no file is returned.
    EXPECT_FALSE(RsrcManager::getCacheFile("rsrc/../../outside"));
    RsrcManager::clearFileCache();
    EXPECT_FALSE(std::filesystem::exists(rig.cacheDir.path() / "tav"));
    // Only the loader's own tav folder is removed, and the directory that contains it stays.
    EXPECT_TRUE(std::filesystem::exists(rig.cacheDir.path()));
}

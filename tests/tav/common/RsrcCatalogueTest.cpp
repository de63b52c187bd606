/*
 * Pins the path that each listed RsrcManager operation builds, in the ja and ko locales, and then
 * the special answers around loading. Those are voices switched off by a setting, filtered copies
 * kept beside the shared picture, and names refused because they would leave the resource folder.
 * A request registers its entry under the path during the call, so the path checks need no frames.
 * Each test builds its own RsrcRig, which keeps entries from one case out of the next.
 */
#include "support/RsrcRig.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"

#include "platform/bitmap/ColorMatrixFilter.h"

#include <gtest/gtest.h>

#include <functional>

using strelltest::RsrcRig;
using tav::RsrcManager;

namespace {

// The path tests look only at the registered entry, so the picture itself is dropped.
const RsrcManager::PictureCallback ignore = [](const RsrcManager::Picture&) {};

// One operation with the path it must register in each locale. Equal ja and ko strings mean the
// operation has no locale folder.
struct PathCase {
    const char* operation;
    std::function<void()> call;
    const char* ja;
    const char* ko;
};

std::vector<PathCase> pathCases()
{
    using R = RsrcManager;
    return {
        {"loadBg", [] { R::loadBg(4, ignore); }, "rsrc/field/bg4.png", "rsrc/field/bg4.png"},
        {"loadCutin", [] { R::loadCutin(7, ignore); }, "rsrc/robo/cutin7.png", "rsrc/robo/cutin7.png"},
        {"loadImage", [] { R::loadImage("logo", ignore); }, "rsrc/image/logo.png", "rsrc/image/logo.png"},
        {"loadLocaleImage", [] { R::loadLocaleImage("logo", ignore); }, "rsrc/image/logo.png", "rsrc/image_ko/logo.png"},
        {"loadAbility", [] { R::loadAbility(2, ignore); }, "rsrc/ability/ability2.png", "rsrc/ability_ko/ability2.png"},
        {"loadStage", [] { R::loadStage(11, ignore); }, "rsrc/stage/stage11.png", "rsrc/stage/stage11.png"},
        {"loadPlanet", [] { R::loadPlanet(1, ignore); }, "rsrc/planet/planet1.png", "rsrc/planet/planet1.png"},
        {"loadUpgrade", [] { R::loadUpgrade(5, ignore); }, "rsrc/upgrade/upgrade5.png", "rsrc/upgrade/upgrade5.png"},
        {"loadBattleItem", [] { R::loadBattleItem(3, ignore); }, "rsrc/battleitem/battleitem3.png",
         "rsrc/battleitem/battleitem3.png"},
        {"loadResultBattleItem", [] { R::loadResultBattleItem(3, ignore); }, "rsrc/battleitem/r_battleitem3.png",
         "rsrc/battleitem/r_battleitem3.png"},
        {"loadSmallBattleItem", [] { R::loadSmallBattleItem(3, ignore); }, "rsrc/battleitem/s_battleitem3.png",
         "rsrc/battleitem/s_battleitem3.png"},
        {"loadFace", [] { R::loadFace(100, ignore); }, "rsrc/robo/face100.png", "rsrc/robo/face100.png"},
        {"loadGachaPicture", [] { R::loadGachaPicture(8, ignore); }, "rsrc/gacha/picture8.png",
         "rsrc/gacha_ko/picture8.png"},
        {"loadDialogPicture", [] { R::loadDialogPicture("event/a", ignore); }, "rsrc/dialog/event/a.png",
         "rsrc/dialog/event/a.png"},
        {"loadBannerPicture", [] { R::loadBannerPicture("b12", ignore); }, "rsrc/eventbanner/b12.png",
         "rsrc/eventbanner_ko/b12.png"},
        {"loadUI", [] { R::loadUI("dotline", ignore); }, "rsrc/ui/dotline.png", "rsrc/ui/dotline.png"},
        {"loadLocaleUI", [] { R::loadLocaleUI("txt_run", ignore); }, "rsrc/ui/locale/txt_run.png",
         "rsrc/ui/locale_ko/txt_run.png"},
        {"loadBoost", [] { R::loadBoost(2, ignore); }, "rsrc/boost/boost2.png", "rsrc/boost_ko/boost2.png"},
        {"loadBoostBig", [] { R::loadBoostBig(2, ignore); }, "rsrc/boost/boost_big2.png", "rsrc/boost/boost_big2.png"},
        {"loadLinkBanner", [] { R::loadLinkBanner(6, ignore); }, "rsrc/banner/6.png", "rsrc/banner_ko/6.png"},
        {"loadChallengeCube", [] { R::loadChallengeCube(1, ignore); }, "rsrc/cube/cube1.png", "rsrc/cube/cube1.png"},
        {"loadChallengeCubeBig", [] { R::loadChallengeCubeBig(1, ignore); }, "rsrc/cube/cube_big1.png",
         "rsrc/cube/cube_big1.png"},
        {"loadGuildIcon", [] { R::loadGuildIcon(9, ignore); }, "rsrc/guildicon/guildmark9.png",
         "rsrc/guildicon/guildmark9.png"},
        {"loadImageDirectly", [] { R::loadImageDirectly("http://127.0.0.1:9/x/promo.png", "promo.png", ignore); },
         "rsrc/ui/tovanel/promo.png", "rsrc/ui/tovanel/promo.png"},
        {"loadJson", [] { R::loadJson("eventTitleImage", [](const nlohmann::json&) {}); },
         "rsrc/json/eventTitleImage.json", "rsrc/json_ko/eventTitleImage.json"},
        {"loadBattoleVoice", [] { R::loadBattoleVoice("v12", [](const auto&) {}); }, "rsrc/voice/v12.mp3",
         "rsrc/voice/v12.mp3"},
    };
}

} // namespace

TEST(RsrcCatalogue, EveryOperationNamesItsPathAndLocaleFolder)
{
    for (const char* locale : {"ja", "ko"}) {
        for (const PathCase& c : pathCases()) {
            SCOPED_TRACE(std::string(c.operation) + " in " + locale);
            // A new rig for each case makes the later size check of 1 mean that this call created
            // exactly one entry.
            RsrcRig rig;
            rig.setLocale(locale);
            c.call();
            // One side is made a std::string so that the text is compared; two char pointers would
            // compare addresses.
            const std::string expected = locale == std::string("ja") ? c.ja : c.ko;
            EXPECT_TRUE(RsrcManager::getInstance().entryOf(expected)) << "expected " << expected;
            EXPECT_EQ(RsrcManager::getInstance().generationSize(), 1u);
        }
    }
}

TEST(RsrcCatalogue, EventVoicesOffAnswerNullAtOnceInThePublisherEdition)
{
    RsrcRig rig;
    rig.setLocale("en");
    tav::DataStorage::makeLocalData();
    tav::DataStorage::getLocalData()->setUsingEventVoice(false);
    // The file exists, so the null answer below comes from the setting and not from a failed load.
    rig.packaged("rsrc/voice/v3.mp3", {'R', 'I', 'F', 'F'});
    bool answered = false;
    // Starts with a value so that a null written by the callback can be told from a callback that
    // never ran.
    std::optional<std::string> voice = "unset";
    RsrcManager::loadVoice("v3", [&](const auto& url) {
        answered = true;
        voice = url;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(voice);
    EXPECT_FALSE(RsrcManager::getInstance().entryOf("rsrc/voice/v3.mp3"));

    std::optional<std::string> battle;
    // Battle voices ignore the event voice setting: the same file still loads and is answered with
    // its path.
    RsrcManager::loadBattoleVoice("v3", [&](const auto& url) { battle = url; });
    ASSERT_TRUE(rig.frameUntil([&] { return battle.has_value(); }, 5));
    EXPECT_EQ(*battle, "rsrc/voice/v3.mp3");
}

TEST(RsrcCatalogue, FilteredRequestsShareOneCopyAndLeaveThePictureAlone)
{
    RsrcRig rig;
    rig.packaged("rsrc/robo/cutin5.png", RsrcRig::png(4, 4, 0xFF808080));
    plat::ColorMatrixFilter darker, redder;
    // Halves the colours and keeps alpha, so 0xFF808080 becomes 0xFF404040. The other filter would
    // add 100 to red, turning 0x80 into 0xE4, which makes it visible whose filter was used.
    darker.matrix = {0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 1, 0};
    redder.matrix = {1, 0, 0, 0, 100, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    RsrcManager::Picture plain, first, second;
    const std::string path = "rsrc/robo/cutin5.png";
    RsrcManager::loadFilteredBitmap(path, [&](const auto& p) { first = p; }, plat::BitmapFilter(darker));
    // The unfiltered request sits between the two filtered ones and must still receive the entry's
    // own picture, unchanged.
    RsrcManager::loadFilteredBitmap(path, [&](const auto& p) { plain = p; });
    RsrcManager::loadFilteredBitmap(path, [&](const auto& p) { second = p; }, plat::BitmapFilter(redder));
    ASSERT_TRUE(rig.frameUntil([&] { return first && plain && second; }, 5));
    EXPECT_EQ(first, second) << "every filtered request gets the first one's copy";
    EXPECT_EQ(first->getPixel32(0, 0), 0xFF404040u);
    EXPECT_EQ(plain->getPixel32(0, 0), 0xFF808080u);
    EXPECT_EQ(plain, RsrcManager::getInstance().entryOf(path)->picture());
}

TEST(RsrcCatalogue, PathsFromOutsideDataAreRefusedAndAnsweredAsFailedLoads)
{
    RsrcRig rig;
    // Failed loads are answered with this picture, so it has to be packaged. Its colour differs
    // from the white of secret.png, which lets one pixel tell which file was delivered.
    rig.packaged("rsrc/test/dummy.png", RsrcRig::png(2, 2, 0xFF123456));
    // A file the refused names would reach if they were followed.
    rig.packaged("secret.png", RsrcRig::png(2, 2, 0xFFFFFFFF));
    struct Case {
        const char* name;
        std::function<void(RsrcManager::PictureCallback)> load;
    };
    // The parent folder case starts in rsrc/dialog, so two steps up would reach secret.png at the
    // root. The direct case starts one level deeper, in rsrc/ui/tovanel, and therefore needs
    // three.
    const std::vector<Case> cases{
        {"parent folder", [](auto cb) { RsrcManager::loadDialogPicture("../../secret", cb); }},
        {"absolute", [](auto cb) { RsrcManager::loadBitmap("/etc/passwd", cb); }},
        {"backslash", [](auto cb) { RsrcManager::loadBannerPicture("..\\secret", cb); }},
        {"empty segment", [](auto cb) { RsrcManager::loadUI("a//b", cb); }},
        {"direct", [](auto cb) { RsrcManager::loadImageDirectly("http://127.0.0.1:9/x", "../../../secret.png", cb); }},
        {"not a web URL", [](auto cb) { RsrcManager::loadImageDirectly("file:///etc/passwd", "passwd.png", cb); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero can stand for no answer because both packaged pictures are opaque and have no zero
        // pixel.
        uint32_t seen = 0;
        c.load([&](const RsrcManager::Picture& p) { seen = p->getPixel32(0, 0); });
        EXPECT_EQ(seen, 0u) << "never inside the call";
        rig.pumpHttp = true;
        ASSERT_TRUE(rig.frameUntil([&] { return seen != 0; }, 100));
        EXPECT_EQ(seen, 0xFF123456u) << "the dummy picture";
    }
    // A refused JSON name is answered with a null value, as there is no dummy document in place of
    // the dummy picture.
    bool nullAnswer = false;
    RsrcManager::loadJson("../../secret", [&](const nlohmann::json& v) { nullAnswer = v.is_null(); });
    ASSERT_TRUE(rig.frameUntil([&] { return nullAnswer; }, 5));
    // The direct load would have written its download here had the three parent steps been
    // followed.
    EXPECT_FALSE(std::filesystem::exists(rig.cacheDir.path() / "secret.png"));
}

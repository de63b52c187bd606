#include "tools/asset-gen/AssetCatalogue.h"
#include "tools/asset-gen/PlaceholderArt.h"
#include "tools/asset-gen/Words.h"

#include "support/RsrcRig.h"
#include "support/TempDir.h"

#include "tav/common/RoboArtComposer.h"
#include "tav/common/RsrcManager.h"
#include "tav/menu/MissionTypeButton.h"
#include "tav/talk/TalkPanel.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/world/RaidBattleButton.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/ColorMatrixFilter.h"
#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using assetgen::Asset;
using assetgen::AssetCatalogue;
using assetgen::PlaceholderArt;

namespace {

const std::filesystem::path built = STRELL_BINARY_DIR;

const AssetCatalogue& catalogue()
{
    static const AssetCatalogue c = AssetCatalogue::read(std::filesystem::path(STRELL_SOURCE_DIR) / "tools/asset-gen/catalogue.json");
    return c;
}

// A picture a screen asks for by its name: the file that asks, the folder ("" or "locale/") and the name.
struct Request {
    std::string file;
    std::string folder;
    std::string name;
};

// Calls of loadUI and loadLocaleUI anywhere under src/ whose name is a literal, or a constant of the same file
// that holds one; names put together at run time are not found.
std::vector<Request> requestedPictures()
{
    static const std::regex call(R"re((?:\.|->)(loadUI|loadLocaleUI)\(\s*(?:"([a-z0-9_]+)"|([A-Z][A-Z0-9_]*))\s*,)re");
    static const std::regex constant(R"re(constexpr\s+(?:const\s+)?char\s*(?:const\s*)?\*\s*([A-Z][A-Z0-9_]*)\s*=\s*"([a-z0-9_]+)")re");
    std::vector<Request> found;
    const std::filesystem::path src = std::filesystem::path(STRELL_SOURCE_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        std::map<std::string, std::string> constants;
        for (std::sregex_iterator it(source.begin(), source.end(), constant), end; it != end; ++it)
            constants[(*it)[1]] = (*it)[2];
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
            const std::string name = (*it)[2].matched ? std::string((*it)[2]) : constants[(*it)[3]];
            if (!name.empty())
                found.push_back({std::filesystem::relative(entry.path(), src).string(),
                                 (*it)[1] == "loadLocaleUI" ? "locale/" : "", name});
        }
    }
    return found;
}

} // namespace

TEST(AssetCatalogue, TheBuildTreeHoldsEveryPlaceholderAsDescribed)
{
    EXPECT_EQ(std::filesystem::path(STRELL_RSRC_DIR), built / "rsrc");
    size_t pictures = 0, armatures = 0;
    for (const Asset& asset : catalogue().assets()) {
        SCOPED_TRACE(asset.path);
        const auto file = built / asset.path;
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        if (asset.kind == Asset::Kind::Armature) {
            plat::SkeletonFactory factory;
            factory.parse(plat::FileBytes::read(file));
            EXPECT_EQ(factory.armatureNames(), std::vector<std::string>{asset.label});
            ++armatures;
        }
        if (asset.kind != Asset::Kind::Picture)
            continue;
        ++pictures;
        const plat::Bitmap picture = plat::PngCodec::readFile(file.string());
        EXPECT_EQ(picture.width(), asset.width);
        EXPECT_EQ(picture.height(), asset.height);
        EXPECT_EQ(PlaceholderArt::keyOf(picture), PlaceholderArt::fillColor(asset.basePath, asset.locale));
        EXPECT_GT(picture.getPixel32(PlaceholderArt::KEY_X, PlaceholderArt::KEY_Y) >> 24, 0u) << "a key that survives";
    }
    EXPECT_GT(pictures, 1000u);
    EXPECT_GT(armatures, 10u);
}

TEST(AssetCatalogue, PathsAndSizesTheCatalogueAndTheLayoutsExpect)
{
    struct Case {
        const char* path;
        int width, height;
    };
    for (const Case& c : {Case{"rsrc/test/dummy.png", 64, 64}, Case{"rsrc/field/bg1.png", plat::CanvasSize::width, plat::CanvasSize::height},
                          Case{"rsrc/ui/locale_ko/txt_run.png", 160, 48},
                          // A robo's picture stands on its card 6 px in from either side of the frame, and fills
                          // the detail header's plate of 88 x 61.
                          Case{"rsrc/robo/rob100.png", 88, 60},
                          Case{"rsrc/planet_en/planetname1.png", 200, 40}, Case{"rsrc/boost/boost_big2.png", 160, 160},
                          // A card is its frame's size; the header's buttons and a calendar day's 9-slice the layouts' sizes.
                          Case{"rsrc/embedded/image/card3.png", 100, 116}, Case{"rsrc/embedded/image/mat_cardslot.png", 100, 116},
                          Case{"rsrc/ui/locale/btn_jem.png", 125, 69}, Case{"rsrc/ui/locale_en/btn_menu.png", 64, 67},
                          // The world map's raid button draws its picture whole, at the button's size; the raid
                          // encounter's band spans the screen wherever its scroll stands.
                          Case{"rsrc/ui/locale/btn_raid.png", 138, 111}, Case{"rsrc/ui/warningslide.png", 1400, 130},
                          // Its warning, centred, stands large between the two bands; the world map lays the
                          // NEW tag at its own size on the mission button's corner, over no more than its edge,
                          // and the smaller one over the upgrade and cube buttons' top right corners, as the
                          // gacha's update mark over its button's; a boosted drop's icon keeps the
                          // drop-rate mark to its top left, clear of the multiplier at its right.
                          Case{"rsrc/ui/txt_warning.png", 640, 128}, Case{"rsrc/ui/locale_en/new_2.png", 80, 32},
                          Case{"rsrc/ui/locale/ico_new.png", 48, 20}, Case{"rsrc/ui/locale_en/txt_update2.png", 48, 20},
                          Case{"rsrc/ui/locale/txt_droprate.png", 60, 22},
                          Case{"rsrc/embedded/image/mat_dailybonus1.png", 40, 80},
                          // The raid list's empty slots are the slots' size; a guild raid's mark stays
                          // legible at the quarter size the list draws it at.
                          Case{"rsrc/ui/locale/mat_requestnotice2.png", 300, 95}, Case{"rsrc/ui/locale_en/mat_raidboss2.png", 300, 95},
                          Case{"rsrc/ui/locale/txt_raidboss_type1.png", 240, 72},
                          // A planet's ground fills the talk's background canvas (32 px each side past the screen) and its scroll of 204 px.
                          Case{"rsrc/stage/stage1.png", 1200, plat::CanvasSize::height + 204},
                          // Marks that sit inside a cell or a prize box: the alert frame, the acquired mark, the leader badge.
                          Case{"rsrc/embedded/image/frame_3.png", 148, 128}, Case{"rsrc/ui/locale/txt_acquired.png", 84, 32},
                          Case{"rsrc/ui/locale_en/unitleader.png", 100, 28},
                          // The energy badge stands between a card's top and its picture, and left of the cost a
                          // deck slot writes beside it; the large-robo mark fits a property row.
                          Case{"rsrc/embedded/image/ico_energy_rect2.png", 24, 20},
                          Case{"rsrc/embedded/image/ico_largesize.png", 24, 24},
                          // A zone's symbol strips hold frames of the sizes the world map cuts them in.
                          Case{"rsrc/ui/stagesymbol_battle.png", 6 * 130, 124}, Case{"rsrc/ui/stagesymbol_boss.png", 4 * 156, 122},
                          // A mode's caption, 30 px into its row, ends before a time attack's time 174 px in.
                          Case{"rsrc/ui/locale/txt_stagemode_timeattack_def.png", 140, 48},
                          Case{"rsrc/ui/locale_en/txt_stagemode_timeattack_sel.png", 140, 48}}) {
        SCOPED_TRACE(c.path);
        const Asset* asset = catalogue().find(c.path);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->width, c.width);
        EXPECT_EQ(asset->height, c.height);
    }
    for (const char* path : {"rsrc/test/dummy.mp3", "rsrc/test/_10.png", "rsrc/robo/_100.png", "rsrc/robo/_101.png",
                             "rsrc/effect/eff_skillstart.png", "rsrc/other/levelup.png", "rsrc/emo/1.png", "rsrc/music/menu_a0.mp3", "rsrc/voice/1.mp3",
                             "rsrc/embedded/sound/_2005_mp3.mp3", "rsrc/json/eventTitleImage.json",
                             "rsrc/json_ko/eventTitleImage.json", "rsrc/html/maintenance.html",
                             "rsrc/font_ko/EmbedFont.ttf", "rsrc/ui/locale/txt_close2.png",
                             "rsrc/ui/locale/txt_maintenanceinfo.png"})
        EXPECT_TRUE(catalogue().find(path)) << path;
    EXPECT_FALSE(catalogue().find("rsrc/robo/rob101.png")) << "robo 101 shows the art of 100";
    const Asset* energy = catalogue().find("rsrc/embedded/image/ico_energy_rect2.png");
    ASSERT_TRUE(energy);
    EXPECT_LE(tav::RoboArtComposer::ENERGY_Y + energy->height, tav::RoboArtComposer::PICTURE_Y)
        << "the robo picture stamped after the badge would cover it";

    // The dummy armature stands in for any file, so it carries every label a caller waits on.
    const auto dummy = plat::SkeletonFile::read(plat::FileBytes::read(built / "rsrc/test/_10.png"));
    std::set<std::string> labels;
    for (const auto& animation : dummy.data.armatures.at(0).animations)
        labels.insert(animation.name);
    for (const auto& label : plat::PlaceholderArmature::dummyLabels())
        EXPECT_TRUE(labels.count(label.name)) << label.name;
}

namespace {

const AssetCatalogue& withGame()
{
    static const AssetCatalogue c = AssetCatalogue::read(std::filesystem::path(STRELL_SOURCE_DIR) / "tools/asset-gen/catalogue.json",
                                                         std::filesystem::path(STRELL_SOURCE_DIR) / "data/settings/game.json");
    return c;
}

} // namespace

TEST(AssetCatalogue, EveryPictureTheScreensAskForByNameIsBuiltInTheFolderTheyAskIn)
{
    const std::vector<Request> requests = requestedPictures();
    // The scan sees both kinds of call, by literal and by a constant.
    const auto asked = [&](const std::string& folder, const std::string& name) {
        return std::any_of(requests.begin(), requests.end(),
                           [&](const Request& r) { return r.folder == folder && r.name == name; });
    };
    EXPECT_TRUE(asked("locale/", "title_dailybonus"));
    EXPECT_TRUE(asked("locale/", "btn_jem"));
    std::string missing;
    for (const Request& r : requests)
        if (!catalogue().find("rsrc/ui/" + r.folder + r.name + ".png"))
            missing += "\n  " + r.file + " asks for rsrc/ui/" + r.folder + r.name + ".png";
    EXPECT_TRUE(missing.empty()) << "pictures no catalogue entry builds:" << missing;
}

TEST(AssetCatalogue, EveryCaptionPictureHasItsWordsInTheTable)
{
    // The pictures that show words, as the build writes them from the sample game: each needs its
    // Japanese and English caption, which the other locales repeat.
    size_t captioned = 0;
    for (const Asset& asset : withGame().assets()) {
        if (asset.kind != Asset::Kind::Picture)
            continue;
        EXPECT_NE(std::find(PlaceholderArt::styles().begin(), PlaceholderArt::styles().end(), asset.style),
                  PlaceholderArt::styles().end())
            << asset.path << " has the unknown kind " << asset.style;
        if (!PlaceholderArt::drawsCaption(asset.style))
            continue;
        ++captioned;
        EXPECT_FALSE(withGame().caption(asset.label, "").empty()) << asset.path << ": no Japanese caption";
        EXPECT_FALSE(withGame().caption(asset.label, "en").empty()) << asset.path << ": no English caption";
        EXPECT_FALSE(asset.caption.empty()) << asset.path;
    }
    EXPECT_GT(captioned, 100u);
    EXPECT_EQ(withGame().find("rsrc/ui/locale/txt_gamestart.png")->caption, "ゲームスタート");
    EXPECT_EQ(withGame().find("rsrc/ui/locale_en/txt_gamestart.png")->caption, "Game Start");
    EXPECT_EQ(withGame().find("rsrc/ui/locale_fr/txt_gamestart.png")->caption, "Game Start");
    // A planet's name picture shows the planet's title from the game description, under its name id.
    EXPECT_EQ(withGame().find("rsrc/planet_en/planetname1.png")->caption, "Terra Nova");
    EXPECT_EQ(withGame().find("rsrc/planet/planetname30.png")->caption, "フェスティバルムーン");
    // A link banner's picture is a banner that shows its banner's title, under its banner id.
    for (const auto& [path, title] : {std::pair{"rsrc/banner_en/1.png", "Official site"}, std::pair{"rsrc/banner/2.png", "近日公開"}}) {
        const Asset* banner = withGame().find(path);
        ASSERT_TRUE(banner) << path;
        EXPECT_EQ(banner->style, "banner") << path;
        EXPECT_EQ(banner->caption, title) << path;
    }
}

namespace {

// Kana, CJK ideographs and their punctuation, and full-width forms: words a player who reads no
// Japanese cannot read.
bool hasJapaneseScript(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length && at + i < text.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF))
            return true;
        at += length;
    }
    return false;
}

} // namespace

TEST(AssetCatalogue, SharedPicturesTheGameLoadsReadTheSameInEveryLanguage)
{
    // A picture of a folder without the locale rule is the one file for Japanese and English
    // players alike. The game asks for these from there: the built-in and "image" pictures, the
    // "ui" ones its loadUI calls name, and those a screen loads from "ui" through its own helper.
    std::set<std::string> asked;
    for (const Request& r : requestedPictures())
        if (r.folder.empty())
            asked.insert("rsrc/ui/" + r.name + ".png");
    for (const char* name : {"txt_warning", "linelinktxt_hp", "linelinktxt_sp"})
        asked.insert(std::string("rsrc/ui/") + name + ".png");
    const auto loaded = [&](const Asset& asset) {
        return asset.path.rfind("rsrc/embedded/image/", 0) == 0 || asset.path.rfind("rsrc/image/", 0) == 0 || asked.count(asset.path);
    };
    std::set<std::string> checked;
    for (const Asset& asset : withGame().assets()) {
        if (asset.kind != Asset::Kind::Picture || !asset.shared || !loaded(asset) || !PlaceholderArt::drawsCaption(asset.style))
            continue;
        checked.insert(asset.path);
        EXPECT_FALSE(asset.caption.empty()) << asset.path;
        EXPECT_FALSE(hasJapaneseScript(asset.caption)) << asset.path << " shows \"" << asset.caption << "\"";
    }
    for (const char* path : {"rsrc/ui/txt_warning.png", "rsrc/ui/linelinktxt_hp.png", "rsrc/embedded/image/mat_balloon_tips.png"})
        EXPECT_TRUE(checked.count(path)) << path;
    EXPECT_EQ(withGame().find("rsrc/ui/linelinktxt_hp.png")->caption, "HP LINK");

    // The shared words belong to the shared picture alone: a locale folder keeps its own.
    strelltest::TempDir dir;
    const std::string own = R"({"locales": ["en"], "kinds": [{"match": "txt_*", "kind": "caption"}],
        "sets": {"ui": ["txt_warning"]},
        "pictures": [{"folder": "rsrc/ui", "file": "{}", "set": "ui", "size": [160, 48]},
                     {"folder": "rsrc/ui/locale", "file": "{}", "set": "ui", "size": [160, 48], "locale": true}],
        "armatures": [], "sounds": [], "documents": [], "pages": [], "fonts": []})";
    const std::string captions = R"({"txt_warning": {"ja": "警告", "en": "Warning", "any": "WARNING"}})";
    plat::FileBytes::write(dir.path() / "catalogue.json", {own.begin(), own.end()});
    plat::FileBytes::write(dir.path() / "captions.json", {captions.begin(), captions.end()});
    const auto small = AssetCatalogue::read(dir.path() / "catalogue.json");
    for (const auto& [path, words] : {std::pair{"rsrc/ui/txt_warning.png", "WARNING"}, std::pair{"rsrc/ui/locale/txt_warning.png", "警告"},
                                      std::pair{"rsrc/ui/locale_en/txt_warning.png", "Warning"}}) {
        const Asset* asset = small.find(path);
        ASSERT_TRUE(asset) << path;
        EXPECT_EQ(asset->caption, words) << path;
    }
}

TEST(AssetCatalogue, KindRulesPatternsAndEntriesSayHowAPictureIsDrawn)
{
    struct Case {
        const char* path;
        const char* style;
        const char* glyph;
        int columns, rows;
    };
    for (const Case& c : {Case{"rsrc/ui/locale_en/btn_battle.png", "captionButton", "swords", 1, 1},
                          Case{"rsrc/ui/locale_en/btn_raid.png", "countdownButton", "star", 1, 1},
                          Case{"rsrc/embedded/image/btn_matorange.png", "button", "", 1, 1},
                          Case{"rsrc/ui/locale/txt_check.png", "caption", "", 1, 1},
                          Case{"rsrc/embedded/image/money.png", "icon", "coin", 1, 1},
                          // An empty box, or every box would look ticked.
                          Case{"rsrc/embedded/image/checkbox.png", "panel", "", 1, 1},
                          Case{"rsrc/embedded/image/check.png", "icon", "check", 1, 1},
                          // A zone's star of a campaign not cleared is no gold one.
                          Case{"rsrc/ui/stageclear_star0.png", "icon", "starslot", 1, 1},
                          Case{"rsrc/embedded/image/mat_balloon3.png", "balloon", "", 1, 1},
                          Case{"rsrc/embedded/image/mat_yellow.png", "panel", "", 1, 1},
                          // An empty slot says so, rather than looking like a frame waiting for its row.
                          Case{"rsrc/ui/locale_en/mat_requestnotice2.png", "emptySlot", "", 1, 1},
                          // The stage start's body hides the world map's zones and balloons below it.
                          Case{"rsrc/ui/mat_stagestart.png", "window", "", 1, 1},
                          Case{"rsrc/ui/frame_1.png", "cell", "", 4, 1},
                          Case{"rsrc/ui/finger.png", "icon", "finger", 4, 1},
                          // The skill-ready mark stands above its robo and points down at it.
                          Case{"rsrc/embedded/image/touch.png", "icon", "finger-down", 1, 1},
                          // Each frame of a caption strip shows the whole caption, not its half.
                          Case{"rsrc/ui/linelinktxt_sp.png", "label", "", 2, 1},
                          Case{"rsrc/embedded/image/mat_pedestal_red.png", "pedestal", "", 1, 2},
                          Case{"rsrc/field/bg3.png", "field", "", 1, 1},
                          Case{"rsrc/robo/cutin100.png", "cutin", "", 1, 1},
                          // The battle intro's FIGHT logo drops onto the stage logo, as large as it.
                          Case{"rsrc/ui/locale_en/txt_fight.png", "logo", "", 1, 1},
                          Case{"rsrc/ui/enemy_incoming.png", "notice", "", 4, 1},
                          Case{"rsrc/planet/planet2.png", "planet", "", 1, 1},
                          // The large robo's mark on a card is no extra rarity star, nor is the
                          // quick skill's beside it.
                          Case{"rsrc/embedded/image/ico_largesize.png", "icon", "large", 1, 1},
                          Case{"rsrc/embedded/image/ico_sp.png", "icon", "bolt", 1, 1},
                          // The mission tab shrinks its "NEW" to a small tag, the gacha's update mark and
                          // the drop-rate mark are ones; the raid encounter's warning stands large between its bands.
                          Case{"rsrc/ui/locale_en/new_2.png", "tag", "", 1, 1},
                          Case{"rsrc/ui/locale/ico_new.png", "tag", "", 1, 1},
                          Case{"rsrc/ui/locale/txt_update2.png", "tag", "", 1, 1},
                          Case{"rsrc/ui/locale_en/txt_droprate.png", "tag", "", 1, 1},
                          Case{"rsrc/ui/txt_warning.png", "tag", "", 1, 1},
                          // Built-in pictures every language shares say it without words.
                          Case{"rsrc/embedded/image/guide.png", "icon", "question", 1, 1},
                          Case{"rsrc/embedded/image/loading_txt.png", "icon", "dots", 1, 1},
                          Case{"rsrc/ui/hidetalk.png", "icon", "mute", 1, 1},
                          // The talk's own hide button stays a caption in each locale.
                          Case{"rsrc/ui/locale_en/hidetalk.png", "label", "", 1, 1}}) {
        SCOPED_TRACE(c.path);
        const Asset* asset = catalogue().find(c.path);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->style, c.style);
        EXPECT_EQ(asset->glyph, c.glyph);
        EXPECT_EQ(asset->columns, c.columns);
        EXPECT_EQ(asset->rows, c.rows);
    }

    // A new picture of a known kind is one entry of a set; what it says wins over the rules.
    strelltest::TempDir dir;
    const std::string own = R"({"locales": ["en"], "kinds": [{"match": "btn_*", "kind": "captionButton"}],
        "sets": {"ui": ["btn_ok", {"name": "btn_gift", "size": [100, 40], "kind": "button", "glyph": "present"}]},
        "pictures": [{"folder": "rsrc/ui", "file": "{}", "set": "ui", "size": [160, 48], "locale": true}],
        "armatures": [], "sounds": [], "documents": [], "pages": [], "fonts": []})";
    const std::string captions = R"({"btn_ok": {"ja": "決定", "en": "OK"}})";
    plat::FileBytes::write(dir.path() / "catalogue.json", {own.begin(), own.end()});
    plat::FileBytes::write(dir.path() / "captions.json", {captions.begin(), captions.end()});
    const auto small = AssetCatalogue::read(dir.path() / "catalogue.json");
    const Asset* gift = small.find("rsrc/ui_en/btn_gift.png");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->style, "button");
    EXPECT_EQ(gift->glyph, "present");
    EXPECT_EQ(gift->width, 100);
    const Asset* ok = small.find("rsrc/ui/btn_ok.png");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->style, "captionButton");
    EXPECT_EQ(ok->caption, "決定");
    EXPECT_EQ(small.find("rsrc/ui_en/btn_ok.png")->caption, "OK");
    // The picture as drawn: the size asked for, the key in its corner.
    const plat::Bitmap drawn = PlaceholderArt::picture(*gift);
    EXPECT_EQ(drawn.width(), 100);
    EXPECT_EQ(PlaceholderArt::keyOf(drawn), PlaceholderArt::fillColor(gift->basePath, "en"));
}

TEST(AssetCatalogue, ACountdownButtonsWordStandsWhereTheGameLaysItsPlate)
{
    EXPECT_EQ(PlaceholderArt::COUNTDOWN_PLATE_HEIGHT, tav::RaidBattleButton::PLATE_HEIGHT);
    const auto brightness = [](uint32_t c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
    for (const char* path : {"rsrc/ui/locale/btn_raid.png", "rsrc/ui/locale_en/btn_raid.png"}) {
        SCOPED_TRACE(path);
        const Asset* asset = catalogue().find(path);
        ASSERT_TRUE(asset);
        ASSERT_FALSE(asset->caption.empty());
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        const int plate = drawn.height() - PlaceholderArt::COUNTDOWN_PLATE_HEIGHT;
        // Between the rescue notice's place and the plate's, the rows are plain face, each one colour
        // across: the word stands wholly where the plate covers it while a count-down runs.
        int marked = 0;
        for (int y = 12 + 30 + 1; y < plate; ++y)
            for (int x = 16; x < drawn.width() - 16; ++x)
                marked += drawn.getPixel32(x, y) != drawn.getPixel32(drawn.width() / 2, y);
        EXPECT_EQ(marked, 0);
        int white = 0;
        for (int y = plate; y < drawn.height(); ++y)
            for (int x = tav::RaidBattleButton::PLATE_INSET; x < drawn.width() - tav::RaidBattleButton::PLATE_INSET; ++x)
                white += drawn.getPixel32(x, y) == 0xFFFFFFFF;
        EXPECT_GT(white, 20) << "the word";
        // No plate of the picture's own, which would stand empty while no count-down runs: beside
        // the word the face is hardly darker than above it, where a plate is far darker.
        EXPECT_GT(brightness(drawn.getPixel32(7, drawn.height() - 14)), brightness(drawn.getPixel32(7, plate - 4)) * 3 / 4);
        // The raid button lays its rescue notice at (6, 12) over the upper part: the glyph lies wholly
        // under it, no tip of it white beside or above the notice.
        const Asset* notice = catalogue().find(std::string(path).replace(std::string(path).find("btn_raid"), 8, "txt_requestnotice"));
        ASSERT_TRUE(notice);
        // Whitish: the glyph's edge is blended into the face, which is never near white itself.
        const auto whitish = [](uint32_t c) { return (c >> 16 & 0xFF) >= 0xC0 && (c >> 8 & 0xFF) >= 0xC0 && (c & 0xFF) >= 0xC0; };
        int peeking = 0;
        for (int y = 0; y < 12 + notice->height; ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const bool covered = y >= 12 && x >= 6 && x < 6 + notice->width;
                peeking += !covered && whitish(drawn.getPixel32(x, y));
            }
        EXPECT_EQ(peeking, 0);
    }
}

TEST(AssetCatalogue, TheStreakTablesTitlePictureStandsAsLargeAsThePointTablesTitleText)
{
    // The match league's two reward tables share one dialog: the streak table titles it with this
    // picture, the point table with its title text at 38 px. The picture's letters are as tall.
    const auto inkRows = [](const plat::Bitmap& b, const std::function<bool(uint32_t)>& ink) {
        int first = b.height(), last = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (ink(b.getPixel32(x, y))) {
                    first = std::min(first, y);
                    last = y;
                    break;
                }
        return last - first + 1;
    };
    for (const char* path : {"rsrc/ui/locale/txt_winchainbonus.png", "rsrc/ui/locale_en/txt_winchainbonus.png"}) {
        SCOPED_TRACE(path);
        const Asset* asset = catalogue().find(path);
        ASSERT_TRUE(asset);
        ASSERT_FALSE(asset->caption.empty());
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        const int pictureLetters = inkRows(drawn, [](uint32_t c) {
            return (c >> 24) == 0xFF && (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200;
        });
        plat::TextField text;
        plat::TextFormat format;
        format.font = assetgen::Words::fontOf(asset->locale);
        format.size = 38;
        format.color = 0xFFFFFF;
        text.setFormat(format);
        text.setText(asset->caption);
        text.setWidth(4096);
        text.setHeight(200);
        const int textLetters = inkRows(text.render(), [](uint32_t c) { return (c >> 24) > 0x80; });
        ASSERT_GT(textLetters, 20);
        EXPECT_GE(pictureLetters, textLetters - 1);
    }
}

TEST(AssetCatalogue, ACellsMarksHoldEveryFrameTheBattleCutsThemIn)
{
    // A strip narrower than the frames a sprite cuts it in is read past its edge: the enemy notice
    // once showed the range tag and the pointing hands packed beside it.
    struct Case {
        const char* path;
        int frameWidth, frameHeight, frames;
    };
    for (const Case& c : {Case{"rsrc/ui/frame_1.png", 120, 120, 2}, Case{"rsrc/ui/target_2.png", 120, 120, 4},
                          Case{"rsrc/ui/enemy_incoming.png", 120, 140, 4}}) {
        SCOPED_TRACE(c.path);
        const Asset* asset = catalogue().find(c.path);
        ASSERT_TRUE(asset);
        EXPECT_GE(asset->width, c.frameWidth * c.frames);
        EXPECT_GE(asset->height, c.frameHeight);
        EXPECT_EQ(asset->width / asset->columns, c.frameWidth);
        EXPECT_EQ(asset->height / asset->rows, c.frameHeight);
    }
    // Each of the notice's frames carries its warning mark and its pointer, and the frame's lower
    // part stays clear over the cell.
    const Asset* notice = catalogue().find("rsrc/ui/enemy_incoming.png");
    ASSERT_TRUE(notice);
    const plat::Bitmap drawn = PlaceholderArt::picture(*notice);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        int white = 0, red = 0, below = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = frame * 120; x < frame * 120 + 120; ++x) {
                const uint32_t c = drawn.getPixel32(x, y);
                white += y < 34 && c == 0xFFFFFFFF;
                red += y >= 34 && y < 110 && (c >> 24) == 0xFF && (c >> 16 & 0xFF) > (c & 0xFF) + 80 && (c >> 16 & 0xFF) > (c >> 8 & 0xFF) + 80;
                below += y >= 115 && (c >> 24) > 0x20;
            }
        EXPECT_GT(white, 20);
        EXPECT_GT(red, 200);
        EXPECT_EQ(below, 0);
    }
}

TEST(AssetCatalogue, ACutInsMachineStandsWhereTheTalksShuttersAndTheScreenEdgeLeaveItInView)
{
    // A standing cut-in reaches 400 px in from its screen edge, and the talk's shutters leave the
    // band from y 102 to y 436 (from y 122 when the speaker is dimmed 20 px lower). Its chest, which
    // carries the armature's key, stands inside that; around the machine the picture is
    // see-through, so the scene behind it shows.
    for (const char* path : {"rsrc/robo/cutin100.png", "rsrc/robo/cutin200.png"}) {
        SCOPED_TRACE(path);
        const Asset* asset = withGame().find(path);
        ASSERT_TRUE(asset);
        const plat::Bitmap picture = PlaceholderArt::picture(*asset);
        const uint32_t key = PlaceholderArt::fillColor("rsrc/robo/_" + std::string(path).substr(15, 3) + ".png");
        int top = picture.height(), bottom = -1, right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.getPixel32(x, y) == key) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    right = std::max(right, x);
                }
        ASSERT_GE(bottom, 0);
        EXPECT_GE(top, 122);
        EXPECT_LE(bottom, 436);
        // Either side shows the picture's first 400 columns: the left one is mirrored.
        EXPECT_LT(right, 400);
        for (const auto& [x, y] : {std::pair{0, picture.height() - 1}, std::pair{picture.width() - 1, 0},
                                   std::pair{picture.width() - 1, picture.height() - 1}})
            EXPECT_EQ(picture.getPixel32(x, y) >> 24, 0u) << x << "," << y;
    }
}

TEST(AssetCatalogue, AFieldIsGroundAloneForTheScreensLaidOverIt)
{
    // The battle stamps its own cell frames on the field, and the lobbies, the shops and the
    // garage lay their screens over the same picture: no cell of a grid is painted in it. Below
    // the horizon each row of the ground is one colour from edge to edge.
    for (const char* path : {"rsrc/field/bg1.png", "rsrc/field/bg3.png"}) {
        SCOPED_TRACE(path);
        const Asset* asset = catalogue().find(path);
        ASSERT_TRUE(asset);
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        for (int y : {200, 320, 500}) {
            const uint32_t ground = drawn.getPixel32(0, y);
            int other = 0;
            for (int x = 0; x < drawn.width(); ++x)
                other += drawn.getPixel32(x, y) != ground;
            EXPECT_EQ(other, 0) << "row " << y;
        }
    }
}

TEST(AssetCatalogue, ArrowsAndTheDeckTabsGroundCarryNoNumberOfTheirName)
{
    // The white strokes of a number stand in the lower right quarter; a deck tab's ground has no white
    // at all, as the game writes its letter there.
    const struct {
        const char* path;
        bool wholePicture;
    } cases[] = {
        {"rsrc/embedded/image/ico_deck3.png", true},
        {"rsrc/embedded/image/cg_arrow4.png", false},
        {"rsrc/embedded/image/status_arrow2.png", false},
        {"rsrc/embedded/image/status_arrow3.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Asset* asset = catalogue().find(c.path);
        ASSERT_TRUE(asset);
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        const int left = c.wholePicture ? 0 : drawn.width() / 2, top = c.wholePicture ? 0 : drawn.height() / 2;
        int white = 0;
        for (int y = top; y < drawn.height(); ++y)
            for (int x = left; x < drawn.width(); ++x)
                white += drawn.getPixel32(x, y) == 0xFFFFFFFF;
        EXPECT_EQ(white, 0);
    }
}

TEST(AssetCatalogue, TheNewTagsLettersReadAtTheHeightsTheScreensShrinkItTo)
{
    // The mission tab draws the tag 16 px high and a mission's row 30 px: the white letters still
    // stand over most of those rows, and keep off the tag's top and bottom edge.
    for (const char* path : {"rsrc/ui/locale/new_2.png", "rsrc/ui/locale_en/new_2.png", "rsrc/ui/locale_ko/new_2.png",
                             "rsrc/image_en/new_2.png"}) {
        const Asset* asset = catalogue().find(path);
        ASSERT_TRUE(asset) << path;
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        for (const int height : {tav::MissionTypeButton::MARK_HEIGHT, 30, drawn.height()}) {
            SCOPED_TRACE(testing::Message() << path << " at " << height << " px");
            const plat::Bitmap shown = drawn.scaled(std::max(1, drawn.width() * height / drawn.height()), height);
            int first = height, last = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const uint32_t c = shown.getPixel32(x, y);
                    if ((c >> 24) == 0xFF && (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200) {
                        first = std::min(first, y);
                        last = y;
                        break;
                    }
                }
            ASSERT_GE(last, 0) << "no letter";
            EXPECT_GE(last - first + 1, height * 0.6);
            EXPECT_GT(first, 0);
            EXPECT_LT(last, height - 1);
        }
    }
}

TEST(AssetCatalogue, TheLoadingMarksWordsTurnRoundTheMarkNeverOverIt)
{
    // The busy indicator centres both pictures on the canvas and turns the words about their
    // centre: whatever the angle, no stroke of the words reaches into the mark.
    const Asset* mark = catalogue().find("rsrc/embedded/image/loading.png");
    const Asset* words = catalogue().find("rsrc/embedded/image/loading_txt.png");
    ASSERT_TRUE(mark && words);
    auto reach = [](const plat::Bitmap& b, bool nearest) {
        double found = nearest ? 1e9 : 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if ((b.getPixel32(x, y) >> 24) > 16) {
                    const double d = std::hypot(x + 0.5 - b.width() / 2.0, y + 0.5 - b.height() / 2.0);
                    found = nearest ? std::min(found, d) : std::max(found, d);
                }
        return found;
    };
    const double markReach = reach(PlaceholderArt::picture(*mark), false);
    const double wordsNearest = reach(PlaceholderArt::picture(*words), true);
    EXPECT_GT(markReach, 20);
    EXPECT_LT(wordsNearest, 1e9) << "the words draw nothing";
    EXPECT_GT(wordsNearest, markReach + 4);
}

TEST(AssetCatalogue, TheBattleSpeedSwitchIsTwoWholeButtonsOneAShownFrameEach)
{
    // The battle shows one 64 px frame of the strip at a time: each frame holds a whole disc (its
    // left and right rims opaque), and the fast frame looks other than the normal one.
    const Asset* asset = catalogue().find("rsrc/embedded/image/ico_forward.png");
    ASSERT_TRUE(asset);
    const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
    ASSERT_EQ(drawn.width(), 2 * drawn.height());
    const int side = drawn.height();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(drawn.getPixel32(frame * side + 4, side / 2) >> 24, 0xFFu);
        EXPECT_EQ(drawn.getPixel32(frame * side + side - 4, side / 2) >> 24, 0xFFu);
    }
    int differing = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            differing += drawn.getPixel32(x, y) != drawn.getPixel32(side + x, y);
    EXPECT_GT(differing, side);
}

TEST(AssetCatalogue, AnEmptyPedestalShowsNoBarWhereTheResultScreensLayTheGauge)
{
    // A result screen lays a robo's 110 x 14 experience gauge on its pedestal, 31 px above the
    // slot's bottom; an empty slot shows the pedestal alone. A light bar drawn there read as an empty
    // gauge row: round the gauge's place the drawn frame is one solid surface, each row a single
    // colour and each row close to the next, with no edge of a bar or plate of its own.
    using tav::DeckRoboSprite;
    constexpr int GAUGE_W = 110, GAUGE_H = 14, GAUGE_ABOVE_BOTTOM = 31, MARGIN_X = 4, MARGIN_Y = 2;
    const int frameTop = DeckRoboSprite::HEIGHT - int(DeckRoboSprite::PEDESTAL_RAISE) - DeckRoboSprite::PEDESTAL_HEIGHT;
    const int gaugeX = (DeckRoboSprite::WIDTH - GAUGE_W) / 2;
    const int gaugeY = DeckRoboSprite::HEIGHT - GAUGE_H - GAUGE_ABOVE_BOTTOM - frameTop;
    const auto channelGap = [](uint32_t a, uint32_t b) {
        int gap = 0;
        for (int shift : {24, 16, 8, 0})
            gap = std::max(gap, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        return gap;
    };
    for (const char* path : {"rsrc/embedded/image/mat_pedestal_gray.png", "rsrc/embedded/image/mat_pedestal_red.png"}) {
        SCOPED_TRACE(path);
        const Asset* asset = catalogue().find(path);
        ASSERT_TRUE(asset);
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        ASSERT_EQ(drawn.width(), DeckRoboSprite::WIDTH);
        ASSERT_GE(drawn.height(), DeckRoboSprite::PEDESTAL_HEIGHT);
        uint32_t above = 0;
        for (int y = gaugeY - MARGIN_Y; y < gaugeY + GAUGE_H + MARGIN_Y; ++y) {
            const uint32_t row = drawn.getPixel32(gaugeX - MARGIN_X, y);
            EXPECT_EQ(row >> 24, 0xFFu) << "row " << y << ": solid";
            for (int x = gaugeX - MARGIN_X; x < gaugeX + GAUGE_W + MARGIN_X; ++x)
                ASSERT_LE(channelGap(drawn.getPixel32(x, y), row), 2) << "row " << y << " column " << x;
            if (y > gaugeY - MARGIN_Y)
                EXPECT_LE(channelGap(row, above), 8) << "rows " << y - 1 << " and " << y;
            above = row;
        }
    }
}


TEST(AssetCatalogue, TheGuidesFaceStaysInsideItsRoundFrame)
{
    // The login present lays the face over its frame's corner: a bust cut at the picture's square
    // edges showed shoulders ending flat in mid-air. Outside the round frame nothing is seen (the
    // picture's key is all but transparent there), and the frame's edge is seen all round.
    const Asset* asset = catalogue().find("rsrc/embedded/image/face_guide.png");
    ASSERT_TRUE(asset);
    const plat::Bitmap face = PlaceholderArt::picture(*asset);
    ASSERT_EQ(face.width(), face.height());
    const double c = face.width() / 2.0, r = c - 1;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (std::hypot(x + 0.5 - c, y + 0.5 - c) > r + 1)
                ASSERT_LE(face.getPixel32(x, y) >> 24, 1u) << x << ", " << y;
    for (int degrees = 0; degrees < 360; degrees += 45) {
        const double a = degrees * std::numbers::pi / 180;
        const int x = int(c + std::cos(a) * (r - 1)), y = int(c + std::sin(a) * (r - 1));
        EXPECT_EQ(face.getPixel32(x, y) >> 24, 0xFFu) << degrees;
    }
}
TEST(AssetCatalogue, AWarningBandLooksTheSameAfterEachJumpBackOfItsScroll)
{
    const Asset* band = catalogue().find("rsrc/ui/warningslide.png");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->style, "warningBand");
    const plat::Bitmap drawn = PlaceholderArt::picture(*band);
    const int period = PlaceholderArt::WARNING_BAND_PERIOD;
    int differing = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x + period < drawn.width(); ++x) {
            // The key pixel in the corner is the one mark that may stand alone.
            if (x == PlaceholderArt::KEY_X && y == PlaceholderArt::KEY_Y)
                continue;
            const uint32_t pixel = drawn.getPixel32(x, y);
            colours.insert(pixel);
            differing += pixel != drawn.getPixel32(x + period, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colours.size(), 3u) << "a striped band, not a plain one";
}

namespace {

double luminance(uint32_t argb)
{
    const auto channel = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16 & 0xFF) + 0.7152 * channel(argb >> 8 & 0xFF) + 0.0722 * channel(argb & 0xFF);
}

double contrast(uint32_t a, uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(AssetCatalogue, PlatesHoldTheDarkWordsWrittenOnThemReadably)
{
    // The ticked rescue plate and the reinforcement notice's description box write dark brown on
    // the yellow plate, a material robo's garage card its caption in dark grey: their centres are
    // opaque and light enough for those words at the usual 4.5 : 1.
    struct Case {
        const char* path;
        std::vector<uint32_t> inks;
    };
    for (const Case& c : {Case{"rsrc/embedded/image/mat_yellow.png", {0xFF663300u, 0xFF4D3F14u}},
                          Case{"rsrc/embedded/image/mat_unit_exp.png", {0xFF4D4D4Du}}}) {
        SCOPED_TRACE(c.path);
        const Asset* plate = catalogue().find(c.path);
        ASSERT_TRUE(plate);
        const plat::Bitmap drawn = PlaceholderArt::picture(*plate);
        const uint32_t centre = drawn.getPixel32(drawn.width() / 2, drawn.height() / 2);
        EXPECT_EQ(centre >> 24, 0xFFu);
        for (const uint32_t ink : c.inks)
            EXPECT_GE(contrast(centre, ink), 4.5) << std::hex << ink;
    }
    const Asset* yellow = catalogue().find("rsrc/embedded/image/mat_yellow.png");
    const uint32_t centre = PlaceholderArt::picture(*yellow).getPixel32(yellow->width / 2, yellow->height / 2);
    EXPECT_GT((centre >> 16 & 0xFF), (centre & 0xFF) + 40) << "yellow, not white";
}

TEST(AssetCatalogue, APanelsStretchedCellIsItsCentreNotItsBorder)
{
    // A screen's 9-slice repeats the cell at its stretch grid across the width it asks for. Where
    // that cell lies on the frame's border, the picture comes out as a wide band of border beside
    // its own centre, and words written across the two stand on two colours (the stage result's
    // bonus box was light on the left, dark on the right): the cell must be the centre's colour.
    struct Case {
        const char* path;
        int gridX, gridY;
    };
    for (const Case& c : {Case{"rsrc/embedded/image/mat_clearrank_right.png", 2, 35},
                          Case{"rsrc/embedded/image/mat_clearrank_left.png", 30, 31},
                          Case{"rsrc/embedded/image/mat_unit.png", 15, 15}}) {
        SCOPED_TRACE(c.path);
        const Asset* asset = catalogue().find(c.path);
        ASSERT_TRUE(asset);
        const plat::Bitmap drawn = PlaceholderArt::picture(*asset);
        const uint32_t centre = drawn.getPixel32(drawn.width() / 2, c.gridY);
        for (int x = c.gridX; x < c.gridX + 2; ++x)
            EXPECT_EQ(drawn.getPixel32(x, c.gridY), centre) << "column " << x << std::hex << " centre " << centre;
    }
}

TEST(AssetCatalogue, ATalksNamePlateHoldsTheWhiteNameReadablyOnEitherSide)
{
    // The talk writes the speaker's name in white on the plate over the light lower shutter, and
    // turns the plate's hue for the side that is not the player's: both plates are opaque and dark
    // enough for white at 4.5 : 1, and the two sides differ in colour.
    const Asset* plate = catalogue().find("rsrc/ui/mat_talk.png");
    ASSERT_TRUE(plate);
    const plat::Bitmap player = PlaceholderArt::picture(*plate);
    plat::Bitmap other = player;
    plat::ColorMatrixFilter{tav::TalkPanel::getHueMatrix(tav::TalkPanel::HUE_OTHER_SIDE)}.apply(other);
    const uint32_t mine = player.getPixel32(player.width() / 2, player.height() / 2);
    const uint32_t theirs = other.getPixel32(other.width() / 2, other.height() / 2);
    for (const uint32_t centre : {mine, theirs}) {
        SCOPED_TRACE(testing::Message() << std::hex << centre);
        EXPECT_EQ(centre >> 24, 0xFFu);
        EXPECT_GE(contrast(centre, 0xFFFFFFFF), 4.5);
    }
    const auto spread = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {16, 8, 0})
            d += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        return d;
    };
    EXPECT_GT(spread(mine, theirs), 60);
}

TEST(AssetCatalogue, EveryPictureOfARoboShowsItsMachineWithTheArmaturesKeyOnItsChest)
{
    // The battle, the card, the icon and the cut-in draw one machine; the chest plate carries the
    // key of the armature, where the battle's tests look for it (30 px above the feet).
    const uint32_t key = PlaceholderArt::fillColor("rsrc/robo/_100.png");
    const Asset* armature = withGame().find("rsrc/robo/_100.png");
    ASSERT_TRUE(armature);
    const plat::Bitmap body = PlaceholderArt::armatureBody(*armature);
    for (int dy : {-8, 0, 7})
        EXPECT_EQ(body.getPixel32(body.width() / 2, body.height() - 30 + dy), key) << dy;
    for (const char* path : {"rsrc/robo/rob100.png", "rsrc/robo/face100.png", "rsrc/robo/cutin100.png"}) {
        const plat::Bitmap picture = PlaceholderArt::picture(*withGame().find(path));
        size_t chest = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                chest += picture.getPixel32(x, y) == key;
        EXPECT_GT(chest, 20u) << path;
    }
    // Robos that only stand in the zones' waves are drawn as enemies.
    const Asset* drone = withGame().find("rsrc/robo/_200.png");
    ASSERT_TRUE(drone);
    EXPECT_TRUE(drone->facts.value("enemy", false));
    EXPECT_FALSE(armature->facts.value("enemy", true));
    EXPECT_FALSE(withGame().find("rsrc/robo/_10.png")->facts.value("enemy", true));
}

TEST(AssetCatalogue, TheGachasRarityCelebrationIsABurstAroundTheCutInAndItsCapsuleAMachine)
{
    // The celebration plays over the drawn robo's cut-in: drawn as a machine it read as a second
    // robo standing in front of the first.
    struct Case {
        const char* path;
        const char* body;
    };
    for (const Case& c : std::vector<Case>{{"rsrc/ui/locale/gacha_rareskit.png", "burst"},
                                           {"rsrc/ui/locale_en/gacha_rareskit.png", "burst"},
                                           {"rsrc/other/gacha_skit.png", "machine"}}) {
        SCOPED_TRACE(c.path);
        const Asset* show = catalogue().find(c.path);
        ASSERT_TRUE(show);
        Asset drawn = *show;
        drawn.style = c.body;
        EXPECT_EQ(PlaceholderArt::armatureBody(*show), PlaceholderArt::picture(drawn));
        drawn.style = std::string(c.body) == "burst" ? "machine" : "burst";
        EXPECT_FALSE(PlaceholderArt::armatureBody(*show) == PlaceholderArt::picture(drawn));
    }
}

TEST(AssetCatalogue, RobosOfTheGameDescriptionJoinTheOwnList)
{
    strelltest::TempDir dir;
    const std::string game = R"({"roboTable": {"500": {"id": 500}, "501": {"id": 501, "rsrc": 500},
                                               "600": {"id": 600, "rsrc": 500}}})";
    plat::FileBytes::write(dir.path() / "game.json", {game.begin(), game.end()});
    const auto withData = AssetCatalogue::read(std::filesystem::path(STRELL_SOURCE_DIR) / "tools/asset-gen/catalogue.json",
                                               dir.path() / "game.json");
    for (const char* path : {"rsrc/robo/rob500.png", "rsrc/robo/rob600.png", "rsrc/robo/face501.png",
                             "rsrc/robo/_501.png", "rsrc/robo/rob100.png"})
        EXPECT_TRUE(withData.find(path)) << path;
    EXPECT_FALSE(withData.find("rsrc/robo/rob501.png")) << "501 shows the art of 500";
}

TEST(AssetCatalogue, TablesOfTheDescriptionsPartsAndTheVoicesTheirRobosListCount)
{
    strelltest::TempDir dir;
    const std::string game = R"({"version": 1})";
    const std::string robos = R"({"roboTable": {"700": {"id": 700, "skillReadyVoiceIds": [7001],
                                                         "skillFireVoiceIds": [7002, 7003], "profileVoiceId": 70}}})";
    plat::FileBytes::write(dir.path() / "game.json", {game.begin(), game.end()});
    plat::FileBytes::write(dir.path() / "game" / "robos.json", {robos.begin(), robos.end()});
    const auto withData = AssetCatalogue::read(std::filesystem::path(STRELL_SOURCE_DIR) / "tools/asset-gen/catalogue.json",
                                               dir.path() / "game.json");
    for (const char* path : {"rsrc/robo/rob700.png", "rsrc/robo/_700.png", "rsrc/robo/face700.png",
                             "rsrc/voice/7001.mp3", "rsrc/voice/7003.mp3", "rsrc/voice/70.mp3"})
        EXPECT_TRUE(withData.find(path)) << path;
}

TEST(AssetCatalogue, PicturesOfDifferentPathsAndLocalesAreToldApart)
{
    const uint32_t ja = PlaceholderArt::fillColor("rsrc/ui/locale/txt_run.png");
    const uint32_t ko = PlaceholderArt::fillColor("rsrc/ui/locale/txt_run.png", "ko");
    EXPECT_EQ(ja, PlaceholderArt::fillColor("rsrc/ui/locale/txt_run.png", "ja"));
    EXPECT_NE(ja, ko);
    EXPECT_NE(PlaceholderArt::fillColor("rsrc/stage/stage1.png"), PlaceholderArt::fillColor("rsrc/stage/stage2.png"));
    // The opposite hue: every channel moves.
    for (int shift : {16, 8, 0})
        EXPECT_NE((ja >> shift) & 0xFF, (ko >> shift) & 0xFF);
    EXPECT_NE(PlaceholderArt::pitchOf("rsrc/music/menu_a0.mp3"), PlaceholderArt::pitchOf("rsrc/music/menu_a1.mp3"));
}

TEST(AssetCatalogue, BrokenFixturesFailTheirDecoders)
{
    const std::string broken = built / AssetCatalogue::BROKEN_FOLDER;
    plat::SkeletonFactory skeleton;
    EXPECT_THROW(skeleton.parse(plat::FileBytes::read(broken + "bad_skeleton.png")), std::exception);
    for (const char* name : {"truncated.png", "corrupt.png", "empty.png"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(plat::PngCodec::decode(plat::FileBytes::read(broken + name)), plat::PngError);
    }
    const auto json = plat::FileBytes::read(broken + "not.json");
    EXPECT_TRUE(nlohmann::json::parse(json.begin(), json.end(), nullptr, false).is_discarded());
    EXPECT_THROW(plat::FontLibrary::registerFont(plat::FileBytes::read(broken + "not_a_font.ttf")), plat::FontError);
    plat::FontLibrary::resetForTests();
}

TEST(AssetCatalogue, RefusedPathsAreAnsweredWithThePackagedDummy)
{
    strelltest::RsrcRig rig;
    plat::PackagedFiles::setRootForTests(built);
    uint32_t seen = 0;
    tav::RsrcManager::loadBitmap("rsrc/../secret.png", [&](const auto& p) { seen = PlaceholderArt::keyOf(*p); });
    ASSERT_TRUE(rig.frameUntil([&] { return seen != 0; }, 5));
    EXPECT_EQ(seen, PlaceholderArt::fillColor("rsrc/test/dummy.png"));
    std::optional<std::string> music;
    tav::RsrcManager::getInstance().loadMP3("rsrc/music/menu_a1.mp3", [&](const auto& url) { music = url; });
    ASSERT_TRUE(rig.frameUntil([&] { return music.has_value(); }, 5));
    EXPECT_EQ(*music, "rsrc/music/menu_a1.mp3");
}

/*
 * Checks the shared UI helpers: the choice of fonts, number and price texts, shared labels and
 * pictures, sounds, voices, and the animations that bring sprites in and out. CommonUIDesc keeps
 * its state in static members, and init() sets the body font from the language and platform of the
 * moment, so the font tests set those before they call it. Some state outlasts a further init(),
 * such as the damage popup font. The animation tests take their start time from Zo::now and let
 * the rig run frames until the sprites settle.
 */
#include "support/UiRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoFont.h"

#include "platform/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using tav::CommonUIDesc;
using zokr::Zo;

namespace {

struct FontCase {
    std::string language;
    int platform;
    bool mobile;
    std::string expected;
};

TEST(CommonUIDescTest, BodyFontFollowsLanguageAndPlatform)
{
    // Languages such as fr, id and pt get _sans on the mobile platforms and the gothic font
    // elsewhere. The pairs zh-CN and xv, and zh-TW and xu, share a font. Korean on Android is left
    // to the next test, as it has to load a module.
    const std::vector<FontCase> cases{
        {"ja", Zo::PLATFORM_OTHER, false, "mplus"},
        {"ja", Zo::PLATFORM_ANDROID, true, "mplus"},
        {"en", Zo::PLATFORM_IOS, true, "mplus"},
        {"ko", Zo::PLATFORM_OTHER, false, "_ゴシック"},
        {"ko", Zo::PLATFORM_IOS, true, "_ゴシック"},
        {"th", Zo::PLATFORM_ANDROID, true, "__tahoma"},
        {"zh-CN", Zo::PLATFORM_OTHER, false, "_明朝"},
        {"xv", Zo::PLATFORM_IOS, true, "_明朝"},
        {"zh-TW", Zo::PLATFORM_OTHER, false, "_ゴシック"},
        {"xu", Zo::PLATFORM_IOS, true, "_ゴシック"},
        {"fr", Zo::PLATFORM_IOS, true, "_sans"},
        {"fr", Zo::PLATFORM_OTHER, false, "_ゴシック"},
        {"id", Zo::PLATFORM_ANDROID, true, "_sans"},
        {"pt", Zo::PLATFORM_OTHER, false, "_ゴシック"},
    };
    for (const auto& c : cases) {
        // A new rig for each case starts with an empty list of font requests, which the check
        // below needs.
        strelltest::UiRig rig;
        rig.texts->lang = c.language;
        // Platform and mobile flag are separate statics, so both are set, and before init() reads
        // them.
        Zo::platform = c.platform;
        Zo::mobile = c.mobile;
        CommonUIDesc::init();
        EXPECT_EQ(CommonUIDesc::gothicFontName, c.expected) << c.language << " on platform " << c.platform;
        EXPECT_TRUE(rig.assets->fontRequests.empty()) << c.language;
        EXPECT_EQ(CommonUIDesc::titleFontName, "title");
        EXPECT_EQ(CommonUIDesc::headlineFontName, "headline");
        EXPECT_EQ(CommonUIDesc::numberFontName, "number");
    }
}

TEST(CommonUIDescTest, KoreanOnAndroidWaitsForTheFontModule)
{
    strelltest::UiRig rig;
    Zo::platform = Zo::PLATFORM_ANDROID;
    Zo::mobile = true;
    CommonUIDesc::init();
    // Gives the body font a known value first, so the wait for the Korean module can be told from
    // a change.
    ASSERT_EQ(CommonUIDesc::gothicFontName, "mplus");

    rig.texts->lang = "ko";
    CommonUIDesc::init();
    ASSERT_EQ(rig.assets->fontRequests, std::vector<std::string>{"rsrc/font_ko/EmbedFont"});
    EXPECT_EQ(CommonUIDesc::gothicFontName, "mplus") << "the body font keeps its value until the module is in";

    // The rig keeps the callback, and calling it by hand plays the module's arrival. The name it
    // hands over gets two underscores in front.
    rig.assets->fontCallbacks[0]("NanumGothic");
    EXPECT_EQ(CommonUIDesc::gothicFontName, "__NanumGothic");
}

TEST(CommonUIDescTest, CommaFormattingAndEuroPrices)
{
    // The minus sign does not count as a digit, so -1234 gives -1,234 and not a comma after the
    // sign. Decimals are left as they are.
    const std::vector<std::pair<double, std::string>> numbers{
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {1000000, "1,000,000"},
        {999999999, "999,999,999"}, {-1234, "-1,234"}, {1234.5, "1,234.5"}, {-5, "-5"}};
    for (const auto& [n, text] : numbers)
        EXPECT_EQ(CommonUIDesc::getNumStringCommas(n), text) << n;

    // Dots and commas change places just when the euro sign ends the text. With the sign in front
    // or missing, the price comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> prices{
        {"1.234,56€", "1,234.56€"}, {"12,99€", "12.99€"}, {"€1.234,56", "€1.234,56"}, {"1.234,56", "1.234,56"},
        {"0,99 €", "0.99 €"}, {"", ""}};
    for (const auto& [in, out] : prices)
        EXPECT_EQ(CommonUIDesc::convertEuro(in), out) << in;
}

TEST(CommonUIDescTest, SharedFieldsFiltersAndPictures)
{
    strelltest::UiRig rig;
    rig.startScreen();
    CommonUIDesc::init();
    EXPECT_EQ(CommonUIDesc::GLOW_BLACK.color, 0x000000u);
    EXPECT_DOUBLE_EQ(CommonUIDesc::GLOW_BLACK.alpha, 0.8);
    EXPECT_DOUBLE_EQ(CommonUIDesc::GLOW_BLACK.blurY, 3.5);
    EXPECT_EQ(CommonUIDesc::GLOW_RED_VERYTHICK.color, 0x880000u);
    EXPECT_TRUE(CommonUIDesc::GLOW_AQUA_INNER.inner);
    EXPECT_FALSE(CommonUIDesc::GLOW_GREEN.knockout);

    ASSERT_TRUE(CommonUIDesc::roboCardSpriteCombineMarkLabel);
    EXPECT_EQ(CommonUIDesc::roboCardSpriteCombineMarkLabel->text(), "+1");
    EXPECT_EQ(CommonUIDesc::roboCardSpriteCombineMarkLabel->format().font, "title");
    EXPECT_EQ(CommonUIDesc::roboCardSpriteCostLabel->format().align, plat::TextAlign::RIGHT);
    EXPECT_DOUBLE_EQ(CommonUIDesc::sameCardIndexLabel->width(), 50);
    ASSERT_TRUE(CommonUIDesc::cardWaitGaugeMat);
    EXPECT_EQ(CommonUIDesc::cardWaitGaugeMat->getPixel32(87, 4), 0xFF282828u);

    // Rarity below 0 counts as 0 and every caller gets the same picture.
    EXPECT_EQ(CommonUIDesc::getRaritySprite(-3), CommonUIDesc::getRaritySprite(0));
    // The rarity counts from 0 and the picture names from 1, so 4 gives rare5.
    EXPECT_EQ(CommonUIDesc::getRaritySprite(4)->name, "rare5");
    EXPECT_EQ(CommonUIDesc::createBigRaritySprite(2)->texture != nullptr, true);

    // The counters' glyph atlases hold exactly their alphabets; the damage font is built once.
    ASSERT_TRUE(CommonUIDesc::secondFontMiddleZo);
    EXPECT_TRUE(CommonUIDesc::secondFontMiddleZo->character(":"));
    EXPECT_FALSE(CommonUIDesc::secondFontMiddleZo->character("-"));
    EXPECT_TRUE(CommonUIDesc::numberFontSmallZo3->character(","));
    // The damage font takes the letters of this text into its atlas, so it must be set before the
    // font is first built.
    rig.texts->texts["battle.popup.avoid"] = "MISS";
    CommonUIDesc::setupDamagePopupFont();
    ASSERT_TRUE(CommonUIDesc::damagePopupFontZo);
    const auto first = CommonUIDesc::damagePopupFontZo;
    EXPECT_TRUE(first->character("M"));
    rig.texts->texts["battle.popup.avoid"] = "ESQUIVE";
    CommonUIDesc::init();
    CommonUIDesc::setupDamagePopupFont();
    EXPECT_EQ(CommonUIDesc::damagePopupFontZo, first) << "kept across a change of locale";
    // Q is in ESQUIVE but not in MISS, so its absence shows that the second setup did not rebuild
    // the font. Code that needs letters of a new language cannot count on this atlas.
    EXPECT_FALSE(CommonUIDesc::damagePopupFontZo->character("Q"));

    // The grey mask keeps alpha and averages the channels.
    plat::Bitmap pixel(1, 1, 0x80FF0000);
    CommonUIDesc::COLORMATRIX_GRAYSCALE.apply(pixel);
    // The red channel alone is 255, and 255 / 3 = 85 = 0x55 goes to all three channels, while
    // alpha stays 0x80.
    EXPECT_EQ(pixel.getPixel32(0, 0), 0x80555555u);
}

TEST(CommonUIDescTest, ClickSoundsRestartAtTheirVolumes)
{
    strelltest::UiRig rig;
    CommonUIDesc::init();
    CommonUIDesc::playButtonSound();
    CommonUIDesc::playOkSound();
    CommonUIDesc::playCancelSound();
    CommonUIDesc::playPushSound();
    CommonUIDesc::playPushSound();
    const auto plays = rig.plays();
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(plays[0], std::make_pair(std::string("rsrc/embedded/sound/_96__mp3.mp3"), 0.5));
    EXPECT_DOUBLE_EQ(plays[1].second, 0.35);
    EXPECT_DOUBLE_EQ(plays[2].second, 0.45);
    EXPECT_EQ(plays[3], std::make_pair(std::string("rsrc/embedded/sound/ui2_mp3.mp3"), 0.5));
    // Five plays came from four different sounds, and the push sound played twice counts once.
    EXPECT_EQ(plat::SoundManager::playingCount(), 4u) << "a second play restarts the same handle";
}

TEST(CommonUIDescTest, VoicesAndMenuMusic)
{
    strelltest::UiRig rig;
    rig.texts->voices["zone.start"] = {7, 8, 9};

    int handed = 0;
    // The last argument replaces the random number: 0.99 * 3 = 2.97, cut to index 2, picks voice
    // 9. The two calls after it have nothing to pick from and never reach their callbacks.
    CommonUIDesc::playRandomVoice(std::vector<int32_t>{7, 8, 9}, [&](const auto& sound) { handed += sound ? 1 : 0; },
                                  0.99);
    CommonUIDesc::playRandomVoice(std::vector<int32_t>{}, [&](const auto&) { ++handed; });
    CommonUIDesc::playRandomVoice(std::nullopt, [&](const auto&) { ++handed; });
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(rig.assets->requests, std::vector<std::string>{"voice/9"});

    // The publisher edition with event voices off plays no UI voice at all.
    strelltest::UiRig::setLocale("en");
    // The local data has to be made before its voice setting can be changed.
    tav::DataStorage::makeLocalData();
    tav::DataStorage::getLocalData()->setUsingEventVoice(false);
    rig.assets->requests.clear();
    CommonUIDesc::playUIVoice("zone.start");
    EXPECT_TRUE(rig.assets->requests.empty());
    strelltest::UiRig::setLocale("ja");
    // The setting is still off, but under this locale it does not silence the voice. The unknown
    // key after it adds no request, so the count stays at 1.
    CommonUIDesc::playUIVoice("zone.start");
    CommonUIDesc::playUIVoice("no.voices");
    EXPECT_EQ(rig.assets->requests.size(), 1u);

    // An edition that plays no such voice answers without a file: nothing plays, no callback.
    rig.assets->voicesOff = true;
    CommonUIDesc::playVoice(3, [&](const auto&) { ++handed; });
    EXPECT_EQ(handed, 1);

    // The skip works once: the first call uses it up and plays nothing, and the second starts the
    // music.
    CommonUIDesc::setSkipMenuMusic(true);
    CommonUIDesc::playMenuMusic();
    EXPECT_EQ(rig.audio->musicPath(), "");
    CommonUIDesc::playMenuMusic();
    EXPECT_EQ(rig.audio->musicPath(), "rsrc/music/menu_a0.mp3");
}

std::shared_ptr<zokr::ZoSprite> box(double x, double y)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->create(20, 10, 0xFFFFFFFF);
    return sprite;
}

TEST(CommonUIDescTest, EntryAnimationRisesIntoPlaceOncePerModel)
{
    strelltest::UiRig rig;
    rig.startScreen();
    auto group = std::make_shared<zokr::ZoGroup>();
    auto inner = std::make_shared<zokr::ZoGroup>();
    const auto a = box(100, 200), b = box(300, 200), c = box(500, 400);
    group->add(a);
    group->add(b);
    inner->add(c);
    group->add(inner);
    rig.screen->add(group);

    std::vector<uint32_t> calls;
    const uint32_t start = Zo::now;
    // The animation goes down into nested groups and treats each sprite by itself, so a, b and the
    // inner c give three callbacks.
    CommonUIDesc::moveonSprite(group, 1, [&] { calls.push_back(Zo::now - start); });
    EXPECT_DOUBLE_EQ(a->y, 225) << "starts 25 px below its place";
    rig.runFor(100);
    EXPECT_LT(a->y, 225);
    // The lower bound of 194 leaves room for the sprite to rise a little past its place at 200
    // before it settles.
    EXPECT_GT(a->y, 194);
    rig.runFor(300);
    ASSERT_EQ(calls.size(), 3u);
    for (uint32_t t : calls) {
        // The callback is due at 150 ms but can run only on a frame, so it may come up to one
        // frame late.
        EXPECT_GE(t, 150u);
        EXPECT_LT(t, 170u);
    }
    EXPECT_NEAR(a->y, 200, 0.01);
    EXPECT_NEAR(c->y, 400, 0.01);
    EXPECT_DOUBLE_EQ(a->x, 100);

    // Unknown types change nothing.
    CommonUIDesc::moveonSprite(b, 4, [&] { calls.push_back(0); });
    rig.runFor(300);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_DOUBLE_EQ(b->y, 200);
    EXPECT_FALSE(b->hasAffection());
}

TEST(CommonUIDescTest, EntryAnimationTypesStartAsideAndSettle)
{
    struct Case {
        int type;
        double startX, startY;
        uint32_t callbackAt;
    };
    // Type 0 only swings in place; 2 comes from the right; 3 rises from below without overshooting.
    const std::vector<Case> cases{{0, 100, 200, 400}, {2, 125, 200, 150}, {3, 100, 225, 150}};
    for (const auto& c : cases) {
        strelltest::UiRig rig;
        rig.startScreen();
        const auto a = box(100, 200);
        rig.screen->add(a);
        std::vector<uint32_t> calls;
        const uint32_t start = Zo::now;
        CommonUIDesc::moveonSprite(a, c.type, [&] { calls.push_back(Zo::now - start); });
        EXPECT_DOUBLE_EQ(a->x, c.startX) << c.type;
        EXPECT_DOUBLE_EQ(a->y, c.startY) << c.type;
        double lowest = 0;
        for (int i = 0; i < 40; ++i) {
            rig.frame();
            // Despite its name this holds the greatest height above y 200. It is measured for type
            // 3 and stays 0 for the others.
            lowest = std::max(lowest, c.type == 3 ? 200 - a->y : 0.0);
        }
        ASSERT_EQ(calls.size(), 1u) << c.type;
        EXPECT_GE(calls[0], c.callbackAt) << c.type;
        EXPECT_LT(calls[0], c.callbackAt + 20) << c.type;
        EXPECT_NEAR(a->x, 100, 0.01) << c.type;
        EXPECT_NEAR(a->y, 200, 0.01) << c.type;
        EXPECT_LE(lowest, 0.01) << "type 3 never passes above its place";
    }
}

TEST(CommonUIDescTest, ExitAnimationFadesThenDestroys)
{
    strelltest::UiRig rig;
    rig.startScreen();
    const auto a = box(0, 0);
    rig.screen->add(a);
    // Type 1 attaches no animation, so the sprite is untouched and the call below, with the
    // default type, starts the fade afresh.
    CommonUIDesc::moveoutSprite(a, 1);
    EXPECT_FALSE(a->hasAffection());
    CommonUIDesc::moveoutSprite(a);
    // At 150 ms the fade is still running and the sprite must exist; by 350 ms in all it must be
    // destroyed.
    rig.runFor(150);
    EXPECT_TRUE(a->exists);
    rig.runFor(200);
    EXPECT_FALSE(a->exists);
}

} // namespace

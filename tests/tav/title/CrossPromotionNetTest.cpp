// The cross-promotion against the stand-in's static files: the request, the pictures, their order
// and store pages, and every failure going to the world map.
#include "support/TitleRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/title/CrossPromotion.h"
#include "tav/title/TitleGameState.h"
#include "tav/ui/PictureButton.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/PngCodec.h"
#include "zokr/ZoHooks.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::TitleRig;
using tav::CrossPromotion;
using tav::TitleGameState;
using zokr::Zo;

namespace {

// Checks the promotion screen from its list request to the world map, with list and pictures
// served by the rig and opened addresses collected by a recording browser hook. The first two
// tests call the scaling and store address functions directly. The others open the screen, which
// requests its list at once, so the address setting and the files have to be in place beforehand.
// Pictures are then shown one after another, and leaving the last one, or failing to get a usable
// list, leads to the world map.
struct RecordingBrowser : zokr::ZoBrowserHook {
    void openURL(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

// The list holds absolute picture addresses, so they are built from the host the rig hands out at
// run time.
std::string base(TitleRig& rig) { return "http://" + rig.net.host(101) + ":8080/pelm/static/"; }

void setOther(const std::string& key, const std::string& text) { tav::GameSetting::def->dict->others.set(key, text); }

// The promotion screen switched to; it starts its request at once.
std::shared_ptr<CrossPromotion> openPromotion(TitleRig& rig)
{
    // The real screen has to take its seat before the switch, or the cast below would not find a
    // CrossPromotion on top.
    rig.realSeat(TitleGameState::CROSS_PROMOTION_STATE);
    tav::ZoUtil::switchScreen(TitleGameState::CROSS_PROMOTION_STATE);
    rig.frameUntil([] { return !Zo::states().empty() && std::dynamic_pointer_cast<CrossPromotion>(Zo::states().back()); });
    return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<CrossPromotion>(Zo::states().back());
}

// Serves a plain one-colour picture, as only its size matters. The list gives addresses without an
// extension, such as promo/one, while the file is served as promo/one.png.
void servePicture(TitleRig& rig, const std::string& name, int width, int height)
{
    rig.serve("promo/" + name + ".png", plat::PngCodec::encode(plat::Bitmap(width, height, 0xFF336699)));
}

} // namespace

TEST(CrossPromotionNet, PicturesScaleToTouchTheBoxOnOneSide)
{
    struct Case {
        int width, height, toWidth, toHeight;
    };
    // The box is the canvas, 1136 x 640, and the smaller of the two ratios wins. 2272 x 640 is
    // halved to 1136 x 320; 500 x 1000 takes 0.64 and becomes 320 x 640; 568 x 320 is doubled, so
    // small pictures grow too. The last case already touches the box in width and keeps its size.
    for (const Case& c : {Case{2272, 640, plat::CanvasSize::width, 320}, Case{500, 1000, 320, 640}, Case{568, 320, plat::CanvasSize::width, plat::CanvasSize::height}, Case{plat::CanvasSize::width, 639, plat::CanvasSize::width, 639}}) {
        const plat::Bitmap scaled = CrossPromotion::imageSizeCompressor(plat::Bitmap(c.width, c.height, 0xFFFFFFFF));
        EXPECT_EQ(scaled.width(), c.toWidth) << c.width << "x" << c.height;
        EXPECT_EQ(scaled.height(), c.toHeight) << c.width << "x" << c.height;
    }
}

TEST(CrossPromotionNet, StorePagesComeFromValidStoreIdsAndTheDeviceLanguage)
{
    TitleRig rig;
    // The storefront is not simply the region or the language: "zh-TW" gives "tw" and "fr" gives
    // "fr", but "ja" and "pt-BR" both end at "us".
    const std::pair<const char*, const char*> storefronts[] = {{"zh-TW", "tw"}, {"en", "us"}, {"ja", "us"}, {"ko", "kr"},
                                                               {"pt-BR", "us"}, {"fr", "fr"}};
    for (const auto& [language, storefront] : storefronts)
        EXPECT_EQ(CrossPromotion::storefrontOf(language), storefront) << language;
    rig.runtime.device().language = "zh-TW";
    EXPECT_EQ(CrossPromotion::storeUrlOf("123456"), std::optional<std::string>("https://itunes.apple.com/tw/app/id123456?mt=8"));
    // An id with other characters could add parameters to the address, so it yields no address at
    // all. The App Store form takes digits, the Android one a dotted package name, which is why
    // "nodots" fails below.
    EXPECT_EQ(CrossPromotion::storeUrlOf("12&x=1"), std::nullopt);
    rig.poseAs(Zo::PLATFORM_ANDROID);
    EXPECT_EQ(CrossPromotion::storeUrlOf("com.game.one"), std::optional<std::string>("market://details?id=com.game.one"));
    EXPECT_EQ(CrossPromotion::storeUrlOf("com.game&x"), std::nullopt);
    EXPECT_EQ(CrossPromotion::storeUrlOf("nodots"), std::nullopt);
}

TEST(CrossPromotionNet, ThePromotionsShowFromTheLastToTheFirstAndLeadToTheWorldMap)
{
    TitleRig rig;
    auto browser = std::make_shared<RecordingBrowser>();
    // The hook and the test share the browser, so the test can still read the addresses the screen
    // opened.
    zokr::ZoHooks::browser = browser;
    // The region of this entry fills the second placeholder of the address, giving
    // promo/ios_GB.json. The store page further down still uses "us", as it follows the device
    // language and not this region.
    rig.runtime.device().languages = {"en-GB"};
    setOther("url.tovanel.crosspromotion.ios", base(rig) + "promo/%1_%2.json");
    servePicture(rig, "one", 2272, 640);
    servePicture(rig, "two", 500, 1000);
    servePicture(rig, "three", 568, 320);
    // The count says 3 while the list holds four entries, so the fourth must be neither fetched
    // nor shown.
    rig.serve("promo/ios_GB.json", json{{"notilistcnt", 3},
                                        {"notilist", json::array({{{"url", base(rig) + "promo/one"}, {"id", "111"}},
                                                                  {{"url", base(rig) + "promo/two"}, {"id", "222"}},
                                                                  {{"url", base(rig) + "promo/three"}, {"id", "333"}},
                                                                  {{"url", base(rig) + "promo/four"}, {"id", "444"}}})}});
    auto promotion = openPromotion(rig);
    ASSERT_TRUE(promotion);
    ASSERT_TRUE(rig.frameUntil([&] { return promotion->shown().has_value(); }));
    EXPECT_FALSE(rig.staticRequests("promo/ios_GB.json").empty());
    EXPECT_TRUE(rig.staticRequests("promo/four").empty()) << "only the announced entries";
    ASSERT_EQ(promotion->imgMap().size(), 3u);
    // Key 0 is the first list entry, 2272 x 640, so a height of 320 shows that the map keeps the
    // scaled picture.
    EXPECT_EQ(promotion->imgMap().at(0).height(), 320);
    EXPECT_EQ(promotion->shown()->id, "333");
    // Cached under a name of the whole address, inside the promotion folder.
    EXPECT_EQ(promotion->shown()->path.size(), 32u + 4u);

    // A tap on the picture opens its store page and moves on to the entry before it, from 333 to
    // 222.
    rig.tap(*promotion->promotionCanvas());
    rig.runFor(100);
    EXPECT_EQ(browser->urls, std::vector<std::string>{"https://itunes.apple.com/us/app/id333?mt=8"});
    EXPECT_EQ(promotion->shown()->id, "222");
    // The back key moves on as well, from 222 to 111, but opens no page. Closing the last picture
    // does the same, so the browser still has one address at the end.
    promotion->onHardwareBackKeyDown();
    rig.runFor(100);
    EXPECT_EQ(promotion->shown()->id, "111");
    rig.tap(*promotion->closeButton());
    ASSERT_TRUE(rig.waitForSeat(TitleGameState::WORLD_STATE));
    EXPECT_EQ(browser->urls.size(), 1u);
}

TEST(CrossPromotionNet, EveryFailureGoesStraightToTheWorldMap)
{
    // `address` decides whether the list's address is configured, and `reply` is served only when
    // it has text.
    struct Case {
        std::string name;
        bool address;
        std::string reply;
    };
    // The last case announces two entries but lists one. That makes the whole list unusable; the
    // single entry is not shown either.
    const Case cases[] = {
        {"no address", false, ""},
        {"no list served", true, ""},
        {"not JSON", true, "{notilistcnt"},
        {"count of 0", true, R"({"notilistcnt":0,"notilist":[]})"},
        {"no list", true, R"({"notilistcnt":1})"},
        {"count beyond the list", true, R"({"notilistcnt":2,"notilist":[{"url":"x","id":"1"}]})"},
    };
    for (const Case& c : cases) {
        TitleRig rig;
        rig.runtime.device().languages = {"en"};
        if (c.address)
            setOther("url.tovanel.crosspromotion.ios", base(rig) + "promo/%1_%2.json");
        if (!c.reply.empty())
            rig.serve("promo/ios_empty.json", std::vector<uint8_t>(c.reply.begin(), c.reply.end()));
        // The result is not checked, because a failing screen may already have given way to the
        // world map when the helper looks for it.
        openPromotion(rig);
        ASSERT_TRUE(rig.waitForSeat(TitleGameState::WORLD_STATE)) << c.name;
        if (c.address) {
            EXPECT_FALSE(rig.staticRequests("promo/ios_empty.json").empty()) << c.name << ": no region stands as \"empty\"";
        }
        // A loading dialog left behind would cover the world map, so none may remain on any
        // failure path.
        EXPECT_EQ(rig.loadingDialogs(), 0u) << c.name;
    }
}

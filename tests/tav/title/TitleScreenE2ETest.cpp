// The title screen on a manual clock beside the stand-in server: its timeline, its event art, the
// buttons of each platform and edition, the sound button and the back key.
#include "support/NativeTestbed.h"
#include "support/TitleRig.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/app/AppEvent.h"
#include "platform/app/CanvasSize.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/text/ZoText.h"
#include "zokr/util/ZoMath.h"

#include <gtest/gtest.h>

#include <algorithm>

using nlohmann::json;
using strelltest::TitleRig;
using tav::TitleGameState;

namespace {

// A null entity counts as no member, so this can be asked about sprites that the title has not
// created yet.
bool isMember(const zokr::ZoGroup& group, const std::shared_ptr<zokr::ZoEntity>& entity)
{
    const auto& members = group.members();
    return entity && std::find(members.begin(), members.end(), entity) != members.end();
}

// The position in the member list is the drawing order, and a higher index is drawn later and on
// top. An entity outside the group gives members().size().
size_t indexOf(const zokr::ZoGroup& group, const std::shared_ptr<zokr::ZoEntity>& entity)
{
    const auto& members = group.members();
    return size_t(std::find(members.begin(), members.end(), entity) - members.begin());
}

// A button that was never created and one whose exists flag is off both count as not shown.
bool shown(const std::shared_ptr<tav::PictureButton>& button) { return button && button->exists; }

// Writes into the shared game settings. The tests call it after the rig is made and before
// showTitle, so that the title finds the text when it sets itself up.
void setOther(const std::string& key, const std::string& text) { tav::GameSetting::def->dict->others.set(key, text); }

// Looks at the recorded asset requests, so it tells that the voice was asked for, not that it was
// heard.
bool askedForVoice(const TitleRig& rig)
{
    const std::string voice = "voice/" + std::to_string(TitleRig::TITLE_VOICE);
    return std::find(rig.assets->requests.begin(), rig.assets->requests.end(), voice) != rig.assets->requests.end();
}

} // namespace

// Steps through the whole intro without input. Each wait stops shortly before or after a change,
// so altering one duration of the timeline usually means adjusting several waits here.
TEST(TitleScreenE2E, TheIntroWaitsThenSlidesThePicturesInOrderThenLightsTheLogoAndShowsTheButtons)
{
    TitleRig rig;
    rig.poseAs(zokr::Zo::PLATFORM_IOS);
    auto title = rig.showTitle();
    EXPECT_EQ(rig.staticRequests("rsrc/json/"), (std::vector<std::pair<std::string, size_t>>{{"rsrc/json/eventTitleImage.json", 0}}));
    EXPECT_EQ(title->idfv(), TitleRig::VENDOR_ID);
    EXPECT_TRUE(tav::RsrcManager::getInstance().dummyMode());

    // The first 400 ms: no tap area, no pictures, and the back key does nothing.
    rig.runFor(380);
    // At 380 ms the delay is still running. The 16 ms after the back key bring the total to 396,
    // just short of 400, and the next 40 ms carry it to 436, past the end.
    EXPECT_FALSE(title->pressSprite());
    title->onHardwareBackKeyDown();
    rig.runFor(16);
    EXPECT_FALSE(rig.openMessage());
    EXPECT_FALSE(askedForVoice(rig));

    rig.runFor(40);
    ASSERT_TRUE(title->pressSprite());
    EXPECT_TRUE(askedForVoice(rig));
    // Drawn from picture 5 at the bottom to picture 1 on top, the logo and the tap area above them.
    for (size_t i = 0; i + 1 < TitleGameState::SLIDES.size(); ++i)
        EXPECT_LT(indexOf(*title, title->picture(i)), indexOf(*title, title->picture(i + 1)));
    // Picture numbers and indexes run in opposite directions. Index 5 is picture 1, the topmost,
    // index 4 is its overlay, index 3 is picture 2 and index 0 lies at the bottom.
    EXPECT_LT(indexOf(*title, title->picture(5)), indexOf(*title, title->titleLogo()));
    EXPECT_LT(indexOf(*title, title->titleLogoAdd()), indexOf(*title, title->pressSprite()));
    EXPECT_FALSE(title->titleLogo()->visible);
    EXPECT_FALSE(title->titleLogoAdd()->visible);
    EXPECT_FALSE(shown(title->startButton()));

    // Picture 1 and its overlay slide first; picture 2 waits for picture 1.
    rig.runFor(100);
    // An x of CANVAS_WIDTH is the parking place just beyond the right edge. A smaller x means that
    // the slide has begun.
    EXPECT_LT(title->picture(5)->x, TitleGameState::CANVAS_WIDTH);
    EXPECT_EQ(title->picture(5)->x, title->picture(4)->x);
    EXPECT_EQ(title->picture(3)->x, TitleGameState::CANVAS_WIDTH);

    // The glow turning visible marks the end of the slides, so all the pictures must be at their
    // targets by now.
    ASSERT_TRUE(rig.frameUntil([&] { return title->titleLogoAdd()->visible; }, 3000));
    for (size_t i = 0; i < TitleGameState::SLIDES.size(); ++i) {
        EXPECT_EQ(title->picture(i)->x, TitleGameState::SLIDES[i].toX) << i;
        EXPECT_EQ(title->picture(i)->y, TitleGameState::SLIDES[i].toY) << i;
    }
    // The glow leads and the logo itself follows within the next 320 ms, still ahead of the
    // buttons.
    EXPECT_FALSE(title->titleLogo()->visible);
    EXPECT_EQ(title->titleLogoAdd()->affectionType(), zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN);
    rig.runFor(320);
    EXPECT_TRUE(title->titleLogo()->visible);
    EXPECT_FALSE(shown(title->startButton()));

    // The glow's fade-in ends, the glow pulses and the link check (nothing to check here) shows the buttons.
    rig.runFor(620);
    EXPECT_EQ(title->titleLogoAdd()->affectionType(), zokr::ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
    EXPECT_TRUE(shown(title->startButton()));
    // The tap area leaves the group once the buttons are there, so it can no longer take taps
    // meant for them.
    EXPECT_FALSE(isMember(*title, title->pressSprite()));
    // The check ended without sending an exlogin request to the server.
    EXPECT_TRUE(rig.net.standin().requests("exlogin").empty());
}

// The most recent setKeepScreenFlag call must carry true. The case where the id never arrives is
// covered by the last test, which finds the title still unloaded.
TEST(TitleScreenE2E, AndroidKeepsTheScreenOnAndWaitsForTheAdvertisingIdAsTheDeviceId)
{
    TitleRig rig;
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    auto title = rig.showTitle();
    EXPECT_EQ(rig.pushExtension()->last("setKeepScreenFlag").arguments, (std::vector<nlohmann::json>{true}));
    EXPECT_EQ(title->idfv(), TitleRig::VENDOR_ID);
}

// The tap has to jump to the same end state that the untouched intro reaches, and nothing
// scheduled by the intro may act afterwards.
TEST(TitleScreenE2E, ATapMidSlideSetsEverythingInPlaceAndStartsTheCheckOnce)
{
    TitleRig rig;
    auto title = rig.showTitle();
    rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
    // Picture 1 has arrived and picture 2 is sliding.
    ASSERT_TRUE(rig.frameUntil([&] { return title->picture(3)->x < TitleGameState::CANVAS_WIDTH; }, 2000));
    // Proves that the tap lands in the middle of a slide. If picture 2 had already arrived, the
    // checks below would pass without showing any jump.
    ASSERT_GT(title->picture(3)->x, TitleGameState::SLIDES[3].toX);
    // The engine takes a press two frames after it arrives and a release one frame after.
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, 568, 320));
    rig.step();
    rig.step();
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, 568, 320));
    rig.step();
    for (size_t i = 0; i < TitleGameState::SLIDES.size(); ++i)
        EXPECT_EQ(title->picture(i)->x, TitleGameState::SLIDES[i].toX) << i;
    // Logo and glow are on together here, in the very frame that takes the release, without the
    // gap between them in the normal timeline.
    EXPECT_TRUE(title->titleLogo()->visible);
    EXPECT_TRUE(title->titleLogoAdd()->visible);
    // RECIPRO_HALF is the pulse that normally starts after the fade-in, so the tap skips the
    // fade-in as well.
    EXPECT_EQ(title->titleLogoAdd()->affectionType(), zokr::ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
    ASSERT_TRUE(rig.frameUntil([&] { return shown(title->startButton()); }, 2000));

    // Nothing slides on later, and a second tap is not taken.
    rig.runFor(3000);
    // Three seconds leave room for any slide or logo step that is still scheduled. If the logo
    // step ran again, the glow would return to its fade-in and the next check would fail.
    EXPECT_EQ(title->picture(0)->x, TitleGameState::SLIDES[0].toX);
    EXPECT_EQ(title->titleLogoAdd()->affectionType(), zokr::ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
}

// Each row changes one aspect of the document and gets a fresh rig. A missing, malformed or
// unusable document has to leave the standard background and the pictures in place, not stop the
// title.
TEST(TitleScreenE2E, TheEventDocumentPicksTheBackgroundTheEffectAndWhetherPicturesShow)
{
    struct Case {
        const char* name;
        json document;
        int backgroundWidth;
        // The effect image paths that the title is expected to request. An empty list also means
        // that effect() stays null.
        std::vector<std::string> effects;
        bool pictures;
    };
    // The rows with 100 and 101 px fix the limit from both sides. A picture 100 px wide is treated
    // as a dummy and the standard background stays, while one of 101 px is used.
    const Case cases[] = {
        {"no document", nullptr, plat::CanvasSize::width, {}, true},
        {"not an object", json::array({1, 2}), plat::CanvasSize::width, {}, true},
        {"event picture", {{"image", {{"images", {"ev_wide"}}}}}, 1500, {}, true},
        {"exactly 100 px is the dummy", {{"image", {{"images", {"ev_100"}}}}}, plat::CanvasSize::width, {}, true},
        {"101 px is used", {{"image", {{"images", {"ev_101"}}}}}, 101, {}, true},
        {"a picture that fails to load", {{"image", {{"images", {"ev_missing"}}}}}, plat::CanvasSize::width, {}, true},
        {"effect of index 0", {{"image", {{"images", {"ev_wide"}}}}, {"effect", {"fx_a", "fx_b"}}}, 1500, {"rsrc/ui/fx_a.png"}, true},
        {"effect without picture", {{"effect", {"fx_a"}}}, plat::CanvasSize::width, {"rsrc/ui/fx_a.png"}, true},
        {"pictures left out", {{"disablechara", true}}, plat::CanvasSize::width, {}, false},
    };
    for (const Case& c : cases) {
        TitleRig rig;
        // ev_missing is left out of this list on purpose, as that is what makes its load fail in
        // the row that names it.
        rig.pictureSizes = {{"titleback", {plat::CanvasSize::width, plat::CanvasSize::height}}, {"ev_wide", {1500, 640}}, {"ev_100", {100, 640}}, {"ev_101", {101, 640}}};
        rig.document = c.document;
        auto title = rig.showTitle();
        EXPECT_EQ(title->background()->width, c.backgroundWidth) << c.name;
        // The background is centred by its own width. A picture wider than the canvas gets a
        // negative x and is cut equally on both sides.
        EXPECT_EQ(title->background()->x, (plat::CanvasSize::width - c.backgroundWidth) / 2.0) << c.name;
        EXPECT_EQ(rig.effectPaths(), c.effects) << c.name;
        EXPECT_EQ(bool(title->effect()), !c.effects.empty()) << c.name;
        if (title->effect()) {
            EXPECT_TRUE(title->effect()->armature) << c.name;
            EXPECT_EQ(title->background()->drawingLayer, zokr::Zo::DRAWINGLAYER_BACK) << c.name;
        }
        // The pictures join the group only after the intro delay, so an earlier check would find
        // none in any row.
        rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
        EXPECT_EQ(isMember(*title, title->picture(5)), c.pictures) << c.name;
        if (!c.pictures) {
            // The logo step runs with the setup.
            EXPECT_TRUE(title->titleLogoAdd()->visible) << c.name;
        }
    }
}

// The packaged copy would switch the pictures off and name no event picture, so background width
// and isSkipChara both reveal where the document came from.
TEST(TitleScreenE2E, TheEventDocumentComesFromTheServerOnEveryVisitNeverFromThePackage)
{
    for (const std::string locale : {"ja", "en"}) {
        TitleRig rig;
        if (locale != "ja")
            TitleRig::setLocale(locale);
        const std::string path = locale == "ja" ? "rsrc/json/eventTitleImage.json" : "rsrc/json_en/eventTitleImage.json";
        const std::string packaged = R"({"disablechara": true})";
        rig.packaged(path, {packaged.begin(), packaged.end()});
        rig.pictureSizes = {{"titleback", {plat::CanvasSize::width, plat::CanvasSize::height}}, {"ev_spring", {1400, 640}}};
        rig.document = {{"image", {{"images", {"ev_spring"}}}}};
        auto title = rig.showTitle();
        // 1400 is the width of ev_spring, which only the served document names.
        EXPECT_EQ(title->background()->width, 1400) << locale;
        EXPECT_FALSE(title->isSkipChara()) << locale;

        // The next visit asks again; a document the server no longer has is no document.
        rig.document = nullptr;
        auto next = rig.showTitle();
        EXPECT_EQ(next->background()->width, plat::CanvasSize::width) << locale;
        // Even when the server has nothing, the packaged copy must not step in, or this would be
        // true.
        EXPECT_FALSE(next->isSkipChara()) << locale;
        // Exactly one request per visit: neither a cached second visit nor a repeated request
        // passes.
        EXPECT_EQ(rig.staticRequests(path).size(), 2u) << locale;
    }
}

// The widths carry the index, so the drawn picture can be read back from the background: 1202 -
// 1200 = 2 means ev2.
TEST(TitleScreenE2E, ARandomEventPictureIsDrawnFromTheCosmeticStreamAndTakesTheEffectOfTheSameIndex)
{
    struct Case {
        uint64_t seed;
        int index;
    };
    // The three seeds were matched to the generator so that each index comes up once. A change to
    // the generator or to how the index is derived from it needs new seeds.
    for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{2, 2}}) {
        TitleRig rig;
        rig.pictureSizes = {{"ev0", {1200, 640}}, {"ev1", {1201, 640}}, {"ev2", {1202, 640}}};
        rig.document = {{"image", {{"images", {"ev0", "ev1", "ev2"}}, {"random", true}}}, {"effect", {"fx0"}}, {"disablechara", true}};
        // Seeded right before the title is shown. Any other draw from this stream before the
        // picture is picked would shift the result.
        zokr::ZoMath::seedRandom(c.seed);
        auto title = rig.showTitle();
        EXPECT_EQ(int(title->background()->width) - 1200, c.index) << c.seed;
        // The effect list is shorter than indexes 1 and 2: no effect there.
        EXPECT_EQ(rig.effectPaths(), c.index == 0 ? std::vector<std::string>{"rsrc/ui/fx0.png"} : std::vector<std::string>{})
            << c.seed;
        if (c.index == 0) {
            rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
            // After the intro delay the effect has to be on its "start" label.
            EXPECT_EQ(title->effect()->currentLabel, std::optional<std::string>("start"));
        }
    }
}

// Each row shows one title and checks which buttons exist and where they stand. The two rules are
// tried on both mobile platforms, since each takes effect on only one of them.
TEST(TitleScreenE2E, TheButtonsFollowThePlatformTheRulesAndTheEdition)
{
    struct Case {
        const char* name;
        int32_t platform;
        std::string locale;
        bool takeOverRule;
        bool gameServiceRule;
        std::string info;
        bool takeOver;
        bool infoShown;
        bool gameService;
        // Distance in pixels from the canvas's bottom edge to the start and take-over buttons. For
        // the start button, 22 gives y = 640 - 92 - 22 = 526, and 45 gives 503.
        double buttonsUp;
    };
    // The take-over rule hides its button on iOS but not on Android, and the game service rule
    // shows its button on Android but not on iOS.
    const Case cases[] = {
        {"desktop", zokr::Zo::PLATFORM_OTHER, "ja", false, false, "", true, false, false, 22},
        {"info page", zokr::Zo::PLATFORM_OTHER, "ja", false, false, "https://info.test/", true, true, false, 22},
        {"iOS without take-over", zokr::Zo::PLATFORM_IOS, "ja", true, false, "", false, false, false, 22},
        {"Android keeps take-over", zokr::Zo::PLATFORM_ANDROID, "ja", true, false, "", true, false, false, 22},
        {"Android game service", zokr::Zo::PLATFORM_ANDROID, "ja", false, true, "", true, false, true, 22},
        {"iOS has no game service", zokr::Zo::PLATFORM_IOS, "ja", false, true, "", true, false, false, 22},
        {"publisher edition", zokr::Zo::PLATFORM_OTHER, "en", false, false, "", true, false, false, 45},
    };
    for (const Case& c : cases) {
        TitleRig rig;
        rig.poseAs(c.platform);
        if (c.locale != "ja")
            TitleRig::setLocale(c.locale);
        // Both rules live in the shared settings and have to be set before showTitle.
        tav::GameSetting::def->rule->takeOverDisableForiOS = c.takeOverRule;
        tav::GameSetting::def->rule->useGooglePlayGameService = c.gameServiceRule;
        if (!c.info.empty())
            setOther("url.info", c.info);
        auto title = rig.showTitle();
        rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
        // The tap skips the slides, so each row gets to its buttons sooner.
        rig.tap(*title->pressSprite());
        // The login-time sign-in to the game service, which the player turns down.
        if (c.gameService) {
            ASSERT_TRUE(rig.frameUntil([&] { return !rig.native->games->requests().empty(); }, 2000)) << c.name;
            // A refused sign-in must not block the title. The buttons still appear, with the game
            // service button among them.
            rig.native->games->emit(testbed::gamesEvent(plat::GameServicesEvent::Kind::SignInFailed));
        }
        ASSERT_TRUE(rig.frameUntil([&] { return shown(title->startButton()); }, 3000)) << c.name;
        EXPECT_TRUE(shown(title->soundButton())) << c.name;
        EXPECT_EQ(shown(title->takeOverButton()), c.takeOver) << c.name;
        EXPECT_EQ(shown(title->infoButton()), c.infoShown) << c.name;
        EXPECT_EQ(shown(title->googleGameServiceButton()), c.gameService) << c.name;
        // Placed before the rise-in animation ends: compare once it has.
        rig.runFor(400);
        EXPECT_EQ(title->startButton()->x, (plat::CanvasSize::width - 344) / 2.0) << c.name;
        EXPECT_EQ(title->startButton()->y, 640 - 92 - c.buttonsUp) << c.name;
        // The take-over button is created and placed even where it is hidden, so its position is
        // checked in every row, including the iOS one.
        EXPECT_EQ(title->takeOverButton()->x, plat::CanvasSize::width - 264 - 24) << c.name;
        EXPECT_EQ(title->takeOverButton()->y, 640 - 72 - c.buttonsUp) << c.name;
        // The info button keeps its 22 px margin in the publisher edition, where the start and
        // take-over buttons rise to 45.
        EXPECT_EQ(title->infoButton()->y, plat::CanvasSize::height - 72 - 22) << c.name;
        EXPECT_EQ(title->soundButton()->x, plat::CanvasSize::width - 70 - 17) << c.name;
        EXPECT_EQ(title->soundButton()->y, 13) << c.name;
        EXPECT_EQ(bool(title->creditText()), c.locale != "ja") << c.name;
        if (const auto& credit = title->creditText()) {
            // Bottom-right, under the take-over button, with its last letter's outline clear of the
            // canvas's edge.
            EXPECT_LE(credit->x + credit->width, plat::CanvasSize::width - 4);
            // With the check above, this keeps the credit's right edge between 288 and 4 px from
            // the canvas's right side, beneath the 264 px wide take-over button and its 24 px
            // margin.
            EXPECT_GT(credit->x + credit->width, plat::CanvasSize::width - 264 - 24);
            EXPECT_EQ(credit->y + credit->height, plat::CanvasSize::height);
        }
    }
}

TEST(TitleScreenE2E, TheTakeOverButtonOpensTheTakeOverChooser)
{
    TitleRig rig;
    auto title = rig.showTitle();
    rig.toButtons(title);
    // Pushes the button directly, without pointer events, so this covers what the button does and
    // not whether it can be hit.
    title->takeOverButton()->processPush();
    ASSERT_TRUE(rig.waitForSeat(TitleGameState::TAKE_OVER_DIALOG));
    EXPECT_TRUE(rig.onSeat(TitleGameState::TAKE_OVER_DIALOG));
}

// The saved fields are "off" flags, so true means silent. One button stands for all three and sets
// them to a common value on each press.
TEST(TitleScreenE2E, TheSoundButtonFlipsAndSavesAllThreeSwitches)
{
    struct Case {
        bool music, sound, voice;
        bool startsOn;
    };
    // The button starts as on when at least one flag is false; only the row with all three true
    // starts as off. With {true, false, true} the first press sets all three to true and the
    // second clears them all.
    const Case cases[] = {{false, false, false, true}, {true, true, true, false}, {true, false, true, true}, {false, false, true, true}};
    for (const Case& c : cases) {
        TitleRig rig;
        tav::CommonUIDesc::init();
        const std::string buttonSound = tav::SoundEffectDesc::clipPath(tav::CommonUIDesc::BUTTON_CLIP);
        const auto buttonSounds = [&] {
            const auto plays = rig.plays();
            return std::count_if(plays.begin(), plays.end(), [&](const auto& play) { return play.first == buttonSound; });
        };
        rig.returningDevice();
        auto local = tav::DataStorage::getLocalData();
        local->musicOff = c.music;
        local->soundOff = c.sound;
        local->voiceOff = c.voice;
        auto title = rig.showTitle();
        rig.toButtons(title);
        EXPECT_EQ(title->soundToggle(), c.startsOn);
        EXPECT_EQ(title->soundLook(), c.startsOn ? "menu_sound" : "menu_soundoff");
        EXPECT_EQ(title->soundButton()->type, tav::PictureButton::TYPE_OFF);

        title->soundButton()->processPush();
        // The value that all three flags take with the first press: a button that starts on turns
        // everything off.
        const bool off = c.startsOn;
        EXPECT_EQ(title->soundLook(), off ? "menu_soundoff" : "menu_sound");
        EXPECT_EQ(rig.net.storage->audio, (std::vector<bool>{off, off, off}));
        // The click follows the new setting. A press that mutes makes no sound, and a press that
        // unmutes is heard.
        EXPECT_EQ(buttonSounds(), off ? 0 : 1);
        // What was saved is what the next start reads.
        tav::DataStorage::loadLocalData();
        // Fetched again after the reload, so that the checks read the stored values and not the
        // object edited above.
        local = tav::DataStorage::getLocalData();
        EXPECT_EQ(local->musicOff, off);
        EXPECT_EQ(local->soundOff, off);
        EXPECT_EQ(local->voiceOff, off);

        title->soundButton()->processPush();
        EXPECT_EQ(title->soundLook(), off ? "menu_sound" : "menu_soundoff");
        // Of the two presses exactly one unmutes, so every row ends with one click in total,
        // whichever state it started from.
        EXPECT_EQ(buttonSounds(), 1);
    }
}

// In both editions answer 0 confirms the exit and answer 1 declines it. Declining comes first,
// because once an exit has been requested the test could no longer show that a refusal leaves the
// app running.
TEST(TitleScreenE2E, TheBackKeyAsksBeforeItExitsAndThePublisherEditionAsksInItsOwnDialog)
{
    {
        // The inner scope ends this rig before the publisher one is built, so the two never exist
        // at the same time.
        TitleRig rig;
        auto title = rig.showTitle();
        rig.toButtons(title);
        title->onHardwareBackKeyDown();
        ASSERT_TRUE(rig.waitForMessage());
        EXPECT_EQ(rig.openMessage()->kind(), tav::MessageDialog::TYPE_MESSAGE_CONFIRM);
        EXPECT_EQ(rig.openMessage()->message(), "?title.shutdown.confirm");
        rig.answerMessage(1);
        EXPECT_FALSE(rig.runtime.exitRequested());
        EXPECT_EQ(rig.topTitle(), title);
        // The key must ask afresh after a refusal, and the title is still the same object on top.
        title->onHardwareBackKeyDown();
        rig.answerMessage(0);
        EXPECT_TRUE(rig.runtime.exitRequested());
    }
    TitleRig publisher;
    TitleRig::setLocale("en");
    auto title = publisher.showTitle();
    publisher.toButtons(title);
    title->onHardwareBackKeyDown();
    // The publisher edition hands its question to a dialog seat, and the test plays that dialog by
    // calling the question's answer itself.
    auto question = publisher.answerSeat<TitleGameState::Question>(TitleGameState::PUBLISHER_MESSAGE_DIALOG);
    EXPECT_EQ(question.message, "?title.shutdown.confirm");
    // The kit's own message dialog must stay closed, or the player would be asked twice.
    EXPECT_FALSE(publisher.openMessage());
    question.answer(1);
    EXPECT_FALSE(publisher.runtime.exitRequested());
    question.answer(0);
    EXPECT_TRUE(publisher.runtime.exitRequested());
}

// The info page travels as web view arguments, with the contact page as a second address behind an
// extra button. Both addresses come from the settings and are set before the title is shown.
TEST(TitleScreenE2E, TheInfoButtonOpensTheInfoPageWithTheContactPageOfTheFriendKey)
{
    TitleRig rig;
    rig.returningDevice();
    tav::DataStorage::getLocalData()->friendKey = "FK-9";
    setOther("url.info", "https://info.test/");
    setOther("url.contact", "https://contact.test/?k=%1&again=%1");
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->infoButton()->processPush();
    const auto page = rig.answerSeat<tav::WebViewArguments>(TitleGameState::WEB_VIEW_DIALOG);
    EXPECT_EQ(page.url, "https://info.test/");
    // Only the first %1 takes the friend key. The second stays as written, so k becomes FK-9 and
    // again keeps %1.
    EXPECT_EQ(page.extraUrl, "https://contact.test/?k=FK-9&again=%1");
    ASSERT_TRUE(page.extraButton);
    EXPECT_EQ(page.extraButton->width(), 264);
    EXPECT_EQ(page.extraButton->height(), 52);
}

// A missing device id has to hold the title back at its last loading step, without an error and
// without going on with an empty id.
TEST(TitleScreenE2E, TheScreenIsNotLoadedWhileTheDeviceIdIsMissing)
{
    TitleRig rig;
    rig.deviceId = std::nullopt;
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    rig.prepare();
    // Made directly instead of through showTitle, since the title has to be watched while it is
    // still loading.
    auto title = std::make_shared<TitleGameState>();
    // A count of 1 means that the other loads are done and one is outstanding. Waiting for it
    // first keeps the checks below from passing merely because loading was slow.
    ASSERT_TRUE(rig.frameUntil([&] { return title->loadCountdown() == 1; }));
    // Extra time in which a title that did not wait for the id would finish loading.
    rig.runFor(100);
    EXPECT_FALSE(title->isLoaded());
    EXPECT_EQ(title->loadCountdown(), 1);
}

/*
 * Runs the title from its loads to the next screen. The constructor counts its loads in
 * loadCountdown_, and isLoaded() waits for zero. create() shows the background, and setupIntro()
 * builds the pictures, the logo and the dormant buttons. The end of the intro or the first tap
 * starts the account link check, which leads to the buttons or straight to the login. The login
 * obtains an id, logs in, matches the settings version and fetches the player data. A player
 * without a name passes the first-run dialogs, and both routes meet in switchWorldState().
 */
#include "tav/title/TitleGameState.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/PushNotificationManager.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/data/arguments/TalkEventArguments.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/StorageShell.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ReceiptRedeemer.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/app/AppRuntime.h"
#include "platform/bitmap/FontLibrary.h"
#include "zokr/Zo.h"
#include "zokr/ZoLockKey.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoText.h"
#include "zokr/util/ZoMath.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;
using Track = tanative::AttributionTrackingConstants;

// The order here is the order in which setupIntro() adds the pictures, the reverse of their
// arrival: 5 moves in first together with its overlay 4, then 3, 2, 1 and 0. The PICTURE constants
// and the plain indices in slideIn() rely on it, so a row cannot be moved alone.
const std::array<TitleGameState::Slide, 6> TitleGameState::SLIDES{{
    {"title_chara5", 295, -77, 291, 6000, false, true},
    {"title_chara4", 264, 95, 263, 6000, false, true},
    {"title_chara3", 242, 200, 244, 6000, false, true},
    {"title_chara2", 201, 530, 201, 6000, false, true},
    {"title_chara1_add", 56, 636, 56, 3000, true, false},
    {"title_chara1", 56, 636, 56, 3000, false, false},
}};

namespace {

constexpr size_t PICTURE_1 = 5;
constexpr size_t PICTURE_1_OVERLAY = 4;
constexpr size_t PICTURE_2 = 3;
constexpr const char* KOREAN_FONT = "gulim";
constexpr const char* GAME_SERVICE_PICTURE = "mat_googleplus_login";
constexpr const char* SOUND_ON = "menu_sound";
constexpr const char* SOUND_OFF = "menu_soundoff";
constexpr const char* GREY = "btn_matgray";
constexpr const char* GREEN = "btn_matgreen2";
constexpr const char* YELLOW = "btn_matyellow2";
// The centre cell is 2 by 2 pixels at (15, 14). In a scale-9 picture the corners around it keep
// their size and the middle stretches, so one small picture serves buttons of several sizes.
constexpr int GRID_X = 15;
constexpr int GRID_Y = 14;
constexpr int GRID_SIZE = 2;

const std::array<const char*, 6> LOCALE_PICTURES{"titlelogo", "titlelogo_add", "txt_gamestart", "txt_takeover",
                                                 "txt_contact", "txt_info"};

// Does nothing when there is no runtime to ask.
void exitApplication()
{
    if (auto* runtime = Zo::runtime())
        runtime->requestExit();
}

bool isFontRegistered(const std::string& name)
{
    const auto families = plat::FontLibrary::registeredFamilies();
    return std::find(families.begin(), families.end(), name) != families.end();
}

plat::Bitmap backgroundOf(const char* builtIn, int width, int height)
{
    return ScaledBitmap::createScale9GridBitmapData(builtIn, GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE, width, height);
}

std::shared_ptr<ScaledBitmap> scaledBackground(const char* builtIn)
{
    auto background = std::make_shared<ScaledBitmap>(CommonUIDesc::builtIn(builtIn)->bitmap);
    background->setScale9Grid(plat::PixelRect{GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE});
    return background;
}

std::shared_ptr<RuleDef> rules() { return GameSetting::def ? GameSetting::def->rule : nullptr; }

// Reads a switch through a pointer to member, so callers need no null checks: while no settings or
// rules are installed, each switch counts as off.
bool rule(bool RuleDef::*flag)
{
    const auto r = rules();
    return r && (*r).*flag;
}

// Elements of "images" and "effect" that are not texts count as missing.
std::optional<std::string> textAt(const nlohmann::json& list, size_t index)
{
    if (!list.is_array() || index >= list.size() || !list[index].is_string())
        return std::nullopt;
    return list[index].get<std::string>();
}

// Skips the save when there is no local data, so callers can change settings and call this without
// asking first.
void saveLocal()
{
    if (DataStorage::getLocalData())
        DataStorage::saveLocalData();
}

} // namespace

// Undoes what loginProcess() sets, so that showPressSprite() can offer the country choice again.
void TitleGameState::resetForTests() { chooseCountry = false; }

TitleGameState::TitleGameState()
{
    RsrcManager& resources = RsrcManager::getInstance();
    // A skeleton that fails to load plays the dummy animation instead of ending on the title.
    resources.setDummyMode(true);
    NativeExtensions::setKeepScreenFlag(true);
    resources.finishLoading();
    HttpConnector::main().cancel();

    // The count goes up before each request is made, so a load that answers at once still finds
    // its own entry to take down. Each startLoad() needs exactly one endLoad(); a missing one
    // would leave the screen loading for good.
    startLoad();
    // Fetched from the server on every visit, never the packaged copy.
    RsrcManager::loadJson(EVENT_DOCUMENT, guard([this](const nlohmann::json& document) {
        // Has to run before endLoad(), because it starts the loads of the chosen art. With this
        // the last load open, the count goes 1, 2, 1; the other way round it would touch 0 and the
        // screen would count as loaded without its background.
        selectEventArt(document);
        endLoad();
    }), false);
    for (const Slide& slide : SLIDES)
        loadPicture(slide.picture, false, {});
    for (const char* name : LOCALE_PICTURES)
        loadPicture(name, true, {});
    loadPicture(GAME_SERVICE_PICTURE, false, {});

    // The result of a voice load is ignored: a missing voice ends its load like one that arrived.
    if (const auto voices = GameSetting::getUIVoice("title")) {
        for (int32_t voice : *voices) {
            startLoad();
            RsrcManager::loadVoice(std::to_string(voice), guard([this](const std::optional<std::string>&) { endLoad(); }));
        }
    }

    startLoad();
    NativeExtensions::getNativeUIID(guard([this](const std::string& id) {
        // serverLogin() passes this id to the server, so the screen does not count as loaded until
        // the native side has answered.
        idfv_ = id;
        endLoad();
    }));
}

TitleGameState::~TitleGameState() = default;

void TitleGameState::startLoad() { ++loadCountdown_; }

void TitleGameState::endLoad()
{
    // Stops at zero, as a negative count would swallow a later startLoad() and let isLoaded() hold
    // too early.
    if (loadCountdown_ > 0)
        --loadCountdown_;
}

void TitleGameState::loadPicture(const std::string& name, bool locale, std::function<void(const Picture&)> then)
{
    startLoad();
    auto answered = guard([this, name, then](const Picture& picture) {
        // A picture that failed is replaced by one transparent pixel, because setupIntro() and
        // buildButtons() dereference these entries without a test.
        loaded_[name] = picture ? picture : std::make_shared<plat::Bitmap>(1, 1, 0);
        // Runs before endLoad() for the sake of callers that start a replacement load here, as
        // selectEventArt() does for the default background; the count then never drops to zero
        // between the two.
        if (then)
            then(loaded_[name]);
        endLoad();
    });
    if (locale)
        RsrcManager::loadLocaleUI(name, std::move(answered));
    else
        RsrcManager::loadUI(name, std::move(answered));
}

void TitleGameState::loadEffect(const std::string& name)
{
    const std::string path = "rsrc/ui/" + name + ".png";
    startLoad();
    RsrcManager::loadArmature(path, guard([this, path](const auto&) {
        // The callback's own argument is ignored and the effect is fetched by path. It is used
        // without a null test, which relies on the dummy mode the constructor switches on.
        effect_ = SkeletonSpriteLoader::loadEffectByPath(path);
        effect_->x = 0;
        effect_->y = 0;
        effect_->width = CANVAS_WIDTH;
        effect_->height = CANVAS_HEIGHT;
        endLoad();
    }));
}

bool TitleGameState::isLoaded() const { return loadCountdown_ <= 0 && ZoState::isLoaded(); }

// One index picks both the background and the effect, so the two lists belong together by
// position. With three images and a random value of 0.7 the index is floor(2.1) = 2; if the effect
// list has just two entries, no effect is loaded. Without "random" the index stays 0, and a
// document that is not an object gives the default background, no effect and no change to
// skipChara_.
void TitleGameState::selectEventArt(const nlohmann::json& document)
{
    std::optional<std::string> backgroundName;
    std::optional<std::string> effectName;
    if (document.is_object()) {
        document_ = document;
        size_t index = 0;
        if (const auto image = document.find("image"); image != document.end() && image->is_object()) {
            const auto images = image->value("images", nlohmann::json::array());
            if (image->value("random", false) && images.is_array() && !images.empty())
                index = size_t(std::floor(zokr::ZoMath::random() * double(images.size())));
            backgroundName = textAt(images, index);
        }
        if (const auto effect = document.find("effect"); effect != document.end())
            effectName = textAt(*effect, index);
        if (const auto skip = document.find("disablechara"); skip != document.end() && skip->is_boolean())
            skipChara_ = skip->get<bool>();
    }
    // Captured by value below, since it may be needed after this method has returned.
    auto useDefault = [this] {
        loadPicture(DEFAULT_BACKGROUND, false, [this](const Picture& p) { backgroundPicture_ = p; });
    };
    if (backgroundName) {
        loadPicture(*backgroundName, false, [this, useDefault](const Picture& p) {
            // A picture no wider than DUMMY_PICTURE_MAX_WIDTH is taken for a placeholder, and the
            // default is loaded in its stead.
            if (p->width() > DUMMY_PICTURE_MAX_WIDTH)
                backgroundPicture_ = p;
            else
                useDefault();
        });
    } else {
        useDefault();
    }
    if (effectName)
        loadEffect(*effectName);
}

void TitleGameState::create()
{
    background_ = std::make_shared<zokr::ZoSprite>();
    background_->load(backgroundPicture_ ? *backgroundPicture_ : plat::Bitmap(1, 1, 0));
    // A background wider or higher than the canvas gets a negative offset, so it is cropped evenly
    // on both sides.
    background_->x = (CANVAS_WIDTH - background_->width) / 2;
    background_->y = (CANVAS_HEIGHT - background_->height) / 2;
    add(background_);
    if (effect_) {
        // The animation lies between the background and every other element of the screen.
        background_->drawingLayer = Zo::DRAWINGLAYER_BACK;
        effectGroup_ = std::make_shared<ZoDisplaySpriteGroup>();
        effectGroup_->add(effect_);
        add(effectGroup_);
    }
    // The background stands alone until the delay is over. Pictures, logo and tap area do not
    // exist before setupIntro(), so no tap can reach them early.
    Zo::scheduleCallback(INTRO_DELAY_MS, guard([this] { setupIntro(); }));
}

void TitleGameState::setupIntro()
{
    CommonUIDesc::playUIVoice("title");

    for (size_t i = 0; i < SLIDES.size(); ++i) {
        const Slide& slide = SLIDES[i];
        // Starts at the canvas's right edge, out of view. The picture is built even when
        // skipChara_ keeps it off the screen, so pictures_ is filled in both cases and tap() can
        // treat them alike.
        auto picture = std::make_shared<FollowPictureSprite>(CANVAS_WIDTH, slide.startY, *loaded_[slide.picture]);
        picture->setToPosition(slide.toX, slide.toY);
        // The additive mark wins over the premultiplied one; a slide with neither keeps the
        // sprite's default blend.
        if (slide.additive)
            picture->blend = &zokr::ZoBlendMode::ADD;
        else if (slide.premultiplied)
            picture->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
        pictures_[i] = picture;
        if (!skipChara_)
            add(picture);
    }

    titleLogo_ = std::make_shared<zokr::ZoSprite>(LOGO_X, LOGO_Y);
    titleLogo_->load(*loaded_["titlelogo"]);
    titleLogo_->visible = false;
    titleLogoAdd_ = std::make_shared<zokr::ZoSprite>(LOGO_X, LOGO_Y);
    titleLogoAdd_->load(*loaded_["titlelogo_add"]);
    titleLogoAdd_->blend = &zokr::ZoBlendMode::ADD;
    titleLogoAdd_->visible = false;
    add(titleLogo_);
    add(titleLogoAdd_);

    // A transparent sprite over the whole canvas turns a touch anywhere into tap().
    // showPressSprite() removes it before the buttons come to life.
    pressSprite_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    pressSprite_->create(int(CANVAS_WIDTH), int(CANVAS_HEIGHT), 0x00000000);
    pressSprite_->enableMouseClicks(true);
    pressSprite_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { tap(); });
    add(pressSprite_);

    if (Zo::isLocaleTovanel()) {
        const std::string line = GameSetting::getUIText("option.menu.credit.quillmarn") + " "
            + GameSetting::getUIText("option.version") + Zo::applicationVersLabel;
        const std::string fontName = CommonUIDesc::gothicFontName.empty() ? "mplus" : CommonUIDesc::gothicFontName;
        auto font = zokr::ZoFont::fromFontFixed(fontName, 15, true, true, -3, 1, 0xFFFFFF, line);
        credit_ = std::make_shared<zokr::ZoText>(0, 0, font, line);
        // Placed by its measured size, so the line ends at the right margin whatever the length of
        // the version text.
        credit_->x = CANVAS_WIDTH - CREDIT_RIGHT_MARGIN - credit_->width;
        credit_->y = CANVAS_HEIGHT - credit_->height;
        add(credit_);
    }

    // Must precede the intro's start below, because the link check ends in showPressSprite(),
    // which revives these buttons without testing for them, apart from the optional game service
    // one.
    buildButtons();
    setHardwareBackKeyFunction(guard([this] { shutdown(); }));

    if (skipChara_)
        logoStep();
    else
        slideIn();
}

void TitleGameState::buildButtons()
{
    const bool publisher = Zo::isLocaleTovanel();
    const double bottom = publisher ? 45 : 22;
    grey_ = scaledBackground(GREY);
    green_ = scaledBackground(GREEN);
    yellow_ = scaledBackground(YELLOW);
    // The order counts: align() sets x and y, and setBasePosition() then takes them as the
    // button's home. destroy() puts the button to sleep before it is added, and showPressSprite()
    // wakes it with revive().
    auto place = [this](const std::shared_ptr<PictureButton>& button, int anchor, double dx, double dy) {
        LayoutManager::align(*button, anchor, dx, dy);
        button->setBasePosition(button->x, button->y);
        button->destroy();
        add(button);
    };

    // Gets its action in showPressSprite(), where it is known whether the country choice comes
    // first.
    startButton_ = std::make_shared<PictureButton>(*loaded_["txt_gamestart"], 344, 92, yellow_);
    place(startButton_, LayoutManager::CENTER_BOTTOM, 0, -bottom);
    takeOverButton_ = std::make_shared<PictureButton>(*loaded_["txt_takeover"], 264, 72, green_);
    place(takeOverButton_, LayoutManager::RIGHT_BOTTOM, -24, -bottom);
    takeOverButton_->setButtonCallback(guard([this] { openTakeOver(); }));
    infoButton_ = std::make_shared<PictureButton>(*loaded_["txt_info"], 264, 72, green_);
    place(infoButton_, LayoutManager::LEFT_BOTTOM, 24, -22);
    infoButton_->setButtonCallback(guard([this] { openInfo(); }));

    if (publisher && !DataStorage::getLocalData())
        DataStorage::makeLocalData();
    const auto local = DataStorage::getLocalData();
    // Shown as off only if all three switches are off. With music and sound off but voice on, the
    // button shows on, and the next press turns all three off. Without local data it shows on.
    soundToggle_ = !(local && local->musicOff && local->soundOff && local->voiceOff);
    soundButton_ = std::make_shared<PictureButton>(CommonUIDesc::builtIn(SOUND_ON), 70, 70, green_);
    refreshSoundLook();
    place(soundButton_, LayoutManager::RIGHT_TOP, -17, 13);
    soundButton_->setType(PictureButton::TYPE_OFF);
    soundButton_->setButtonCallback(guard([this] { toggleSound(); }));

    if (Zo::isAndroidPlatform() && rule(&RuleDef::useGooglePlayGameService)) {
        googleGameServiceButton_ = std::make_shared<PictureButton>(*loaded_[GAME_SERVICE_PICTURE], 64, 64);
        place(googleGameServiceButton_, LayoutManager::RIGHT_TOP, -95, 13);
        googleGameServiceButton_->setButtonCallback(guard([this] { pressGameService(); }));
    }
}

void TitleGameState::refreshSoundLook()
{
    soundLook_ = soundToggle_ ? SOUND_ON : SOUND_OFF;
    soundButton_->changeBG(CommonUIDesc::builtIn(soundLook_), soundToggle_ ? green_ : grey_);
}

void TitleGameState::slideIn()
{
    // Wraps a step: when called, it moves one picture and passes the next step on as what follows
    // the arrival.
    auto chain = [this](size_t index, std::function<void()> next) {
        return guard([this, index, next] { pictures_[index]->follow(SLIDES[index].speed, next); });
    };
    // Picture 1 arrives, then 2, 3, 4 and 5 slide one after another.
    std::function<void()> afterFive = guard([this] { logoStep(); });
    // Built from the last step to the first, since each step takes its follower by value and needs
    // it complete. Played forward, the indices run 3, 2, 1, 0 and then the logo.
    std::function<void()> afterFour = chain(0, afterFive);
    std::function<void()> afterThree = chain(1, afterFour);
    std::function<void()> afterTwo = chain(2, afterThree);
    std::function<void()> afterOne = chain(PICTURE_2, afterTwo);
    // The overlay moves at the same speed as picture 1 and gets no follower, so the chain starts
    // once, from picture 1.
    pictures_[PICTURE_1_OVERLAY]->follow(SLIDES[PICTURE_1_OVERLAY].speed);
    pictures_[PICTURE_1]->follow(SLIDES[PICTURE_1].speed, afterOne);
}

// The glow shows first and the logo itself follows after LOGO_DELAY_MS. When the glow's fade-in
// ends it changes to its lasting pulse and the link check begins.
void TitleGameState::logoStep()
{
    if (effect_)
        effect_->playAnime("start");
    titleLogoAdd_->visible = true;
    Zo::scheduleCallback(LOGO_DELAY_MS, guard([this] { titleLogo_->visible = true; }));
    titleLogoAdd_->affect(ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN, GLOW_FADEIN_MS, guard([this] {
        titleLogoAdd_->affect(ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
        interlockProcess();
    }));
}

void TitleGameState::tap()
{
    // The first tap is the only one: later ones would start the link check a second time.
    if (tapped_)
        return;
    tapped_ = true;
    // Brings the screen to the state the intro would have reached, then goes on as logoStep()
    // does. Intro steps already scheduled may still run afterwards; they just repeat settings made
    // here, and interlockProcess() ignores a second call.
    for (const auto& picture : pictures_) {
        if (picture)
            picture->skip();
    }
    titleLogo_->visible = true;
    titleLogoAdd_->visible = true;
    titleLogoAdd_->affect(ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
    interlockProcess();
}

// The end of the link check: the tap area goes, and the buttons that apply here are woken.
void TitleGameState::showPressSprite()
{
    NativeExtensions::hideAd();
    if (pressSprite_) {
        remove(pressSprite_);
        pressSprite_->destroy();
    }

    startButton_->revive();
    CommonUIDesc::moveonSprite(startButton_, 1);
    // The country is asked for only on a first login outside the Japanese locale, when the
    // settings allow a choice and no login has been started yet. Otherwise the button leads
    // straight to the login.
    const bool countryPath = Zo::getLocale() != "ja" && GameSetting::canChooseCountry() && DataStorage::isFirstLogin()
        && !chooseCountry;
    if (countryPath)
        startButton_->setButtonCallback(guard([this] { chooseCountryFunction(); }));
    else
        startButton_->setButtonCallback(guard([this] { loginProcess(false); }));

    soundButton_->revive();
    CommonUIDesc::moveonSprite(soundButton_, 1);
    if (googleGameServiceButton_) {
        googleGameServiceButton_->revive();
        CommonUIDesc::moveonSprite(googleGameServiceButton_, 1);
    }
    // Without an address for the information page the button stays asleep.
    const auto info = GameSetting::getOtherTextWithOutKey("url.info");
    if (info && !info->empty()) {
        infoButton_->revive();
        CommonUIDesc::moveonSprite(infoButton_, 1);
    }
    // Kept back only when the rule is set and the platform is iOS; either one alone leaves the
    // button available.
    if (!(rule(&RuleDef::takeOverDisableForiOS) && Zo::isIOSPlatform())) {
        takeOverButton_->revive();
        CommonUIDesc::moveonSprite(takeOverButton_, 1);
    }
}

void TitleGameState::toggleSound()
{
    soundToggle_ = !soundToggle_;
    const bool off = !soundToggle_;
    if (const auto local = DataStorage::getLocalData()) {
        local->voiceOff = off;
        local->soundOff = off;
        local->musicOff = off;
    }
    // Applied before the click is played, so switching on is heard and switching off is silent.
    // This also works without local data; the choice is then just not stored.
    DataStorage::shell().setAudioSwitches(off, off, off);
    saveLocal();
    if (soundToggle_)
        CommonUIDesc::playButtonSound();
    refreshSoundLook();
}

void TitleGameState::pressGameService()
{
    // The button has two uses: a signed-in player sees the achievements, anyone else starts a
    // sign-in that ends in signInCallback().
    if (NativeExtensions::isGoogleGameServiceLogin()) {
        NativeExtensions::googleGameServiceshowAchievements();
        return;
    }
    NativeExtensions::googleGameServiceLogin(
        guard([this](int result, const std::string& id, const std::string&) { signInCallback(result, id); }));
}

void TitleGameState::openInfo()
{
    const auto local = DataStorage::getLocalData();
    // Fills the place for the player's key in the contact address; it is empty while there is no
    // local data.
    const std::string friendKey = local ? local->friendKey : "";
    WebViewArguments page;
    page.url = GameSetting::getOtherText("url.info");
    page.extraUrl = GameSetting::replaceFirst(GameSetting::getOtherText("url.contact"), "%1", friendKey);
    page.extraButton = std::make_shared<plat::Bitmap>(backgroundOf(GREEN, 264, 52));
    const Picture& caption = loaded_["txt_contact"];
    if (caption)
        page.extraButton->copyPixels(*caption, {0, 0, caption->width(), caption->height()},
                                     (264 - caption->width()) / 2, (52 - caption->height()) / 2, true);
    ZoUtil::pushDialog(WEB_VIEW_DIALOG, page);
}

void TitleGameState::shutdown()
{
    // Answer 0 leaves the application, and any other returns to the title. Both dialogs below
    // share this one handler.
    auto answered = guard([](int choice) {
        if (choice == 0)
            exitApplication();
    });
    const std::string text = GameSetting::getUIText("title.shutdown.confirm");
    if (Zo::isLocaleTovanel())
        ZoUtil::pushDialog(PUBLISHER_MESSAGE_DIALOG, Question{text, answered});
    else
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text, answered);
}

void TitleGameState::openLoading()
{
    // A dialog that is already open is kept, so several steps may call this in a row and one
    // closeLoading() still ends it.
    if (loadingDialog_ && loadingDialog_->isOpened())
        return;
    loadingDialog_ = std::make_shared<LoadingDialog>();
    loadingDialog_->open();
}

void TitleGameState::closeLoading()
{
    if (loadingDialog_)
        loadingDialog_->close();
    loadingDialog_.reset();
}

// ---- the platform-account link check ----

void TitleGameState::interlockProcess()
{
    // Both the glow's end and a tap lead here, in either order. The first one through starts the
    // check, so the player is asked about linking no more than once by it.
    if (linkCheckStarted_)
        return;
    linkCheckStarted_ = true;
    if (Zo::isAndroidPlatform() && rule(&RuleDef::useGooglePlayGameService)) {
        if (!NativeExtensions::isGoogleGameServiceLogin()) {
            // Marks the sign-in as pending: signInCallback() must carry the flow on even when it
            // fails, or the buttons would never appear.
            canPressSprite_ = false;
            NativeExtensions::googleGameServiceLogin(
                guard([this](int result, const std::string& id, const std::string&) { signInCallback(result, id); }));
        } else {
            checExtraUiidFunction();
        }
    } else if (rule(&RuleDef::gameCenterInterlock)) {
        // Type 1 stands for Game Center and type 0 for the Google sign-in. The number also selects
        // the name shown in the question.
        interlockExtraID(NativeExtensions::getGameCenterPlayerID(), 1);
    } else {
        checExtraUiidFunction();
    }
}

void TitleGameState::signInCallback(int result, const std::string& playerId)
{
    // A sign-in that failed, or whose id is not to be linked, continues the flow only while the
    // start-up sign-in is pending. One made later from the button finds canPressSprite_ true and
    // does not repeat the check.
    if (result == 0 && rule(&RuleDef::googleIdInterlock)) {
        interlockExtraID(playerId, 0);
    } else if (!canPressSprite_) {
        canPressSprite_ = true;
        checExtraUiidFunction();
    }
}

void TitleGameState::interlockExtraID(const std::optional<std::string>& id, int type)
{
    // Asks only for a non-empty id that differs from the linked one, and not once the override is
    // -2, the value a refusal sets below. In all other cases the flow continues without a
    // question.
    const bool prompt = id && !id->empty() && type != -1 && !DataStorage::checkSameExUiid(*id)
        && DataStorage::getExUiidOverried() != -2;
    if (!prompt) {
        canPressSprite_ = true;
        checExtraUiidFunction();
        return;
    }
    const std::string kind = GameSetting::getUIText("option.menu.option.interlock." + std::to_string(type));
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("message.interlock"), "%1", kind);
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text, guard([this, linked = *id, type](int choice) {
        // Agreeing sets the override to -1, and only if the id was accepted; refusing still stores
        // the id but sets -2. Both answers then go on to the check, so the title never waits on
        // this dialog.
        if (choice == 0) {
            if (DataStorage::setExUiid(linked)) {
                DataStorage::setExUiidOverride(-1, type);
                DataStorage::saveExUiidStorege();
            }
        } else {
            DataStorage::setExUiid(linked);
            DataStorage::saveExUiidStorege();
            DataStorage::setExUiidOverride(-2, type);
        }
        canPressSprite_ = true;
        checExtraUiidFunction();
    }));
}

void TitleGameState::checExtraUiidFunction()
{
    // If the check has switched the account, the login follows at once without the start button;
    // otherwise the buttons appear.
    HttpConnector::main().checkExterUiid(guard([this](bool switched) {
        if (switched)
            loginProcess(false);
        else
            showPressSprite();
    }));
}

// ---- the start button ----

void TitleGameState::chooseCountryFunction()
{
    // On Android the chooser waits for the Korean font behind a loading dialog; elsewhere it opens
    // at once.
    if (Zo::isAndroidPlatform()) {
        if (!fontLoadingDialog_) {
            fontLoadingDialog_ = std::make_shared<LoadingDialog>();
            fontLoadingDialog_->open();
        }
        loadingFont_ = true;
        loadingCount_ = 0;
        waitKoreanFont(0);
        return;
    }
    openCountryChooser();
}

void TitleGameState::waitKoreanFont(int tries)
{
    loadingCount_ = tries;
    // Waits only while another try remains: with a limit of 3, tries 0 and 1 schedule a further
    // look and try 2 opens the chooser, font or not. The player is therefore not held here without
    // end.
    if (!isFontRegistered(KOREAN_FONT) && tries + 1 < FONT_WAIT_TRIES) {
        Zo::scheduleCallback(FONT_WAIT_MS, guard([this, tries] { waitKoreanFont(tries + 1); }));
        return;
    }
    loadingFont_ = false;
    openCountryChooser();
}

void TitleGameState::openCountryChooser()
{
    // Present only on the path that waited for the font; it has to go before the chooser is
    // pushed.
    if (fontLoadingDialog_) {
        fontLoadingDialog_->close();
        fontLoadingDialog_->dispose();
        fontLoadingDialog_.reset();
    }
    ZoUtil::pushDialog(COUNTRY_DIALOG, CountryChosen(guard([this](const std::string& locale) {
        DataStorage::saveUiidStorege();
        openLoading();
        // The steps depend on this order: the chosen locale's settings arrive first, then the
        // locale is stored and the shared UI resources are rebuilt, and only then is the
        // question's text read.
        GameSetting::setupForLocale(locale, guard([this, locale] {
            closeLoading();
            if (const auto local = DataStorage::getLocalData())
                local->setLocale(locale);
            saveLocal();
            CommonUIDesc::init();
            MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM_YESNO, GameSetting::getUIText("message.title.useeventvoice"),
                                guard([this](int choice) {
                                    DataStorage::setUsingEventVoice(choice == 0);
                                    // Passing true tells serverLogin() that settings have just
                                    // been fetched, so it does not compare versions again.
                                    loginProcess(true);
                                }));
        }));
    })));
}

// ---- the login ----

void TitleGameState::loginProcess(bool isFirst)
{
    chooseCountry = true;
    // Kept for nameEntry(), which makes up for the version check that a first login skips.
    loginIsFirst_ = isFirst;
    login(isFirst, guard([this] {
        // An empty name marks a player who has not finished the first run, so someone who quit
        // before the name entry goes through it again.
        if (UserDataWrapper::data && UserDataWrapper::data->playerName.empty()) {
            firstRunChain();
            return;
        }
        NativeExtensions::trackEvent(Track::TRACK_LOGIN());
        switchWorldState(false);
    }));
}

void TitleGameState::login(bool isFirst, std::function<void()> callback)
{
    // A stored id is used as it is; one is generated only when there is none that is valid.
    if (DataStorage::isValidUiid()) {
        serverLogin(isFirst, std::move(callback));
        return;
    }
    DataStorage::generateAndSetUiid(guard([this, isFirst, callback] {
        // An invalid id here means the connection has shown its error; the title stays idle.
        if (DataStorage::isValidUiid())
            serverLogin(isFirst, callback);
    }), UIID_RETRIES);
}

void TitleGameState::serverLogin(bool isFirst, std::function<void()> callback)
{
    HttpConnector::main().login(guard([this, isFirst, callback](int version) {
        openLoading();
        serverSettingVersion_ = version;
        // Serves both paths below, so the loading dialog is closed and the player data requested
        // whether or not a download was needed.
        auto playerData = guard([this, callback] {
            closeLoading();
            requestPlayerData(callback);
        });
        const int32_t installed = GameSetting::def ? GameSetting::def->version : 0;
        // With version 12 installed and 13 reported, the settings are fetched before the player
        // data. With 12 on both sides, or on a first login, the request goes out directly.
        if (isFirst || version == installed)
            playerData();
        else
            // The settings service completes a failed download too, keeping the installed file,
            // so the login never waits without end.
            GameSetting::setupForVersion(version, playerData);
    }), idfv_);
}

void TitleGameState::requestPlayerData(std::function<void()> callback)
{
    auto packet = StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN);
    HttpConnector::main().sendRequest(packet, guard([callback](const Value& reply) {
        // The reply's shape is checked before anything is applied, so a mismatched one leaves the
        // present user data as it was.
        if (!reply.isList() || reply.asList().empty() || !reply.asList()[0].recordAs<UserData>())
            throw ResponseMismatchError("the login data is " + ResponseMismatchError::describe(reply));
        UserDataWrapper::applyLoginData(reply);
        if (const auto local = DataStorage::getLocalData()) {
            // Read after applyLoginData(), which brings in the data of the account just logged in.
            local->friendKey = UserDataWrapper::wrapper.getFriendKey();
            local->seenReinforceInfo = false;
        }
        saveLocal();
        callback();
    }));
}

// ---- the first run ----

void TitleGameState::firstRunChain()
{
    ZoUtil::pushDialog(AGREEMENT_DIALOG, AgreementAnswer(guard([this](int choice) {
        // Without the agreement the chain stops here and the player stays on the title.
        if (choice != 0)
            return;
        NativeExtensions::trackEvent(Track::TRACK_AGREED_SERVICE());
        registerPushForFirstRun(guard([this] { nameEntry(); }));
    })));
}

void TitleGameState::registerPushForFirstRun(std::function<void()> then)
{
    // Nothing to register when push is unsupported or a token is already there, so the name entry
    // follows at once.
    if (!PushNotificationManager::isSupport() || PushNotificationManager::hasPushToken()) {
        then();
        return;
    }
    // The token is ignored: a registration that fails must not keep a new player from the name
    // entry.
    auto answered = [then](const std::optional<std::string>&) { then(); };
    if (!Zo::isIOSPlatform()) {
        PushNotificationManager::registerPush(answered);
        return;
    }
    // Whichever comes first, the notice closed or its wait over, starts the one registration.
    auto started = std::make_shared<bool>(false);
    auto start = [started, answered] {
        if (*started)
            return;
        *started = true;
        PushNotificationManager::registerPush(answered);
    };
    // The notice and the timer share one start function and its flag, so a notice left open does
    // not hold up the first run, and closing it later has no further effect.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, GameSetting::getUIText("message.pushnotification"),
                        [start](int) { start(); });
    Zo::scheduleCallback(PUSH_NOTICE_WAIT_MS, start);
}

void TitleGameState::nameEntry()
{
    ZoUtil::pushDialog(NAME_ENTRY_DIALOG, NameAccepted(guard([this] {
        const int32_t installed = GameSetting::def ? GameSetting::def->version : 0;
        // The download a first login put off. Nothing waits for it, so the hand-over goes on
        // meanwhile.
        if (loginIsFirst_ && serverSettingVersion_ != installed)
            GameSetting::setupForVersion(serverSettingVersion_, {});
        if (const auto local = DataStorage::getLocalData())
            local->reset(false);
        NativeExtensions::trackEvent(Track::TRACK_LOGIN());
        NativeExtensions::trackEvent(Track::TRACK_INPUTED_PLAYERNAME());
        // Set after reset(), so that the reset cannot undo it, and before the save that stores
        // both.
        if (const auto local = DataStorage::getLocalData())
            local->tutorialMode = true;
        saveLocal();
        switchWorldState(true);
    })));
}

// ---- the hand-over ----

void TitleGameState::switchWorldState(bool firstLogin)
{
    // Blocks input during the hand-over. The key is this object with this name, and handOver()
    // needs the same pair to lift the lock if no screen takes over.
    Zo::lockInput(zokr::ZoLockKey(this, "TitleGameState"));
    // A new session: nothing the receipt sender waited for before it will be answered.
    ReceiptRedeemer::sessionStarted();
    // Purchases an earlier run left open join the journal (the store facade has kept them there
    // already when it could), and the world map's arrival sends them.
    NativeExtensions::setupAppPurchase([](int code, const std::optional<std::string>& receipt, const std::string& signature) {
        if (code != NativeExtensions::RESULT_OK || !receipt || receipt->empty())
            return;
        ReceiptJournal::add({UserDataWrapper::wrapper.getUid(), *receipt, signature, ""});
    });
    // A first login skips this, as registerPushForFirstRun() has already dealt with push.
    if (!firstLogin && Zo::isMobilePlatform()) {
        registerPushToken(guard([this] { handOver(false); }));
        return;
    }
    handOver(firstLogin);
}

void TitleGameState::registerPushToken(std::function<void()> then)
{
    PushNotificationManager::registerPush([then](const std::optional<std::string>& token) {
        const auto local = DataStorage::getLocalData();
        if (token && !token->empty()) {
            // The token goes to the server only when it differs from the stored one, so an
            // unchanged token costs no request on later logins.
            if (local && !local->checkSamePushToken(*token)) {
                local->setPushToken(*token);
                DataStorage::saveLocalData();
                auto packet = StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_PUSH_TOKEN,
                                                                        Value::list({Value::number(local->getPushFlags())}),
                                                                        Value::text(*token));
                HttpConnector::main().sendRequest(packet, nullptr);
            }
        } else if (PushNotificationManager::isSupport()) {
            Zo::traceLog("PushNotificationManager register failed.");
        }
        // Called whatever became of the token, and without waiting for the packet, so push trouble
        // cannot block the way into the game.
        then();
    });
}

void TitleGameState::handOver(bool firstLogin)
{
    if (Zo::isLocaleTovanel())
        Zo::sendGoogleAnalyticsScreenView("Login");
    // Takes a function that uses no title object, since it goes on being called after this screen
    // is gone.
    Zo::focusGainedCallback = &TitleGameState::keepAlive;
    bool switched = false;
    if (firstLogin) {
        // The talk outlives this screen, so what follows it holds nothing of the title.
        switched = ZoUtil::switchScreen(TALK_STATE, TalkEventArguments{OPENING_TALK_ID, [] {
                                            NativeExtensions::trackEvent(Track::TRACK_OPENING_END());
                                            ZoUtil::switchScreen(WORLD_STATE);
                                        }});
    } else if (Zo::isLocaleTovanel()) {
        switched = ZoUtil::switchScreen(CROSS_PROMOTION_STATE);
    } else {
        switched = ZoUtil::switchScreen(WORLD_STATE);
    }
    // The factory has said which screen is missing; the player stays on an idle title.
    if (!switched)
        Zo::unlockInput(zokr::ZoLockKey(this, "TitleGameState"));
}

void TitleGameState::keepAlive(int32_t awayMillis)
{
    // Short absences need no request; one of exactly KEEP_ALIVE_AWAY_MS does.
    if (awayMillis < KEEP_ALIVE_AWAY_MS)
        return;
    HttpConnector& connector = HttpConnector::main();
    // A request under way already keeps the connection in use, and without a login there is no
    // session to keep.
    if (connector.isResponseWaiting() || !connector.isLoggedIn())
        return;
    // True only if nobody had suspended the game before. If someone had, the request still goes
    // out, but the resume below does nothing and that suspension stays in place.
    const bool suspendedHere = !Zo::isSuspended();
    if (suspendedHere)
        Zo::suspend(true);
    // Resumed once, by whichever comes first: the reply or the real-time limit. A suspension
    // that another party starts after that is not ours to lift.
    auto pending = std::make_shared<bool>(suspendedHere);
    // The flag is shared by the reply and the timer. If the reply comes first, it clears the flag,
    // and the timer then returns without touching a suspension made in between.
    auto resume = [pending] {
        if (!*pending)
            return;
        *pending = false;
        Zo::suspend(false);
    };
    connector.sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_KEEP_ALIVE),
                          [resume](const Value&) { resume(); }, true);
    // Runs on real time because the game itself is suspended meanwhile; it ends the suspension if
    // no reply arrives.
    if (suspendedHere)
        Zo::scheduleCallbackRealTime(KEEP_ALIVE_RESUME_MS, resume);
}

} // namespace tav

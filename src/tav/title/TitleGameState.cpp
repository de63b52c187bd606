#include "tav/title/TitleGameState.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/StorageShell.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/ZoLockKey.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoText.h"

#include <cmath>
#include <random>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;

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
constexpr const char* WORLD_STATE = "WorldGameState";
constexpr const char* CROSS_PROMOTION_STATE = "CrossPromotion";
constexpr const char* KOREAN_FONT = "gulim";
constexpr const char* GAME_SERVICE_PICTURE = "mat_googleplus_login";
constexpr const char* SOUND_ON = "menu_sound";
constexpr const char* SOUND_OFF = "menu_soundoff";
constexpr const char* GREY = "btn_matgray";
constexpr const char* GREEN = "btn_matgreen2";
constexpr const char* YELLOW = "btn_matyellow2";
constexpr int GRID_X = 15;
constexpr int GRID_Y = 14;
constexpr int GRID_SIZE = 2;

const std::array<const char*, 6> LOCALE_PICTURES{"titlelogo", "titlelogo_add", "txt_gamestart", "txt_takeover",
                                                 "txt_contact", "txt_info"};

void logLine(const std::string& text) { Zo::logger().info("TitleGameState: " + text); }

std::mt19937& chance()
{
    static std::mt19937 stream{std::random_device{}()};
    return stream;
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

void saveLocal()
{
    if (DataStorage::getLocalData())
        DataStorage::saveLocalData();
}

void track(const char* name)
{
    if (const auto& fn = TitleGameState::ports().track)
        fn(name);
}

} // namespace

void TitleGameState::install(Ports ports) { ports_ = std::move(ports); }

void TitleGameState::resetForTests()
{
    ports_ = Ports();
    chooseCountry = false;
}

TitleGameState::TitleGameState()
{
    if (ports_.beginScreen)
        ports_.beginScreen();
    HttpConnector::main().cancel();

    startLoad();
    if (ports_.loadEventDocument) {
        ports_.loadEventDocument(EVENT_DOCUMENT, [self = this, life = std::weak_ptr<int>(life_)](const nlohmann::json& doc) {
            if (life.expired() || self->disposed)
                return;
            self->selectEventArt(doc);
            self->endLoad();
        });
    } else {
        selectEventArt(nullptr);
        endLoad();
    }
    for (const Slide& slide : SLIDES)
        loadPicture(slide.picture, false, {});
    for (const char* name : LOCALE_PICTURES)
        loadPicture(name, true, {});
    loadPicture(GAME_SERVICE_PICTURE, false, {});

    if (const auto voices = GameSetting::getUIVoice("title"); voices && ports_.loadVoice) {
        for (int32_t voice : *voices) {
            startLoad();
            ports_.loadVoice(voice, guard([](TitleGameState& s) { s.endLoad(); }));
        }
    }

    startLoad();
    auto answered = guardWith<const std::string&>([](TitleGameState& s, const std::string& id) {
        s.idfv_ = id;
        s.endLoad();
    });
    if (ports_.getNativeUIID)
        ports_.getNativeUIID(answered);
    else
        answered(NativeExtensions::MISSING_UIID);
}

TitleGameState::~TitleGameState() = default;

std::function<void()> TitleGameState::guard(std::function<void(TitleGameState&)> fn)
{
    return [self = this, life = std::weak_ptr<int>(life_), fn = std::move(fn)] {
        if (life.expired() || self->disposed)
            return;
        fn(*self);
    };
}

template <class... A>
std::function<void(A...)> TitleGameState::guardWith(std::type_identity_t<std::function<void(TitleGameState&, A...)>> fn)
{
    return [self = this, life = std::weak_ptr<int>(life_), fn = std::move(fn)](A... args) {
        if (life.expired() || self->disposed)
            return;
        fn(*self, args...);
    };
}

void TitleGameState::startLoad() { ++loadCountdown_; }

void TitleGameState::endLoad()
{
    if (loadCountdown_ > 0)
        --loadCountdown_;
}

void TitleGameState::loadPicture(const std::string& name, bool locale, std::function<void(const Picture&)> then)
{
    const auto& loader = locale ? ports_.loadLocaleUI : ports_.loadUI;
    startLoad();
    auto answered = guardWith<const Picture&>([name, then](TitleGameState& s, const Picture& picture) {
        s.loaded_[name] = picture ? picture : std::make_shared<plat::Bitmap>(1, 1, 0);
        if (then)
            then(s.loaded_[name]);
        s.endLoad();
    });
    if (loader)
        loader(name, answered);
    else
        answered(nullptr);
}

bool TitleGameState::isLoaded() const { return loadCountdown_ <= 0 && ZoState::isLoaded(); }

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
                index = size_t(std::floor(std::uniform_real_distribution<double>(0, 1)(chance()) * double(images.size())));
            backgroundName = textAt(images, index);
        }
        if (const auto effect = document.find("effect"); effect != document.end())
            effectName = textAt(*effect, index);
        if (const auto skip = document.find("disablechara"); skip != document.end() && skip->is_boolean())
            skipChara_ = skip->get<bool>();
    }
    auto useDefault = [](TitleGameState& s) {
        s.loadPicture(DEFAULT_BACKGROUND, false, [&s](const Picture& p) { s.backgroundPicture_ = p; });
    };
    if (backgroundName) {
        loadPicture(*backgroundName, false, [self = this, useDefault](const Picture& p) {
            if (p->width() > DUMMY_PICTURE_MAX_WIDTH)
                self->backgroundPicture_ = p;
            else
                useDefault(*self);
        });
    } else {
        useDefault(*this);
    }
    if (effectName && ports_.loadEffect) {
        startLoad();
        ports_.loadEffect("rsrc/ui/" + *effectName + ".png",
                          guardWith<std::shared_ptr<SkeletonSprite>>([](TitleGameState& s, std::shared_ptr<SkeletonSprite> fx) {
                              s.effect_ = std::move(fx);
                              if (s.effect_) {
                                  s.effect_->x = 0;
                                  s.effect_->y = 0;
                                  s.effect_->width = CANVAS_WIDTH;
                                  s.effect_->height = CANVAS_HEIGHT;
                              }
                              s.endLoad();
                          }));
    }
}

void TitleGameState::create()
{
    background_ = std::make_shared<zokr::ZoSprite>();
    background_->load(backgroundPicture_ ? *backgroundPicture_ : plat::Bitmap(1, 1, 0));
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
    Zo::scheduleCallback(INTRO_DELAY_MS, guard([](TitleGameState& s) { s.setupIntro(); }));
}

void TitleGameState::dispose()
{
    life_.reset();
    ZoState::dispose();
}

void TitleGameState::setupIntro()
{
    if (ports_.playUIVoice)
        ports_.playUIVoice("title");

    for (size_t i = 0; i < SLIDES.size(); ++i) {
        const Slide& slide = SLIDES[i];
        auto picture = std::make_shared<FollowPictureSprite>(CANVAS_WIDTH, slide.startY, *loaded_[slide.picture]);
        picture->setToPosition(slide.toX, slide.toY);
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

    pressSprite_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    pressSprite_->create(int(CANVAS_WIDTH), int(CANVAS_HEIGHT), 0x00000000);
    pressSprite_->enableMouseClicks(true);
    pressSprite_->mouseReleasedCallback = [self = this, life = std::weak_ptr<int>(life_)](zokr::ZoExtendedSprite&, double, double) {
        if (!life.expired() && !self->disposed)
            self->tap();
    };
    add(pressSprite_);

    if (Zo::isLocaleTovanel()) {
        const std::string line = GameSetting::getUIText("option.menu.credit.quillmarn") + " "
            + GameSetting::getUIText("option.version") + Zo::applicationVersLabel;
        const std::string fontName = CommonUIDesc::gothicFontName.empty() ? "mplus" : CommonUIDesc::gothicFontName;
        auto font = zokr::ZoFont::fromFontFixed(fontName, 15, true, true, -3, 1, 0xFFFFFF, line);
        credit_ = std::make_shared<zokr::ZoText>(0, 0, font, line);
        credit_->x = CANVAS_WIDTH - credit_->width;
        credit_->y = CANVAS_HEIGHT - credit_->height;
        add(credit_);
    }

    buildButtons();
    setHardwareBackKeyFunction(guard([](TitleGameState& s) { s.shutdown(); }));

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
    auto place = [this](const std::shared_ptr<PictureButton>& button, int anchor, double dx, double dy) {
        LayoutManager::align(*button, anchor, dx, dy);
        button->setBasePosition(button->x, button->y);
        button->destroy();
        add(button);
    };

    startButton_ = std::make_shared<PictureButton>(*loaded_["txt_gamestart"], 344, 92, yellow_);
    place(startButton_, LayoutManager::CENTER_BOTTOM, 0, -bottom);
    takeOverButton_ = std::make_shared<PictureButton>(*loaded_["txt_takeover"], 264, 72, green_);
    place(takeOverButton_, LayoutManager::RIGHT_BOTTOM, -24, -bottom);
    takeOverButton_->setButtonCallback(guard([](TitleGameState&) {
        if (ports_.showTakeOver)
            ports_.showTakeOver();
        else
            logLine("no take-over dialog installed");
    }));
    infoButton_ = std::make_shared<PictureButton>(*loaded_["txt_info"], 264, 72, green_);
    place(infoButton_, LayoutManager::LEFT_BOTTOM, 24, -22);
    infoButton_->setButtonCallback(guard([](TitleGameState& s) { s.openInfo(); }));

    if (publisher && !DataStorage::getLocalData())
        DataStorage::makeLocalData();
    const auto local = DataStorage::getLocalData();
    soundToggle_ = !(local && local->musicOff && local->soundOff && local->voiceOff);
    soundButton_ = std::make_shared<PictureButton>(CommonUIDesc::builtIn(SOUND_ON), 70, 70, green_);
    refreshSoundLook();
    place(soundButton_, LayoutManager::RIGHT_TOP, -17, 13);
    soundButton_->setType(PictureButton::TYPE_OFF);
    soundButton_->setButtonCallback(guard([](TitleGameState& s) { s.toggleSound(); }));

    if (Zo::isAndroidPlatform() && rule(&RuleDef::useGooglePlayGameService)) {
        googleGameServiceButton_ = std::make_shared<PictureButton>(*loaded_[GAME_SERVICE_PICTURE], 64, 64);
        place(googleGameServiceButton_, LayoutManager::RIGHT_TOP, -95, 13);
        googleGameServiceButton_->setButtonCallback(guard([](TitleGameState& s) { s.pressGameService(); }));
    }
}

void TitleGameState::refreshSoundLook()
{
    soundLook_ = soundToggle_ ? SOUND_ON : SOUND_OFF;
    soundButton_->changeBG(CommonUIDesc::builtIn(soundLook_), soundToggle_ ? green_ : grey_);
}

void TitleGameState::slideIn()
{
    auto chain = [this](size_t index, std::function<void()> next) {
        return guard([index, next](TitleGameState& s) { s.pictures_[index]->follow(SLIDES[index].speed, next); });
    };
    // Picture 1 arrives, then 2, 3, 4 and 5 slide one after another.
    std::function<void()> afterFive = guard([](TitleGameState& s) { s.logoStep(); });
    std::function<void()> afterFour = chain(0, afterFive);
    std::function<void()> afterThree = chain(1, afterFour);
    std::function<void()> afterTwo = chain(2, afterThree);
    std::function<void()> afterOne = chain(PICTURE_2, afterTwo);
    pictures_[PICTURE_1_OVERLAY]->follow(SLIDES[PICTURE_1_OVERLAY].speed);
    pictures_[PICTURE_1]->follow(SLIDES[PICTURE_1].speed, afterOne);
}

void TitleGameState::logoStep()
{
    if (effect_)
        effect_->playAnime("start");
    titleLogoAdd_->visible = true;
    Zo::scheduleCallback(LOGO_DELAY_MS, guard([](TitleGameState& s) { s.titleLogo_->visible = true; }));
    titleLogoAdd_->affect(ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN, GLOW_FADEIN_MS, guard([](TitleGameState& s) {
        s.titleLogoAdd_->affect(ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
        s.interlockProcess();
    }));
}

void TitleGameState::tap()
{
    // The first tap is the only one: later ones would start the link check a second time.
    if (tapped_)
        return;
    tapped_ = true;
    for (const auto& picture : pictures_) {
        if (picture)
            picture->skip();
    }
    titleLogo_->visible = true;
    titleLogoAdd_->visible = true;
    titleLogoAdd_->affect(ZoModel::AFFECTION_COLOR_RECIPRO_HALF);
    interlockProcess();
}

void TitleGameState::showPressSprite()
{
    NativeExtensions::hideAd();
    if (pressSprite_) {
        remove(pressSprite_);
        pressSprite_->destroy();
    }

    startButton_->revive();
    CommonUIDesc::moveonSprite(startButton_, 1);
    const bool countryPath = Zo::getLocale() != "ja" && GameSetting::canChooseCountry() && DataStorage::isFirstLogin()
        && !chooseCountry;
    if (countryPath)
        startButton_->setButtonCallback(guard([](TitleGameState& s) { s.chooseCountryFunction(); }));
    else
        startButton_->setButtonCallback(guard([](TitleGameState& s) { s.loginProcess(false); }));

    soundButton_->revive();
    CommonUIDesc::moveonSprite(soundButton_, 1);
    if (googleGameServiceButton_) {
        googleGameServiceButton_->revive();
        CommonUIDesc::moveonSprite(googleGameServiceButton_, 1);
    }
    const auto info = GameSetting::getOtherTextWithOutKey("url.info");
    if (info && !info->empty()) {
        infoButton_->revive();
        CommonUIDesc::moveonSprite(infoButton_, 1);
    }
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
    DataStorage::shell().setAudioSwitches(off, off, off);
    saveLocal();
    if (soundToggle_ && ports_.playButtonSound)
        ports_.playButtonSound();
    refreshSoundLook();
}

void TitleGameState::pressGameService()
{
    if (NativeExtensions::isGoogleGameServiceLogin()) {
        NativeExtensions::googleGameServiceshowAchievements();
        return;
    }
    NativeExtensions::googleGameServiceLogin(guardWith<int, const std::string&, const std::string&>(
        [](TitleGameState& s, int result, const std::string& id, const std::string&) { s.signInCallback(result, id); }));
}

void TitleGameState::openInfo()
{
    const auto local = DataStorage::getLocalData();
    const std::string friendKey = local ? local->friendKey : "";
    const std::string contact = GameSetting::replaceFirst(GameSetting::getOtherText("url.contact"), "%1", friendKey);
    if (!ports_.showWebView) {
        logLine("no web view installed");
        return;
    }
    const Picture picture = std::make_shared<plat::Bitmap>(
        backgroundOf(GREEN, 264, 52));
    const Picture& caption = loaded_["txt_contact"];
    if (caption)
        picture->copyPixels(*caption, {0, 0, caption->width(), caption->height()}, (264 - caption->width()) / 2,
                            (52 - caption->height()) / 2, true);
    ports_.showWebView(GameSetting::getOtherText("url.info"), picture, contact);
}

void TitleGameState::shutdown()
{
    auto answered = [](int choice) {
        if (choice != 0)
            return;
        if (ports_.exitApplication)
            ports_.exitApplication();
        else
            logLine("no application exit installed");
    };
    const std::string text = GameSetting::getUIText("title.shutdown.confirm");
    if (Zo::isLocaleTovanel() && ports_.showPublisherMessage)
        ports_.showPublisherMessage(text, answered);
    else if (ports_.showMessage)
        ports_.showMessage(MESSAGE_CONFIRM, text, answered);
    else
        logLine("no message dialog installed");
}

// ---- the platform-account link check ----

void TitleGameState::interlockProcess()
{
    if (linkCheckStarted_)
        return;
    linkCheckStarted_ = true;
    if (Zo::isAndroidPlatform() && rule(&RuleDef::useGooglePlayGameService)) {
        if (!NativeExtensions::isGoogleGameServiceLogin()) {
            canPressSprite_ = false;
            NativeExtensions::googleGameServiceLogin(guardWith<int, const std::string&, const std::string&>(
                [](TitleGameState& s, int result, const std::string& id, const std::string&) { s.signInCallback(result, id); }));
        } else {
            checExtraUiidFunction();
        }
    } else if (rule(&RuleDef::gameCenterInterlock)) {
        interlockExtraID(NativeExtensions::getGameCenterPlayerID(), 1);
    } else {
        checExtraUiidFunction();
    }
}

void TitleGameState::signInCallback(int result, const std::string& playerId)
{
    if (result == 0 && rule(&RuleDef::googleIdInterlock)) {
        interlockExtraID(playerId, 0);
    } else if (!canPressSprite_) {
        canPressSprite_ = true;
        checExtraUiidFunction();
    }
}

void TitleGameState::interlockExtraID(const std::optional<std::string>& id, int type)
{
    const bool prompt = id && !id->empty() && type != -1 && !DataStorage::checkSameExUiid(*id)
        && DataStorage::getExUiidOverried() != -2;
    if (!prompt || !ports_.showMessage) {
        canPressSprite_ = true;
        checExtraUiidFunction();
        return;
    }
    const std::string kind = GameSetting::getUIText("option.menu.option.interlock." + std::to_string(type));
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("message.interlock"), "%1", kind);
    ports_.showMessage(MESSAGE_CONFIRM, text, guardWith<int>([linked = *id, type](TitleGameState& s, int choice) {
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
        s.canPressSprite_ = true;
        s.checExtraUiidFunction();
    }));
}

void TitleGameState::checExtraUiidFunction()
{
    HttpConnector::main().checkExterUiid(guardWith<bool>([](TitleGameState& s, bool switched) {
        if (switched)
            s.loginProcess(false);
        else
            s.showPressSprite();
    }));
}

// ---- the start button ----

void TitleGameState::chooseCountryFunction()
{
    if (Zo::isAndroidPlatform()) {
        if (!fontLoadingOpen_ && ports_.openLoading) {
            fontLoadingOpen_ = true;
            ports_.openLoading();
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
    const bool found = ports_.isFontRegistered && ports_.isFontRegistered(KOREAN_FONT);
    loadingCount_ = tries;
    if (!found && tries + 1 < FONT_WAIT_TRIES) {
        Zo::scheduleCallback(FONT_WAIT_MS, guard([tries](TitleGameState& s) { s.waitKoreanFont(tries + 1); }));
        return;
    }
    loadingFont_ = false;
    openCountryChooser();
}

void TitleGameState::openCountryChooser()
{
    if (fontLoadingOpen_ && ports_.closeLoading) {
        fontLoadingOpen_ = false;
        ports_.closeLoading();
    }
    if (!ports_.chooseCountry) {
        logLine("no country chooser installed");
        return;
    }
    ports_.chooseCountry(guardWith<const std::string&>([](TitleGameState& s, const std::string& locale) {
        DataStorage::saveUiidStorege();
        if (ports_.openLoading)
            ports_.openLoading();
        GameSetting::setupForLocale(locale, s.guard([locale](TitleGameState& t) {
            if (ports_.closeLoading)
                ports_.closeLoading();
            if (const auto local = DataStorage::getLocalData())
                local->setLocale(locale);
            saveLocal();
            if (ports_.initCommonUI)
                ports_.initCommonUI();
            auto answered = t.guardWith<int>([](TitleGameState& u, int choice) {
                DataStorage::setUsingEventVoice(choice == 0);
                u.loginProcess(true);
            });
            if (ports_.showMessage)
                ports_.showMessage(MESSAGE_CONFIRM_YESNO, GameSetting::getUIText("message.title.useeventvoice"), answered);
            else
                answered(0);
        }));
    }));
}

// ---- the login ----

void TitleGameState::loginProcess(bool isFirst)
{
    chooseCountry = true;
    loginIsFirst_ = isFirst;
    login(isFirst, guard([](TitleGameState& s) {
        if (UserDataWrapper::data && UserDataWrapper::data->playerName.empty()) {
            s.firstRunChain();
            return;
        }
        track("TRACK_LOGIN");
        s.switchWorldState(false);
    }));
}

void TitleGameState::login(bool isFirst, std::function<void()> callback)
{
    if (DataStorage::isValidUiid()) {
        serverLogin(isFirst, std::move(callback));
        return;
    }
    DataStorage::generateAndSetUiid(guard([isFirst, callback](TitleGameState& s) {
        // An invalid id here means the connection has shown its error; the title stays idle.
        if (DataStorage::isValidUiid())
            s.serverLogin(isFirst, callback);
    }), UIID_RETRIES);
}

void TitleGameState::serverLogin(bool isFirst, std::function<void()> callback)
{
    HttpConnector::main().login(guardWith<int>([isFirst, callback](TitleGameState& s, int version) {
        if (ports_.openLoading)
            ports_.openLoading();
        s.serverSettingVersion_ = version;
        auto playerData = s.guard([callback](TitleGameState& t) {
            if (ports_.closeLoading)
                ports_.closeLoading();
            t.requestPlayerData(callback);
        });
        const int32_t installed = GameSetting::def ? GameSetting::def->version : 0;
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
    HttpConnector::main().sendRequest(packet, guardWith<const Value&>([callback](TitleGameState&, const Value& reply) {
        if (!reply.isList() || reply.asList().empty() || !reply.asList()[0].recordAs<UserData>())
            throw ResponseMismatchError("the login data is " + ResponseMismatchError::describe(reply));
        UserDataWrapper::applyLoginData(reply);
        if (const auto local = DataStorage::getLocalData()) {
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
    if (!ports_.showAgreement) {
        logLine("no agreement dialog installed");
        return;
    }
    ports_.showAgreement(guardWith<int>([](TitleGameState& s, int choice) {
        if (choice != 0)
            return;
        track("TRACK_AGREED_SERVICE");
        s.registerPushForFirstRun(s.guard([](TitleGameState& t) { t.nameEntry(); }));
    }));
}

void TitleGameState::registerPushForFirstRun(std::function<void()> then)
{
    const bool supported = ports_.pushSupported && ports_.pushSupported();
    if (!supported || (ports_.hasPushToken && ports_.hasPushToken()) || !ports_.registerPush) {
        then();
        return;
    }
    auto answered = [then](const std::optional<std::string>&) { then(); };
    if (!Zo::isIOSPlatform()) {
        ports_.registerPush(answered);
        return;
    }
    auto started = std::make_shared<bool>(false);
    auto start = [started, answered] {
        if (*started)
            return;
        *started = true;
        ports_.registerPush(answered);
    };
    if (ports_.showMessage)
        ports_.showMessage(MESSAGE_CHECK, GameSetting::getUIText("message.pushnotification"), [start](int) { start(); });
    Zo::scheduleCallback(PUSH_NOTICE_WAIT_MS, start);
}

void TitleGameState::nameEntry()
{
    if (!ports_.showNameEntry) {
        logLine("no name entry installed");
        return;
    }
    ports_.showNameEntry(guard([](TitleGameState& s) {
        const int32_t installed = GameSetting::def ? GameSetting::def->version : 0;
        if (s.loginIsFirst_ && s.serverSettingVersion_ != installed)
            GameSetting::setupForVersion(s.serverSettingVersion_, {});
        if (const auto local = DataStorage::getLocalData())
            local->reset(false);
        track("TRACK_LOGIN");
        track("TRACK_INPUTED_PLAYERNAME");
        if (const auto local = DataStorage::getLocalData())
            local->tutorialMode = true;
        saveLocal();
        s.switchWorldState(true);
    }));
}

// ---- the hand-over ----

void TitleGameState::switchWorldState(bool firstLogin)
{
    Zo::lockInput(zokr::ZoLockKey(this, "TitleGameState"));
    NativeExtensions::setupAppPurchase([](int code, const std::optional<std::string>& receipt, const std::string&) {
        const auto local = DataStorage::getLocalData();
        if (code != NativeExtensions::RESULT_OK || !receipt || !local)
            return;
        local->addReceipt(UserDataWrapper::wrapper.getUid(), *receipt);
        DataStorage::saveLocalData();
    });
    if (!firstLogin && Zo::isMobilePlatform()) {
        registerPushToken(guard([](TitleGameState& s) { s.handOver(false); }));
        return;
    }
    handOver(firstLogin);
}

void TitleGameState::registerPushToken(std::function<void()> then)
{
    if (!ports_.registerPush) {
        then();
        return;
    }
    ports_.registerPush([then](const std::optional<std::string>& token) {
        const auto local = DataStorage::getLocalData();
        if (token && !token->empty()) {
            if (local && !local->checkSamePushToken(*token)) {
                local->setPushToken(*token);
                DataStorage::saveLocalData();
                auto packet = StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_PUSH_TOKEN,
                                                                        Value::list({Value::number(local->getPushFlags())}),
                                                                        Value::text(*token));
                HttpConnector::main().sendRequest(packet, nullptr);
            }
        } else if (ports_.pushSupported && ports_.pushSupported()) {
            Zo::traceLog("PushNotificationManager register failed.");
        }
        then();
    });
}

void TitleGameState::handOver(bool firstLogin)
{
    if (Zo::isLocaleTovanel())
        Zo::sendGoogleAnalyticsScreenView("Login");
    std::shared_ptr<zokr::ZoState> next;
    if (firstLogin && ports_.makeOpeningTalk) {
        next = ports_.makeOpeningTalk([] {
            track("TRACK_OPENING_END");
            if (auto world = zokr::ZoStateFactory::create(WORLD_STATE))
                ZoUtil::switchState(world);
        });
    } else if (!firstLogin && Zo::isLocaleTovanel()) {
        next = zokr::ZoStateFactory::create(CROSS_PROMOTION_STATE);
    } else {
        next = zokr::ZoStateFactory::create(WORLD_STATE);
    }
    Zo::focusGainedCallback = &TitleGameState::keepAlive;
    if (!next) {
        // The factory has said which screen is missing; the player stays on an idle title.
        Zo::unlockInput(zokr::ZoLockKey(this, "TitleGameState"));
        return;
    }
    ZoUtil::switchState(next);
}

void TitleGameState::keepAlive(int32_t awayMillis)
{
    if (awayMillis < KEEP_ALIVE_AWAY_MS)
        return;
    HttpConnector& connector = HttpConnector::main();
    if (connector.isResponseWaiting() || !connector.isLoggedIn())
        return;
    const bool suspendedHere = !Zo::isSuspended();
    if (suspendedHere)
        Zo::suspend(true);
    // Resumed once, by whichever comes first: the reply or the real-time limit. A suspension
    // that another party starts after that is not ours to lift.
    auto pending = std::make_shared<bool>(suspendedHere);
    auto resume = [pending] {
        if (!*pending)
            return;
        *pending = false;
        Zo::suspend(false);
    };
    connector.sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_KEEP_ALIVE),
                          [resume](const Value&) { resume(); }, true);
    if (suspendedHere)
        Zo::scheduleCallbackRealTime(KEEP_ALIVE_RESUME_MS, resume);
}

} // namespace tav

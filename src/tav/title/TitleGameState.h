// The title screen: the event art or the default background, the sliding title pictures, the
// logo, the platform-account link check, the buttons, and the login of the player from the start
// button up to the hand-over to the next screen, with the keep-alive that stays installed after it.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
class ZoText;
}

namespace tav {

class FollowPictureSprite;
class SkeletonSprite;
class PictureButton;
class ScaledBitmap;
class ZoDisplaySpriteGroup;

class TitleGameState : public zokr::ZoState {
public:
    using Picture = std::shared_ptr<plat::Bitmap>;
    using PictureCallback = std::function<void(const Picture&)>;

    static constexpr const char* CLASS_NAME = "TitleGameState";
    static constexpr const char* EVENT_DOCUMENT = "eventTitleImage";
    static constexpr const char* DEFAULT_BACKGROUND = "titleback";
    // A picture no wider than this is the dummy a failed load yields.
    static constexpr int DUMMY_PICTURE_MAX_WIDTH = 100;
    static constexpr int INTRO_DELAY_MS = 400;
    static constexpr int LOGO_DELAY_MS = 300;
    static constexpr int GLOW_FADEIN_MS = 900;
    static constexpr double CANVAS_WIDTH = 1136;
    static constexpr double CANVAS_HEIGHT = 640;
    static constexpr double LOGO_X = 12;
    static constexpr double LOGO_Y = -14;
    static constexpr int FONT_WAIT_MS = 400;
    static constexpr int FONT_WAIT_TRIES = 5;
    static constexpr int PUSH_NOTICE_WAIT_MS = 5000;
    static constexpr int UIID_RETRIES = 2;
    static constexpr int32_t KEEP_ALIVE_AWAY_MS = 600000;
    static constexpr int KEEP_ALIVE_RESUME_MS = 5000;
    static constexpr int MESSAGE_CHECK = 1;
    static constexpr int MESSAGE_CONFIRM = 2;
    static constexpr int MESSAGE_CONFIRM_YESNO = 21;

    // One sliding title picture: where it starts, where it stops, how fast and how it blends.
    struct Slide {
        const char* picture;
        double startY;
        double toX;
        double toY;
        double speed;
        bool additive;
        bool premultiplied;
    };
    // Bottom to top: pictures 5, 4, 3, 2, the overlay of picture 1, picture 1.
    static const std::array<Slide, 6> SLIDES;

    // What the screen asks of the resource pipeline, the dialogs, the native services and the
    // screens of the first run. Main installs them through TitleRegistry; tests install fakes.
    // A dialog slot left empty logs a line and the screen stays where it is.
    struct Ports {
        std::function<void()> beginScreen;
        std::function<void(const std::string&, PictureCallback)> loadUI;
        std::function<void(const std::string&, PictureCallback)> loadLocaleUI;
        // The event document from the server's static files, null for none.
        std::function<void(const std::string&, std::function<void(const nlohmann::json&)>)> loadEventDocument;
        // The skeleton at the path, as the effect sprite; it arrives once the skeleton was loaded.
        std::function<void(const std::string&, std::function<void(std::shared_ptr<SkeletonSprite>)>)> loadEffect;
        std::function<void(int32_t, std::function<void()>)> loadVoice;
        std::function<void(std::function<void(const std::string&)>)> getNativeUIID;
        std::function<void(const std::string&)> playUIVoice;
        std::function<void()> playButtonSound;
        std::function<void(const std::string&)> track;

        // (kind, text, callback(choice)): the kit's message dialog.
        std::function<void(int, const std::string&, std::function<void(int)>)> showMessage;
        // The publisher edition's quit question.
        std::function<void(const std::string&, std::function<void(int)>)> showPublisherMessage;
        std::function<void()> openLoading;
        std::function<void()> closeLoading;
        // (address, extra button picture, address the extra button loads).
        std::function<void(const std::string&, const Picture&, const std::string&)> showWebView;
        std::function<void()> exitApplication;
        std::function<void()> showTakeOver;

        // The first-run steps and the country choice.
        std::function<void(std::function<void(int)>)> showAgreement;
        // Calls back once the server has accepted the name.
        std::function<void(std::function<void()>)> showNameEntry;
        std::function<void(std::function<void(const std::string&)>)> chooseCountry;
        // The opening talk, which runs then() when it ends; none goes straight on.
        std::function<std::shared_ptr<zokr::ZoState>(std::function<void()>)> makeOpeningTalk;
        std::function<bool(const std::string&)> isFontRegistered;
        std::function<void()> initCommonUI;

        std::function<bool()> pushSupported;
        std::function<bool()> hasPushToken;
        std::function<void(std::function<void(const std::optional<std::string>&)>)> registerPush;
    };

    static void install(Ports ports);
    static const Ports& ports() { return ports_; }
    static void resetForTests();

    TitleGameState();
    ~TitleGameState() override;

    bool isLoaded() const override;
    void create() override;
    void dispose() override;
    void showPressSprite();

    // Also the take-over's success path.
    void login(bool isFirst, std::function<void()> callback);
    void switchWorldState(bool firstLogin);

    // The keep-alive installed as the engine's focus callback at the hand-over.
    static void keepAlive(int32_t awayMillis);

    // Kept across title screens for the process run.
    static inline bool chooseCountry = false;

    // What tests look at and press.
    const std::shared_ptr<zokr::ZoSprite>& background() const { return background_; }
    const std::shared_ptr<SkeletonSprite>& effect() const { return effect_; }
    const std::shared_ptr<FollowPictureSprite>& picture(size_t slide) const { return pictures_[slide]; }
    const std::shared_ptr<zokr::ZoSprite>& titleLogo() const { return titleLogo_; }
    const std::shared_ptr<zokr::ZoSprite>& titleLogoAdd() const { return titleLogoAdd_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& pressSprite() const { return pressSprite_; }
    const std::shared_ptr<zokr::ZoText>& creditText() const { return credit_; }
    bool isSkipChara() const { return skipChara_; }
    bool soundToggle() const { return soundToggle_; }
    int loadCountdown() const { return loadCountdown_; }
    int32_t serverSettingVersion() const { return serverSettingVersion_; }
    const std::string& idfv() const { return idfv_; }

    const std::shared_ptr<PictureButton>& startButton() const { return startButton_; }
    const std::shared_ptr<PictureButton>& takeOverButton() const { return takeOverButton_; }
    const std::shared_ptr<PictureButton>& infoButton() const { return infoButton_; }
    const std::shared_ptr<PictureButton>& soundButton() const { return soundButton_; }
    const std::shared_ptr<PictureButton>& googleGameServiceButton() const { return googleGameServiceButton_; }
    // The picture the sound button shows: "menu_sound" or "menu_soundoff".
    const std::string& soundLook() const { return soundLook_; }
    // A release on the tap area.
    void tap();

private:
    // Runs fn only while this screen is alive and not disposed.
    std::function<void()> guard(std::function<void(TitleGameState&)> fn);
    template <class... A>
    std::function<void(A...)> guardWith(std::type_identity_t<std::function<void(TitleGameState&, A...)>> fn);
    void startLoad();
    void endLoad();
    void loadPicture(const std::string& name, bool locale, std::function<void(const Picture&)> then);

    void selectEventArt(const nlohmann::json& document);
    void setupIntro();
    void buildButtons();
    void slideIn();
    void logoStep();
    void refreshSoundLook();
    void toggleSound();
    void pressGameService();
    void openInfo();
    void shutdown();

    void interlockProcess();
    void signInCallback(int result, const std::string& playerId);
    void interlockExtraID(const std::optional<std::string>& id, int type);
    void checExtraUiidFunction();
    void chooseCountryFunction();
    void waitKoreanFont(int tries);
    void openCountryChooser();
    void loginProcess(bool isFirst);
    void serverLogin(bool isFirst, std::function<void()> callback);
    void requestPlayerData(std::function<void()> callback);
    void firstRunChain();
    void registerPushForFirstRun(std::function<void()> then);
    void nameEntry();
    void registerPushToken(std::function<void()> then);
    void handOver(bool firstLogin);

    static inline Ports ports_;

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    int loadCountdown_ = 0;
    std::optional<nlohmann::json> document_;
    Picture backgroundPicture_;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::shared_ptr<SkeletonSprite> effect_;
    std::shared_ptr<ZoDisplaySpriteGroup> effectGroup_;
    std::array<std::shared_ptr<FollowPictureSprite>, 6> pictures_;
    std::shared_ptr<zokr::ZoSprite> titleLogo_;
    std::shared_ptr<zokr::ZoSprite> titleLogoAdd_;
    std::shared_ptr<zokr::ZoExtendedSprite> pressSprite_;
    std::shared_ptr<zokr::ZoText> credit_;
    std::shared_ptr<ScaledBitmap> grey_;
    std::shared_ptr<ScaledBitmap> green_;
    std::shared_ptr<ScaledBitmap> yellow_;
    std::shared_ptr<PictureButton> startButton_;
    std::shared_ptr<PictureButton> takeOverButton_;
    std::shared_ptr<PictureButton> infoButton_;
    std::shared_ptr<PictureButton> soundButton_;
    std::shared_ptr<PictureButton> googleGameServiceButton_;
    std::map<std::string, Picture> loaded_;
    std::string soundLook_;
    bool soundToggle_ = true;
    std::string idfv_;
    int32_t serverSettingVersion_ = 0;
    bool skipChara_ = false;
    bool canPressSprite_ = true;
    bool linkCheckStarted_ = false;
    bool tapped_ = false;
    bool loginIsFirst_ = false;
    bool loadingFont_ = false;
    int loadingCount_ = 0;
    bool fontLoadingOpen_ = false;
};

} // namespace tav

// The title screen: the event art or the default background, the sliding title pictures, the
// logo, the platform-account link check, the buttons, and the login of the player from the start
// button up to the hand-over to the next screen, with the keep-alive that stays installed after it.
#pragma once

#include "zokr/ZoState.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/process/ProcessReset.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
class ZoText;
}

namespace tav {

class FollowPictureSprite;
class LoadingDialog;
class SkeletonSprite;
class PictureButton;
class ScaledBitmap;
class ZoDisplaySpriteGroup;
class Value;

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
    static constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
    static constexpr double CANVAS_HEIGHT = plat::CanvasSize::height;
    static constexpr double LOGO_X = 12;
    static constexpr double LOGO_Y = -14;
    // The credit line's outline would touch the canvas's right edge; this keeps it as clear there as
    // the line's own descent keeps it of the bottom edge.
    static constexpr double CREDIT_RIGHT_MARGIN = 8;
    static constexpr int FONT_WAIT_MS = 400;
    static constexpr int FONT_WAIT_TRIES = 5;
    static constexpr int PUSH_NOTICE_WAIT_MS = 5000;
    static constexpr int UIID_RETRIES = 2;
    static constexpr int32_t KEEP_ALIVE_AWAY_MS = 600000;
    static constexpr int KEEP_ALIVE_RESUME_MS = 5000;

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

    // The screens and dialogs the title opens by class name through the state factory, and what
    // each is made with. The web view and the opening talk take their arguments from
    // tav/data/arguments/; the world map and the cross-promotion none.
    static constexpr const char* WEB_VIEW_DIALOG = "WebViewDialog";
    // A Question.
    static constexpr const char* PUBLISHER_MESSAGE_DIALOG = "TovanelMessageDialog";
    // A TakeOverChoice.
    static constexpr const char* TAKE_OVER_DIALOG = "TakeOverDialog";
    // A PasswordChosen.
    static constexpr const char* PASSWORD_INPUT_DIALOG = "TakeOverPasswordInputDialog";
    // An IssuedCode.
    static constexpr const char* CODE_ISSUE_DIALOG = "TakeOverCodeIssueDialog";
    // A CodeEntered.
    static constexpr const char* CODE_USE_DIALOG = "TakeOverCodeUseDialog";
    // A Closed.
    static constexpr const char* TAKE_OVER_SUCCESS_DIALOG = "TakeOverSuccessDialog";
    // An AgreementAnswer.
    static constexpr const char* AGREEMENT_DIALOG = "AgreementDialog";
    // A NameAccepted.
    static constexpr const char* NAME_ENTRY_DIALOG = "FirstLoginDialog";
    // A CountryChosen.
    static constexpr const char* COUNTRY_DIALOG = "ChooseByCountryDialog";
    static constexpr const char* TALK_STATE = "TalkEventState";
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr const char* CROSS_PROMOTION_STATE = "CrossPromotion";
    static constexpr std::array<const char*, 13> SEATS{
        WEB_VIEW_DIALOG,   PUBLISHER_MESSAGE_DIALOG, TAKE_OVER_DIALOG,         PASSWORD_INPUT_DIALOG, CODE_ISSUE_DIALOG,
        CODE_USE_DIALOG,   TAKE_OVER_SUCCESS_DIALOG, AGREEMENT_DIALOG,         NAME_ENTRY_DIALOG,     COUNTRY_DIALOG,
        TALK_STATE,        WORLD_STATE,              CROSS_PROMOTION_STATE};
    static constexpr int32_t OPENING_TALK_ID = 1;

    // A yes-or-no question and its answer (0 yes, 1 no).
    struct Question {
        std::string message;
        std::function<void(int)> answer;
    };
    // 0 when the player agrees; no call otherwise.
    using AgreementAnswer = std::function<void(int)>;
    // Once the server has accepted the name.
    using NameAccepted = std::function<void()>;
    // The locale chosen.
    using CountryChosen = std::function<void(const std::string&)>;
    // 0 issue a code, 1 use one; no call when the chooser is closed.
    using TakeOverChoice = std::function<void(int)>;
    // The password the player chose; no call on cancel.
    using PasswordChosen = std::function<void(const std::string&)>;
    // The code the server issued; the password is never handed on, so it is never shown again.
    struct IssuedCode {
        std::string code;
    };
    // The code and password typed; done(result) with a take-over result code closes the dialog on
    // success and shows that result's error line otherwise.
    using CodeEntered = std::function<void(const std::string& code, const std::string& password,
                                           std::function<void(int)> done)>;
    // Once the dialog has closed.
    using Closed = std::function<void()>;
    // What done() is given when the request failed on the way.
    static constexpr int TAKEOVER_RESPONSE_FAILED = -1;

    // Forgets what the title keeps for the process run.
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    TitleGameState();
    ~TitleGameState() override;

    bool isLoaded() const override;
    void create() override;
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

private:
    void startLoad();
    void endLoad();
    // Every picture the screen shows, kept by name once it has answered (a failed load answers
    // with the dummy picture).
    void loadPicture(const std::string& name, bool locale, std::function<void(const Picture&)> then);
    void loadEffect(const std::string& name);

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
    // A release on the tap area.
    void tap();
    void openLoading();
    void closeLoading();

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

    void openTakeOver();
    void issueTakeOverCode();
    void answerTakeOverCheck(const Value& reply);
    void requestTakeOverCode();
    void useTakeOverCode();
    void answerTakeOverUse(const Value& reply, const std::function<void(int)>& done);
    void showTakeOverSuccessDialog(const std::function<void(int)>& done);
    void takeOverFirstRun();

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
    std::shared_ptr<LoadingDialog> fontLoadingDialog_;
    // The busy overlay of the locale settings and the login, one at a time, made anew for each wait.
    std::shared_ptr<LoadingDialog> loadingDialog_;
};

} // namespace tav

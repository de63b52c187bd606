// The player of one talk script: robots speak from the left and the right of the screen with large
// cut-in pictures, a typewriter line at the bottom, voices and sounds, and a scripted event on every
// line that moves the characters, changes the background, plays music or covers the screen with
// curtains and shutters. Every scripted scene derives from it: the battle's intro and outro demos
// and the stand-alone talk screen. Everything the script needs is requested at construction and
// counted, so the scene shows only once the cache holds it.
#pragma once

#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/TalkSentenceDef.h"

#include "zokr/ZoState.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/Sound.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/ColorMatrixFilter.h"
#include "platform/bitmap/TextField.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoModel;
class ZoSprite;
}

namespace tav {

class ButtonBase;
class TalkingIconSprite;
class ZoDisplaySpriteGroup;

class TalkPanel : public zokr::ZoState {
public:
    using Picture = std::shared_ptr<plat::Bitmap>;
    using Callback = std::function<void()>;

    static constexpr double TEXT_SPEED = 18;
    static constexpr double OUTSIDE_WIDTH = 1100;
    static constexpr double ROBO_SPRITE_X = 400;
    static constexpr double ROBO_SPRITE_Y = 0;
    static constexpr double ROBO_DARKEN_Y = 20;
    static constexpr double LUMA_R = 0.299;
    static constexpr double LUMA_G = 0.587;
    static constexpr double LUMA_B = 0.114;

    static constexpr double SCREEN_WIDTH = plat::CanvasSize::width;
    static constexpr double SCREEN_HEIGHT = plat::CanvasSize::height;
    static constexpr uint32_t DARKEN_COLOR = 0xFF888888;
    static constexpr double RISE_SPEED = 520;
    static constexpr double SINK_SPEED = 300;
    static constexpr double TALK_MUSIC_VOLUME = 0.44;
    static constexpr int32_t FADE_TEXT_MS = 200;
    static constexpr int32_t POST_EVENT_DELAY_MS = 100;
    static constexpr double TEXT_X = 136;
    static constexpr double TEXT_Y = 498;
    static constexpr int TEXT_WIDTH = 862;
    static constexpr double NARRATION_CENTER_Y = 236;
    static constexpr double NAME_LABEL_X = 36;
    static constexpr double NAME_LABEL_Y = 447;
    static constexpr double NAME_TEXT_X = 100;
    static constexpr double NAME_TEXT_Y = 5;
    static constexpr double TALKING_ICON_GAP = 116;
    static constexpr double TALKING_ICON_Y = 452;
    static constexpr double HUE_OTHER_SIDE = -160;
    static constexpr int32_t SKIP_SLIDE_DELAY_MS = 180;
    static constexpr int32_t SKIP_SLIDE_MS = 160;

    // The four places a character can stand, and where the per-side fields of each are.
    enum class Slot { Left, SubLeft, Right, SubRight };

    explicit TalkPanel(std::shared_ptr<TalkDef> talk = nullptr);
    ~TalkPanel() override;

    bool isLoaded() const override;
    void update() override;
    void dispose() override;

    std::shared_ptr<ButtonBase> getSkipButton() const { return skipButton; }
    // The standard hue rotation by the angle in degrees with the luma weights, no offsets.
    static std::array<double, 20> getHueMatrix(double degrees);
    // The tint of an opponent robo made from its hue, saturation and brightness, or the channel
    // swap of robos that name none.
    static plat::ColorMatrixFilter createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb);
    // The cut-in picture of a robo: its art number when it has one, else its id.
    static std::string cutinPath(const RoboDef& def);
    // The slot a speaker value addresses: 1 the left, 3 the sub-left, 4 the sub-right, every other
    // value the right one.
    static Slot slotOf(int32_t speaker);
    static bool isLeftSide(Slot slot) { return slot == Slot::Left || slot == Slot::SubLeft; }

    // ---- what tests and the scenes built on the panel look at ----

    const std::shared_ptr<TalkDef>& getTalk() const { return talk; }
    int loadCountdownValue() const { return loadCountdown; }
    bool isForwardRequested() const { return forwardRequested; }
    bool isSkipRequested() const { return skipRequested; }
    bool hasEnded() const { return ended_; }
    int32_t getLastSpeaker() const { return lastSpeaker; }
    int32_t getNextAppearOffset() const { return nextAppearOffset; }
    // The sentence being played, -1 before the first and after the end.
    int currentSentence() const { return sentence_; }
    const std::shared_ptr<zokr::ZoModel>& getTextLabel() const { return textLabel; }
    const std::shared_ptr<zokr::ZoSprite>& getTalkNextIndicator() const { return talkNextIndicator; }
    const std::shared_ptr<plat::Sound>& getPlayVoice() const { return playVoice; }
    const std::shared_ptr<RoboDef>& roboDef(Slot slot) const;
    const std::shared_ptr<zokr::ZoSprite>& roboSprite(Slot slot) const;
    int32_t roboPlayerFlag(Slot slot) const;
    const std::shared_ptr<zokr::ZoSprite>& nameLabel(Slot slot) const;
    const std::shared_ptr<TalkingIconSprite>& talkingIcon(Slot slot) const;
    bool isPlayer(int32_t speaker) const;

    const std::shared_ptr<zokr::ZoSprite>& getBackground() const { return background; }
    const std::shared_ptr<zokr::ZoSprite>& getFadeCurtain() const { return fadeCurtain; }
    const std::shared_ptr<zokr::ZoSprite>& getFadeOverCurtain() const { return fadeOverCurtain; }
    const std::shared_ptr<zokr::ZoSprite>& getSlideCurtain() const { return slideCurtain; }
    const std::shared_ptr<zokr::ZoSprite>& getFlashSprite() const { return flashSprite; }
    const std::shared_ptr<zokr::ZoSprite>& getShutterTop() const { return shutterTop; }
    const std::shared_ptr<zokr::ZoSprite>& getShutterBottom() const { return shutterBottom; }
    const std::shared_ptr<zokr::ZoSprite>& getCenterImageSprite() const { return centerImageSprite; }
    const std::shared_ptr<ZoDisplaySpriteGroup>& getEmoGroup() const { return emoGroup; }
    // The canvas the background layer shows.
    const plat::Bitmap& backgroundCanvas() const { return backgroundCanvas_; }

    // Runs a sentence's event when it comes before (after) the line; done() once it has completed,
    // at once for an event of the other kind.
    void processPreSentence(const TalkSentenceDef& sentence, Callback done);
    void processPostSentence(const TalkSentenceDef& sentence, Callback done);

protected:
    // The subclass's order: initBackground(), its cut-ins, init(), setup(), startTalk().
    void initBackground();
    // Right, sub-right, left, sub-left (the sub ones where the talk uses them): the subclass's
    // cut-ins in the order they stand, bottom to top.
    void addCutins();
    // Every cut-in present fades out while growing.
    void fadeOutCutins();
    void init();
    void setup();
    void startTalk(Callback callback);
    void processTalk(size_t index);

    using PictureHandler = std::function<void(TalkPanel&, const Picture&)>;
    // A counted load of a UI picture; the handler runs unless the panel was disposed meanwhile.
    void loadUI(const std::string& name, PictureHandler handler);
    void loadLocaleUI(const std::string& name, PictureHandler handler);
    // A counted load of a robo's cut-in, through the robo's opponent tint when filtered.
    void loadCutin(const RoboDef& def, bool filtered, PictureHandler handler);
    // The resource manager's answer: counted down, then handed on while the panel lives.
    std::function<void(const Picture&)> countedPicture(PictureHandler handler);
    // A main speaker: its definition and its cut-in (tinted and mirrored on the left), loaded and
    // put at its waiting place at y.
    void loadSpeaker(Slot slot, int32_t roboId, double y);
    // Sets the cut-in picture with the side's drawing offset and scale (mirrored on the left).
    static void applyCutin(zokr::ZoSprite& sprite, const RoboDef* def, const plat::Bitmap& picture, bool leftSide);
    // x of a side's cut-in just beyond its screen edge, standing in the screen, and leaving.
    static double waitingX(const zokr::ZoSprite& sprite, const RoboDef* def, bool leftSide);
    double standingX(const zokr::ZoSprite& sprite, bool leftSide) const;
    static double exitX(const zokr::ZoSprite& sprite, bool leftSide);
    // Moves the entity's top-left corner to (x, y) on a straight line, then runs arrived.
    static void moveTo(zokr::ZoEntity& entity, double x, double y, double speed, Callback arrived = {});

    void startLoad() { ++loadCountdown; }
    void endLoad();
    // The state's guard, handing the panel to fn.
    Callback guard(std::function<void(TalkPanel&)> fn);
    template <class T> std::function<void(T)> guardWith(std::function<void(TalkPanel&, T)> fn);

    std::shared_ptr<TalkDef> talk;

    std::shared_ptr<RoboDef> leftRoboDef, subLeftRoboDef, rightRoboDef, subRightRoboDef;
    std::shared_ptr<zokr::ZoSprite> leftRoboSprite, subLeftRoboSprite, rightRoboSprite, subRightRoboSprite;
    int32_t leftRoboPlayerFlag = TalkDef::FLAG_PLAYER_NONE, subLeftRoboPlayerFlag = TalkDef::FLAG_PLAYER_NONE,
            rightRoboPlayerFlag = TalkDef::FLAG_PLAYER_NONE, subRightRoboPlayerFlag = TalkDef::FLAG_PLAYER_NONE;
    std::shared_ptr<zokr::ZoSprite> leftNameLabel, subLeftNameLabel, rightNameLabel, subRightNameLabel;
    std::shared_ptr<TalkingIconSprite> leftTalkingIconSprite, subLeftTalkingIconSprite, rightTalkingIconSprite,
        subRightTalkingIconSprite;

    std::shared_ptr<zokr::ZoModel> textLabel;
    bool forwardRequested = false;
    bool skipRequested = false;
    Callback talkCallback;
    // Subclasses keep their own completion here; the panel never calls it.
    Callback demoCallback;
    int loadCountdown = 0;
    std::shared_ptr<zokr::ZoSprite> talkNextIndicator;
    std::shared_ptr<ButtonBase> skipButton;
    std::shared_ptr<plat::Sound> playVoice;
    int32_t lastSpeaker = -1;
    int32_t nextAppearOffset = 0;

    std::shared_ptr<zokr::ZoSprite> centerImageSprite;
    std::shared_ptr<zokr::ZoSprite> background;
    std::shared_ptr<zokr::ZoSprite> fadeCurtain;
    std::shared_ptr<zokr::ZoSprite> fadeOverCurtain;
    std::shared_ptr<zokr::ZoSprite> slideCurtain;
    std::shared_ptr<zokr::ZoSprite> flashSprite;
    std::shared_ptr<zokr::ZoSprite> shutterTop;
    std::shared_ptr<zokr::ZoSprite> shutterBottom;
    std::shared_ptr<ZoDisplaySpriteGroup> emoGroup;
    bool fadeCurtainEnabled = false;
    bool fadeOverCurtainEnabled = false;
    bool slideCurtainEnabled = false;
    bool knockoutEnabled = false;
    bool backgroundEnabled = false;
    bool shutterEnabled = false;

private:
    // The fields of one slot.
    struct SideRefs {
        std::shared_ptr<RoboDef>& def;
        std::shared_ptr<zokr::ZoSprite>& sprite;
        int32_t& playerFlag;
        std::shared_ptr<zokr::ZoSprite>& nameLabel;
        std::shared_ptr<TalkingIconSprite>& icon;
        // The speaker value the slot answers to.
        int32_t speaker;
        bool leftSide;
    };
    SideRefs side(Slot slot);
    // Left, sub-left, right, sub-right: the order of the name labels.
    static constexpr std::array<Slot, 4> SLOTS{Slot::Left, Slot::SubLeft, Slot::Right, Slot::SubRight};
    static bool usesSlot(const TalkDef& talk, int32_t speaker, int32_t subSpeakerId);

    void scanSentences();
    size_t sentenceCount() const;
    const TalkSentenceDef& sentenceAt(size_t index) const;
    void loadSubSlot(Slot slot, int32_t roboId);
    void makeNameBrush(const plat::Bitmap& plate);
    void drawNameLabel(Slot slot);
    void showSentence(size_t index);
    void sentenceTyped(size_t index);
    void waitForward(size_t index);
    void goOn(size_t index);
    void activateSpeaker(int32_t speaker);
    void endTalk();
    void finishSpeakers();
    void hideSkipButton();
    void hideLabelAndIcon(Slot slot);

    // ---- the events ----
    void eventChange(const TalkSentenceDef& s, Callback done);
    void eventDisappear(const TalkSentenceDef& s, Callback done);
    void disappearSide(Slot slot, Callback done);
    void eventKnockout(const TalkSentenceDef& s, Callback done);
    void eventCenterIncoming(const TalkSentenceDef& s, Callback done);
    void eventCenterOutgoing(Callback done);
    void eventPlayMusic(const TalkSentenceDef& s);
    void eventAppear(const TalkSentenceDef& s, Callback done);
    void eventPlayer(const TalkSentenceDef& s, Callback done);
    void eventShake(const TalkSentenceDef& s);
    void eventBackground(const TalkSentenceDef& s, Callback done);
    void eventBackgroundMoveToBottom(const TalkSentenceDef& s);
    void eventFadeIn(const TalkSentenceDef& s, Callback done);
    void eventFadeCurtain(const std::shared_ptr<zokr::ZoSprite>& curtain, bool in, int32_t ms, Callback done);
    void eventSlideCurtain(bool in, int32_t speed, Callback done);
    void eventEmotion(const TalkSentenceDef& s);
    void eventShutter(int32_t layout, int32_t speed, Callback done);
    void placeBackground(const std::string& name, int32_t y, Callback done);
    void loadBackgroundPicture(const TalkDef::Background& which, PictureHandler then, bool counted);
    double shutterTargetTop(int32_t layout) const;
    double shutterTargetBottom(int32_t layout) const;

    // Shows the rest of the current text label at once.
    Callback forwardText_;
    int sentence_ = -1;
    bool ended_ = false;
    bool skipHidden_ = false;
    uint32_t waitRun_ = 0;
    std::map<std::string, Picture> pictures_;
    Picture plateOther_;
    Picture platePlayer_;
    plat::Bitmap nameCanvas_;
    std::shared_ptr<plat::TextField> nameBrush_;
    plat::Bitmap backgroundCanvas_;
};

template <class T> std::function<void(T)> TalkPanel::guardWith(std::function<void(TalkPanel&, T)> fn)
{
    return ZoState::guard([this, fn = std::move(fn)](T value) { fn(*this, value); });
}

} // namespace tav

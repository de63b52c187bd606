/*
 * Builds a talk scene from its script: requests the pictures, sounds and effects it needs, counts
 * the outstanding answers, then assembles the sprites. The constructor scans the sentences first,
 * because the flags set there decide which further pictures are requested and which layers are
 * built later. Requests raise loadCountdown and their answers lower it, and isLoaded() holds the
 * scene back until it reaches zero. After that a subclass calls initBackground(), adds its
 * cut-ins, then calls init() and setup(), and the order of the add() calls sets how the layers
 * stack. Slot-based code goes through side(), which maps a slot to the matching left, right or sub
 * fields.
 */
#include "tav/talk/TalkPanel.h"

#include "tav/talk/TalkPanelInternal.h"
#include "tav/talk/TalkingIconSprite.h"

#include "tav/common/EnemyTint.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include "platform/audio/SoundManager.h"
#include "platform/displaylist/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;
using zokr::ZoSprite;

using namespace talk_internal;

TalkPanel::TalkPanel(std::shared_ptr<TalkDef> talkDef)
    : talk(std::move(talkDef))
    , backgroundCanvas_(BACKGROUND_WIDTH, BACKGROUND_HEIGHT, 0)
{
    // Created before the null check because dispose() uses emoGroup unconditionally, even for a
    // panel without a talk.
    emoGroup = std::make_shared<ZoDisplaySpriteGroup>();
    if (!talk)
        return;
    // Must run before the shutter pictures are requested below, since shutterEnabled is set only
    // by this scan.
    scanSentences();

    // A default background switches the layer on even if no sentence has a background event. A
    // name that parses to Kind::None still enables the layer but requests no picture.
    if (!talk->defaultBackground.empty()) {
        backgroundEnabled = true;
        const auto which = TalkDef::parseBackground(talk->defaultBackground);
        if (which.kind != TalkDef::Background::Kind::None)
            loadBackgroundPicture(which, {}, true);
    }

    // The same plate is requested twice, once for each colour. The hue filter works on a copy, so
    // the picture received stays untouched for the player's plate. Either answer may come first,
    // so both offer to make the name brush.
    loadUI("mat_talk", [](TalkPanel& p, const Picture& plate) {
        auto other = std::make_shared<plat::Bitmap>(*plate);
        plat::ColorMatrixFilter{getHueMatrix(HUE_OTHER_SIDE)}.apply(*other);
        p.plateOther_ = other;
        p.makeNameBrush(*plate);
    });
    loadUI("mat_talk", [](TalkPanel& p, const Picture& plate) {
        p.platePlayer_ = plate;
        p.makeNameBrush(*plate);
    });
    loadUI("talkarrow", [](TalkPanel& p, const Picture& arrow) { p.pictures_["talkarrow"] = arrow; });
    loadUI("slidecurtain", [](TalkPanel& p, const Picture& curtain) { p.pictures_["slidecurtain"] = curtain; });
    if (shutterEnabled) {
        loadUI("shutter_up", [](TalkPanel& p, const Picture& picture) { p.pictures_["shutter_up"] = picture; });
        loadUI("shutter_down", [](TalkPanel& p, const Picture& picture) { p.pictures_["shutter_down"] = picture; });
    }
    loadLocaleUI("btn_skip", [](TalkPanel& p, const Picture& picture) { p.pictures_["btn_skip"] = picture; });

    if (usesSlot(*talk, TalkDef::RIGHT_SUB, talk->subSpeakerRightId))
        loadSubSlot(Slot::SubRight, talk->subSpeakerRightId);
    if (usesSlot(*talk, TalkDef::LEFT_SUB, talk->subSpeakerLeftId))
        loadSubSlot(Slot::SubLeft, talk->subSpeakerLeftId);
}

TalkPanel::~TalkPanel() = default;

// A sub slot is needed if the talk names a robo for it or if some line is spoken from it. The
// second case covers a talk with subSpeakerId -1 whose script uses that speaker anyway. Null lines
// are skipped, and a missing sentence list counts as no lines.
bool TalkPanel::usesSlot(const TalkDef& def, int32_t speaker, int32_t subSpeakerId)
{
    if (subSpeakerId >= 0)
        return true;
    return def.sentences && std::any_of(def.sentences->begin(), def.sentences->end(), [speaker](const auto& line) {
               return line && line->speaker == speaker;
           });
}

// Walks the script once to request what its events and voices use and to note which layers init()
// must build. The answers here only count down. A resource named by two lines is counted twice and
// answered twice, so the countdown still balances.
void TalkPanel::scanSentences()
{
    if (!talk->sentences)
        return;
    for (const auto& line : *talk->sentences) {
        if (!line)
            continue;
        const TalkSentenceDef& s = *line;
        switch (s.event) {
        case TalkDef::EVENT_CHANGE:
            // Requested with the tint of the side the speaker stands on, so the left side gets the
            // filtered picture and the right side the plain one. An unknown robo id requests
            // nothing and leaves the countdown alone.
            if (const auto def = GameSetting::getRoboDef(s.param))
                loadCutin(*def, isLeftSide(slotOf(s.speaker)), {});
            break;
        case TalkDef::EVENT_CENTER_INCOMING:
            startLoad();
            RsrcManager::loadImage("image" + std::to_string(s.param), guardWith<const Picture&>(
                [](TalkPanel& p, const Picture&) { p.endLoad(); }));
            break;
        case TalkDef::EVENT_BACKGROUND:
            if (const auto which = TalkDef::parseBackground(s.paramStr); which.kind != TalkDef::Background::Kind::None)
                loadBackgroundPicture(which, {}, true);
            break;
        case TalkDef::EVENT_EMOTION:
            startLoad();
            RsrcManager::loadArmature(emotionPath(s.param),
                                      guardWith<const RsrcManager::Factory&>([](TalkPanel& p, const RsrcManager::Factory&) { p.endLoad(); }));
            break;
        case TalkDef::EVENT_PLAY_MUSIC:
            if (!s.paramStr.empty()) {
                startLoad();
                RsrcManager::getInstance().loadMP3(musicPath(s.paramStr), guardWith<const std::optional<std::string>&>(
                    [](TalkPanel& p, const std::optional<std::string>&) { p.endLoad(); }));
            }
            break;
        default:
            break;
        }
        // Independent of the event, so a line can bring both an event resource and a voice. Id 0
        // is a real voice; only negative ids mean none.
        if (s.voiceId >= 0) {
            startLoad();
            RsrcManager::loadVoice(std::to_string(s.voiceId), guardWith<const std::optional<std::string>&>(
                [](TalkPanel& p, const std::optional<std::string>&) { p.endLoad(); }));
        }
        // A range test: it relies on the shutter event values lying together, from
        // EVENT_SHUTTER_CLOSE up to EVENT_SHUTTER_OPEN_FULL. A new shutter event numbered outside
        // that range would not get its sprites built.
        if (s.event >= TalkDef::EVENT_SHUTTER_CLOSE && s.event <= TalkDef::EVENT_SHUTTER_OPEN_FULL)
            shutterEnabled = true;
        if (s.event == TalkDef::EVENT_FADE_IN_CURTAIN || s.event == TalkDef::EVENT_FADE_OUT_CURTAIN)
            fadeCurtainEnabled = true;
        if (s.event == TalkDef::EVENT_SLIDE_IN_CURTAIN || s.event == TalkDef::EVENT_SLIDE_OUT_CURTAIN)
            slideCurtainEnabled = true;
        if (s.event == TalkDef::EVENT_FADE_IN_OVER_CURTAIN || s.event == TalkDef::EVENT_FADE_OUT_OVER_CURTAIN)
            fadeOverCurtainEnabled = true;
        if (s.event == TalkDef::EVENT_KNOCKOUT)
            knockoutEnabled = true;
        if (s.event == TalkDef::EVENT_BACKGROUND || s.event == TalkDef::EVENT_BACKGROUND_MOVE_TO_BOTTOM)
            backgroundEnabled = true;
    }
}

// The sprite is made even without a robo, so addCutins() gives the slot its place in the stack
// when only the sentences use it. It has to exist before the load, because the handler
// dereferences it.
void TalkPanel::loadSubSlot(Slot slot, int32_t roboId)
{
    SideRefs s = side(slot);
    s.sprite = std::make_shared<ZoSprite>();
    if (roboId < 0)
        return;
    s.def = GameSetting::getRoboDef(roboId);
    if (!s.def)
        return;
    // The handler looks the slot up again when the picture arrives, so it uses the definition held
    // at that moment. applyCutin() comes before waitingX(), which needs the width of the loaded
    // picture.
    loadCutin(*s.def, s.leftSide, [slot](TalkPanel& p, const Picture& picture) {
        SideRefs t = p.side(slot);
        applyCutin(*t.sprite, t.def.get(), *picture, t.leftSide);
        t.sprite->x = waitingX(*t.sprite, t.def.get(), t.leftSide);
        t.sprite->y = 0;
    });
}

// Unlike loadSubSlot(), this does not create the sprite: the caller must have set it before the
// picture can arrive. A negative id leaves the slot as it was, while an id without a definition
// clears the slot's def and loads nothing.
void TalkPanel::loadSpeaker(Slot slot, int32_t roboId, double y)
{
    if (roboId < 0)
        return;
    SideRefs s = side(slot);
    s.def = GameSetting::getRoboDef(roboId);
    if (!s.def)
        return;
    loadCutin(*s.def, s.leftSide, [slot, y](TalkPanel& p, const Picture& picture) {
        SideRefs t = p.side(slot);
        applyCutin(*t.sprite, t.def.get(), *picture, t.leftSide);
        t.sprite->x = waitingX(*t.sprite, t.def.get(), t.leftSide);
        t.sprite->y = y;
    });
}

// Makes the one text field and canvas that all name labels are drawn with. The canvas takes the
// plate's size, so the name can be placed in plate coordinates. Later calls return at once, which
// lets both plate handlers call it.
void TalkPanel::makeNameBrush(const plat::Bitmap& plate)
{
    if (nameBrush_)
        return;
    nameCanvas_ = plat::Bitmap(plate.width(), plate.height(), 0);
    UiTextStyle style;
    style.width = plate.width();
    style.font = CommonUIDesc::gothicFontName;
    style.size = NAME_FONT_SIZE;
    style.color = 0xFFFFFF;
    style.align = plat::TextAlign::LEFT;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    nameBrush_ = UiTextFields::make(style);
}

// ---- loads ----

void TalkPanel::endLoad()
{
    // Never goes below zero, so a surplus answer cannot cancel out a load started later.
    if (loadCountdown > 0)
        --loadCountdown;
}

TalkPanel::Callback TalkPanel::guard(std::function<void(TalkPanel&)> fn)
{
    return ZoState::guard([this, fn = std::move(fn)] { fn(*this); });
}

namespace {

// What a load answers when the resource manager had nothing: an empty picture.
TalkPanel::Picture orEmpty(const TalkPanel::Picture& picture)
{
    return picture ? picture : std::make_shared<plat::Bitmap>(1, 1, 0);
}

} // namespace

void TalkPanel::loadUI(const std::string& name, std::function<void(TalkPanel&, const Picture&)> callback)
{
    // Counted before the request, in case the answer comes during the call. Counted afterwards,
    // such an answer would find the countdown at 0 and change nothing, and the increment would
    // then leave it at 1 for good.
    startLoad();
    RsrcManager::loadUI(name, countedPicture(std::move(callback)));
}

void TalkPanel::loadLocaleUI(const std::string& name, std::function<void(TalkPanel&, const Picture&)> callback)
{
    startLoad();
    RsrcManager::loadLocaleUI(name, countedPicture(std::move(callback)));
}

// The filtered and plain variants share one path and differ only in the tint built from the robo's
// enemyHSB. Callers pass the slot's leftSide as filtered, so robos on the left appear tinted.
void TalkPanel::loadCutin(const RoboDef& def, bool filtered, std::function<void(TalkPanel&, const Picture&)> callback)
{
    startLoad();
    if (filtered)
        RsrcManager::loadFilteredBitmap(cutinPath(def), countedPicture(std::move(callback)),
                                        plat::BitmapFilter(createColorMatrixFilter(def.enemyHSB)));
    else
        RsrcManager::loadBitmap(cutinPath(def), countedPicture(std::move(callback)));
}

std::function<void(const TalkPanel::Picture&)> TalkPanel::countedPicture(
    std::function<void(TalkPanel&, const Picture&)> callback)
{
    // A failed load counts down like a successful one, so a missing picture does not hold the
    // scene back. The handler then gets a 1x1 transparent bitmap instead of null and can
    // dereference it without a check. An empty handler is allowed for loads that only need
    // counting.
    return ZoState::guard([this, callback = std::move(callback)](const Picture& picture) {
        endLoad();
        if (callback)
            callback(*this, orEmpty(picture));
    });
}

bool TalkPanel::isLoaded() const { return loadCountdown <= 0 && ZoState::isLoaded(); }

// ---- colours and geometry ----

std::array<double, 20> TalkPanel::getHueMatrix(double degrees)
{
    const double angle = degrees * M_PI / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    return {LUMA_R + (1 - LUMA_R) * c - LUMA_R * s,
            LUMA_G - LUMA_G * c - LUMA_G * s,
            LUMA_B - LUMA_B * c + (1 - LUMA_B) * s,
            0,
            0,
            LUMA_R - LUMA_R * c + 0.143 * s,
            LUMA_G + (1 - LUMA_G) * c + 0.140 * s,
            LUMA_B - LUMA_B * c - 0.283 * s,
            0,
            0,
            LUMA_R - LUMA_R * c - (1 - LUMA_R) * s,
            LUMA_G - LUMA_G * c + LUMA_G * s,
            LUMA_B + (1 - LUMA_B) * c + LUMA_B * s,
            0,
            0,
            0,
            0,
            0,
            1,
            0};
}

plat::ColorMatrixFilter TalkPanel::createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb)
{
    return EnemyTint::createColorMatrixFilter(hsb);
}

std::string TalkPanel::cutinPath(const RoboDef& def)
{
    // Art number 0 is valid; only a negative one falls back to the id. With rsrc -1 and id 12 the
    // path ends in cutin12.png, with rsrc 3 in cutin3.png.
    return "rsrc/robo/cutin" + std::to_string(def.rsrc >= 0 ? def.rsrc : def.id) + ".png";
}

TalkPanel::Slot TalkPanel::slotOf(int32_t speaker)
{
    switch (speaker) {
    case TalkDef::LEFT:
        return Slot::Left;
    case TalkDef::LEFT_SUB:
        return Slot::SubLeft;
    case TalkDef::RIGHT_SUB:
        return Slot::SubRight;
    default:
        return Slot::Right;
    }
}

// The result holds references into the panel, so assigning to def or sprite changes the panel's
// own fields. It must not outlive the panel; delayed handlers therefore capture the slot and call
// side() again.
TalkPanel::SideRefs TalkPanel::side(Slot slot)
{
    switch (slot) {
    case Slot::Left:
        return {leftRoboDef, leftRoboSprite, leftRoboPlayerFlag, leftNameLabel, leftTalkingIconSprite, TalkDef::LEFT, true};
    case Slot::SubLeft:
        return {subLeftRoboDef, subLeftRoboSprite,         subLeftRoboPlayerFlag, subLeftNameLabel,
                subLeftTalkingIconSprite, TalkDef::LEFT_SUB, true};
    case Slot::SubRight:
        return {subRightRoboDef, subRightRoboSprite,         subRightRoboPlayerFlag, subRightNameLabel,
                subRightTalkingIconSprite, TalkDef::RIGHT_SUB, false};
    case Slot::Right:
    default:
        return {rightRoboDef, rightRoboSprite, rightRoboPlayerFlag, rightNameLabel, rightTalkingIconSprite,
                TalkDef::RIGHT, false};
    }
}

// side() is not const because it hands out writable references. The const accessors cast only to
// share its mapping and write nothing through it.
const std::shared_ptr<RoboDef>& TalkPanel::roboDef(Slot slot) const { return const_cast<TalkPanel*>(this)->side(slot).def; }
const std::shared_ptr<ZoSprite>& TalkPanel::roboSprite(Slot slot) const
{
    return const_cast<TalkPanel*>(this)->side(slot).sprite;
}
int32_t TalkPanel::roboPlayerFlag(Slot slot) const { return const_cast<TalkPanel*>(this)->side(slot).playerFlag; }
const std::shared_ptr<ZoSprite>& TalkPanel::nameLabel(Slot slot) const
{
    return const_cast<TalkPanel*>(this)->side(slot).nameLabel;
}
const std::shared_ptr<TalkingIconSprite>& TalkPanel::talkingIcon(Slot slot) const
{
    return const_cast<TalkPanel*>(this)->side(slot).icon;
}

// Without a flag the two sides differ: FLAG_PLAYER_NONE counts as the player on the right but not
// on the left. A speaker value outside the four is never the player here, although slotOf() sends
// it to the right slot.
bool TalkPanel::isPlayer(int32_t speaker) const
{
    switch (speaker) {
    case TalkDef::RIGHT:
        return rightRoboPlayerFlag == TalkDef::FLAG_PLAYER_PLAYER || rightRoboPlayerFlag == TalkDef::FLAG_PLAYER_NONE;
    case TalkDef::RIGHT_SUB:
        return subRightRoboPlayerFlag == TalkDef::FLAG_PLAYER_PLAYER
            || subRightRoboPlayerFlag == TalkDef::FLAG_PLAYER_NONE;
    case TalkDef::LEFT:
        return leftRoboPlayerFlag == TalkDef::FLAG_PLAYER_PLAYER;
    case TalkDef::LEFT_SUB:
        return subLeftRoboPlayerFlag == TalkDef::FLAG_PLAYER_PLAYER;
    default:
        return false;
    }
}

// The left side is the mirror image of the right. With cutinOffsetX 20 and cutinScale 0.8, the
// left gets offset.x 20 and scale.x -0.8, the right -20 and 0.8. The vertical values are the same
// on both sides. Without a definition the picture is drawn unshifted at scale 1.
void TalkPanel::applyCutin(ZoSprite& sprite, const RoboDef* def, const plat::Bitmap& picture, bool leftSide)
{
    sprite.load(picture);
    const double offsetX = def ? def->cutinOffsetX : 0;
    const double offsetY = def ? def->cutinOffsetY : 0;
    const double scale = def ? def->cutinScale : 1;
    sprite.offset.x = leftSide ? offsetX : -offsetX;
    sprite.offset.y = -offsetY;
    sprite.scale.x = leftSide ? -scale : scale;
    sprite.scale.y = scale;
}

// Needs the picture loaded, since the left side depends on the width. For width 500 and
// cutinOffsetX 30, x is -470 on the left and SCREEN_WIDTH - 30 on the right.
double TalkPanel::waitingX(const ZoSprite& sprite, const RoboDef* def, bool leftSide)
{
    const double offsetX = def ? def->cutinOffsetX : 0;
    return leftSide ? -sprite.width + offsetX : SCREEN_WIDTH - offsetX;
}

// The sprite's inner edge stands ROBO_SPRITE_X, 400, inside its own side of the screen, and
// nextAppearOffset shifts it back outwards. With an offset of 50 a left sprite's right edge is at
// 350, and a right sprite's left edge is at SCREEN_WIDTH - 350.
double TalkPanel::standingX(const ZoSprite& sprite, bool leftSide) const
{
    return leftSide ? -sprite.width + ROBO_SPRITE_X - nextAppearOffset : SCREEN_WIDTH - ROBO_SPRITE_X + nextAppearOffset;
}

double TalkPanel::exitX(const ZoSprite& sprite, bool leftSide)
{
    // This is where the sprite's centre should end up; half the width is then taken off to get x.
    // A left sprite 600 wide leaves to -1100 - 300 = -1400.
    const double centre = leftSide ? -OUTSIDE_WIDTH : SCREEN_WIDTH + OUTSIDE_WIDTH;
    return centre - sprite.width / 2;
}

void TalkPanel::moveTo(zokr::ZoEntity& entity, double x, double y, double speed, Callback arrived)
{
    auto path = std::make_shared<zokr::ZoPath>();
    // Path points are given for the entity's centre, so half its size is added to the wanted
    // corner. A 200x100 entity sent to (30, 40) gets the point (130, 90). The size is read now, so
    // the picture must be loaded before the move starts.
    path->add(x + entity.width / 2, y + entity.height / 2, speed, std::move(arrived));
    entity.followPath(path, speed);
}

// ---- building the scene ----

void TalkPanel::addCutins()
{
    // Spelled out because this is the stacking order; SLOTS starts from the left and serves the
    // name labels. Unused sub slots have no sprite and are skipped.
    for (Slot slot : {Slot::Right, Slot::SubRight, Slot::Left, Slot::SubLeft})
        if (const auto& sprite = roboSprite(slot))
            add(sprite);
}

void TalkPanel::fadeOutCutins()
{
    for (Slot slot : {Slot::Right, Slot::SubRight, Slot::Left, Slot::SubLeft})
        if (const auto& sprite = roboSprite(slot))
            sprite->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_EXPANSION);
}

// Called before the cut-ins are added, so the layer lies beneath them. When only a sentence asks
// for a background, the layer is still added here, but no picture is placed yet.
void TalkPanel::initBackground()
{
    if (!talk || !backgroundEnabled)
        return;
    background = std::make_shared<ZoSprite>(BACKGROUND_X, 0);
    background->load(backgroundCanvas_);
    add(background);
    if (!talk->defaultBackground.empty())
        placeBackground(talk->defaultBackground, talk->defaultBgOffsY, {});
}

// Builds only the covers that the scan found a use for, so each of these sprites stays null when
// its flag is off. The curtains and the flash start invisible.
void TalkPanel::init()
{
    if (!talk)
        return;
    if (fadeCurtainEnabled) {
        fadeCurtain = std::make_shared<ZoSprite>();
        fadeCurtain->create(int(SCREEN_WIDTH), int(SCREEN_HEIGHT), 0xFF000000);
        fadeCurtain->visible = false;
        add(fadeCurtain);
    }
    if (slideCurtainEnabled) {
        plat::Bitmap canvas(SLIDE_CURTAIN_WIDTH, SLIDE_CURTAIN_HEIGHT, 0);
        // orEmpty() returns by value; binding the result to a const reference keeps it alive for
        // the rest of this block.
        const Picture& edge = orEmpty(pictures_["slidecurtain"]);
        // The matrix maps x to width - x, which mirrors the edge picture onto the left end; the
        // unmirrored one goes to the right end. The black fill is drawn last, centred and exactly
        // as wide as the screen. If the canvas were 600 wider than the screen, 300 would be left
        // for the edge at each end.
        canvas.draw(*edge, plat::Matrix2D{-1, 0, 0, 1, double(edge->width()), 0});
        canvas.draw(*edge, plat::Matrix2D::translation(SLIDE_CURTAIN_WIDTH - edge->width(), 0));
        canvas.fillRect({(SLIDE_CURTAIN_WIDTH - int(SCREEN_WIDTH)) / 2, 0, int(SCREEN_WIDTH), SLIDE_CURTAIN_HEIGHT},
                        0xFF000000);
        // Starts just past the right edge of the screen.
        slideCurtain = std::make_shared<ZoSprite>(SCREEN_WIDTH, 0);
        slideCurtain->load(canvas);
        slideCurtain->visible = false;
        add(slideCurtain);
    }
    if (knockoutEnabled) {
        flashSprite = std::make_shared<ZoSprite>();
        flashSprite->create(int(SCREEN_WIDTH), int(SCREEN_HEIGHT), 0xFFFFFFFF);
        flashSprite->visible = false;
        add(flashSprite);
    }
    if (shutterEnabled) {
        shutterTop = std::make_shared<ZoSprite>();
        shutterTop->load(*orEmpty(pictures_["shutter_up"]));
        shutterBottom = std::make_shared<ZoSprite>();
        shutterBottom->load(*orEmpty(pictures_["shutter_down"]));
        // Closed is the starting layout. Only the two open layouts of defaultShutter replace it;
        // any other value leaves the shutters closed.
        shutterTop->y = shutterTargetTop(TalkDef::EVENT_SHUTTER_CLOSE);
        shutterBottom->y = shutterTargetBottom(TalkDef::EVENT_SHUTTER_CLOSE);
        const int32_t layout = talk->defaultShutter;
        if (layout == TalkDef::EVENT_SHUTTER_OPEN || layout == TalkDef::EVENT_SHUTTER_OPEN_FULL) {
            shutterTop->y = shutterTargetTop(layout);
            shutterBottom->y = shutterTargetBottom(layout);
        }
        add(shutterTop);
        add(shutterBottom);
    }
    if (fadeOverCurtainEnabled) {
        // Not added to the state here, unlike the other covers, which is why dispose() releases it
        // separately.
        fadeOverCurtain = std::make_shared<ZoSprite>();
        fadeOverCurtain->create(int(SCREEN_WIDTH), int(SCREEN_HEIGHT), 0xFF000000);
        // It covers the skeletal effects too; the text, drawn in both passes, stays readable on it.
        fadeOverCurtain->drawingLayer = Zo::DRAWINGLAYER_FORE;
        fadeOverCurtain->visible = false;
    }
}

// Talks marked firstClearOnly get no skip button, so skipButton can be null and its users must
// check it. The picture is loaded before the button is aligned to the corner.
void TalkPanel::setup()
{
    if (!talk || talk->firstClearOnly)
        return;
    skipButton = std::make_shared<ButtonBase>();
    skipButton->load(*orEmpty(pictures_["btn_skip"]));
    LayoutManager::align(*skipButton, LayoutManager::RIGHT_TOP, SKIP_OFFSET_X, SKIP_OFFSET_Y);
    skipButton->setButtonCallback(guard([](TalkPanel& p) {
        p.hideSkipButton();
        // Set before forwardText_ runs, so that anything it triggers already sees the skip
        // request. forwardText_ may be empty when no text is being typed.
        p.skipRequested = true;
        if (p.forwardText_)
            p.forwardText_();
    }));
    skipButton->enable();
    add(skipButton);
    setHardwareBackKeyButton(skipButton);
}

// Runs once; skipHidden_ makes later calls do nothing. The button stops reacting at once, starts
// sliding out after 180 ms and is disposed when the 160 ms slide ends, about 340 ms after the
// call. The callbacks hold it weakly, so they neither keep it alive nor touch it once it is gone.
void TalkPanel::hideSkipButton()
{
    if (!skipButton || skipHidden_)
        return;
    skipHidden_ = true;
    skipButton->disable(true);
    std::weak_ptr<ButtonBase> button = skipButton;
    Zo::scheduleCallback(SKIP_SLIDE_DELAY_MS, guard([button](TalkPanel&) {
        const auto target = button.lock();
        if (!target)
            return;
        target->affect(ZoModel::AFFECTION_ALPHA_INV_SLIDE_RIGHT, SKIP_SLIDE_MS, [button] {
            if (const auto gone = button.lock())
                gone->dispose();
        });
    }));
}

// ---- name labels ----

void TalkPanel::drawNameLabel(Slot slot)
{
    SideRefs s = side(slot);
    if (!s.nameLabel || !s.def || !nameBrush_)
        return;
    const Picture& plate = orEmpty(isPlayer(s.speaker) ? platePlayer_ : plateOther_);
    // The canvas is shared by all labels; without clearing, the previous name could show through
    // transparent parts of the plate.
    nameCanvas_.fill(0);
    nameCanvas_.draw(*plate);
    UiTextFields::setText(*nameBrush_, s.def->name);
    nameBrush_->setPosition(NAME_TEXT_X, NAME_TEXT_Y);
    nameBrush_->drawOnto(nameCanvas_);
    s.nameLabel->overwrite(nameCanvas_);
    s.nameLabel->x = NAME_LABEL_X;
    s.nameLabel->y = NAME_LABEL_Y;
    s.nameLabel->visible = false;
    // Needs the text set above, as it depends on its width. The gap of 116 includes the text's
    // inset of 100 on the plate: a name 80 wide ends at 36 + 100 + 80 = 216, and the icon goes to
    // 36 + 80 + 116 = 232, 16 further on.
    s.icon->x = NAME_LABEL_X + nameBrush_->textWidth() + TALKING_ICON_GAP;
    s.icon->y = TALKING_ICON_Y;
    s.icon->visible = false;
}

// Releases what is kept apart from the state's own sprites: the centre image, the over-curtain and
// the emotion group. With the brush gone, a later drawNameLabel() returns early instead of drawing
// on the emptied canvas.
void TalkPanel::dispose()
{
    ZoState::dispose();
    nameBrush_.reset();
    nameCanvas_ = plat::Bitmap();
    if (centerImageSprite)
        centerImageSprite->dispose();
    if (fadeOverCurtain)
        fadeOverCurtain->dispose();
    emoGroup->dispose();
}

} // namespace tav

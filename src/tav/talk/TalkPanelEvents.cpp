// The 28 events of talk scripts and the overlays they drive: entrances, exits, speaker changes and
// knock-outs, the centre picture, music, sounds, shakes, the background, curtains, shutters and
// emotions.
#include "tav/talk/TalkPanel.h"

#include "tav/talk/TalkPanelInternal.h"
#include "tav/talk/TalkingIconSprite.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"

#include "platform/audio/SoundManager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;
using zokr::ZoSprite;

using namespace talk_internal;

namespace {

// Runs done once every one of count arrivals has come in.
TalkPanel::Callback countDown(int count, TalkPanel::Callback done)
{
    // The counter is shared because copies of a std::function must count down together: each
    // cut-in or shutter gets its own copy. With count 2 the first arrival leaves 1 and the second
    // reaches 0 and runs done. A count of 0 would step to -1 and never run it, so callers check
    // that something moves first.
    auto left = std::make_shared<int>(count);
    return [left, done = std::move(done)] {
        if (--*left == 0 && done)
            done();
    };
}

// A decimal number from a script, or the fallback when the text is none.
double decimalOr(const std::string& text, double fallback)
{
    if (text.empty())
        return fallback;
    // strtod stops at the first character it can't use, so the end pointer must reach the
    // terminator: "2.5" gives 2.5, while "2.5x" gives the fallback. "inf", "nan" and overflowing
    // values such as "1e999" also fall back.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value))
        return fallback;
    return value;
}

// "dx,dy" of an emotion; both 0 for anything that is not two whole numbers.
std::pair<int, int> emotionOffset(const std::string& text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return {0, 0};
    int dx = 0, dy = 0;
    const char* begin = text.data();
    // from_chars skips no blanks and takes no plus sign, and both halves must be used up whole.
    // "12,-30" gives {12, -30}, but "12, 30", "12," and "1,2,3" all give {0, 0}.
    const auto first = std::from_chars(begin, begin + comma, dx);
    const auto second = std::from_chars(begin + comma + 1, begin + text.size(), dy);
    if (first.ec != std::errc() || first.ptr != begin + comma || second.ec != std::errc()
        || second.ptr != begin + text.size())
        return {0, 0};
    return {dx, dy};
}

} // namespace

// Runs the events that belong before a line's text. A case that waits for something moves done
// into its handler and returns; the others break and reach the shared call at the end. A new
// waiting case must return too, or the talk would go on before its handler has finished.
void TalkPanel::processPreSentence(const TalkSentenceDef& s, Callback done)
{
    switch (s.event) {
    case TalkDef::EVENT_CHANGE:
        eventChange(s, std::move(done));
        return;
    case TalkDef::EVENT_PLAY_MUSIC:
        eventPlayMusic(s);
        break;
    case TalkDef::EVENT_STOP_MUSIC:
        // A negative param leaves the music playing.
        if (s.param >= 0)
            plat::SoundManager::stopMusic(s.param);
        break;
    case TalkDef::EVENT_SET_SKIP_MENU_MUSIC:
        CommonUIDesc::setSkipMenuMusic(s.param >= 1);
        break;
    case TalkDef::EVENT_APPEAR:
        eventAppear(s, std::move(done));
        return;
    case TalkDef::EVENT_PLAYER:
        eventPlayer(s, std::move(done));
        return;
    case TalkDef::EVENT_SOUND:
        // The param is a volume in percent: 50 plays at 0.5, and 0 or less plays at full volume.
        SoundEffectDesc::play(s.paramStr, s.param > 0 ? s.param / 100.0 : 1.0);
        break;
    case TalkDef::EVENT_SHAKE:
        eventShake(s);
        break;
    case TalkDef::EVENT_BACKGROUND:
        eventBackground(s, std::move(done));
        return;
    case TalkDef::EVENT_BACKGROUND_MOVE_TO_BOTTOM:
        eventBackgroundMoveToBottom(s);
        break;
    case TalkDef::EVENT_FADE_IN:
        eventFadeIn(s, std::move(done));
        return;
    case TalkDef::EVENT_NEXT_APPEAR_OFFSET:
        // Only stored here. The next eventAppear, eventFadeIn or eventChange to bring a cut-in to
        // its place uses it up and sets it back to 0.
        nextAppearOffset = s.param;
        break;
    case TalkDef::EVENT_EMOTION:
        eventEmotion(s);
        break;
    default:
        break;
    }
    if (done)
        done();
}

// Runs the events that belong after a line, once goOn has started to fade its text. Each handled
// case passes done on and returns. An event known only to processPreSentence lands in the default
// here and just continues, which lets both methods be called for every line.
void TalkPanel::processPostSentence(const TalkSentenceDef& s, Callback done)
{
    switch (s.event) {
    case TalkDef::EVENT_DISAPPEAR:
        eventDisappear(s, std::move(done));
        return;
    case TalkDef::EVENT_KNOCKOUT:
        eventKnockout(s, std::move(done));
        return;
    case TalkDef::EVENT_CENTER_INCOMING:
        eventCenterIncoming(s, std::move(done));
        return;
    case TalkDef::EVENT_CENTER_OUTGOING:
        eventCenterOutgoing(std::move(done));
        return;
    case TalkDef::EVENT_FADE_IN_CURTAIN:
    case TalkDef::EVENT_FADE_OUT_CURTAIN:
        // One handler serves both fading curtains; the event decides the curtain passed in and the
        // direction.
        eventFadeCurtain(fadeCurtain, s.event == TalkDef::EVENT_FADE_IN_CURTAIN, s.param, std::move(done));
        return;
    case TalkDef::EVENT_SLIDE_IN_CURTAIN:
    case TalkDef::EVENT_SLIDE_OUT_CURTAIN:
        eventSlideCurtain(s.event == TalkDef::EVENT_SLIDE_IN_CURTAIN, s.param, std::move(done));
        return;
    case TalkDef::EVENT_SHUTTER_CLOSE:
    case TalkDef::EVENT_SHUTTER_OPEN:
    case TalkDef::EVENT_SHUTTER_OPEN_FULL:
        eventShutter(s.event, s.param, std::move(done));
        return;
    case TalkDef::EVENT_FADE_IN_OVER_CURTAIN:
    case TalkDef::EVENT_FADE_OUT_OVER_CURTAIN:
        eventFadeCurtain(fadeOverCurtain, s.event == TalkDef::EVENT_FADE_IN_OVER_CURTAIN, s.param, std::move(done));
        return;
    default:
        break;
    }
    if (done)
        done();
}

// ---- characters ----

void TalkPanel::eventChange(const TalkSentenceDef& s, Callback done)
{
    // Makes activateSpeaker see a change of speaker at the next spoken line, even if the same side
    // speaks again. Without it the early return there would leave the newcomer without its name
    // label and icon shown.
    lastSpeaker = -1;
    const Slot slot = slotOf(s.speaker);
    SideRefs side0 = side(slot);
    if (!side0.sprite) {
        done();
        return;
    }
    const int32_t roboId = s.param;
    // The change is a chain: the old cut-in leaves, the robo is replaced, its picture loads, and
    // the new cut-in enters and runs done. The picture is swapped only after the exit, so the swap
    // happens out of view.
    moveTo(*side0.sprite, exitX(*side0.sprite, side0.leftSide), side0.sprite->y, CHANGE_EXIT_SPEED,
           guard([slot, roboId, done](TalkPanel& p) {
               // Each step looks the slot up again by its key and holds no SideRefs from an
               // earlier step, since loading and moving end long after this method has returned.
               SideRefs t = p.side(slot);
               t.def = GameSetting::getRoboDef(roboId);
               auto enter = [slot, done](TalkPanel& q, const Picture& picture) {
                   SideRefs u = q.side(slot);
                   applyCutin(*u.sprite, u.def.get(), *picture, u.leftSide);
                   moveTo(*u.sprite, q.standingX(*u.sprite, u.leftSide), u.sprite->y, CHANGE_ENTER_SPEED, done);
                   // Cleared only after standingX has been worked out for the move above.
                   q.nextAppearOffset = 0;
                   q.drawNameLabel(slot);
               };
               // An unknown robo enters as a single blank pixel, so the move still ends and done
               // still runs.
               if (!t.def) {
                   enter(p, std::make_shared<plat::Bitmap>(1, 1, 0));
                   return;
               }
               p.loadCutin(*t.def, t.leftSide, enter);
           }));
}

void TalkPanel::eventAppear(const TalkSentenceDef& s, Callback done)
{
    // The param is the speed of the entrance; 0 or less takes the default of 4500.
    const double speed = s.param > 0 ? s.param : APPEAR_SPEED;
    std::vector<Slot> slots;
    // Without a speaker the whole cast enters: both main sides, and a sub side only if a robo is
    // set for it.
    if (s.speaker == TalkDef::NONE) {
        slots = {Slot::Left, Slot::Right};
        if (subLeftRoboDef)
            slots.push_back(Slot::SubLeft);
        if (subRightRoboDef)
            slots.push_back(Slot::SubRight);
    } else {
        slots = {slotOf(s.speaker)};
    }
    // Slots without a sprite are dropped before counting, because they would never report an
    // arrival and countDown would wait for them forever.
    std::vector<Slot> moving;
    for (Slot slot : slots)
        if (side(slot).sprite)
            moving.push_back(slot);
    if (moving.empty()) {
        // The offset is used up even when nobody moves, so that it can't shift a later entrance.
        nextAppearOffset = 0;
        done();
        return;
    }
    Callback arrived = countDown(int(moving.size()), done);
    for (Slot slot : moving) {
        SideRefs t = side(slot);
        moveTo(*t.sprite, standingX(*t.sprite, t.leftSide), t.sprite->y, speed, arrived);
        // The offset shifts only the first cut-in of the entrance.
        nextAppearOffset = 0;
    }
}

void TalkPanel::eventFadeIn(const TalkSentenceDef& s, Callback done)
{
    SideRefs t = side(slotOf(s.speaker));
    if (!t.sprite) {
        done();
        return;
    }
    // A move still under way would go on changing x after it is set on the next line.
    t.sprite->stopFollowingPath();
    t.sprite->x = standingX(*t.sprite, t.leftSide);
    nextAppearOffset = 0;
    t.sprite->visible = true;
    // The param is the fade time in milliseconds. With 0 or less the cut-in simply stands there at
    // once.
    if (s.param <= 0) {
        done();
        return;
    }
    t.sprite->affect(ZoModel::AFFECTION_ALPHA_TIMER, s.param, guard([done](TalkPanel&) { done(); }));
}

void TalkPanel::eventDisappear(const TalkSentenceDef& s, Callback done)
{
    if (s.speaker != TalkDef::NONE) {
        disappearSide(slotOf(s.speaker), std::move(done));
        return;
    }
    // Both main cut-ins leave; the event waits for the right one.
    disappearSide(Slot::Left, {});
    // Both sides start together. The left one gets an empty callback, so done runs once and not
    // twice.
    disappearSide(Slot::Right, std::move(done));
}

void TalkPanel::disappearSide(Slot slot, Callback done)
{
    SideRefs t = side(slot);
    if (!t.sprite) {
        if (done)
            done();
        return;
    }
    tint(*t.sprite, DARKEN_COLOR);
    // The cut-in first steps 50 towards its own edge at speed 600, about 83 ms, and then rushes
    // out at 6000. The label and icon begin to fade between the two moves.
    const double step = t.leftSide ? -DISAPPEAR_STEP : DISAPPEAR_STEP;
    moveTo(*t.sprite, t.sprite->x + step, t.sprite->y, DISAPPEAR_STEP_SPEED, guard([slot, done](TalkPanel& p) {
        SideRefs u = p.side(slot);
        if (u.nameLabel) {
            // The end of the fade holds the label weakly, so a pending effect doesn't keep a label
            // alive that the panel has dropped. The icon below is treated the same way.
            std::weak_ptr<ZoSprite> label = u.nameLabel;
            u.nameLabel->affect(ZoModel::AFFECTION_ALPHA_INV, DISAPPEAR_HIDE_MS, [label] {
                if (const auto l = label.lock())
                    l->visible = false;
            });
        }
        if (u.icon) {
            std::weak_ptr<TalkingIconSprite> icon = u.icon;
            u.icon->affect(ZoModel::AFFECTION_ALPHA_INV, DISAPPEAR_HIDE_MS, [icon] {
                if (const auto i = icon.lock())
                    i->visible = false;
            });
        }
        moveTo(*u.sprite, exitX(*u.sprite, u.leftSide), u.sprite->y, DISAPPEAR_SPEED, done);
    }));
}

void TalkPanel::eventKnockout(const TalkSentenceDef& s, Callback done)
{
    const Slot slot = slotOf(s.speaker);
    SideRefs t = side(slot);
    if (t.sprite) {
        // Shake and fade start at the same moment and nothing waits for them. The timer at the end
        // of this method decides when the event is over; its 3000 ms outlast the shake's 2400 and
        // the fade's 2200.
        t.sprite->affect(ZoModel::AFFECTION_CRASH_HUGE, KNOCKOUT_SHAKE_MS);
        t.sprite->fadeOut(KNOCKOUT_FADE_MS);
    }
    SoundEffectDesc::play("laser");
    SoundEffectDesc::play("slash");
    if (flashSprite) {
        flashSprite->visible = true;
        std::weak_ptr<ZoSprite> flash = flashSprite;
        // The flash fades twice in a row, the second fade starting from the end of the first: 400
        // + 400 = 800 ms, after which the sprite is hidden.
        flashSprite->affect(ZoModel::AFFECTION_ALPHA_INV_TIMER, KNOCKOUT_FLASH_MS, [flash] {
            if (const auto f = flash.lock())
                f->affect(ZoModel::AFFECTION_ALPHA_INV_TIMER, KNOCKOUT_FLASH_MS, [flash] {
                    if (const auto g = flash.lock())
                        g->visible = false;
                });
        });
    }
    // The sounds, the flash and this delay also run for a slot without a cut-in, hence the second
    // check of the sprite inside.
    Zo::scheduleCallback(KNOCKOUT_MS, guard([slot, done](TalkPanel& p) {
        SideRefs u = p.side(slot);
        if (u.sprite) {
            u.sprite->stopFollowingPath();
            // The faded cut-in is parked two widths outside the screen on its own side: one 300
            // wide goes to x = -600 on the left. A later entrance can then start from beyond the
            // edge.
            u.sprite->x = u.leftSide ? -2 * u.sprite->width : SCREEN_WIDTH + 2 * u.sprite->width;
        }
        done();
    }));
}

void TalkPanel::eventPlayer(const TalkSentenceDef& s, Callback done)
{
    const Slot slot = slotOf(s.speaker);
    SideRefs t = side(slot);
    t.playerFlag = s.param;
    // A slot that has no robo yet has no picture to recolour; only its side changes.
    if (!t.def || !t.sprite) {
        done();
        return;
    }
    // The same robo's picture is loaded again for its new allegiance and swapped in with no exit
    // or entrance, unlike eventChange. The name label is redrawn along with it.
    loadCutin(*t.def, !isPlayer(t.speaker), [slot, done](TalkPanel& p, const Picture& picture) {
        SideRefs u = p.side(slot);
        applyCutin(*u.sprite, u.def.get(), *picture, u.leftSide);
        p.drawNameLabel(slot);
        done();
    });
}

// ---- the centre picture ----

void TalkPanel::eventCenterIncoming(const TalkSentenceDef& s, Callback done)
{
    // The sprite is made on first use and kept afterwards; later pictures are loaded into the same
    // one.
    if (!centerImageSprite) {
        centerImageSprite = std::make_shared<ZoSprite>();
        add(centerImageSprite);
    }
    centerImageSprite->visible = true;
    RsrcManager::loadImage("image" + std::to_string(s.param), guardWith<const Picture&>([done](TalkPanel& p, const Picture& loaded) {
        // A picture that fails to load becomes one blank pixel, which still falls and hops, so the
        // script goes on.
        const Picture picture = loaded ? loaded : std::make_shared<plat::Bitmap>(1, 1, 0);
        SoundEffectDesc::play("treasure");
        ZoSprite& centre = *p.centerImageSprite;
        centre.load(*picture);
        centre.x = (SCREEN_WIDTH - centre.width) / 2;
        // Starts just above the screen and lands with its middle at 230: a picture 200 high falls
        // from y = -200 to 230 - 100 = 130.
        centre.y = -centre.height;
        moveTo(centre, centre.x, CENTER_LANDING_Y - centre.height / 2, CENTER_FALL_SPEED, p.guard([done](TalkPanel& q) {
            q.centerImageSprite->affect(ZoModel::AFFECTION_HOP, CENTER_HOP_MS);
            // The event ends on this timer and not with the hop, 1600 ms after the landing, which
            // leaves 300 ms of rest after the 1300 ms hop.
            Zo::scheduleCallback(CENTER_DONE_MS, q.guard([done](TalkPanel&) { done(); }));
        }));
    }));
}

void TalkPanel::eventCenterOutgoing(Callback done)
{
    // Nothing to remove counts as done at once. finishSpeakers relies on this, as it calls here at
    // the end of a talk whether or not a picture is showing, and with an empty callback.
    if (!centerImageSprite || !centerImageSprite->visible) {
        if (done)
            done();
        return;
    }
    ZoSprite& centre = *centerImageSprite;
    // Rises to one and a half heights above the top edge, so a picture 200 high goes to y = -300.
    // It is hidden there but kept for the next eventCenterIncoming.
    moveTo(centre, centre.x, -centre.height - centre.height / 2, CENTER_RISE_SPEED, guard([done](TalkPanel& p) {
        p.centerImageSprite->visible = false;
        if (done)
            done();
    }));
}

// ---- music, sounds, camera ----

void TalkPanel::eventPlayMusic(const TalkSentenceDef& s)
{
    if (s.paramStr.empty())
        return;
    // The talk doesn't wait for the file: the line goes on while it loads, and the music starts
    // when the answer comes. Without a url nothing new is played.
    RsrcManager::getInstance().loadMP3(musicPath(s.paramStr),
                                       guardWith<const std::optional<std::string>&>([](TalkPanel&, const std::optional<std::string>& url) {
                                           if (url)
                                               plat::SoundManager::playMusic(*url, TALK_MUSIC_VOLUME, true);
                                       }));
}

void TalkPanel::eventShake(const TalkSentenceDef& s)
{
    // Negative values are raised to 0 before the cast, since -1 as a uint32_t would be 4294967295.
    // The strength comes from the text, and is 3 if that is no number.
    if (auto* camera = Zo::camera())
        camera->shake(uint32_t(std::max(0, s.param)), decimalOr(s.paramStr, DEFAULT_SHAKE), {}, false, 3);
}

// ---- the background ----

void TalkPanel::loadBackgroundPicture(const TalkDef::Background& which, PictureHandler then, bool counted)
{
    // startLoad and countedPicture go together: either both are used or neither. An uncounted load
    // answers then directly, with a blank pixel in place of a missing picture.
    auto answer = counted ? countedPicture(std::move(then)) : guardWith<const Picture&>([then](TalkPanel& p, const Picture& picture) {
        if (then)
            then(p, picture ? picture : std::make_shared<plat::Bitmap>(1, 1, 0));
    });
    if (counted)
        startLoad();
    if (which.kind == TalkDef::Background::Kind::Stage)
        RsrcManager::loadStage(which.number, answer);
    else
        RsrcManager::loadBg(which.number, answer);
}

void TalkPanel::placeBackground(const std::string& name, int32_t y, Callback done)
{
    const auto which = TalkDef::parseBackground(name);
    // A name that stands for no background clears the canvas and returns it to y = 0, whatever y
    // was passed.
    if (which.kind == TalkDef::Background::Kind::None) {
        backgroundCanvas_.fill(0);
        background->overwrite(backgroundCanvas_);
        background->y = 0;
        if (done)
            done();
        return;
    }
    loadBackgroundPicture(which, [y, done](TalkPanel& p, const Picture& picture) {
        // The canvas is reused, so it is cleared first; otherwise the former background would show
        // around a smaller picture or through a translucent one.
        p.backgroundCanvas_.fill(0);
        p.backgroundCanvas_.draw(*picture);
        p.background->overwrite(p.backgroundCanvas_);
        p.background->y = y;
        if (done)
            done();
    }, false);
}

void TalkPanel::eventBackground(const TalkSentenceDef& s, Callback done)
{
    if (!background) {
        done();
        return;
    }
    // eventBackgroundMoveToBottom doesn't hold up the script, so its slide may still be running
    // here and would pull the new background away from the y it is given.
    background->stopFollowingPath();
    placeBackground(s.paramStr, s.param, std::move(done));
}

void TalkPanel::eventBackgroundMoveToBottom(const TalkSentenceDef& s)
{
    // The param is the speed of the slide, so 0 or less can't move anything and is ignored. From y
    // = 0 at speed 100 the 204 pixels take about two seconds.
    if (!background || s.param <= 0)
        return;
    moveTo(*background, background->x, BACKGROUND_BOTTOM_Y, s.param);
}

// ---- curtains and shutters ----

void TalkPanel::eventFadeCurtain(const std::shared_ptr<ZoSprite>& curtain, bool in, int32_t ms, Callback done)
{
    // Fading out a curtain that is already hidden ends at once, without spending the fade time on
    // something nobody sees.
    if (!curtain || (!in && !curtain->visible)) {
        done();
        return;
    }
    std::weak_ptr<ZoSprite> weak = curtain;
    if (in) {
        curtain->visible = true;
        if (ms <= 0) {
            curtain->affect(ZoModel::AFFECTION_NONE);
            done();
            return;
        }
        curtain->affect(ZoModel::AFFECTION_ALPHA_TIMER, ms, guard([done](TalkPanel&) { done(); }));
        return;
    }
    // Shared by the instant and the timed way out: the curtain is hidden first and then the script
    // goes on.
    auto hide = guard([weak, done](TalkPanel&) {
        if (const auto c = weak.lock())
            c->visible = false;
        done();
    });
    if (ms <= 0) {
        curtain->affect(ZoModel::AFFECTION_NONE);
        hide();
        return;
    }
    curtain->affect(ZoModel::AFFECTION_ALPHA_INV_TIMER, ms, hide);
}

void TalkPanel::eventSlideCurtain(bool in, int32_t speed, Callback done)
{
    if (!slideCurtain || (!in && !slideCurtain->visible)) {
        done();
        return;
    }
    if (in) {
        slideCurtain->visible = true;
        // Each slide in starts from the right edge, wherever the curtain was left. It always
        // travels leftwards: in to -400, and out to -2000, where a curtain 2000 wide has just
        // cleared the left edge.
        slideCurtain->x = SCREEN_WIDTH;
    }
    const double target = in ? SLIDE_CURTAIN_IN_X : SLIDE_CURTAIN_OUT_X;
    auto arrived = guard([in, done](TalkPanel& p) {
        if (!in)
            p.slideCurtain->visible = false;
        done();
    });
    if (speed <= 0) {
        // Without a usable speed the curtain is put straight at its target. Any running move is
        // stopped first, as it would carry the curtain off again.
        slideCurtain->stopFollowingPath();
        slideCurtain->x = target;
        arrived();
        return;
    }
    moveTo(*slideCurtain, target, slideCurtain->y, speed, arrived);
}

double TalkPanel::shutterTargetTop(int32_t layout) const
{
    // The top shutter is placed by its upper edge, so its height is taken off to set where its
    // lower edge ends. With a height of 320, closed is y = 0, open for talk is -218 with the lower
    // edge at 102, and fully open is -320.
    const double h = shutterTop ? shutterTop->height : 0;
    switch (layout) {
    case TalkDef::EVENT_SHUTTER_OPEN:
        return SHUTTER_MIDDLE - h - SHUTTER_TALK_TOP_GAP;
    case TalkDef::EVENT_SHUTTER_OPEN_FULL:
        return -h;
    default:
        return SHUTTER_MIDDLE - h;
    }
}

double TalkPanel::shutterTargetBottom(int32_t layout) const
{
    // The bottom shutter's y is its visible edge, so no height is needed: closed it meets the top
    // one at 320, and in the talk layout it leaves the band from 102 to 436 open.
    switch (layout) {
    case TalkDef::EVENT_SHUTTER_OPEN:
        return SHUTTER_TALK_BOTTOM;
    case TalkDef::EVENT_SHUTTER_OPEN_FULL:
        return SHUTTER_FULL_BOTTOM;
    default:
        return SHUTTER_MIDDLE;
    }
}

void TalkPanel::eventShutter(int32_t layout, int32_t speed, Callback done)
{
    if (!shutterTop || !shutterBottom) {
        done();
        return;
    }
    const std::pair<ZoSprite*, double> moves[] = {{shutterTop.get(), shutterTargetTop(layout)},
                                                  {shutterBottom.get(), shutterTargetBottom(layout)}};
    // Movers are counted before any move starts, because countDown needs the final number. The
    // test must stay the same as in the loop below, or arrivals and count would differ.
    int moving = 0;
    for (const auto& [shutter, target] : moves)
        if (speed > 0 && std::fabs(target - shutter->y) > 1)
            ++moving;
    Callback arrived = moving ? countDown(moving, guard([done](TalkPanel&) { done(); })) : Callback();
    for (const auto& [shutter, target] : moves) {
        // Speed is scaled by distance so both arrive together. At speed 300, opening from closed
        // to the talk layout, the top goes 218 at 436 and the bottom 116 at 232, both in half a
        // second.
        const double distance = std::fabs(target - shutter->y);
        shutter->stopFollowingPath();
        if (speed > 0 && distance > 1) {
            // Both shutters take 150 / speed seconds, whatever their distances.
            moveTo(*shutter, shutter->x, target, speed / 150.0 * distance, arrived);
        } else {
            shutter->y = target;
        }
    }
    // Without movers no arrival will ever come, so the event is ended here.
    if (!moving)
        done();
}

// ---- emotions ----

void TalkPanel::eventEmotion(const TalkSentenceDef& s)
{
    SideRefs t = side(slotOf(s.speaker));
    if (!t.sprite)
        return;
    const auto [dx, dy] = emotionOffset(s.paramStr);
    auto effect = SkeletonSpriteLoader::loadEffectByPath(emotionPath(s.param));
    const ZoSprite& cutin = *t.sprite;
    // On the left side the effect is mirrored, so dx counts inwards from the cut-in's right edge.
    // With x 50, offset 10, width 400 and dx 100 it stands at 340 on the left side and at 140
    // otherwise.
    effect->x = cutin.x - cutin.offset.x + (t.leftSide ? cutin.width - dx : dx);
    effect->y = cutin.y - cutin.offset.y + dy;
    if (t.leftSide)
        effect->scale.x = -effect->scale.x;
    emoGroup->add(effect);
    std::weak_ptr<SkeletonSprite> weak = effect;
    // The animation plays beside the text and the script doesn't wait for it. When it ends, the
    // effect is taken out of the group before it is disposed of, so the group never holds a
    // disposed sprite.
    effect->playAnime("start", -1, guard([weak](TalkPanel& p) {
        const auto played = weak.lock();
        if (!played)
            return;
        p.emoGroup->remove(played);
        played->dispose();
    }));
}

} // namespace tav

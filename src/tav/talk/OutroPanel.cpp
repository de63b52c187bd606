/*
 * Plays the closing talk as timed steps on top of TalkPanel. The constructor picks the two
 * speakers and starts the picture loads, whose results setup() needs to build the scene.
 * startDemo() then moves the shutters and schedules the cut-ins and the talk by fixed delays, so
 * the steps don't wait for one another. finishDemo() sends everything back off screen and reports
 * through its own callback.
 */
#include "tav/talk/OutroPanel.h"

#include "tav/data/GameSetting.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;
using zokr::ZoSprite;

namespace {

constexpr int32_t FINISH_FADE_DELAY_MS = 50;
constexpr int32_t FINISH_MS = 500;
constexpr double FINISH_SHUTTER_SPEED = 2500;
constexpr double FINISH_CUTIN_SPEED = 2200;

} // namespace

OutroPanel::OutroPanel(std::shared_ptr<ZoneDef> zoneDef, std::shared_ptr<CampaignDef> campaignDef,
                       std::shared_ptr<TalkDef> talkDef, int32_t leader)
    : TalkPanel(std::move(talkDef))
    , zone(std::move(zoneDef))
    , campaign(std::move(campaignDef))
    , leaderRoboId(leader)
{
    rightRoboSprite = std::make_shared<ZoSprite>();
    leftRoboSprite = std::make_shared<ZoSprite>();
    leftId_ = talk ? talk->speakerLeftId : -1;
    // With no talk, or a negative right id, the leader takes the right side. The left has no such
    // fallback and keeps the talk's id, or -1.
    rightId_ = talk && talk->speakerRightId >= 0 ? talk->speakerRightId : leaderRoboId;
    for (const char* name : {"shutter_up", "shutter_down"})
        loadUI(name, [name](TalkPanel& p, const Picture& picture) { static_cast<OutroPanel&>(p).loaded_[name] = picture; });
    loadSpeaker(Slot::Right, rightId_, START_Y);
    loadSpeaker(Slot::Left, leftId_, START_Y);
}

OutroPanel::~OutroPanel() = default;

TalkPanel::Callback OutroPanel::later(std::function<void(OutroPanel&)> fn)
{
    // The downcast holds because the guard is taken on this very panel.
    return guard([fn = std::move(fn)](TalkPanel& p) { fn(static_cast<OutroPanel&>(p)); });
}

void OutroPanel::setup()
{
    initBackground();
    // The left cut-in was mirrored as it arrived; nothing shows before this.
    addCutins();
    TalkPanel::init();
    auto blank = std::make_shared<plat::Bitmap>(1, 1, 0);
    shutterTop = std::make_shared<ZoSprite>();
    // A picture absent from loaded_ reads as null, so the 1x1 blank gives load() something to
    // dereference.
    shutterTop->load(*(loaded_["shutter_up"] ? loaded_["shutter_up"] : blank));
    // Its lower edge rests at 0, just above the screen; startDemo() brings that edge down to 101.
    shutterTop->y = -shutterTop->height;
    shutterBottom = std::make_shared<ZoSprite>();
    shutterBottom->load(*(loaded_["shutter_down"] ? loaded_["shutter_down"] : blank));
    shutterBottom->y = SCREEN_HEIGHT;
    add(shutterTop);
    add(shutterBottom);
    TalkPanel::setup();
}

void OutroPanel::startDemo(std::function<void()> callback)
{
    demoCallback = std::move(callback);
    moveTo(*shutterTop, shutterTop->x, shutterTop->y + SHUTTER_TOP_DROP, SHUTTER_TOP_SPEED);
    moveTo(*shutterBottom, shutterBottom->x, shutterBottom->y - SHUTTER_BOTTOM_RISE, SHUTTER_BOTTOM_SPEED);
    Zo::scheduleCallback(ENTER_MS, later([](OutroPanel& self) {
        self.enter(Slot::Right, self.talk->defaultRightRoboOffs);
        self.enter(Slot::Left, self.talk->defaultLeftRoboOffs);
    }));
    Zo::scheduleCallback(TALK_MS, later([](OutroPanel& self) { self.startTalk(self.demoCallback); }));
}

// The speed is scaled so that the offset changes where a cut-in stops but not how long it takes.
// With d = 600 and offset = 150 it covers 450 at 1800, the same quarter second as 600 at 2400. The
// 0.1 floor keeps the speed positive when offset reaches or exceeds d.
void OutroPanel::enter(Slot slot, double offset)
{
    const bool left = isLeftSide(slot);
    ZoSprite& sprite = *roboSprite(slot);
    const double w = sprite.width;
    const double target = left ? -w + ROBO_SPRITE_X - offset : SCREEN_WIDTH - ROBO_SPRITE_X + offset;
    const double d = left ? (-w + ROBO_SPRITE_X) - sprite.x : sprite.x - (SCREEN_WIDTH - ROBO_SPRITE_X);
    // A cut-in that already stands that far in has no leg to time: it is put there.
    if (d <= 0) {
        sprite.x = target;
        return;
    }
    moveTo(sprite, target, sprite.y, ENTER_SPEED * std::max(0.1, (d - offset) / d));
}

void OutroPanel::finishDemo(std::function<void()> callback)
{
    moveTo(*shutterTop, shutterTop->x, -shutterTop->height, FINISH_SHUTTER_SPEED);
    moveTo(*shutterBottom, shutterBottom->x, SCREEN_HEIGHT, FINISH_SHUTTER_SPEED);
    for (Slot slot : {Slot::Right, Slot::SubRight, Slot::Left, Slot::SubLeft}) {
        const auto& sprite = roboSprite(slot);
        // A slot without a sprite is skipped.
        if (sprite)
            moveTo(*sprite, isLeftSide(slot) ? -sprite->width : SCREEN_WIDTH, sprite->y, FINISH_CUTIN_SPEED);
    }
    Zo::scheduleCallback(FINISH_FADE_DELAY_MS, later([](OutroPanel& self) { self.fadeOutCutins(); }));
    // The callback hangs on this timer, not on the movements ending.
    Zo::scheduleCallback(FINISH_MS, later([callback](OutroPanel&) {
        if (callback)
            callback();
    }));
}

void OutroPanel::dispose()
{
    // Members may still be null if setup() never ran, or already disposed, so both are checked
    // before the base class cleans up.
    for (const auto& sprite : {shutterTop, shutterBottom, rightRoboSprite, subRightRoboSprite, leftRoboSprite, subLeftRoboSprite})
        if (sprite && !sprite->disposed)
            sprite->dispose();
    TalkPanel::dispose();
}

} // namespace tav

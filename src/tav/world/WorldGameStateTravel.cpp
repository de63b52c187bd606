// The world map's travel: the rise to the universe, the descent onto a planet, the warp between a
// planet and its partner, travel named by an event banner, the swipe gesture and the landing tilt.
#include "tav/world/WorldGameState.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/MessageBalloon.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/ui/WarpButton.h"
#include "tav/world/ExtraDescSprite.h"
#include "tav/world/PlanetListGroup.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoMouseControl.h"

#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

// Moves the entity's top-left corner to (x, y) at speed px/s; paths steer the centre.
void glide(zokr::ZoEntity& entity, double x, double y, double speed, std::function<void()> arrived = {})
{
    auto path = std::make_shared<zokr::ZoPath>();
    // The waypoint is a centre, so half the size is added: an entity 200 by 100 sent to corner (0,
    // 0) gets the waypoint (100, 50).
    path->add(x + entity.width / 2, y + entity.height / 2, speed, std::move(arrived));
    entity.followPath(path);
}

constexpr double PI = 3.14159265358979323846;

} // namespace

// Records the stay in the universe before the animation starts, so travelToPlanet and
// onGestureSwipe already take the universe branch while the view is still moving.
void WorldGameState::riseToUniverse()
{
    Zo::setMouseDownDisabled(true);
    if (local_) {
        local_->setInUniverse(true);
        DataStorage::saveLocalData();
    }
    showPlanet(UNIVERSE_HEIGHT);
}

// Plays the rise: the planet view sinks by offset pixels while the universe comes down to y = 0. A
// directMovePlanetId of -1 ends the trip in the universe; another id is handed to the planet list
// with a callback that starts the descent onto that planet.
void WorldGameState::showPlanet(double offset, int32_t directMovePlanetId)
{
    auto& user = UserDataWrapper::wrapper;
    if (UserDataWrapper::data && user.checkNotice(NoticeFlagData::TYPE_WORLD) == NOTICE_MOVE_TO_UNIVERSE) {
        for (auto it = noticeBalloons_.begin(); it != noticeBalloons_.end();) {
            // erase returns the next iterator, so only the other branch advances. The member
            // pointer is reset after the loop because each comparison needs it.
            if (it->second == toUniverseBalloon_) {
                it->second->dispose();
                it = noticeBalloons_.erase(it);
            } else {
                ++it;
            }
        }
        toUniverseBalloon_.reset();
        const int32_t flag = user.setNoticeFlag(NOTICE_MOVE_TO_UNIVERSE, NoticeFlagData::TYPE_WORLD, NoticeFlagData::FLAG_DONE);
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, {NOTICE_MOVE_TO_UNIVERSE, flag}), nullptr);
    }
    if (spacecraft_) {
        spacecraft_->scale = zokr::ZoPoint(CRAFT_SCALE, CRAFT_SCALE);
        // The craft starts with its corner at the bottom right of the canvas and flies to a point
        // beyond the top left, where it is hidden.
        spacecraft_->x = Zo::width;
        spacecraft_->y = Zo::height;
        spacecraft_->visible = true;
        auto path = std::make_shared<zokr::ZoPath>();
        // The path's callback holds the craft weakly: the craft follows this path, so a strong
        // pointer in it could keep the sprite alive through itself.
        const std::weak_ptr<zokr::ZoSprite> craft = spacecraft_;
        path->add(-CRAFT_SCALE * spacecraft_->width / 2, -CRAFT_SCALE * spacecraft_->height / 6, CRAFT_SPEED, [craft] {
            if (auto c = craft.lock())
                c->visible = false;
        });
        spacecraft_->followPath(path);
    }
    SoundEffectDesc::play("craft");
    Zo::scheduleCallback(RISE_DELAY_MS, guard([this, offset, directMovePlanetId] {
        // From here on, whatever is built for the planet view must appear lowered too: setupStage
        // and setupZone add movingY_ to their positions, and makeFriendMarker hides its marker
        // while it is not 0.
        movingY_ = offset;
        std::function<void(int32_t)> direct;
        if (directMovePlanetId != -1)
            direct = guard([this](int32_t planetId) { directMoveToPlanet(planetId); });
        planetList_->showPlanet(currentPlanet(), RISE_SPEED, offset, directMovePlanetId, std::move(direct));
        lowerPlanetView(offset, RISE_SPEED);
        glide(*universe_, universe_->x, 0, RISE_SPEED);
        if (const auto toUniverse = featureButton(TO_UNIVERSE))
            glide(*toUniverse, toUniverse->baseX, toUniverse->baseY + 200, RISE_SPEED);
        glide(*rulePanel_, rulePanel_->baseX, rulePanel_->baseY + offset, RISE_SPEED);
        // The friend markers do not glide with the zones. They are hidden and disabled here, and
        // updateStage brings them back when the landing shake begins.
        for (const auto& marker : friendMarkerGroup_->members()) {
            marker->visible = false;
            if (auto button = std::dynamic_pointer_cast<ButtonBase>(marker))
                button->disable(true);
        }
    }));
}

// Targets are counted from the resting positions, not from where things stand now, so a repeated
// call does not add up. A stage as high as the canvas, lowered by 700, ends at y = 700 however
// often this runs.
void WorldGameState::lowerPlanetView(double offset, double speed)
{
    if (stage_)
        glide(*stage_, (Zo::width - stage_->width) / 2, (Zo::height - stage_->height) / 2 + offset, speed);
    for (const auto& zone : zones_)
        zone->moveWorldMap(speed, offset);
    if (warp_)
        glide(*warp_, warp_->baseX, warp_->baseY + offset, speed);
    if (tutorialBalloon_)
        glide(*tutorialBalloon_, tutorialBaseX_, tutorialBaseY_ + offset, speed);
}

void WorldGameState::directMoveToPlanet(int32_t planetId) { planetCallback(planetId); }

// Runs the descent as a chain: the stage picture loads, the planet list hides, the view glides up,
// and landed ends the trip. Input goes off first and comes back only at the end of landed's shake,
// so each link must call the next.
void WorldGameState::planetCallback(int32_t planetId)
{
    Zo::setMouseDownDisabled(true);
    setupStage(planetId, guard([this, planetId] {
        Zo::scheduleCallback(FALLING_SOUND_MS, [] { SoundEffectDesc::play("falling"); });
        planetList_->hidePlanet(planetId, FALL_SPEED, guard([this, planetId] {
            moveToWorld(planetId, FALL_SPEED, guard([this, planetId] { landed(planetId); }));
        }));
    }));
    // This does not wait for the picture. The new zones are placed with the offset still in
    // movingY_, below the view, ready for moveToWorld to raise them.
    rebuildPlanet(planetId);
}

// Swaps everything that belongs to one planet except the stage picture, which the descent and the
// warp each replace at their own moment.
void WorldGameState::rebuildPlanet(int32_t planetId)
{
    travelled_ = true;
    setupZone(planetId);
    armWarp(planetId);
    const PlanetDefWrapper planet(planetId);
    rulePanel_->setup(planet);
    const bool universeAllowed = !planet.def || !planet.toUniverseDisabled();
    // The panel sits in the bottom right corner, moved 120 px left when the to-universe button
    // needs the room. With a canvas 1136 wide and a panel 300 wide, that is x = 716 with the
    // button and 836 without.
    rulePanel_->setBasePosition(Zo::width - ExtraDescSprite::WIDTH - (universeAllowed ? 120 : 0),
                                Zo::height - ExtraDescSprite::HEIGHT);
    // A glide still running would drag the panel away from its new place, so it is stopped before
    // the panel is parked 100 px below the canvas. landed or warp raises it to its base later.
    rulePanel_->stopFollowingPath();
    rulePanel_->x = rulePanel_->baseX;
    rulePanel_->y = Zo::height + 100;
}

// The inverse of showPlanet's glides. The new planet is saved before the animation, so an exit
// during the fall already leaves the player on it.
void WorldGameState::moveToWorld(int32_t planetId, double speed, std::function<void()> arrived)
{
    if (local_) {
        local_->setCurrentPlanetId(planetId);
        local_->setInUniverse(false);
        DataStorage::saveLocalData();
    }
    // Arrival hangs on the stage's glide alone. Without a stage it is reported at once, since
    // landed is what gives input back.
    if (stage_)
        glide(*stage_, (Zo::width - stage_->width) / 2, (Zo::height - stage_->height) / 2, speed, std::move(arrived));
    else if (arrived)
        arrived();
    glide(*universe_, universe_->x, -UNIVERSE_HEIGHT, speed);
    for (const auto& zone : zones_)
        zone->moveWorldMap(speed, 0);
    if (warp_)
        glide(*warp_, warp_->baseX, warp_->baseY, speed);
    if (const auto toUniverse = featureButton(TO_UNIVERSE))
        glide(*toUniverse, toUniverse->baseX, toUniverse->baseY, speed);
    if (tutorialBalloon_)
        glide(*tutorialBalloon_, tutorialBaseX_, tutorialBaseY_, speed);
}

// Starts the shake by setting its end time, which updateStage reads. The warp button's rotation is
// stopped meanwhile, because updateStage tilts that button only when it is not rolling.
void WorldGameState::landed(int32_t planetId)
{
    shakeEndTime_ = Zo::now + SHAKE_TIME;
    SoundEffectDesc::play("landing");
    if (warp_)
        warp_->stopRotate();
    glide(*rulePanel_, rulePanel_->baseX, rulePanel_->baseY, RULE_PANEL_SPEED);
    Zo::scheduleCallback(SHAKE_TIME, guard([this, planetId] {
        Zo::setMouseDownDisabled(false);
        if (warp_)
            warp_->startRotate();
        showPlanetReinforcement(planetId);
    }));
}

void WorldGameState::showPlanetReinforcement(int32_t planetId)
{
    ReinforceInfoDialog::showPlanetNotice(ReinforcedRoboWrapper::getReinforcedRoboWrappers(nullptr, planetId, false, false));
}

// Shows the warp button only if the planet names a partner that is defined and whose prerequisite
// is met. The callback keeps the partner's id by value, so this must run on every change of
// planet; otherwise the button would still lead to the previous planet's partner.
void WorldGameState::armWarp(int32_t planetId)
{
    if (!warp_)
        return;
    const PlanetDefWrapper planet(planetId);
    const int32_t partnerId = planet.def ? planet.getExtraId() : 0;
    const PlanetDefWrapper partner(partnerId);
    if (partnerId > 0 && partner.def && partner.isPrerequisiteSatisfied()) {
        warp_->setVisible(true);
        warp_->setWarpCallback(guard([this, partnerId](std::function<void()> startWarp) { warp(partnerId, startWarp); }));
    } else {
        warp_->setVisible(false);
        warp_->setWarpCallback({});
    }
}

// Changes planet without passing through the universe. The timers all start together once the
// picture has arrived: the planet is swapped at 2000 ms, the shake starts at 2500, the landing
// sounds at 3000 and the rule panel rises at 3500. The panel's rise must stay later than the swap,
// which sets its base and parks it.
void WorldGameState::warp(int32_t partnerId, const std::function<void()>& startWarp)
{
    // moveToWorld and landed leave the rise's offset in movingY_. The view stays in place during a
    // warp, so without this reset setupZone would put the new zones below it and hide their friend
    // markers.
    movingY_ = 0;
    warp_->hideLabel();
    Zo::setMouseDownDisabled(true);
    startLoad();
    RsrcManager::loadStage(partnerId, guard([this, partnerId, startWarp](const RsrcManager::Picture& picture) {
        endLoad();
        startWarp();
        Zo::scheduleCallback(1500, [] { SoundEffectDesc::play("beam2"); });
        Zo::scheduleCallback(2000, guard([this, partnerId, picture] {
            refreshToUniverseButton(partnerId);
            if (local_) {
                local_->setCurrentPlanetId(partnerId);
                local_->setInUniverse(false);
                DataStorage::saveLocalData();
            }
            rebuildPlanet(partnerId);
            // Picture and zones change in the same callback, so the new zones do not wait on the
            // old picture. The new one may differ in size, hence the fresh centring.
            if (picture && !picture->empty() && stage_) {
                stage_->overwrite(*picture);
                stage_->x = (Zo::width - stage_->width) / 2;
                stage_->y = (Zo::height - stage_->height) / 2;
            }
            stageStartTime_ = Zo::now;
        }));
        Zo::scheduleCallback(2500, guard([this] { shakeEndTime_ = Zo::now + SHAKE_TIME; }));
        Zo::scheduleCallback(3000, [] { SoundEffectDesc::play("landing"); });
        Zo::scheduleCallback(3500, guard([this] {
            glide(*rulePanel_, rulePanel_->baseX, rulePanel_->baseY, RULE_PANEL_SPEED);
        }));
        Zo::scheduleCallback(WarpButton::WARP_MS, guard([this, partnerId] {
            Zo::setMouseDownDisabled(false);
            warp_->showLabel();
            showPlanetReinforcement(partnerId);
        }));
    }));
}

// Where the planet forbids the universe the button vanishes; elsewhere it is visible but stays
// disabled until UNIVERSE_ZONE is cleared. The swipe obeys both, as it checks this button's state.
void WorldGameState::refreshToUniverseButton(int32_t planetId)
{
    const auto toUniverse = featureButton(TO_UNIVERSE);
    if (!toUniverse)
        return;
    const PlanetDefWrapper planet(planetId);
    if (planet.def && planet.toUniverseDisabled()) {
        toUniverse->visible = false;
        toUniverse->disable();
        return;
    }
    toUniverse->visible = true;
    if (UserDataWrapper::wrapper.isZoneCleared(UNIVERSE_ZONE))
        toUniverse->enable();
    else
        toUniverse->disable();
}

void WorldGameState::travelToPlanet(int32_t planetId)
{
    const auto planet = PlanetDefWrapper::getPlanetData(planetId);
    if (!planet || !planet->isPlayableDay() || !planet->isPrerequisiteSatisfied())
        return;
    // This test comes before the comparison with the current planet: in the universe,
    // currentPlanet still names the planet last left, and travelling back to it must work.
    if (local_ && local_->isInUniverse()) {
        Zo::setMouseDownDisabled(true);
        DataStorage::saveLocalData();
        planetCallback(planetId);
        return;
    }
    if (currentPlanet() == planetId)
        return;
    Zo::setMouseDownDisabled(true);
    DataStorage::saveLocalData();
    // The planet being left may have hidden the button, and moveToWorld only glides it back
    // without making it visible.
    if (const auto toUniverse = featureButton(TO_UNIVERSE)) {
        toUniverse->visible = true;
        if (UserDataWrapper::wrapper.isZoneCleared(UNIVERSE_ZONE))
            toUniverse->enable();
        else
            toUniverse->disable();
    }
    // Unlike riseToUniverse, this does not save a stay in the universe; the saved planet remains
    // the old one until moveToWorld writes the target.
    showPlanet(UNIVERSE_HEIGHT, planetId);
}

void WorldGameState::onGestureSwipe(const zokr::ZoGestureSwipe& event)
{
    if (event.offsetY == 0)
        return;
    zokr::ZoMouseControl::releaseMouse(true);
    const bool inUniverse = local_ && local_->isInUniverse();
    if (event.offsetY > 0 && !inUniverse) {
        // An upward trip goes through the button's own push, so a hidden or disabled button blocks
        // the gesture as well.
        const auto toUniverse = featureButton(TO_UNIVERSE);
        if (toUniverse && toUniverse->visible && toUniverse->mouseAccessible())
            toUniverse->processPush(0);
    } else if (event.offsetY < 0 && inUniverse) {
        planetCallback(currentPlanet());
    }
}

void WorldGameState::updateStage()
{
    if (!stage_)
        return;
    double angle = 0;
    // The swing fades linearly from 3.5 to 0 over SHAKE_TIME, and its phase advances 2 degrees per
    // unit of time since stageStartTime_. Halfway through the shake, with 45 units since that
    // start, the angle is 3.5 * 0.5 * sin(90°) = 1.75.
    if (Zo::now < shakeEndTime_)
        angle = 3.5 * (double(shakeEndTime_ - Zo::now) / SHAKE_TIME)
              * std::sin(2.0 * double(Zo::now - stageStartTime_) * PI / 180.0);
    // Everything tilts about one point: the stage's centre, 50 px below its bottom edge.
    const double pivotX = stage_->x + stage_->width / 2;
    const double pivotY = stage_->y + stage_->height + 50;
    // A pivot is local to its element, so the element's position is subtracted: for a common point
    // (500, 690), a zone at (200, 300) gets the pivot (300, 390).
    const auto tilt = [&](zokr::ZoSprite& element, double atX, double atY) {
        element.pivot.x = pivotX - atX;
        element.pivot.y = pivotY - atY;
        element.angle = angle;
    };
    tilt(*stage_, stage_->x, stage_->y);
    for (const auto& zone : zones_) {
        tilt(*zone, zone->x, zone->y);
        if (const auto& label = zone->labelSprite())
            tilt(*label, label->x, label->y);
        for (const auto& star : zone->stars())
            if (star)
                tilt(*star, star->x, star->y);
    }
    tilt(*rulePanel_, rulePanel_->x, rulePanel_->y);
    for (const auto& member : friendMarkerGroup_->members())
        if (auto marker = std::dynamic_pointer_cast<zokr::ZoSprite>(member)) {
            // Compared before tilt overwrites the marker's angle. A difference means the shake is
            // moving, which is when markers hidden for the journey reappear; on a still map both
            // angles are 0 and hidden markers stay hidden.
            if (marker->angle != angle) {
                marker->visible = true;
                if (auto button = std::dynamic_pointer_cast<ButtonBase>(marker))
                    button->enable();
            }
            tilt(*marker, marker->x, marker->y);
        }
    if (!warp_)
        return;
    if (angle != 0 && !warp_->isRolling()) {
        tilt(*warp_, warp_->x, warp_->y);
        // The label's position is relative to the button, so the button's own is added to reach
        // the stage's coordinates.
        if (warp_->label)
            tilt(*warp_->label, warp_->x + warp_->label->x, warp_->y + warp_->label->y);
    } else {
        // While rolling, the button's angle belongs to its own rotation and is left alone; only
        // the pivot returns to its centre, so that it turns about itself.
        if (!warp_->isRolling())
            warp_->angle = 0;
        warp_->pivot.x = warp_->width / 2;
        warp_->pivot.y = warp_->height / 2;
        if (warp_->label) {
            warp_->label->pivot.x = warp_->label->width / 2;
            warp_->label->pivot.y = warp_->label->height / 2;
        }
    }
}

} // namespace tav

/*
 * Takes a drop from its carrier to a counter and pays it out there. While the carrier lives,
 * update copies its anchor and skips FieldEntity::update, so release has to come before fly. The
 * flight is a chain of path callbacks: fly ends in flyToCounter, which ends in arrive.
 */
#include "tav/battle/field/RoboDropSprite.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/RoboSprite.h"

namespace tav {

RoboDropSprite::RoboDropSprite(BattleClock& clock, FieldView& view, BattleSession& manager, Kind kind,
                               int32_t energy)
    : FieldEntity(clock)
    , kind(kind)
    , energy(energy)
    , view_(view)
    , manager_(manager)
{
}

void RoboDropSprite::carry(const std::shared_ptr<RoboSprite>& robo)
{
    carrier_ = robo;
    view_.playAnime(*this, "start");
}

void RoboDropSprite::update()
{
    // The robo is held weakly, so its destruction also ends the ride.
    if (const auto robo = carrier_.lock()) {
        const FieldPoint anchor = robo->getPosWithOffset();
        make(anchor.x + (robo->playerSide() ? -CARRY_X : CARRY_X), anchor.y + CARRY_Y);
        return;
    }
    FieldEntity::update();
}

void RoboDropSprite::release()
{
    carrier_.reset();
    sortOffset = int32_t(RoboSprite::CANVAS_HEIGHT);
    manager_.requestSort();
}

void RoboDropSprite::fly()
{
    view_.playAnime(*this, "change", -1, "changeloop");
    clearPath();
    addPathNode(centerX(), centerY() - RISE, RISE_SPEED);
    // Both heights are taken from the present centre: from y 300 the nodes lie at 260 and 240.
    addPathNode(centerX(), centerY() - RISE - HOVER, HOVER_SPEED, [this] { flyToCounter(); });
    followPath();
}

void RoboDropSprite::flyToCounter()
{
    const FieldPoint to = kind == Kind::Energy ? manager_.getEnergyIcon() : manager_.getTreasureBox();
    clearPath();
    addPathNode(to.x + width / 2, to.y + height / 2, FLIGHT_SPEED, [this] { arrive(); });
    followPath();
    // Asked only once the new path is laid, since the arc's length is that path's time plus 60 ms.
    view_.affect(*this, Affection::ParabolaY, calculatePathArrivalTime() + 60);
}

void RoboDropSprite::arrive()
{
    // A drop disposed before it arrives pays nothing.
    if (disposed)
        return;
    view_.sound("energy");
    if (kind == Kind::Energy)
        manager_.addEnergy(energy);
    else
        manager_.increaseTreasureBox();
    if (!view_.playAnime(*this, "flash"))
        view_.playAnime(*this, "change");
    dispose();
}

} // namespace tav

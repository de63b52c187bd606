/*
 * Carries energy from a robo to the panel as two walks on the path inherited from FieldEntity.
 * start sets up the drift, whose node callback flyToPanel replaces the path with the flight; the
 * callback of that one, arrive, pays the session and disposes the sprite. The robo is held weakly,
 * so it may go away meanwhile.
 */
#include "tav/battle/field/EnergySupplySprite.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/RoboSprite.h"

namespace tav {

EnergySupplySprite::EnergySupplySprite(BattleClock& clock, FieldView& view, BattleSession& manager,
                                       int32_t energy)
    : FieldEntity(clock)
    , energy(energy)
    , view_(view)
    , manager_(manager)
{
}

void EnergySupplySprite::start(const std::shared_ptr<RoboSprite>& robo)
{
    sortParent_ = robo;
    make(robo->x + robo->width / 2, robo->y + robo->height / 2 - RISE_ABOVE);
    view_.playAnime(*this, "change", -1, "changeloop");
    clearPath();
    addPathNode(centerX(), centerY() + DRIFT, DRIFT_SPEED, [this] { flyToPanel(); });
    followPath();
}

int32_t EnergySupplySprite::sortIndex() const
{
    // Keeps to the robo's depth while it lives; after that the sprite sorts by its own position.
    if (const auto robo = sortParent_.lock(); robo && !robo->disposed)
        return robo->sortIndex() + 1;
    return FieldEntity::sortIndex();
}

void EnergySupplySprite::flyToPanel()
{
    const FieldPoint to = manager_.getEnergyIcon();
    clearPath();
    // Path nodes are meant for the centre, so half the size is added to bring the top-left corner
    // onto the icon point.
    addPathNode(to.x + width / 2, to.y + height / 2, FLIGHT_SPEED, [this] { arrive(); });
    followPath();
    // A flight of 300 px at 600 px/s passes 500 ms here.
    view_.affect(*this, Affection::ParabolaY, calculatePathArrivalTime());
}

void EnergySupplySprite::arrive()
{
    if (disposed)
        return;
    manager_.addEnergy(energy);
    if (!view_.playAnime(*this, "flash"))
        view_.playAnime(*this, "change");
    dispose();
}

} // namespace tav

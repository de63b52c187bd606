// The ground of a cell: a ground condition's breakable terrain, its two traps (poison, burning)
// and three zones (healing, attack up, defense up) given to the robo standing here as status
// modifiers, the wear of the ground under the damage that robo takes, its breaking and the
// destruction of the cell, and the arming of a skill's condition by a hit.
#include "tav/battle/field/SectionSprite.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/StatusModifier.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GroundConditionDef.h"
#include "tav/data/compati/RuleDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace tav {

namespace {

using Effect = GroundConditionDef::Effect;

// The states in which a living robo takes ground effects share a bit with this mask.
constexpr uint32_t SETTLED_MASK = 0x00B;
constexpr int32_t SETTLE_RETRY_MS = 30;

// An entry of the rules' ground colours; -1 none.
int32_t groundColor(size_t kind)
{
    // With no settings or rules loaded, the lookup answers -1, and callers then keep the colour
    // they have.
    const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    if (!rule || !rule->groundConditionColor || kind >= rule->groundConditionColor->size())
        return -1;
    return (*rule->groundConditionColor)[kind];
}

// The index matrix entry of an effect; -1 when the effect's ability is not there.
int32_t indexOf(const GroundConditionDef& def, Effect effect, bool player, int32_t depth, int32_t lane)
{
    // This test must come first, because the grid dereference at the end has no check of its own.
    // The -1 also tells initGroundCondtion to skip the effect.
    if (!def.abilityAt(effect, player, depth, lane))
        return -1;
    // The effect's own value picks the row, so the rows must stand in the order of Effect's
    // values, each with its player and enemy grid.
    const wire::IntLists::Type* grids[] = {
        player ? &def.groundPlayerPoison : &def.groundEnemyPoison,
        player ? &def.groundPlayerBurning : &def.groundEnemyBurning,
        player ? &def.groundPlayerHealing : &def.groundEnemyHealing,
        player ? &def.groundPlayerAttackUp : &def.groundEnemyAttackUp,
        player ? &def.groundPlayerDefenseUp : &def.groundEnemyDefenseUp,
    };
    return (**grids[size_t(effect)])[size_t(depth)][size_t(lane)];
}

// The colour of ARGB components averaged one by one, as adding a colour to a picture does.
uint32_t averaged(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    // Each byte is halved on its own, so nothing carries into the next component. For example,
    // 0x80FF0000 with 0x800000FF gives 0x807F007F: alpha stays 0x80, while red and blue drop from
    // 255 to 127.
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    return out;
}

} // namespace

bool SectionSprite::isRoboSettled() const
{
    // checkRoboState answers true when no bit is shared, so its negation means that the robo's
    // state is in the mask.
    return isRoboAlive() && !checkRoboState(SETTLED_MASK);
}

void SectionSprite::retryWhenSettled(bool bySkill)
{
    // The two kinds of retry have separate flags, so a waiting ground trap does not hold back one
    // laid by a skill.
    bool& pending = bySkill ? skillTrapRetryPending_ : trapRetryPending_;
    if (pending)
        return;
    // Calls made while the flag is up are dropped, since the pending try reads the cell as it is
    // when it runs. The callback holds a bare pointer to the cell, which must still exist by then.
    pending = true;
    // A capture as small as this one is kept inside the callback, so a retry allocates nothing.
    group->field().clock.scheduleCallback(SETTLE_RETRY_MS, [this, bySkill] {
        (bySkill ? skillTrapRetryPending_ : trapRetryPending_) = false;
        // The flag is already down at this point, so if the robo is still unsettled the call below
        // can book the next try. Were it lowered afterwards, that call would find it up and the
        // chain of retries would end.
        if (bySkill)
            addGroundTrapBySkill();
        else
            addGroundTrap();
    });
}

void SectionSprite::showGroundPicture(bool& shown, bool show, CellCue shownCue, CellCue hiddenCue)
{
    // The flag is the state that the ground rules read, and the view is only told of it. The cue
    // goes out on each call, even when nothing changes.
    shown = show;
    group->field().view.cellCue(*this, show ? shownCue : hiddenCue);
}

void SectionSprite::setAlertFrameAlpha(double a)
{
    // Callers may pass values outside the range: ground at -20 of 100 yields 1 - (-0.2) = 1.2,
    // which is kept as 1.
    alertFrameAlpha = std::clamp(a, 0.0, 1.0);
    group->field().view.cellCue(*this, CellCue::AlertFrameAlpha, alertFrameAlpha);
}

void SectionSprite::tintAlertFrame(const AbilityDef& ability)
{
    // The ability's type is the index into the colour table, and negative types fall back to entry
    // 0, the base colour.
    const int32_t c = groundColor(size_t(std::max<int32_t>(0, ability.type)));
    if (c == -1)
        return;
    // The first tint replaces the base colour and later ones are averaged in, so the order
    // matters: with three tints the last one weighs half.
    alertFrameColor = alertFrameTinted_ ? averaged(alertFrameColor, uint32_t(c)) : uint32_t(c);
    alertFrameTinted_ = true;
    // The opacity follows the colour's top byte, so 0x80 gives 128 / 255, about 0.5.
    alertFrameAlpha = ((alertFrameColor >> 24) & 0xFF) / 255.0;
    group->field().view.cellCue(*this, CellCue::AlertFrameColor, alertFrameColor);
}

// ---- setting up ----

void SectionSprite::setupGroundCondtionSprite(int32_t groundConditionID, bool byRoboSkill)
{
    if (groundConditionID <= 0)
        return;
    // Unlike the condition, this flag follows the latest call with a valid id, and it decides
    // whether initGroundCondtion shows pictures at once or leaves them to a hit.
    groundConditionSetupBySkill = byRoboSkill;
    // The first condition set on a cell stays, whatever a later id says.
    if (!groundCondition) {
        groundCondition = GameSetting::getGroundCondition(groundConditionID);
        if (!groundCondition)
            return;
    }
    const GroundConditionDef& def = *groundCondition;
    const bool player = playerSide();
    const int32_t depth = int32_t(ix);
    const int32_t lane = int32_t(iy);
    // The ground starts at full strength. Only numbers are read in this method; initGroundCondtion
    // loads the abilities and must run afterwards, as it works from these indexes and groundHP.
    groundHP = groundMaxHP = def.groundHpAt(player, depth, lane);
    groundDamageRate = def.damageRate(player);
    poisonindex = indexOf(def, Effect::Poison, player, depth, lane);
    burningindex = indexOf(def, Effect::Burning, player, depth, lane);
    healingindex = indexOf(def, Effect::Healing, player, depth, lane);
    attackUpindex = indexOf(def, Effect::AttackUp, player, depth, lane);
    defenseUpindex = indexOf(def, Effect::DefenseUp, player, depth, lane);
    defGroundConditionTimer = def.timerAt(player, depth, lane);
    // The view keeps one set of pictures per cell: a second setup hides and reuses it.
    if (poisonindex > -1)
        showGroundPicture(poisonShown, false, CellCue::PoisonShown, CellCue::PoisonHidden);
    if (burningindex > -1)
        showGroundPicture(burningShown, false, CellCue::BurningShown, CellCue::BurningHidden);
    showGroundPicture(alertFrameShown, false, CellCue::AlertFrameShown, CellCue::AlertFrameHidden);
    showGroundPicture(destroyedShown, false, CellCue::DestroyedShown, CellCue::DestroyedHidden);
}

// Builds the starting state from groundHP as it stands. Above 0, traps lie hidden under breakable
// ground; at exactly 0 without effects, the cell starts destroyed; otherwise the traps lie open
// and the ground cannot break. For a skill's condition the trap pictures and the frame stay
// hidden.
void SectionSprite::initGroundCondtion()
{
    // These two are reset even on a cell without a condition, which lets addGroundTrapBySkill work
    // again after a game set.
    hasGroundEffect = false;
    gameSet = false;
    if (!groundCondition)
        return;
    const GroundConditionDef& def = *groundCondition;
    groundConditionTimer = -1;
    destroyed = false;
    showGroundPicture(destroyedShown, false, CellCue::DestroyedShown, CellCue::DestroyedHidden);
    showGroundPicture(poisonShown, false, CellCue::PoisonShown, CellCue::PoisonHidden);
    showGroundPicture(burningShown, false, CellCue::BurningShown, CellCue::BurningHidden);

    // Lowered before the loop so that the first effect replaces the base colour set below instead
    // of mixing with it.
    alertFrameTinted_ = false;
    if (const int32_t base = groundColor(0); base != -1) {
        alertFrameColor = uint32_t(base);
        alertFrameAlpha = ((alertFrameColor >> 24) & 0xFF) / 255.0;
        group->field().view.cellCue(*this, CellCue::AlertFrameColor, alertFrameColor);
    }
    const bool intact = groundHP > 0;
    const bool bySkill = groundConditionSetupBySkill;
    const bool player = playerSide();
    const int32_t depth = int32_t(ix);
    const int32_t lane = int32_t(iy);
    // The ability is held by reference, so loading it in the loop fills the cell's own field.
    struct Kind {
        int32_t index;
        std::shared_ptr<const AbilityDef>& ability;
        Effect effect;
    };
    Kind kinds[] = {{poisonindex, poisonAbility, Effect::Poison},
                    {burningindex, burningAbilitiy, Effect::Burning},
                    {healingindex, healingAbilitiy, Effect::Healing},
                    {attackUpindex, attackUpAbilitiy, Effect::AttackUp},
                    {defenseUpindex, defenseUpAbilitiy, Effect::DefenseUp}};
    bool zone = false;
    for (Kind& kind : kinds) {
        if (kind.index <= -1)
            continue;
        hasGroundEffect = true;
        // A zone whose ability checkGroundCondition dropped gets it back here, since its index is
        // kept.
        if (!kind.ability)
            kind.ability = def.abilityAt(kind.effect, player, depth, lane);
        const bool trap = kind.effect == Effect::Poison || kind.effect == Effect::Burning;
        if (trap) {
            // Without intact ground the trap is open from the start, unless a skill still has to
            // arm it.
            if (!intact && !bySkill) {
                if (kind.effect == Effect::Poison)
                    showGroundPicture(poisonShown, true, CellCue::PoisonShown, CellCue::PoisonHidden);
                else
                    showGroundPicture(burningShown, true, CellCue::BurningShown, CellCue::BurningHidden);
            }
            // Over intact ground a trap only colours the alert frame; its own picture waits until
            // checkGroudDamage finds the ground worn through.
            if (intact)
                tintAlertFrame(*kind.ability);
            continue;
        }
        // A zone has no picture of its own: the alert frame stands for it, whatever the ground's
        // strength.
        zone = true;
        tintAlertFrame(*kind.ability);
        if (!bySkill)
            showGroundPicture(alertFrameShown, true, CellCue::AlertFrameShown, CellCue::AlertFrameHidden);
    }
    // Wear never leaves exactly 0, because groundDamage turns it into -1, so a 0 here comes from
    // the condition itself.
    if (groundHP == 0 && !hasGroundEffect) {
        canDestroy = true;
        destroyed = true;
        showGroundPicture(destroyedShown, true, CellCue::DestroyedShown, CellCue::DestroyedHidden);
    } else if (intact) {
        // With traps alone the frame starts invisible and checkGroundCondition brings it up with
        // the wear. A zone keeps the opacity of its colour.
        if (!zone)
            setAlertFrameAlpha(0);
        if (!bySkill)
            showGroundPicture(alertFrameShown, true, CellCue::AlertFrameShown, CellCue::AlertFrameHidden);
        canDestroy = true;
    } else {
        canDestroy = false;
    }
}

// ---- the robo here ----

void SectionSprite::applyGround(const std::shared_ptr<const AbilityDef>& ability)
{
    // The caller must have checked that a robo stands here.
    RoboSprite& r = *robo;
    r.model->addStatusModifier(ability);
    r.addModifierEffect(*ability);
    if (ability->color != -1)
        r.addGroundDamageEffect(ability->color);
}

void SectionSprite::addGroundTrap()
{
    // This also ends the retries once the robo has left.
    if (!robo)
        return;
    if (!isRoboSettled()) {
        retryWhenSettled(false);
        return;
    }
    if (poisonAbility && poisonShown) {
        // The value is kept on the cell as well, because updateGround gives the trap again only
        // while it is above 0.
        poisonDamage = poisonAbility->val;
        applyGround(poisonAbility);
    }
    if (burningAbilitiy && burningShown) {
        // Such a fire spares flying robos, and so does the rest of the ground.
        if (burningAbilitiy->type == AbilityDef::TYPE_GROUND_BURNING_DEFECATE_SKY && robo->model->isAirRobo())
            return;
        burningDamage = burningAbilitiy->val;
        applyGround(burningAbilitiy);
    }
    // Zones are given without asking whether the frame shows, unlike the two traps above.
    if (healingAbilitiy) {
        healingVal = healingAbilitiy->val;
        applyGround(healingAbilitiy);
    }
    if (attackUpAbilitiy) {
        attackUpVal = attackUpAbilitiy->val;
        applyGround(attackUpAbilitiy);
    }
    if (defenseUpAbilitiy) {
        defenseUpVal = defenseUpAbilitiy->val;
        applyGround(defenseUpAbilitiy);
    }
}

void SectionSprite::removeGroundTrap()
{
    if (!robo)
        return;
    // The ground effect is taken off in any case, while the modifiers below go only where this
    // cell does not give them itself, so its own are not interrupted.
    robo->removeGroundDamageEffect();
    RoboModel& m = *robo->model;
    // Poison stays with a robo that moves on, until it runs out.
    if (!(burningAbilitiy && burningShown)) {
        m.removeStatusModifierType(AbilityDef::TYPE_GROUND_BURNING);
        m.removeStatusModifierType(AbilityDef::TYPE_GROUND_BURNING_DEFECATE_SKY);
    }
    if (!healingAbilitiy)
        m.removeStatusModifierType(AbilityDef::TYPE_GROUND_HEALING);
    if (!attackUpAbilitiy)
        m.removeStatusModifierType(AbilityDef::TYPE_GROUND_ATKUP);
    if (!defenseUpAbilitiy)
        m.removeStatusModifierType(AbilityDef::TYPE_GROUND_DEFUP);
}

void SectionSprite::removeAllGroundTrap()
{
    if (!robo)
        return;
    robo->removeGroundDamageEffect();
    // The loop relies on the ground types having consecutive values from poison to the fire that
    // spares flying robos. Unlike removeGroundTrap it takes poison too, and what this cell gives.
    for (int32_t type = AbilityDef::TYPE_GROUND_POISON; type <= AbilityDef::TYPE_GROUND_BURNING_DEFECATE_SKY; ++type)
        robo->model->removeStatusModifierType(type);
}

void SectionSprite::removeGroundCondition(int32_t type, bool gameSetNow)
{
    // Each call sets the flag anew, so one with the default argument lowers it. While it is up,
    // addGroundTrapBySkill does nothing.
    gameSet = gameSetNow;
    // With -1 the robo loses all ground modifiers and the pictures are hidden, but the abilities
    // stay loaded. With a given type only that modifier goes and the pictures stay.
    if (type == -1) {
        removeAllGroundTrap();
        showGroundPicture(alertFrameShown, false, CellCue::AlertFrameShown, CellCue::AlertFrameHidden);
        showGroundPicture(burningShown, false, CellCue::BurningShown, CellCue::BurningHidden);
        showGroundPicture(poisonShown, false, CellCue::PoisonShown, CellCue::PoisonHidden);
        return;
    }
    if (!robo)
        return;
    robo->removeGroundDamageEffect();
    robo->model->removeStatusModifierType(type);
}

void SectionSprite::reapplyGround(const std::shared_ptr<const AbilityDef>& ability)
{
    if (!robo || !ability)
        return;
    const RoboModel& m = *robo->model;
    // An ability without an icon id cannot be found by it; it is then looked for itself, so it is
    // given once and not again every frame.
    const bool carried = ability->efxId == -1
                             ? std::any_of(m.modifier.begin(), m.modifier.end(),
                                           [&](const auto& each) { return each->ability == ability; })
                             : m.existsStatusModifierEfx(ability->efxId);
    if (carried)
        return;
    if (ability->type == AbilityDef::TYPE_GROUND_BURNING_DEFECATE_SKY && m.isAirRobo())
        return;
    // No retry is booked, because updateGround comes by again on the next frame.
    if (!isRoboSettled())
        return;
    robo->model->addStatusModifier(ability);
    robo->addModifierEffect(*ability);
}

// ---- wear and breaking ----

void SectionSprite::groundDamage(int32_t damage)
{
    // Only intact ground wears, so the breaking below runs once and further damage changes
    // nothing.
    if (groundHP <= 0)
        return;
    // With 100 left, a damage of -30 at rate 1.5 takes 45 and leaves 55.
    groundHP = zokr::ZoNumber::toInt32(groundHP + damage * groundDamageRate);
    // Ground worn down to exactly nothing counts as worn through, so that it breaks.
    if (groundHP == 0)
        groundHP = -1;
    // The destruction of the cell is not part of this: it happens only when checkGroundDestory is
    // called.
    checkGroudDamage();
    checkGroundCondition();
}

void SectionSprite::checkGroudDamage()
{
    if (!canDestroy || groundHP >= 0 || !hasGroundEffect)
        return;
    setAlertFrameAlpha(0);
    showGroundPicture(alertFrameShown, false, CellCue::AlertFrameShown, CellCue::AlertFrameHidden);
    if (poisonAbility)
        showGroundPicture(poisonShown, true, CellCue::PoisonShown, CellCue::PoisonHidden);
    if (burningAbilitiy)
        showGroundPicture(burningShown, true, CellCue::BurningShown, CellCue::BurningHidden);
    // This must follow the pictures, since addGroundTrap gives a trap only while its shown flag is
    // up.
    addGroundTrap();
}

void SectionSprite::checkGroundCondition()
{
    // Also keeps the division below from a zero maximum.
    if (groundMaxHP <= 0)
        return;
    // The share of ground left, negative once worn through: 25 of 100 gives 0.25, so a frame over
    // traps gets opacity 0.75.
    const double worn = double(groundHP) / groundMaxHP;
    double a = alertFrameAlpha;
    // Over traps the frame shows more as the ground wears down.
    if (!healingAbilitiy)
        a = std::max(0.0, 1 - worn);
    struct Zone {
        int32_t& val;
        std::shared_ptr<const AbilityDef>& ability;
        int32_t type;
    };
    Zone zones[] = {{healingVal, healingAbilitiy, AbilityDef::TYPE_GROUND_HEALING},
                    {attackUpVal, attackUpAbilitiy, AbilityDef::TYPE_GROUND_ATKUP},
                    {defenseUpVal, defenseUpAbilitiy, AbilityDef::TYPE_GROUND_DEFUP}};
    for (Zone& zone : zones) {
        // Active zones hold a negative value. One at 0 has not been given yet or is already gone,
        // and leaves the opacity alone.
        if (zone.val >= 0)
            continue;
        // Over an active zone the frame fades with the ground instead: 40 of 100 left gives 0.4.
        a = worn;
        if (a < 0) {
            a = 0;
            // Both the value and the ability are cleared, so that updateGround does not hand the
            // zone back on the next frame after the removal below.
            zone.val = 0;
            zone.ability = nullptr;
            removeGroundCondition(zone.type);
        }
    }
    setAlertFrameAlpha(a);
}

void SectionSprite::checkGroundDestory()
{
    // Ground effects are not asked about here, so a worn cell with traps is destroyed just like a
    // bare one.
    if (!canDestroy || groundHP >= 0)
        return;
    showGroundPicture(destroyedShown, true, CellCue::DestroyedShown, CellCue::DestroyedHidden);
    setAlertFrameAlpha(0);
    setDestroyed(true);
}

void SectionSprite::setDestroyed(bool destroy)
{
    // Only the flag and its picture change; groundHP and the effects stay as they are.
    destroyed = destroy;
    showGroundPicture(destroyedShown, destroy, CellCue::DestroyedShown, CellCue::DestroyedHidden);
}

// ---- armed by a skill ----

void SectionSprite::addGroundTrapBySkill()
{
    if (gameSet)
        return;
    // An empty cell goes on: its pictures and values are set without a robo, and updateGround
    // gives them to one that comes later.
    if (robo && !isRoboSettled()) {
        retryWhenSettled(true);
        return;
    }
    // Every hit starts the time again.
    if (groundCondition && defGroundConditionTimer > -1)
        groundConditionTimer = int64_t(uint32_t(group->field().clock.now + uint32_t(defGroundConditionTimer)));
    // A hit on a trap that already shows only restarts the timer and does not give the modifier a
    // second time.
    if (poisonAbility && !poisonShown) {
        showGroundPicture(poisonShown, true, CellCue::PoisonShown, CellCue::PoisonHidden);
        poisonDamage = poisonAbility->val;
        if (robo)
            applyGround(poisonAbility);
    }
    if (burningAbilitiy && !burningShown) {
        showGroundPicture(burningShown, true, CellCue::BurningShown, CellCue::BurningHidden);
        // The fire shows all the same, but a flying robo it spares ends the arming here, before
        // the burning value and the zones.
        if (robo && burningAbilitiy->type == AbilityDef::TYPE_GROUND_BURNING_DEFECATE_SKY && robo->model->isAirRobo())
            return;
        burningDamage = burningAbilitiy->val;
        if (robo)
            applyGround(burningAbilitiy);
    }
    struct Zone {
        int32_t& val;
        const std::shared_ptr<const AbilityDef>& ability;
    };
    const Zone zones[] = {{healingVal, healingAbilitiy}, {attackUpVal, attackUpAbilitiy}, {defenseUpVal, defenseUpAbilitiy}};
    // Zones have no shown flag to test, so each hit gives them to the robo again.
    for (const Zone& zone : zones) {
        if (!zone.ability)
            continue;
        zone.val = zone.ability->val;
        if (robo)
            applyGround(zone.ability);
    }
}

// ---- per frame ----

void SectionSprite::updateGround()
{
    if (!groundCondition)
        return;
    // The end time is a wrapped 32-bit clock value kept in 64 bits, which leaves -1 free for none.
    // Armed at 10000 for 5000 ms, the condition ends on the first frame at 15000 or later.
    if (groundConditionTimer >= 0
        && !BattleClock::isBefore(group->field().clock.now, uint32_t(groundConditionTimer))) {
        groundConditionTimer = -1;
        // The abilities and zone values stay, so that a later hit arms the cell again.
        removeGroundCondition();
    }
    // The signs differ by kind: an active trap holds a value above 0, an active zone one below 0.
    // Traps also need their picture, so hiding it stops them from being given again.
    if (poisonDamage > 0 && poisonShown)
        reapplyGround(poisonAbility);
    if (burningDamage > 0 && burningShown)
        reapplyGround(burningAbilitiy);
    if (healingVal < 0)
        reapplyGround(healingAbilitiy);
    if (attackUpVal < 0)
        reapplyGround(attackUpAbilitiy);
    if (defenseUpVal < 0)
        reapplyGround(defenseUpAbilitiy);
}

} // namespace tav

// The battle's packets: the stamina a battle costs, paid once the intro has played.
#include "GameModel.h"

#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/ZoneDef.h"

#include <stdexcept>
#include <string>

namespace standin {

namespace {

using tav::Value;

// The battle the player is in. Until the zone entry is answered by the model, a scenario's
// "battle" ({"zone", "campaign", "boost"} or {"stamina"}) says which one was entered.
EnteredBattle& enteredBattle(PacketCall& call)
{
    if (!call.player.battle && call.scenario.contains("battle")) {
        const nlohmann::json& entry = call.scenario["battle"];
        EnteredBattle battle;
        battle.zoneId = entry.value("zone", 0);
        battle.campaignIndex = entry.value("campaign", 0);
        battle.roboDropBoost = entry.value("boost", false);
        battle.stamina = entry.value("stamina", 0);
        call.player.battle = battle;
    }
    if (!call.player.battle)
        throw std::runtime_error("use stamina: the player has entered no battle");
    return *call.player.battle;
}

int32_t staminaCost(GameModel& game, const EnteredBattle& battle)
{
    if (battle.stamina > 0)
        return battle.stamina;
    const auto* zone = game.def().zoneTable.find(battle.zoneId);
    const auto campaign = zone && *zone ? (*zone)->campaign(battle.campaignIndex) : nullptr;
    if (!campaign)
        throw std::runtime_error("use stamina: zone " + std::to_string(battle.zoneId) + " has no campaign "
                                 + std::to_string(battle.campaignIndex));
    return battle.roboDropBoost && campaign->staminaConsumptionForRoboDropBoost > 0
               ? campaign->staminaConsumptionForRoboDropBoost
               : campaign->staminaConsumption;
}

// Takes the entered battle's cost from the player's stamina; refuses a battle paid before and a
// player who holds too little. The reply is not read.
Value useStamina(PacketCall& call)
{
    EnteredBattle& battle = enteredBattle(call);
    if (battle.staminaPaid)
        throw std::runtime_error("use stamina: the battle's stamina was paid before");
    const int32_t cost = staminaCost(call.game, battle);
    const auto& stamina = call.player.data->stamina;
    if (!stamina || stamina->currentValue < cost)
        throw std::runtime_error("use stamina: " + std::to_string(cost) + " asked, "
                                 + std::to_string(stamina ? stamina->currentValue : 0) + " held");
    stamina->currentValue = int16_t(stamina->currentValue - cost);
    // Below the natural maximum the charge timer runs, as it does after any spending.
    if (stamina->currentValue < stamina->maxChargeableValue && stamina->nextChargeTimeRest < 0) {
        const auto& rule = call.game.def().rule;
        stamina->nextChargeTimeRest = rule ? rule->staminaChargeTime : 0;
    }
    battle.staminaPaid = true;
    return Value();
}

} // namespace

void addBattlePackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_USE_STAMINA] = useStamina;
}

} // namespace standin

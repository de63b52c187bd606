// The battle's packets: the start of an entered battle, which pays its stamina if the entry did not.
#include "GameModel.h"

#include "tav/data/compati/ServletConstants.h"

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

// The battle screen starts the entered battle once; a battle entered through its zone has paid
// already, another pays now. The reply is not read.
Value useStamina(PacketCall& call)
{
    EnteredBattle& battle = enteredBattle(call);
    if (battle.started)
        throw std::runtime_error("use stamina: the battle was started before");
    if (!battle.staminaPaid)
        call.game.payStamina(call.player, battle);
    battle.started = true;
    return Value();
}

} // namespace

void addBattlePackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_USE_STAMINA] = useStamina;
}

} // namespace standin

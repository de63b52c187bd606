// The world map's packets: a zone's full definition, entering a stage, buying battle items, and the
// fetches of the feature buttons that the model has nothing to say about yet.
#include "GameModel.h"

#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/ZoneDef.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace standin {

namespace {

using tav::ServletConstants;
using tav::Value;

constexpr int32_t BATTLE_ITEM_CAP = 15;

int32_t intAt(const PacketCall& call, size_t index)
{
    if (!call.packet.payloadInt || call.packet.payloadInt->size() <= index)
        throw std::runtime_error("the packet lacks int " + std::to_string(index));
    return (*call.packet.payloadInt)[index];
}

std::shared_ptr<tav::ZoneDef> zoneOf(PacketCall& call, int32_t zoneId)
{
    const auto* zone = call.game.def().zoneTable.find(zoneId);
    if (!zone || !*zone)
        throw std::runtime_error("no zone " + std::to_string(zoneId));
    return *zone;
}

// The first zone of a planet is open; a later one once the zone before it is cleared, or always
// with free access.
bool enterable(PacketCall& call, const tav::ZoneDef& zone)
{
    if (zone.freeAccess)
        return true;
    for (const auto& [id, planet] : call.game.def().planetTable) {
        const auto check = [&](const std::optional<std::vector<int32_t>>& zones) -> std::optional<bool> {
            if (!zones)
                return std::nullopt;
            for (size_t i = 0; i < zones->size(); ++i)
                if ((*zones)[i] == zone.id)
                    return i == 0 || GameModel::clearByte(*call.player.data, (*zones)[i - 1]) != 0;
            return std::nullopt;
        };
        if (!planet)
            continue;
        if (auto open = check(planet->zones))
            return *open;
        if (planet->extraPlanet)
            if (auto open = check(planet->extraPlanet->zones))
                return *open;
    }
    return true;
}

Value zoneDefinition(PacketCall& call) { return Value::record(zoneOf(call, intAt(call, 0))); }

// [zone id, campaign index, deck index, boost]: the stamina is taken and the deck dealt from the
// player's robos; a deck without leader, a locked zone or too little stamina is refused.
Value enterZone(PacketCall& call)
{
    const auto zone = zoneOf(call, intAt(call, 0));
    const int32_t campaignIndex = intAt(call, 1);
    const int32_t deckIndex = intAt(call, 2);
    const bool boost = intAt(call, 3) == 1;
    const auto campaign = zone->campaign(campaignIndex);
    if (!campaign || campaign->disable)
        throw std::runtime_error("no playable campaign " + std::to_string(campaignIndex));
    if (!enterable(call, *zone))
        throw std::runtime_error("zone " + std::to_string(zone->id) + " is locked");
    auto& data = *call.player.data;
    auto deck = call.game.dealDeck(data, deckIndex);
    if (!deck)
        throw std::runtime_error("no deck " + std::to_string(deckIndex) + " with a leader");
    EnteredBattle battle;
    battle.zoneId = zone->id;
    battle.campaignIndex = campaignIndex;
    battle.roboDropBoost = boost;
    battle.deckIndex = deckIndex;
    call.game.payStamina(call.player, battle);

    // The scenario's supporter joins the battle, as the player sees it now; its finish offers it
    // for following.
    battle.supporter = scenarioSupporter(call);
    const Value supporter = battle.supporter ? Value::record(battle.supporter) : Value();
    Value::List escapes;
    if (campaign->escape)
        for (const auto& escape : *campaign->escape)
            if (escape)
                escapes.push_back(Value::record(escape));
    // The battle the start, the finish and the retries belong to.
    battle.escapeEnemies = escapes.size();
    call.player.battle = battle;
    return Value::list({Value::record(deck), supporter, Value::list(std::move(escapes))});
}

// [battle item id]: one more of the item for its price in money; the answer names the grant only.
Value buyBattleItem(PacketCall& call)
{
    const int32_t id = intAt(call, 0);
    const auto* def = call.game.def().battleItemShopTable.find(id);
    if (!def || !*def)
        throw std::runtime_error("no battle item " + std::to_string(id));
    if ((*def)->type != tav::BattleItemShopDef::TYPE_GAMEMONEY)
        throw std::runtime_error("battle item " + std::to_string(id) + " is not sold for money");
    auto& data = *call.player.data;
    if (data.money < (*def)->price)
        throw std::runtime_error("too little money");
    auto& items = data.battleItems;
    if (!items)
        items.emplace();
    if (items->size() <= size_t(id))
        items->resize(size_t(id) + 1, 0);
    if ((*items)[size_t(id)] >= BATTLE_ITEM_CAP)
        throw std::runtime_error("battle item " + std::to_string(id) + " is at its cap");
    data.money -= (*def)->price;
    ++(*items)[size_t(id)];
    auto item = std::make_shared<tav::ItemParam>();
    item->kind = tav::ItemParam::KIND_BATTLE;
    item->id = id;
    item->num = 1;
    return Value::list({Value::list({Value::record(item)}), Value::list({Value::record(item)})});
}

Value nothing(PacketCall&) { return Value::list({}); }

} // namespace

void addWorldPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_GET_ZONE] = zoneDefinition;
    handlers[ServletConstants::PACKET_ENTER_ZONE] = enterZone;
    handlers[ServletConstants::PACKET_BUY_BATTLEITEM] = buyBattleItem;
    handlers[ServletConstants::PACKET_ENTER_GARAGE] = nothing;
}

} // namespace standin

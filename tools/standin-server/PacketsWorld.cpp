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

// The zone's clear byte: a bit per campaign.
uint8_t& clearByte(tav::UserData& data, int32_t zoneId)
{
    auto& flags = tav::ZoneDef::isNormalZone(zoneId) ? data.mainZoneClearFlags
                  : tav::ZoneDef::isEventZone(zoneId) ? data.eventZoneClearFlags
                                                       : data.extraZoneClearFlags;
    if (!flags)
        flags.emplace();
    const size_t index = size_t(tav::ZoneDef::clearIndex(zoneId));
    if (flags->size() <= index)
        flags->resize(index + 1, 0);
    return (*flags)[index];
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
                    return i == 0 || clearByte(*call.player.data, (*zones)[i - 1]) != 0;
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
    const auto deck = dealDeck(call.player, deckIndex);
    EnteredBattle battle;
    battle.zoneId = zone->id;
    battle.campaignIndex = campaignIndex;
    battle.roboDropBoost = boost;
    call.game.payStamina(call.player, battle);
    call.player.battle = battle;

    // The supporter is the first friend of the scenario's list; the model keeps no friends yet.
    Value supporter;
    if (call.scenario.is_object() && call.scenario.contains("supporter")) {
        auto friendProfile = std::make_shared<tav::UserProfileData>();
        const auto& s = call.scenario["supporter"];
        friendProfile->encodedUid = s.value("encodedUid", 0);
        friendProfile->playerName = s.value("playerName", std::string());
        friendProfile->leaderRoboId = s.value("leaderRoboId", 0);
        friendProfile->leaderRoboLevel = int16_t(s.value("leaderRoboLevel", 1));
        supporter = Value::record(friendProfile);
    }
    Value::List escapes;
    if (campaign->escape)
        for (const auto& escape : *campaign->escape)
            if (escape)
                escapes.push_back(Value::record(escape));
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

Value followers(PacketCall&) { return Value::list({Value::number(0)}); }

} // namespace

std::shared_ptr<tav::BattleDeckData> dealDeck(Player& player, int32_t deckIndex)
{
    auto& data = *player.data;
    if (!data.decks || deckIndex < 0 || size_t(deckIndex) >= data.decks->size() || !(*data.decks)[size_t(deckIndex)])
        throw std::runtime_error("no deck " + std::to_string(deckIndex));
    const auto& keys = (*data.decks)[size_t(deckIndex)]->robos;
    if (!keys || keys->empty() || (*keys)[0] <= 0)
        throw std::runtime_error("the deck has no leader");
    auto deck = std::make_shared<tav::BattleDeckData>();
    deck->robos.emplace();
    deck->roboIndices.emplace();
    for (const int32_t key : *keys) {
        const auto* robo = key > 0 ? data.roboMap.find(key) : nullptr;
        if (!robo || !*robo)
            continue;
        const int32_t position = int32_t(deck->robos->size());
        deck->robos->push_back(*robo);
        for (int32_t n = 0; n < std::max<int32_t>(1, (*robo)->appearNum); ++n)
            deck->roboIndices->push_back(position);
    }
    deck->roboCombineLevels = std::vector<int32_t>(deck->roboIndices->size(), 0);
    return deck;
}

void addWorldPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_GET_ZONE] = zoneDefinition;
    handlers[ServletConstants::PACKET_ENTER_ZONE] = enterZone;
    handlers[ServletConstants::PACKET_BUY_BATTLEITEM] = buyBattleItem;
    handlers[ServletConstants::PACKET_ENTER_GARAGE] = nothing;
    handlers[ServletConstants::PACKET_GET_NUM_FOLLOWERS] = followers;
}

} // namespace standin

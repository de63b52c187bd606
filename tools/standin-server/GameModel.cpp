#include "GameModel.h"

#include "SettingsDescription.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SettingFileNames.h"

#include <algorithm>
#include <stdexcept>

namespace standin {

namespace {

// What a returning player holds unless the scenario's player says otherwise: stamina, money, a few
// robos of the sample game and deck A made of them.
void giveStartingHoldings(tav::UserData& data, const nlohmann::json& overrides)
{
    const auto given = [&](const char* key) { return overrides.is_object() && overrides.contains(key); };
    if (!given("playerRank"))
        data.playerRank = 1;
    if (!given("money"))
        data.money = 3000;
    if (!given("maxRobos"))
        data.maxRobos = 100;
    if (!given("roboMaxNum"))
        data.roboMaxNum = 200;
    if (!given("stamina")) {
        data.stamina = std::make_shared<tav::StaminaData>();
        data.stamina->currentValue = 30;
        data.stamina->maxChargeableValue = 30;
        data.stamina->nextChargeTimeRest = 180000;
    }
    if (!given("currentMatchDeckIndex"))
        data.currentMatchDeckIndex = -1;
    if (!given("currentRaidDeckIndex"))
        data.currentRaidDeckIndex = -1;
    if (!given("roboMap")) {
        data.roboMap.clear();
        const int32_t kinds[] = {10, 11, 20, 30};
        for (int32_t i = 0; i < 4; ++i) {
            auto robo = std::make_shared<tav::RoboData>();
            robo->roboId = kinds[i];
            robo->uniqueKey = i + 1;
            robo->level = 1;
            robo->appearNum = 2;
            data.roboMap.set(robo->uniqueKey, robo);
        }
    }
    if (!given("decks")) {
        data.decks.emplace();
        for (int32_t d = 0; d < tav::UserData::DECK_MAX; ++d) {
            auto deck = std::make_shared<tav::DeckData>();
            deck->robos = std::vector<int32_t>(tav::DeckData::MAX_ROBOS, 0);
            if (d == 0)
                for (int32_t slot = 0; slot < 4; ++slot)
                    (*deck->robos)[size_t(slot)] = slot + 1;
            data.decks->push_back(deck);
        }
    }
    if (!given("noticeFlagData")) {
        data.noticeFlagData = std::make_shared<tav::NoticeFlagData>();
        data.noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    }
}

} // namespace

GameModel::GameModel(std::filesystem::path gameDirectory)
    : gameDirectory_(std::move(gameDirectory))
{
}

const tav::GameDef& GameModel::def()
{
    if (def_)
        return *def_;
    if (gameDirectory_.empty())
        throw std::runtime_error("the stand-in has no game definitions (start it with --game)");
    const auto description = strelltools::SettingsDescription::load(gameDirectory_ / "settings");
    const auto* packaged = description.find(tav::SettingFileNames::PACKAGED_HOME);
    if (!packaged || !packaged->def)
        throw std::runtime_error("the game description has no packaged settings file");
    def_ = packaged->def;
    return *def_;
}

Player& GameModel::playerOfDevice(const std::string& uiid, const nlohmann::json& overrides)
{
    if (const auto known = devices_.find(uiid); known != devices_.end())
        return players_.at(known->second);
    Player player;
    player.uid = nextUid_++;
    player.uiid = uiid;
    nlohmann::json record = {{"uid", player.uid}, {"encodedUid", 1000 + player.uid}, {"playerName", "Pilot"}, {"locale", "ja"}};
    if (overrides.is_object())
        record.update(overrides);
    const tav::Value value = tav::RecordCodec::valueFromJson(tav::Json(nlohmann::json{{"UserData", record}}), "player");
    player.data = value.recordAs<tav::UserData>();
    giveStartingHoldings(*player.data, overrides);
    devices_[uiid] = player.uid;
    return players_[player.uid] = std::move(player);
}

void GameModel::chargeStamina(Player& player)
{
    auto& stamina = player.data->stamina;
    if (!stamina)
        return;
    const int32_t chargeMs = def().rule ? def().rule->staminaChargeTime : 0;
    const auto now = std::chrono::steady_clock::now();
    // A full stamina waits a whole interval for its next point once some is spent.
    if (chargeMs <= 0 || stamina->currentValue >= stamina->maxChargeableValue) {
        player.staminaSince = now;
        stamina->nextChargeTimeRest = std::max(0, chargeMs);
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - player.staminaSince).count();
    const int64_t points = elapsed / chargeMs;
    const int64_t charged = std::min<int64_t>(stamina->maxChargeableValue, stamina->currentValue + points);
    stamina->currentValue = int16_t(charged);
    player.staminaSince += std::chrono::milliseconds(points * chargeMs);
    if (charged >= stamina->maxChargeableValue) {
        player.staminaSince = now;
        stamina->nextChargeTimeRest = chargeMs;
        return;
    }
    stamina->nextChargeTimeRest = int32_t(chargeMs - (elapsed - points * chargeMs));
}

Player* GameModel::player(int32_t uid)
{
    const auto found = players_.find(uid);
    return found == players_.end() ? nullptr : &found->second;
}

const std::map<int32_t, PacketHandler>& packetHandlers()
{
    static const std::map<int32_t, PacketHandler> handlers = [] {
        std::map<int32_t, PacketHandler> all;
        addLoginPackets(all);
        addWorldPackets(all);
        return all;
    }();
    return handlers;
}

} // namespace standin

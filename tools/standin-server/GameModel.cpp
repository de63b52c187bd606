#include "GameModel.h"

#include "tav/data/compati/ZoneDef.h"

#include "SettingsDescription.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/SettingFileNames.h"

#include "platform/crypto/Crypto.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "zokr/util/ZoNumber.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/data/compati/SettingFileNames.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>

namespace standin {

namespace {

// A stamina whose timer runs not: full, above the cap, or never spent.
constexpr int32_t NOT_CHARGING = -1;

// What a player holds unless the scenario's player says otherwise: stamina, money, the garage's
// robos and decks, and no guild.
void giveStartingHoldings(tav::UserData& data, const nlohmann::json& overrides, StartingRobos robos)
{
    // A key in the overrides counts as given whatever its value, even zero: playerOfDevice has
    // already read it into the record, and a default must not replace it.
    const auto given = [&](const char* key) { return overrides.is_object() && overrides.contains(key); };
    if (!given("playerRank"))
        data.playerRank = 1;
    if (!given("money"))
        data.money = 3000;
    if (!given("maxRobos"))
        data.maxRobos = 100;
    if (!given("roboMaxNum"))
        data.roboMaxNum = 200;
    if (!given("maxFollowNum"))
        data.maxFollowNum = 20;
    if (!given("maxFollowerNum"))
        data.maxFollowerNum = 30;
    // Starts full at 30 of 30, so no charge timer runs.
    if (!given("stamina")) {
        data.stamina = std::make_shared<tav::StaminaData>();
        data.stamina->currentValue = 30;
        data.stamina->maxChargeableValue = 30;
        data.stamina->nextChargeTimeRest = NOT_CHARGING;
    }
    // In no guild: the record's zeros would make the player the leader of a guild 0, whom the
    // player rows offer to invite others.
    if (!given("guildID"))
        data.guildID = -1;
    if (!given("guildPosition"))
        data.guildPosition = -1;
    if (!given("currentMatchDeckIndex"))
        data.currentMatchDeckIndex = -1;
    if (!given("currentRaidDeckIndex"))
        data.currentRaidDeckIndex = -1;
    giveStartingRobos(data, robos, given("roboMap"), given("decks"));
    if (!given("noticeFlagData")) {
        data.noticeFlagData = std::make_shared<tav::NoticeFlagData>();
        data.noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    }
}

} // namespace

// Reads nothing yet. An empty directory is accepted: loginPresents then answers null and
// worldTexts an empty object, while def and serverRecords throw when asked for something not
// loaded.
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
    // Sharing the record keeps it alive after the local description is gone. A throw above leaves
    // def_ empty, so the next call tries again.
    def_ = packaged->def;
    return *def_;
}

std::shared_ptr<tav::LoginPresentDef> GameModel::loginPresents()
{
    if (loginPresents_ || gameDirectory_.empty())
        return loginPresents_;
    std::ifstream in(gameDirectory_ / "server" / "login-presents.json");
    // A missing file means no login presents and is not remembered, so the next call looks for it
    // again.
    if (!in)
        return nullptr;
    loginPresents_ = tav::RecordCodec::valueFromJson(tav::Json::parse(in), "login-presents").recordAs<tav::LoginPresentDef>();
    return loginPresents_;
}

const tav::Value::List& GameModel::serverRecords(const std::string& file)
{
    // Each file is parsed once; a change on disk after that is not seen.
    if (const auto known = serverRecords_.find(file); known != serverRecords_.end())
        return known->second;
    if (gameDirectory_.empty())
        throw std::runtime_error("the stand-in has no game definitions (start it with --game)");
    std::ifstream in(gameDirectory_ / "server" / file);
    if (!in)
        throw std::runtime_error("the game has no server/" + file);
    const tav::Value value = tav::RecordCodec::valueFromJson(tav::Json::parse(in), file);
    // A file holding a single record is served as a list of one, so callers can treat both forms
    // alike.
    return serverRecords_[file] = value.isList() ? value.asList() : tav::Value::List{value};
}

const nlohmann::json& GameModel::worldTexts()
{
    if (worldTexts_)
        return *worldTexts_;
    // Having no game at all gives empty texts, but a game without the file is an error.
    if (gameDirectory_.empty())
        return *(worldTexts_ = nlohmann::json::object());
    std::ifstream in(gameDirectory_ / "server" / "world-texts.json");
    if (!in)
        throw std::runtime_error("the game has no server/world-texts.json");
    return *(worldTexts_ = nlohmann::json::parse(in));
}

// The overrides and the choice of robos count when the device is first seen; later calls return
// the existing player and ignore both.
Player& GameModel::playerOfDevice(const std::string& uiid, const nlohmann::json& overrides, StartingRobos newPlayerRobos)
{
    // Every player plays its matches in the league the match lobby's info names.
    constexpr int32_t LEAGUE = 1;
    if (const auto known = devices_.find(uiid); known != devices_.end())
        return players_.at(known->second);
    Player player;
    player.uid = nextUid_++;
    player.uiid = uiid;
    // A uiid found in issued_ starts without a name and with the robos the caller chose. Other
    // devices start as "Pilot" with the collection.
    const bool fresh = issued_.count(uiid) > 0;
    nlohmann::json record = {{"uid", player.uid}, {"encodedUid", 1000 + player.uid}, {"playerName", fresh ? "" : "Pilot"},
                             {"locale", "ja"}, {"leagueId", LEAGUE}};
    // The merge is by top-level key: an override replaces the whole value under its key, nested
    // objects included.
    if (overrides.is_object())
        record.update(overrides);
    // The record is wrapped under its type name, "UserData", the form valueFromJson is given here
    // to build a typed record.
    const tav::Value value = tav::RecordCodec::valueFromJson(tav::Json(nlohmann::json{{"UserData", record}}), "player");
    player.data = value.recordAs<tav::UserData>();
    giveStartingHoldings(*player.data, overrides, fresh ? newPlayerRobos : StartingRobos::COLLECTION);
    // A scenario may hand the player robos and cubes under keys of the server's own range (those of
    // a player it wrote down before): a key given out later must never replace one of them.
    for (const auto& [key, robo] : player.data->roboMap)
        player.nextUniqueKey = std::max(player.nextUniqueKey, key + 1);
    // Cubes and robos draw on the same counter: with robo key 5 and cube key 9 the next key given
    // out is at least 10.
    for (const auto& [key, cube] : player.data->challengeCubeMap)
        player.nextUniqueKey = std::max(player.nextUniqueKey, key + 1);
    // The device is registered last, so a record that cannot be read leaves no device pointing at
    // a missing player.
    devices_[uiid] = player.uid;
    return players_[player.uid] = std::move(player);
}

// Builds the battle form of one of the player's decks. Null means there is nothing to play: no
// decks, an index out of range, or an empty first slot.
std::shared_ptr<tav::BattleDeckData> GameModel::dealDeck(const tav::UserData& data, int32_t deckIndex)
{
    if (!data.decks || deckIndex < 0 || size_t(deckIndex) >= data.decks->size() || !(*data.decks)[size_t(deckIndex)])
        return nullptr;
    const auto& keys = (*data.decks)[size_t(deckIndex)]->robos;
    // The first slot decides: with no robo key there, the deck counts as empty even if later slots
    // are filled.
    if (!keys || keys->empty() || (*keys)[0] <= 0)
        return nullptr;
    auto deck = std::make_shared<tav::BattleDeckData>();
    deck->robos.emplace();
    deck->roboIndices.emplace();
    // The limit applies to slots, not to robos found, so an empty slot within it uses up a place.
    const size_t capacity = size_t(std::max(0, deckCapacity(data)));
    for (size_t slot = 0; slot < keys->size() && slot < capacity; ++slot) {
        const int32_t key = (*keys)[slot];
        const auto* robo = key > 0 ? data.roboMap.find(key) : nullptr;
        if (!robo || !*robo)
            continue;
        // Skipped slots close up, so the indices refer to positions in deck->robos and not to the
        // player's slots.
        const int32_t position = int32_t(deck->robos->size());
        deck->robos->push_back(*robo);
        // A robo is listed once per appearance, and at least once: two robos with appearNum 1 and
        // 3 give the indices 0, 1, 1, 1.
        for (int32_t n = 0; n < std::max<int32_t>(1, (*robo)->appearNum); ++n)
            deck->roboIndices->push_back(position);
    }
    // One level per appearance, so the length follows roboIndices and not robos; in the example
    // above that is four zeros.
    deck->roboCombineLevels = std::vector<int32_t>(deck->roboIndices->size(), 0);
    return deck;
}

int32_t GameModel::deckCapacity(const tav::UserData& data)
{
    // The zones cleared in a row from the second on; zone 1's byte is not looked at.
    const auto& flags = data.mainZoneClearFlags;
    const size_t n = flags ? flags->size() : 0;
    // Starts at the full length for the case without a gap. The flags 0, 1, 1, 0, 1 stop at index
    // 3 and give 3: the first zone counts as cleared, and the last one, behind the gap, does not.
    size_t cleared = n;
    for (size_t i = 1; i < n; ++i)
        if ((*flags)[i] == 0) {
            cleared = i;
            break;
        }
    const auto& ranks = def().playerRank;
    if (!ranks)
        return 0;
    return zokr::ZoNumber::roundedInt(tav::GameSetting::getStepDataValue(ranks->maxRobosInDeck, int32_t(cleared)));
}

int32_t GameModel::addRankPoint(Player& player, int32_t amount)
{
    auto& data = *player.data;
    // The sum is made in 64 bits, so a large amount cannot overflow it before the points are split
    // into ranks.
    const auto [rank, points] =
        tav::UserDataWrapper::rankWithPoints(def().playerRank.get(), data.playerRank, int64_t(data.rankPoint) + amount);
    // Needs the old rank, so it stands before the assignment. A rank that comes out lower counts
    // as no gain.
    const int32_t gained = std::max(0, int32_t(rank) - int32_t(data.playerRank));
    data.playerRank = decltype(data.playerRank)(rank);
    data.rankPoint = points;
    const int32_t charge = def().rule ? def().rule->rankupStaminaCharge : 0;
    if (gained == 0 || charge <= 0 || !data.stamina)
        return gained;
    // Only the grant is untold: the charge up to now the client counts by itself.
    chargeStamina(player);
    const int32_t before = data.stamina->currentValue;
    // Records what was really added, which can be less than gained * charge at the 16-bit limit.
    // Two ranks at a charge of 10 take 12 to 32 and add 20 here.
    player.untoldStamina += restoreStamina(player, gained * charge)->currentValue - before;
    return gained;
}

std::shared_ptr<tav::StaminaData> GameModel::restoreStamina(Player& player, int32_t amount)
{
    auto& data = *player.data;
    // Time already waited must be credited first: once the grant fills the stamina, chargeStamina
    // restarts the timer and the points earned until then would be lost.
    chargeStamina(player);
    // Works on a copy and then swaps it in, so whoever still holds the old StaminaData keeps the
    // old values. A player without stamina gets a new record.
    auto stamina = data.stamina ? std::make_shared<tav::StaminaData>(*data.stamina) : std::make_shared<tav::StaminaData>();
    // The grant may exceed the cap: 28 of 30 plus 10 gives 38. The bound here is the range of the
    // 16-bit field.
    stamina->currentValue = int16_t(std::min<int32_t>(stamina->currentValue + amount, std::numeric_limits<int16_t>::max()));
    data.stamina = stamina;
    // Filled up to or over its cap, the stamina stops charging.
    chargeStamina(player);
    return stamina;
}

// Pays the metal for ranks gained and notes the sum in the reward: 2 ranks at 5 each give 10. Each
// call adds the points and the metal again, so a reward is to be settled once.
void GameModel::settleRankPoints(Player& player, tav::RewardData& reward)
{
    const int32_t gained = addRankPoint(player, reward.rankPoint);
    const int32_t each = def().rule ? def().rule->rankupRewardMetal : 0;
    reward.rankupRewardMetal = gained * std::max(0, each);
    player.data->freeMetal += reward.rankupRewardMetal;
}

// Clears the untold stamina once a reply carries the player's stamina or whole record. Without
// such a reply the amount keeps adding up.
void GameModel::staminaTold(Player& player, const tav::Value& reply)
{
    if (player.untoldStamina == 0)
        return;
    // Objects are compared by address, so a reply holding an equal copy does not count. As
    // restoreStamina swaps the object, the reply has to hold the current one.
    const void* stamina = player.data->stamina.get();
    const void* record = player.data.get();
    // A std::function because the lambda calls itself for nested lists. It does not look inside
    // the fields of other records.
    std::function<bool(const tav::Value&)> tells = [&](const tav::Value& value) {
        switch (value.kind()) {
        case tav::Value::Kind::Record:
            return value.asRecord().object.get() == stamina || value.asRecord().object.get() == record;
        case tav::Value::Kind::List:
            return std::any_of(value.asList().begin(), value.asList().end(), tells);
        default:
            return false;
        }
    };
    if (tells(reply))
        player.untoldStamina = 0;
}

// Gives write access to a zone's clear byte, making the list and growing it as needed. Asking for
// index 4 of a list of 2 adds zeros up to index 4. A later growth may move the bytes, so the
// reference should be used at once.
uint8_t& GameModel::clearByte(tav::UserData& data, int32_t zoneId)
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

// Adds the points earned since staminaSince, the start of the running charge interval. With 60000
// ms a point and 150000 ms gone, 10 of 30 becomes 12, staminaSince moves on by 120000 ms and 30000
// ms remain to the next point.
void GameModel::chargeStamina(Player& player)
{
    auto& stamina = player.data->stamina;
    if (!stamina)
        return;
    const int32_t chargeMs = def().rule ? def().rule->staminaChargeTime : 0;
    const auto now = GameClock::now();
    // A full stamina, or one above its cap from items, runs no charge: its timer starts when
    // a battle's cost takes it below the cap.
    if (chargeMs <= 0 || stamina->currentValue >= stamina->maxChargeableValue) {
        player.staminaSince = now;
        stamina->nextChargeTimeRest = NOT_CHARGING;
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - player.staminaSince).count();
    const int64_t points = elapsed / chargeMs;
    // Points beyond the cap are dropped, however long the player was away.
    const int64_t charged = std::min<int64_t>(stamina->maxChargeableValue, stamina->currentValue + points);
    stamina->currentValue = int16_t(charged);
    // Moves on by whole intervals and not to now, so the part of an interval already waited still
    // counts at the next call.
    player.staminaSince += std::chrono::milliseconds(points * chargeMs);
    if (charged >= stamina->maxChargeableValue) {
        player.staminaSince = now;
        stamina->nextChargeTimeRest = NOT_CHARGING;
        return;
    }
    stamina->nextChargeTimeRest = int32_t(chargeMs - (elapsed - points * chargeMs));
}

void GameModel::runBoosts(Player& player)
{
    const auto now = GameClock::now();
    const int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - player.boostsSince).count();
    // The stamp moves on even when there are no boosts, so a boost added later is not charged for
    // the time before this call.
    player.boostsSince = now;
    if (elapsed <= 0 || !player.data->boostRestTimes)
        return;
    // Each rest time runs down on its own and stops at zero: after 1000 ms, 5000 and 800 become
    // 4000 and 0.
    for (int32_t& rest : *player.data->boostRestTimes)
        rest = int32_t(std::max<int64_t>(0, rest - elapsed));
}

// Takes the first price that applies: the battle's own, the campaign's plain cost without a usable
// drop boost, the campaign's fixed boosted cost, then the plain cost raised by the rule's
// percentage.
int32_t GameModel::staminaCost(const EnteredBattle& battle)
{
    if (battle.stamina > 0)
        return battle.stamina;
    const auto* zone = def().zoneTable.find(battle.zoneId);
    const auto campaign = zone && *zone ? (*zone)->campaign(battle.campaignIndex) : nullptr;
    if (!campaign)
        throw std::runtime_error("stamina: zone " + std::to_string(battle.zoneId) + " has no campaign "
                                 + std::to_string(battle.campaignIndex));
    const int32_t cost = campaign->staminaConsumption;
    if (!battle.roboDropBoost || campaign->disableRoboDropBoost)
        return cost;
    if (campaign->staminaConsumptionForRoboDropBoost > 0)
        return campaign->staminaConsumptionForRoboDropBoost;
    const double rate = def().rule ? def().rule->staminaBoostAddRate : 0;
    // Rounds halves up: a cost of 15 at a rate of 50 gives 22.5 and becomes 23.
    return int32_t(std::floor(cost + cost * rate / 100 + 0.5));
}

void GameModel::payStamina(Player& player, EnteredBattle& battle)
{
    // A battle is charged once; the flag is set at the very end, so a payment refused for lack of
    // stamina leaves it unpaid.
    if (battle.staminaPaid)
        throw std::runtime_error("stamina: the battle was paid before");
    auto& stamina = player.data->stamina;
    // A full stamina (or one whose timer was never started) starts its charge interval at the
    // first point spent; a running timer keeps its time.
    const bool timerIdle = stamina && (stamina->currentValue >= stamina->maxChargeableValue || stamina->nextChargeTimeRest < 0);
    // Points earned up to now count toward the cost. This call may also reset the timer, which is
    // why timerIdle was read before it.
    chargeStamina(player);
    const int32_t cost = staminaCost(battle);
    if (!stamina || stamina->currentValue < cost)
        throw std::runtime_error("stamina: " + std::to_string(cost) + " asked, "
                                 + std::to_string(stamina ? stamina->currentValue : 0) + " held");
    stamina->currentValue = int16_t(stamina->currentValue - cost);
    // Paying 10 from 30 of 30 starts a whole interval now. Paying 4 from 35 of 30 leaves 31, still
    // over the cap, so the timer stays idle.
    if (timerIdle && stamina->currentValue < stamina->maxChargeableValue) {
        player.staminaSince = GameClock::now();
        stamina->nextChargeTimeRest = def().rule ? def().rule->staminaChargeTime : 0;
    }
    battle.staminaPaid = true;
}

// Gives a list because overrides can set encodedUid, so several players may share one.
std::vector<Player*> GameModel::playersWithEncodedUid(int32_t encodedUid)
{
    std::vector<Player*> found;
    for (auto& [uid, player] : players_)
        if (player.data && player.data->encodedUid == encodedUid)
            found.push_back(&player);
    return found;
}

Player* GameModel::player(int32_t uid)
{
    const auto found = players_.find(uid);
    return found == players_.end() ? nullptr : &found->second;
}

void GameModel::seedAccounts(const nlohmann::json& accounts)
{
    if (seeded_ || !accounts.is_array())
        return;
    // Set before the loop, so accounts are seeded at most once, even if an entry throws part way.
    // Input that is not an array does not use up the one time.
    seeded_ = true;
    for (const auto& account : accounts) {
        Player& player = playerOfDevice(account.value("uiid", ""), account.value("player", nlohmann::json::object()));
        // issuedAgoMs dates the code back, so a scenario can begin with one that has nearly or
        // already run out.
        if (account.contains("code"))
            codes_[account["code"].get<std::string>()] = IssuedCode{player.uid, "seed", hashOf("seed", account.value("password", "")),
                                                                   GameClock::now() - std::chrono::milliseconds(account.value("issuedAgoMs", 0))};
        if (account.contains("linked"))
            links_[account["linked"].get<std::string>()] = player.uid;
    }
}

// Issuing, seeding and checking a code all go through here, so a change to the format affects the
// three alike and makes hashes already stored useless.
std::string GameModel::hashOf(const std::string& salt, const std::string& password)
{
    return plat::Crypto::hexEncode(plat::Crypto::md5(salt + ":" + password));
}

std::string GameModel::issueTakeOverCode(Player& player, const std::string& password, int64_t agoMs)
{
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Drops the player's earlier codes, so the newest is the one that works. The loop goes on from
    // the iterator erase returns, since the erased one is no longer valid.
    for (auto it = codes_.begin(); it != codes_.end();)
        it = it->second.uid == player.uid ? codes_.erase(it) : std::next(it);
    std::string code;
    do {
        code.clear();
        // sizeof counts the closing zero, hence the 1 taken off. That leaves 32 letters, and as
        // 256 is a multiple of 32, each is equally likely.
        for (uint8_t byte : plat::Crypto::randomBytes(tav::ServletConstants::TAKEOVER_CODE_LENGTH))
            code += LETTERS[byte % (sizeof(LETTERS) - 1)];
    } while (codes_.count(code));
    const std::string salt = plat::Crypto::hexEncode(plat::Crypto::randomBytes(8));
    codes_[code] = IssuedCode{player.uid, salt, hashOf(salt, password), GameClock::now() - std::chrono::milliseconds(agoMs)};
    return code;
}

// A code past its lifetime is passed over but stays in the map. An age equal to the lifetime
// already counts as expired, as in useTakeOverCode.
std::optional<std::string> GameModel::takeOverCodeOf(const Player& player, int64_t lifetimeMs) const
{
    for (const auto& [code, issued] : codes_)
        if (issued.uid == player.uid && GameClock::now() - issued.issued < std::chrono::milliseconds(lifetimeMs))
            return code;
    return std::nullopt;
}

TakeOverUse GameModel::useTakeOverCode(const std::string& code, const std::string& password, const std::string& fromUiid,
                                       int64_t lifetimeMs)
{
    using SC = tav::ServletConstants;
    const auto found = codes_.find(code);
    // An unknown code and a wrong password get the same answer. These and the other refusals below
    // keep the code; success alone uses it up.
    if (found == codes_.end() || hashOf(found->second.salt, password) != found->second.passwordHash)
        return {SC::TAKEOVER_RESPONSE_INVALID_CODE, nullptr};
    Player* owner = player(found->second.uid);
    if (!owner)
        return {SC::TAKEOVER_RESPONSE_INVALID_CODE, nullptr};
    if (owner->uiid == fromUiid)
        return {SC::TAKEOVER_RESPONSE_CODE_PUBLISHED_SAME_UIID, nullptr};
    if (GameClock::now() - found->second.issued >= std::chrono::milliseconds(lifetimeMs))
        return {SC::TAKEOVER_RESPONSE_UNKNOWN_ERROR, nullptr};
    codes_.erase(found);
    // Hands the owner to the caller; the device itself is not moved to that player here.
    return {SC::TAKEOVER_RESPONSE_SUCCESS, owner};
}

Player* GameModel::linkedPlayer(const std::string& platformId)
{
    const auto found = links_.find(platformId);
    return found == links_.end() ? nullptr : player(found->second);
}

// A platform id leads to one player; linking it again replaces the earlier uid.
void GameModel::link(const std::string& platformId, int32_t uid) { links_[platformId] = uid; }

void GameModel::unlink(const std::string& platformId, int32_t uid)
{
    const auto found = links_.find(platformId);
    // The uid must match, so a player cannot remove a link that has since passed to another.
    if (found != links_.end() && found->second == uid)
        links_.erase(found);
}

const std::map<int32_t, PacketHandler>& packetHandlers()
{
    // Built on the first call and shared afterwards. Initialising a local static happens once even
    // when several threads arrive together, and the finished map is const.
    static const std::map<int32_t, PacketHandler> handlers = [] {
        std::map<int32_t, PacketHandler> all;
        addLoginPackets(all);
        addArrivalPackets(all);
        addCubePackets(all);
        addFirstRunPackets(all);
        addBattlePackets(all);
        addSocialPackets(all);
        addFollowPackets(all);
        addMailPackets(all);
        addPresentPackets(all);
        addGuildPackets(all);
        addAccountPackets(all);
        addWorldPackets(all);
        addModePackets(all);
        addShopPackets(all);
        addMenuPackets(all);
        addGaragePackets(all);
        addGachaPackets(all);
        addRaidPackets(all);
        addRaidRankingPackets(all);
        return all;
    }();
    return handlers;
}

} // namespace standin

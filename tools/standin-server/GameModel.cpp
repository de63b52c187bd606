#include "GameModel.h"

#include "SettingsDescription.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/SettingFileNames.h"

#include "platform/crypto/Crypto.h"

#include <stdexcept>

namespace standin {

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
    const bool fresh = issued_.count(uiid) > 0;
    nlohmann::json record = {{"uid", player.uid}, {"encodedUid", 1000 + player.uid}, {"playerName", fresh ? "" : "Pilot"},
                             {"locale", "ja"}};
    if (overrides.is_object())
        record.update(overrides);
    const tav::Value value = tav::RecordCodec::valueFromJson(tav::Json(nlohmann::json{{"UserData", record}}), "player");
    player.data = value.recordAs<tav::UserData>();
    devices_[uiid] = player.uid;
    return players_[player.uid] = std::move(player);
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
    seeded_ = true;
    for (const auto& account : accounts) {
        Player& player = playerOfDevice(account.value("uiid", ""), account.value("player", nlohmann::json::object()));
        if (account.contains("code"))
            codes_[account["code"].get<std::string>()] = IssuedCode{player.uid, "seed", hashOf("seed", account.value("password", "")),
                                                                   Clock::now() - std::chrono::milliseconds(account.value("issuedAgoMs", 0))};
        if (account.contains("linked"))
            links_[account["linked"].get<std::string>()] = player.uid;
    }
}

std::string GameModel::hashOf(const std::string& salt, const std::string& password)
{
    return plat::Crypto::hexEncode(plat::Crypto::md5(salt + ":" + password));
}

std::string GameModel::issueTakeOverCode(Player& player, const std::string& password, int64_t agoMs)
{
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    for (auto it = codes_.begin(); it != codes_.end();)
        it = it->second.uid == player.uid ? codes_.erase(it) : std::next(it);
    std::string code;
    do {
        code.clear();
        for (uint8_t byte : plat::Crypto::randomBytes(tav::ServletConstants::TAKEOVER_CODE_LENGTH))
            code += LETTERS[byte % (sizeof(LETTERS) - 1)];
    } while (codes_.count(code));
    const std::string salt = plat::Crypto::hexEncode(plat::Crypto::randomBytes(8));
    codes_[code] = IssuedCode{player.uid, salt, hashOf(salt, password), Clock::now() - std::chrono::milliseconds(agoMs)};
    return code;
}

std::optional<std::string> GameModel::takeOverCodeOf(const Player& player, int64_t lifetimeMs) const
{
    for (const auto& [code, issued] : codes_)
        if (issued.uid == player.uid && Clock::now() - issued.issued < std::chrono::milliseconds(lifetimeMs))
            return code;
    return std::nullopt;
}

TakeOverUse GameModel::useTakeOverCode(const std::string& code, const std::string& password, const std::string& fromUiid,
                                       int64_t lifetimeMs)
{
    using SC = tav::ServletConstants;
    const auto found = codes_.find(code);
    if (found == codes_.end() || hashOf(found->second.salt, password) != found->second.passwordHash)
        return {SC::TAKEOVER_RESPONSE_INVALID_CODE, nullptr};
    Player* owner = player(found->second.uid);
    if (!owner)
        return {SC::TAKEOVER_RESPONSE_INVALID_CODE, nullptr};
    if (owner->uiid == fromUiid)
        return {SC::TAKEOVER_RESPONSE_CODE_PUBLISHED_SAME_UIID, nullptr};
    if (Clock::now() - found->second.issued >= std::chrono::milliseconds(lifetimeMs))
        return {SC::TAKEOVER_RESPONSE_UNKNOWN_ERROR, nullptr};
    codes_.erase(found);
    return {SC::TAKEOVER_RESPONSE_SUCCESS, owner};
}

Player* GameModel::linkedPlayer(const std::string& platformId)
{
    const auto found = links_.find(platformId);
    return found == links_.end() ? nullptr : player(found->second);
}

void GameModel::link(const std::string& platformId, int32_t uid) { links_[platformId] = uid; }

void GameModel::unlink(const std::string& platformId, int32_t uid)
{
    const auto found = links_.find(platformId);
    if (found != links_.end() && found->second == uid)
        links_.erase(found);
}

const std::map<int32_t, PacketHandler>& packetHandlers()
{
    static const std::map<int32_t, PacketHandler> handlers = [] {
        std::map<int32_t, PacketHandler> all;
        addLoginPackets(all);
        addFirstRunPackets(all);
        addBattlePackets(all);
        addSocialPackets(all);
        addAccountPackets(all);
        return all;
    }();
    return handlers;
}

} // namespace standin

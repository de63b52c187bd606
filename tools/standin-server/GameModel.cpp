#include "GameModel.h"

#include "SettingsDescription.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/SettingFileNames.h"

#include <fstream>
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

std::shared_ptr<tav::LoginPresentDef> GameModel::loginPresents()
{
    if (loginPresents_ || gameDirectory_.empty())
        return loginPresents_;
    std::ifstream in(gameDirectory_ / "server" / "login-presents.json");
    if (!in)
        return nullptr;
    loginPresents_ = tav::RecordCodec::valueFromJson(tav::Json::parse(in), "login-presents").recordAs<tav::LoginPresentDef>();
    return loginPresents_;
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

const std::map<int32_t, PacketHandler>& packetHandlers()
{
    static const std::map<int32_t, PacketHandler> handlers = [] {
        std::map<int32_t, PacketHandler> all;
        addLoginPackets(all);
        addArrivalPackets(all);
        addCubePackets(all);
        addFirstRunPackets(all);
        return all;
    }();
    return handlers;
}

} // namespace standin

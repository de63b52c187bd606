// Settings and a player record built in code: a settings root with empty tables installed in
// GameSetting at construction, helpers for tables, robos and the player, and the player installed
// with UserDataWrapper::init. The model fixture and the UI rigs build their models with it, inside
// the rig whose process scope resets what it installed.
#pragma once

#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace strelltest {

std::vector<tav::LinearDataTableDef> linear(std::initializer_list<std::pair<int32_t, double>> points);
std::vector<tav::StepDataTableDef> steps(std::initializer_list<std::pair<int32_t, double>> points);

class ModelBuilder {
public:
    ModelBuilder();
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;

    // The settings root now in GameSetting::def.
    tav::GameDef& settings() { return *settings_; }
    tav::RuleDef& rule() { return *settings_->rule; }
    tav::DictDef& dict() { return *settings_->dict; }
    tav::PlayerRankDef& ranks() { return *settings_->playerRank; }

    // A robo definition of experience type 1 (added with `experience` below when missing).
    tav::RoboDef& addRobo(int32_t id, int32_t rarity = 0, int32_t power = 100, int32_t hp = 1000);
    tav::ExperienceDef& experience(int32_t type = 1);
    tav::PlanetDef& addPlanet(int32_t id, std::vector<int32_t> zones = {});
    tav::ZoneDef& addZone(int32_t id, int campaigns = 1);
    // Without a level-cap table the cap is 50 at every rank.
    tav::UpgradeItemDef& addUpgrade(int32_t id, std::vector<tav::LinearDataTableDef> value,
                                    std::optional<std::vector<tav::LinearDataTableDef>> maxLevel = std::nullopt);

    // A player record installed with UserDataWrapper::init: 4 decks of 8 empty slots, rank 1.
    tav::UserData& login();
    bool loggedIn() const { return player_ != nullptr; }
    tav::UserData& player() { return *player_; }
    // A robo record; one the logged-in player owns, in the record's robo map.
    std::shared_ptr<tav::RoboData> own(int32_t uniqueKey, int32_t roboId, int32_t level = 1, int32_t grade = 0);
    void putInDeck(int32_t deck, int32_t slot, int32_t uniqueKey);

private:
    std::shared_ptr<tav::GameDef> settings_;
    std::shared_ptr<tav::UserData> player_;
};

} // namespace strelltest

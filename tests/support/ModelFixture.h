// Settings and a player record built in code for the tests of the settings service, the views and
// the player model: every facade reset, a settings root with empty tables, and helpers for tables,
// robos and the player. The engine runs on a manual clock so the real-time count-downs can be
// driven by hand; the wall clock of the time-zone helpers is the same clock.
#pragma once

#include "support/ZoRig.h"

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

class ModelFixture {
public:
    ModelFixture();
    ~ModelFixture();
    ModelFixture(const ModelFixture&) = delete;
    ModelFixture& operator=(const ModelFixture&) = delete;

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
    tav::UserData& player() { return *player_; }
    // An owned robo, added to the record's robo map.
    std::shared_ptr<tav::RoboData> own(int32_t uniqueKey, int32_t roboId, int32_t level = 1, int32_t grade = 0);
    void putInDeck(int32_t deck, int32_t slot, int32_t uniqueKey);

    // Moves the real-time timer and the wall clock on together.
    void advance(uint32_t ms) { rig.clock.advance(ms); }

    ZoRig rig;

private:
    std::shared_ptr<tav::GameDef> settings_;
    std::shared_ptr<tav::UserData> player_;
};

} // namespace strelltest

/*
 * Builds game settings and a player record in memory, so that model code can run without loaded
 * data. The constructor installs an almost empty settings root, and the add methods fill its
 * tables with definitions that have workable defaults. They return references, so a test can
 * change single fields afterwards. The player side is separate: `login` creates the record, and
 * `own` and `putInDeck` then fill it.
 */
#include "support/ModelBuilder.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

namespace strelltest {

namespace {

// Serves both table types, as each point has a key and a value. Points keep the order given and
// are not sorted, and values are narrowed to float.
template <class Point>
std::vector<Point> pointsOf(std::initializer_list<std::pair<int32_t, double>> points)
{
    std::vector<Point> table;
    for (const auto& [key, value] : points) {
        Point point;
        point.key = key;
        point.value = float(value);
        table.push_back(point);
    }
    return table;
}

} // namespace

std::vector<tav::LinearDataTableDef> linear(std::initializer_list<std::pair<int32_t, double>> points)
{
    return pointsOf<tav::LinearDataTableDef>(points);
}

std::vector<tav::StepDataTableDef> steps(std::initializer_list<std::pair<int32_t, double>> points)
{
    return pointsOf<tav::StepDataTableDef>(points);
}

ModelBuilder::ModelBuilder()
    : settings_(std::make_shared<tav::GameDef>())
{
    settings_->dict = std::make_shared<tav::DictDef>();
    settings_->rule = std::make_shared<tav::RuleDef>();
    settings_->playerRank = std::make_shared<tav::PlayerRankDef>();
    // The builder and the global share one object, so whatever is added later is visible to the
    // code under test at once. Constructing a second builder replaces the global root.
    tav::GameSetting::def = settings_;
}

tav::ExperienceDef& ModelBuilder::experience(int32_t type)
{
    // An existing table is returned as it is, so repeated calls for one type keep the points a
    // test has already put in.
    if (auto* found = settings_->experienceTable.find(type))
        return **found;
    auto experience = std::make_shared<tav::ExperienceDef>();
    experience->id = type;
    return *settings_->experienceTable.set(type, experience);
}

tav::RoboDef& ModelBuilder::addRobo(int32_t id, int32_t rarity, int32_t power, int32_t hp)
{
    auto robo = std::make_shared<tav::RoboDef>();
    robo->id = id;
    robo->name = "robo" + std::to_string(id);
    robo->rsrc = -1;
    // The rarity is narrowed to 8 bits, so it has to lie within -128 to 127.
    robo->rarity = int8_t(rarity);
    robo->power = power;
    robo->hp = hp;
    robo->cost = 10;
    robo->experienceType = 1;
    robo->appearNum = std::vector<uint8_t>{1, 1, 2, 2, 3};
    // The definition above refers to type 1, so that entry has to exist before anything looks it
    // up.
    experience(1);
    return *settings_->roboTable.set(id, robo);
}

tav::PlanetDef& ModelBuilder::addPlanet(int32_t id, std::vector<int32_t> zones)
{
    auto planet = std::make_shared<tav::PlanetDef>();
    planet->id = id;
    planet->nameId = -1;
    planet->extraUpgradeId = -1;
    planet->playableDays = 127;
    // The position follows from the id, which keeps planets apart: id 3 lies at (30, 60).
    planet->position = std::vector<int32_t>{10 * id, 20 * id};
    planet->zones = std::move(zones);
    return *settings_->planetTable.set(id, planet);
}

tav::ZoneDef& ModelBuilder::addZone(int32_t id, int campaigns)
{
    auto zone = std::make_shared<tav::ZoneDef>();
    zone->id = id;
    // The list is created before the loop, so a zone with 0 campaigns has an empty list and not an
    // absent one.
    zone->campaigns.emplace();
    for (int i = 0; i < campaigns; ++i)
        zone->campaigns->push_back(std::make_shared<tav::CampaignDef>());
    return *settings_->zoneTable.set(id, zone);
}

tav::UpgradeItemDef& ModelBuilder::addUpgrade(int32_t id, std::vector<tav::LinearDataTableDef> value,
                                              std::optional<std::vector<tav::LinearDataTableDef>> maxLevel)
{
    auto upgrade = std::make_shared<tav::UpgradeItemDef>();
    upgrade->id = id;
    upgrade->value = std::move(value);
    // Equal values at both ends make the line between them flat. A table that is passed in but
    // empty is kept empty and does not get this default.
    upgrade->maxLevel = maxLevel ? std::move(*maxLevel) : linear({{1, 50}, {100, 50}});
    return *settings_->upgradeItemTable.set(id, upgrade);
}

// Each call starts a fresh record: robos and decks from an earlier login are not carried over, and
// `player` refers to the new one from then on.
tav::UserData& ModelBuilder::login()
{
    player_ = std::make_shared<tav::UserData>();
    player_->uid = 4242;
    player_->encodedUid = 777;
    player_->playerRank = 1;
    player_->maxRobos = 100;
    player_->roboMaxNum = 200;
    player_->decks.emplace();
    for (int i = 0; i < tav::UserData::DECK_MAX; ++i) {
        auto deck = std::make_shared<tav::DeckData>();
        // Key 0 marks an empty slot. Each deck gets its full length here, because `putInDeck`
        // assigns to existing slots and does not grow the list.
        deck->robos = std::vector<int32_t>(tav::DeckData::MAX_ROBOS, 0);
        player_->decks->push_back(deck);
    }
    player_->currentMatchDeckIndex = -1;
    player_->currentRaidDeckIndex = -1;
    player_->stamina = std::make_shared<tav::StaminaData>();
    player_->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    player_->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    // The record is installed last, once its decks, stamina and notice flags exist.
    tav::UserDataWrapper::init(player_);
    return *player_;
}

std::shared_ptr<tav::RoboData> ModelBuilder::own(int32_t uniqueKey, int32_t roboId, int32_t level, int32_t grade)
{
    auto robo = std::make_shared<tav::RoboData>();
    robo->uniqueKey = uniqueKey;
    robo->roboId = roboId;
    robo->level = level;
    robo->evolutionGrade = int8_t(grade);
    robo->appearNum = 1;
    // Before `login` there is no map to put the robo in, so the caller gets a loose record. A
    // later login does not pick it up.
    if (player_)
        player_->roboMap.set(uniqueKey, robo);
    return robo;
}

// Needs a `login` first, and a deck and slot within the sizes made there, since nothing is
// checked. The key is not looked up among the owned robos either, and 0 empties the slot again.
void ModelBuilder::putInDeck(int32_t deck, int32_t slot, int32_t uniqueKey)
{
    (*(*player_->decks)[size_t(deck)]->robos)[size_t(slot)] = uniqueKey;
}

} // namespace strelltest

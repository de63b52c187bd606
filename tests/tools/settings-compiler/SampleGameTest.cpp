// The sample game under data/: what the compiled settings files hold, and that every id one
// definition names is defined.
#include "SettingsDescription.h"

#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/RaidGroupDef.h"

#include "tav/common/EnemyTint.h"

#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace tav;

namespace {

const std::filesystem::path dataDir = std::filesystem::path(STRELL_SOURCE_DIR) / "data";

// Reads the whole file into memory and decodes a single root value from it. Bytes left over after
// that value mean that the file and the reader disagree about the layout, so they count as a
// failure even if the record itself came out.
std::shared_ptr<GameDef> decodeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The braces stand for the end-of-stream iterator. They also keep the line from being parsed
    // as the declaration of a function.
    ByteBuffer buffer(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    const Value root = CompatibleDataIO::read(buffer);
    EXPECT_EQ(buffer.remaining(), 0u) << path;
    return root.recordAs<GameDef>();
}

// The file is decoded once, on the first call, and shared by the tests in this process. The
// reference stays valid until the program ends, and a failure in decodeFile shows up in whichever
// test calls first.
const GameDef& home()
{
    static const auto def = decodeFile(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0.dat");
    return *def;
}

// Works as home() does, on the settings file with the English texts.
const GameDef& publisher()
{
    static const auto def = decodeFile(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0_en.dat");
    return *def;
}

template <class X>
std::set<int32_t> keysOf(const OrderedMap<int32_t, std::shared_ptr<X>>& table)
{
    // A sorted set lets the tests compare keys with a literal list whatever order the table keeps,
    // and look up references by count().
    std::set<int32_t> keys;
    for (const auto& [key, value] : table)
        keys.insert(key);
    return keys;
}

// Every zone of the game: the tables' and the two special zones.
std::vector<std::shared_ptr<ZoneDef>> allZones(const GameDef& def)
{
    // The special zones come first and are taken as they are, so an entry is null where the
    // definition lacks one. They are not in zoneTable, so a lookup by key there does not find
    // them.
    std::vector<std::shared_ptr<ZoneDef>> zones{def.ghostZone, def.raidZone};
    for (const auto& [id, zone] : def.zoneTable)
        zones.push_back(zone);
    return zones;
}

// Every enemy the campaigns place, with the escaping ones.
std::vector<std::shared_ptr<CampaignEnemyParam>> allEnemies(const std::vector<std::shared_ptr<CampaignDef>>& campaigns)
{
    std::vector<std::shared_ptr<CampaignEnemyParam>> enemies;
    for (const auto& campaign : campaigns) {
        // Both waves and escape are optional, and an absent list counts as an empty one. A wave
        // that is present must have its enemies list, which is dereferenced unchecked.
        for (const auto& wave : campaign->waves.value_or(std::vector<std::shared_ptr<CampaignWaveParam>>{}))
            for (const auto& enemy : *wave->enemies)
                enemies.push_back(enemy);
        for (const auto& escape : campaign->escape.value_or(std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>{}))
            enemies.push_back(escape->enemy);
    }
    return enemies;
}

// The family of a skill type: the first type number of its range (melee 0, shooting 10, support 30,
// displacing 41, multi-shot 50, summons 60, terrain 70, explosions 80, special 91).
int32_t familyOf(int32_t type)
{
    // The last start that is not above the type wins, so the starts must stay in ascending order.
    // Type 19 passes 0 and 10 and stops at family 10; type 175 passes them all and lands in 91.
    int32_t family = 0;
    for (int32_t start : {0, 10, 30, 41, 50, 60, 70, 80, 91})
        if (type >= start)
            family = start;
    return family;
}

Value readJsonValue(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return RecordCodec::valueFromJson(Json::parse(in), path.filename().string());
}

} // namespace

TEST(SampleGame, RobosCoverRangesSizesRaritiesAirAndMaterials)
{
    const GameDef& def = home();
    EXPECT_EQ(def.roboTable.size(), 39u);
    EXPECT_EQ(def.weaponTable.size(), 9u);
    std::set<int32_t> rarities, ranges, deckable;
    int materials = 0, large = 0, air = 0;
    // The counters add up booleans, one per robo that qualifies. Rarities, sizes and air are taken
    // over the whole table, while ranges and deckable ids leave out robos with organizeDisabled.
    for (const auto& [id, robo] : def.roboTable) {
        // The id is stored twice, as the table's key and in the record, and the two must agree.
        EXPECT_EQ(robo->id, id);
        rarities.insert(robo->rarity);
        // A material that could still be put in a deck is not counted, so it would bring the total
        // below 3.
        materials += robo->isMaterial() && robo->organizeDisabled;
        large += robo->isLarge();
        air += robo->isAir();
        if (robo->organizeDisabled)
            continue;
        deckable.insert(id);
        // Needs the robo's weaponId to be in weaponTable, which EveryNamedIdIsDefined checks.
        ranges.insert((*def.weaponTable.find(robo->weaponId))->rangeType);
    }
    EXPECT_EQ(rarities, (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ranges, (std::set<int32_t>{0, 1, 2, 3, 4, 5})) << "every range class among the deckable robos";
    EXPECT_EQ(materials, 3);
    EXPECT_GE(large, 3);
    EXPECT_GE(air, 4);
    for (int32_t legacy : {10, 40, 70, 140})
        EXPECT_TRUE(deckable.count(legacy)) << legacy;

    // The first star reads the table's entry and the second the shared pointer in it.
    const RoboDef& brawler = **def.roboTable.find(10);
    EXPECT_EQ(brawler.name, "ブロウラー");
    EXPECT_EQ((*publisher().roboTable.find(10))->name, "Brawler");
    // A locale without texts of its own takes the English ones.
    const auto description = strelltools::SettingsDescription::load(dataDir / "settings");
    // This looks in the description loaded from the settings sources, not in a compiled .dat file
    // as home() and publisher() do.
    const strelltools::SettingsFile* korean = description.find("setting/setting.dat.0.ko.31");
    ASSERT_NE(korean, nullptr);
    EXPECT_EQ((*korean->def->roboTable.find(10))->name, "Brawler");
    EXPECT_EQ(brawler.gradeEvolutionRoboId, 11);
    EXPECT_EQ((*def.roboTable.find(101))->evolutionRate, 25);
    // A robo may show another one's picture: 201 answers with 10, not with its own id.
    EXPECT_EQ((*def.roboTable.find(201))->pictureRoboId(), 10);
    const RoboDef& warden = **def.roboTable.find(210);
    EXPECT_EQ(warden.type, RoboDef::TYPE_BOSS);
    EXPECT_TRUE(warden.immovable);
    EXPECT_EQ(*warden.guardRoboId, (std::vector<int32_t>{211}));
    EXPECT_EQ(*warden.ai->hpRateSkillIndices, (std::vector<int32_t>{50, 1, 20, 2}));
    EXPECT_TRUE((*def.roboTable.find(211))->countDamageEnabled);
}

TEST(SampleGame, EveryNamedIdIsDefined)
{
    const GameDef& def = home();
    // The key sets are gathered first and the references checked against them afterwards. An
    // optional reference is skipped at 0, while a weapon and an experience type are required of
    // each robo.
    const auto robos = keysOf(def.roboTable);
    const auto skills = keysOf(def.skillTable);
    const auto grounds = keysOf(def.groundConditionTable);
    const auto rewards = keysOf(def.battleRewardTable);
    const auto talks = keysOf(def.talkTable);
    const auto zones = keysOf(def.zoneTable);

    for (const auto& [id, robo] : def.roboTable) {
        EXPECT_TRUE(def.weaponTable.find(robo->weaponId)) << "robo " << id;
        EXPECT_TRUE(def.experienceTable.find(robo->experienceType)) << "robo " << id;
        for (int32_t skill : robo->skills.value_or(std::vector<int32_t>{}))
            EXPECT_TRUE(skills.count(skill)) << "robo " << id << " skill " << skill;
        // Zero and negative values mean that there is no such robo to look up.
        if (robo->gradeEvolutionRoboId > 0) {
            EXPECT_TRUE(robos.count(robo->gradeEvolutionRoboId)) << "robo " << id;
        }
        for (int32_t guard : robo->guardRoboId.value_or(std::vector<int32_t>{}))
            EXPECT_TRUE(robos.count(guard)) << "robo " << id;
    }
    std::set<int32_t> families;
    for (const auto& [id, skill] : def.skillTable) {
        EXPECT_EQ(skill->id, id);
        // Collected over the whole table for the comparison after the loop, which wants at least
        // one skill in each of the nine families.
        families.insert(familyOf(skill->type));
        if (skill->groundConditionId) {
            EXPECT_TRUE(grounds.count(skill->groundConditionId)) << "skill " << id;
        }
        // For a summoning skill the first parameter is a robo id, so it must be found among the
        // robos.
        if (skill->type == SkillDef::TYPE_SUMMON) {
            EXPECT_TRUE(robos.count(skill->param(0, 0))) << "skill " << id;
        }
    }
    EXPECT_EQ(families, (std::set<int32_t>{0, 10, 30, 41, 50, 60, 70, 80, 91})) << "a skill of every family";

    for (const auto& zone : allZones(def)) {
        ASSERT_NE(zone, nullptr);
        for (const auto& campaign : *zone->campaigns) {
            // Any value but 0 is looked up here, so a negative id on a campaign fails. The
            // enemies' rewardId further down is looked up only above 0.
            if (campaign->rewardId) {
                EXPECT_TRUE(rewards.count(campaign->rewardId)) << "zone " << zone->id;
            }
            if (campaign->groundConditionId) {
                EXPECT_TRUE(grounds.count(campaign->groundConditionId)) << "zone " << zone->id;
            }
            if (campaign->afterTalkId) {
                EXPECT_TRUE(talks.count(campaign->afterTalkId)) << "zone " << zone->id;
            }
        }
        // This covers the enemies of the waves and the escaping ones alike, since allEnemies joins
        // both.
        for (const auto& enemy : allEnemies(*zone->campaigns)) {
            EXPECT_TRUE(robos.count(enemy->roboId)) << "zone " << zone->id << " enemy " << enemy->roboId;
            if (enemy->rewardId > 0) {
                EXPECT_TRUE(rewards.count(enemy->rewardId)) << "zone " << zone->id;
            }
        }
    }
    for (const auto& [id, planet] : def.planetTable) {
        // A planet and its extra planet go through the same checks, and the extra one may be
        // absent.
        for (const auto* each : {planet.get(), planet->extraPlanet.get()}) {
            if (!each)
                continue;
            for (int32_t zone : *each->zones) {
                // This has to be an assert, as the next line dereferences the table entry for the
                // same zone.
                ASSERT_TRUE(zones.count(zone)) << "planet " << each->id << " zone " << zone;
                // The link must hold in both directions. A zone listed by extra planet 101 has to
                // name 101 as its planet, not planet 1 that carries the extra one.
                EXPECT_EQ((*def.zoneTable.find(zone))->planetId, each->id) << "zone " << zone;
            }
        }
    }
    // These ids have no value for "none": each must be a key of zoneTable, so 0 fails, and so does
    // the id of the ghost zone, 901.
    for (int32_t zone : std::initializer_list<int32_t>{def.rule->gachaTicketZoneId, def.rule->presentMailEnabledZoneId,
                                                       def.rule->matchBattleEnabledZoneId,
                                                       def.rule->raidBattleEnabledZoneId,
                                                       def.rule->challengeCubeEnabledZoneId, def.rule->guildZoneId})
        EXPECT_TRUE(zones.count(zone)) << "rule zone " << zone;
    for (const auto& [id, reward] : def.battleRewardTable)
        for (const auto& entry : *reward->items)
            if (entry->item->kind == ItemParam::KIND_ROBO) {
                // The item's id is a robo id only for this kind, so other kinds are left alone.
                // The gacha items below are checked whatever their kind, so a gacha may hold
                // nothing but robos.
                EXPECT_TRUE(robos.count(entry->item->id)) << "reward " << id;
            }
    for (const auto& [id, gacha] : def.gachaTable)
        for (const auto& entry : *gacha->gachaItems)
            EXPECT_TRUE(robos.count(entry->item->id)) << "gacha " << id;
}

TEST(SampleGame, WorldOfTwoPlanetsWithCampaignsWavesEscapesAndRanks)
{
    const GameDef& def = home();
    // The third planet is the event-only one. Extra planet 101 hangs on planet 1 and is no key of
    // this table.
    EXPECT_EQ(keysOf(def.planetTable), (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(keysOf(def.zoneTable),
              (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1001, 2000, 2001}));
    const PlanetDef& terra = **def.planetTable.find(1);
    EXPECT_EQ(terra.title, "テラノヴァ");
    EXPECT_EQ(terra.extraPlanet->id, 101);
    EXPECT_FALSE(terra.extraPlanet->position.has_value()) << "an extra planet has no place in the universe view";
    EXPECT_EQ(terra.extraPlanet->playableDays, 65);
    EXPECT_EQ(*(*def.planetTable.find(2))->prerequisiteZones, (std::vector<std::vector<int32_t>>{{8}}));
    EXPECT_TRUE((*def.planetTable.find(3))->eventOnly);

    const ZoneDef& first = **def.zoneTable.find(1);
    const CampaignDef& landing = *first.campaign(0);
    EXPECT_EQ(landing.tutorial, 1);
    EXPECT_EQ(landing.waves->size(), 2u);
    EXPECT_EQ(landing.introTalk->sentences->size(), 2u);
    // A longer clear time reaches a lower rank: 45 still gives A, 150 only C.
    EXPECT_EQ(landing.rankInReach(45)->label(), "A");
    EXPECT_EQ(landing.rankInReach(150)->label(), "C");
    EXPECT_EQ(first.wavesOf(1).size(), 2u) << "the hard campaign fights campaign 0's waves";
    EXPECT_EQ((*publisher().zoneTable.find(1))->campaign(0)->introTalk->sentences->front()->words, "Beep, intruder...");

    for (const auto& [id, zone] : def.zoneTable) {
        // Asserted because the lines below, and many tests here, dereference the list.
        ASSERT_TRUE(zone->campaigns) << "zone " << id;
        EXPECT_GE(zone->campaigns->size(), 1u) << "zone " << id;
        EXPECT_LE(zone->campaigns->size(), 3u) << "zone " << id << ": the world map has clear stars for up to three";
    }
    // campaign() counts from 0, so this is the zone's third and last possible campaign.
    const CampaignDef& extra = *(*def.zoneTable.find(3))->campaign(2);
    EXPECT_EQ(extra.type, CampaignDef::TYPE_EXTRA);
    EXPECT_EQ(*extra.requestedCampaign, (std::vector<std::vector<int32_t>>{{0}, {1}}));
    // The world map's balloon over the gacha-ticket zone promises a ticket for its first clear.
    const auto& promised = (*def.zoneTable.find(def.rule->gachaTicketZoneId))->campaign(0)->specialRewards;
    // The list is optional and may be empty, and both must be ruled out before front() is read.
    ASSERT_TRUE(promised && !promised->empty());
    EXPECT_EQ(promised->front()->item->kind, ItemParam::KIND_GACHA_TICKET);
    // The stage start shows the robo-drop boost as a whole multiplier, (100 + rate) / 100 rounded:
    // a rate below 50 would offer the boost as "x1".
    EXPECT_GE(def.rule->staminaBoostRewardRate, 50);
    for (const auto& zone : allZones(def))
        for (size_t i = 0; zone && zone->campaigns && i < zone->campaigns->size(); ++i) {
            // A campaign's own rate follows the same rounding: 49 gives 1.49 and would show as 1,
            // 50 gives 1.5 and shows as 2. Values of 0 and below are let through, so the refused
            // ones are 1 to 49.
            const int32_t own = (*zone->campaigns)[i]->addRoboRateForRoboDropBoost;
            EXPECT_TRUE(own <= 0 || own >= 50) << "zone " << zone->id << " campaign " << i;
        }
    EXPECT_EQ((*def.zoneTable.find(2))->campaign(1)->clock(), CampaignDef::Clock::CountDown);
    EXPECT_EQ((*def.zoneTable.find(4))->campaign(0)->clock(), CampaignDef::Clock::CountUp);
    const CampaignDef& melee = *(*def.zoneTable.find(5))->campaign(0);
    EXPECT_TRUE(melee.randomWaveEnabled);
    ASSERT_EQ(melee.escape->size(), 1u);
    // A negative wave number ties the escape to no fixed wave, which fits the random waves checked
    // above.
    EXPECT_LT((*melee.escape)[0]->wave, 0) << "the escaping drone comes with a random wave";
    EXPECT_EQ((*def.zoneTable.find(6))->campaign(0)->groundConditionId, 3);
    EXPECT_TRUE((*def.zoneTable.find(2001))->freeAccess);
    EXPECT_EQ((*def.zoneTable.find(1001))->campaign(0)->type, CampaignDef::TYPE_EVENT);
    EXPECT_EQ(def.ghostZone->id, 901);
    EXPECT_EQ(def.raidZone->fieldId, 10);

    const GroundConditionDef& marsh = **def.groundConditionTable.find(1);
    // The arguments after the effect are the side (true for the player), the depth and the lane,
    // so this and the next line look at the same cell: it holds poison, but under ground with 300
    // hit points.
    EXPECT_EQ(marsh.abilityAt(GroundConditionDef::Effect::Poison, true, 1, 0)->type, AbilityDef::TYPE_GROUND_POISON);
    EXPECT_EQ(marsh.groundHpAt(true, 1, 0), 300);
    EXPECT_TRUE((*def.groundConditionTable.find(3))->isBrokenFromStart(true, 0, 2));

    EXPECT_EQ(def.talkTable.size(), 4u);
    EXPECT_TRUE((*def.talkTable.find(1))->hasShutters()) << "the opening story";
    EXPECT_TRUE((*def.talkTable.find(2))->firstClearOnly);
}

TEST(SampleGame, NoStageBurnsOrPoisonsEveryCellOfAGridFromTheStart)
{
    // A trap lies open where its cell has no intact ground; a stage's ground has no timer that
    // ends it, so a grid open everywhere would hurt every robo placed for the whole battle.
    const GameDef& def = home();
    // Campaigns are judged one by one and the player's and the enemy's grid apart, so a ground
    // open on one side only still fails.
    for (const auto& zone : allZones(def))
        for (const auto& campaign : *zone->campaigns) {
            if (!campaign->groundConditionId)
                continue;
            const GroundConditionDef& ground = **def.groundConditionTable.find(campaign->groundConditionId);
            for (bool player : {true, false}) {
                int open = 0;
                for (int32_t depth = 0; depth < 3; ++depth)
                    for (int32_t lane = 0; lane < 3; ++lane) {
                        // Poison and burning count as one trap, so a cell with both is not counted
                        // twice.
                        const bool trap = ground.abilityAt(GroundConditionDef::Effect::Poison, player, depth, lane)
                            || ground.abilityAt(GroundConditionDef::Effect::Burning, player, depth, lane);
                        // Ground with hit points left covers its trap. The marsh cell at depth 1,
                        // lane 0 has poison and 300 hit points, so it does not count as open.
                        open += trap && ground.groundHpAt(player, depth, lane) <= 0 ? 1 : 0;
                    }
                // A grid has 3 by 3 cells. Eight open ones pass, as one cell is then left to stand
                // on; nine fail.
                EXPECT_LT(open, 9) << "zone " << zone->id << (player ? ", the player's grid" : ", the enemy grid");
            }
        }
}

TEST(SampleGame, EveryRankedCampaignRunsAClockAndTheFirstStagesAreRanked)
{
    // Without a clock a battle reports a clear time of 0, which reaches the best rank at once.
    const GameDef& def = home();
    for (const auto& zone : allZones(def))
        for (size_t i = 0; zone && zone->campaigns && i < zone->campaigns->size(); ++i) {
            const auto& campaign = (*zone->campaigns)[i];
            // An empty list of ranks is treated like an absent one: the campaign is unranked and
            // needs no clock.
            if (campaign->ranks && !campaign->ranks->empty()) {
                EXPECT_NE(campaign->clock(), CampaignDef::Clock::None) << "zone " << zone->id << " campaign " << i;
            }
        }
    // The first three zones are held to more than the loop above asks: their campaign 0 must count
    // up, not merely have some clock, and carry exactly three ranks.
    for (int32_t zoneId : {1, 2, 3}) {
        const auto campaign = (*def.zoneTable.find(zoneId))->campaign(0);
        ASSERT_TRUE(campaign) << zoneId;
        EXPECT_EQ(campaign->clock(), CampaignDef::Clock::CountUp) << zoneId;
        EXPECT_EQ(campaign->ranks.value_or(std::vector<std::shared_ptr<CampaignClearRankParam>>{}).size(), 3u) << zoneId;
    }
}

TEST(SampleGame, ShopsPrizesAndFeatureTables)
{
    const GameDef& def = home();
    EXPECT_EQ(def.gachaTable.size(), 6u);
    EXPECT_EQ((*def.gachaTable.find(3))->robosPerPlay(), 11);
    EXPECT_EQ(*(*def.gachaTable.find(3))->spGachaIds, (std::vector<std::vector<int32_t>>{{0, 4}}));
    EXPECT_EQ((*def.gachaTable.find(1))->ticket, nullptr);
    EXPECT_EQ(keysOf(def.upgradeItemTable), (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Ties two tables together: the extra that upgrade item 1 grants must be the one planet 2 asks
    // for, so changing the id in one place only fails here.
    EXPECT_EQ((*(*def.upgradeItemTable.find(1))->extra)[0]->id, (*def.planetTable.find(2))->extraUpgradeId);
    EXPECT_EQ(keysOf(def.metalShopTable), (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ((*def.metalShopTable.find(3))->items->size(), 5u);
    EXPECT_EQ(keysOf(def.battleItemShopTable), (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ((*def.boostShopItemTable.find(1))->item->num, 30);
    EXPECT_EQ(def.goodsTable.size(), 2u);
    EXPECT_EQ(def.rule->reinforcedRobo->front()->roboId, 60);

    EXPECT_EQ(def.missionTable.size(), 4u);
    EXPECT_EQ(def.dailyMissionTable.size(), 3u);
    EXPECT_EQ(def.eventMissionTable.size(), 1u);
    EXPECT_EQ((*def.missionTable.find(1))->description(0), "バトルに1回勝利する");
    EXPECT_EQ((*publisher().missionTable.find(3))->description(1), "Collect 10 kinds of robos");
    ASSERT_EQ(def.leagues->size(), 3u);
    EXPECT_FALSE((*def.leagues)[2]->pointReward.has_value()) << "the top league has no point rewards";
    const auto& bands = *(*def.rankPrizeTable.find(1))->rankPrize;
    ASSERT_EQ(bands.size(), 4u);
    // A band's key is not its position: the third band, at index 2, has key 4.
    EXPECT_EQ(bands[2].key, 4);
    EXPECT_EQ((*def.linkBannerTable.find(2))->linkFor(true), "");
    EXPECT_TRUE((*def.linkBannerTable.find(1))->reportsAttribution());
    EXPECT_EQ(def.eventBannerTable.size(), 2u);
    EXPECT_TRUE((*def.challengeCubeTable.find(3))->isRare);
    EXPECT_EQ(def.challengeCubeTable.size(), 3u);
    ASSERT_NE(def.guildSettingDef, nullptr);
    EXPECT_EQ(def.guildSettingDef->guildFlagIconCap->size(), 3u);
}

// The sample game is played on whatever day it is run: its dated missions, offers and events
// must still be on then, so no date they carry comes before the century's last year, and an
// event's daily end is at most four digits of a time of day, never a date.
TEST(SampleGame, DatedMissionsOffersAndEventsLastTheCentury)
{
    constexpr int32_t FAR_YEAR = 2099;
    constexpr double FAR_YEAR_START_MS = 4070908800000.0; // 2099-01-01 00:00 UTC
    const GameDef& def = home();
    // Pairs a label for the failure message with the year taken from a date. Dates from the
    // different tables are gathered here first and judged in one loop.
    std::vector<std::pair<std::string, int32_t>> years;
    // The parameter is generic because the three mission tables may hold different types.
    // finishDateHour has the form yyyymmddhh, so dividing by 1000000 drops month, day and hour:
    // 2099123123 becomes 2099. A value of 0 or less is taken as no date.
    const auto missions = [&](const char* table, const auto& missions) {
        for (const auto& [id, mission] : missions)
            if (mission->finishDateHour > 0)
                years.emplace_back(std::string(table) + " " + std::to_string(id), mission->finishDateHour / 1000000);
    };
    missions("mission", def.missionTable);
    missions("daily mission", def.dailyMissionTable);
    missions("event mission", def.eventMissionTable);
    for (const auto& [id, gacha] : def.gachaTable)
        for (const auto& [field, time] : {std::pair{"decisionEndTime", gacha->decisionEndTime}, {"endTime", gacha->endTime}})
            if (!time.empty()) {
                // Twelve characters are the form yyyymmddhhmm, of which the first four are the
                // year. The length is asserted first, so that a shorter form is not cut in the
                // wrong place.
                ASSERT_EQ(time.size(), 12u) << "gacha " << id << " " << field;
                years.emplace_back("gacha " + std::to_string(id) + " " + field, std::stoi(time.substr(0, 4)));
            }
    // If nothing carried a date, the loop below would pass without testing anything.
    ASSERT_FALSE(years.empty()) << "the sample dates something";
    for (const auto& [what, year] : years)
        EXPECT_GE(year, FAR_YEAR) << what;
    for (const auto& [id, banner] : def.eventBannerTable) {
        // The limit is in milliseconds, so it is compared with the start of the year and not with
        // the year itself.
        EXPECT_GE(banner->limitEpocTime, FAR_YEAR_START_MS) << "event banner " << id;
        EXPECT_LE(banner->endTimeStr.size(), 4u) << "event banner " << id << ": " << banner->endTimeStr;
    }
}

TEST(SampleGame, EverySlashAndShotTypeHasADeckableRoboToShowIt)
{
    const GameDef& def = home();
    std::set<int32_t> shown;
    for (const auto& [id, robo] : def.roboTable) {
        // A robo that cannot be put in a deck does not help to show a skill, so its types are left
        // out.
        if (robo->organizeDisabled)
            continue;
        // Each skill id is dereferenced in skillTable at once, which relies on the ids that
        // EveryNamedIdIsDefined checks.
        for (int32_t skill : robo->skills.value_or(std::vector<int32_t>{}))
            shown.insert((*def.skillTable.find(skill))->type);
    }
    // The types are listed one by one and not as ranges, so a gap such as type 1 is not asked for.
    // Further types among the shown ones do no harm.
    for (int32_t type : {0, 2, 3, 4, 5, 6, 7, 8, 9, 170, 171, 173, 175, 10, 11, 19, 51, 50, 54})
        EXPECT_TRUE(shown.count(type)) << "skill type " << type;
}

TEST(SampleGame, EnemyTintsKeepTheEnemysMachineReadable)
{
    // A tint that lifts every channel to white (or drops it to black) leaves a flat silhouette on
    // the field: the dark armour and the light trim of a machine must stay apart under it.
    int tinted = 0;
    for (const auto& [id, robo] : home().roboTable) {
        // A robo without a tint of its own is skipped, and the count at the end makes sure that
        // not all of them are.
        if (!robo->enemyHSB)
            continue;
        SCOPED_TRACE(id);
        ++tinted;
        // Two pixels stand for a machine, dark armour at x 0 and light trim at x 1. The filter
        // changes the bitmap in place, so the brightness is read after it.
        plat::Bitmap machine(2, 1, 0);
        machine.setPixel32(0, 0, 0xFF2A2F3A);
        machine.setPixel32(1, 0, 0xFFB0B8C8);
        EnemyTint::createColorMatrixFilter(robo->enemyHSB).apply(machine);
        auto luma = [&](int x) {
            const uint32_t c = machine.getPixel32(x, 0);
            // Weighted brightness from 0 to 255. Before the tint the dark pixel has about 46.7 and
            // the light one about 183.4.
            return 0.3 * double(c >> 16 & 0xFF) + 0.59 * double(c >> 8 & 0xFF) + 0.11 * double(c & 0xFF);
        };
        // The untinted gap is about 136.7, so a tint may take away somewhat more than half of it.
        // The next two limits catch a tint that keeps the gap but pushes the light pixel close to
        // white or the dark one close to black.
        EXPECT_GT(luma(1) - luma(0), 60.0);
        EXPECT_LT(luma(1), 240.0);
        EXPECT_GT(luma(0), 10.0);
    }
    EXPECT_GT(tinted, 0) << "the sample game shows a tint of its own";
}

TEST(SampleGame, TextsTheDefinitionsNameExistInBothLocales)
{
    // The same keys are looked up in both definitions, so a text added to one locale only is
    // found. The locale in the message tells which one lacks it.
    for (const GameDef* def : {&home(), &publisher()}) {
        for (const char* key : {"robo.paramtype.0", "robo.paramtype.1", "robo.paramtype.2", "robo.paramtype.3",
                                "robo.paramtype.4", "robo.paramtype.10", "garage.robo.none",
                                "date.yyyymmddhhmm.until", "date.yyyymmddhh.until", "loginpresent.message",
                                "challenge.cube.confirm.destroy", "challenge.cube.confirm.destroy.rare"}) {
            // find gives a null pointer for an unknown key, so presence is asserted before the
            // text is read.
            const std::string* text = def->dict->uitext.find(key);
            ASSERT_NE(text, nullptr) << def->dict->locale << " " << key;
            EXPECT_FALSE(text->empty()) << def->dict->locale << " " << key;
        }
    }
}

TEST(SampleGame, ServerSideDefinitionsReadThroughTheCodec)
{
    // The stand-in server sends these in replies; each must survive the reader's layout.
    const auto roundTrip = [](const Value& value) {
        // Encodes the value to bytes and reads it back from a second buffer, so what the tests
        // below see has passed through both writer and reader and is not the value built from the
        // JSON.
        ByteBuffer buffer;
        CompatibleDataIO::encode(buffer, value);
        ByteBuffer back(buffer.takeBytes());
        return CompatibleDataIO::read(back);
    };
    const auto presents = roundTrip(readJsonValue(dataDir / "server" / "login-presents.json")).recordAs<LoginPresentDef>();
    // Guards the dereferences below: a null pointer here means that the value read back did not
    // yield this record.
    ASSERT_NE(presents, nullptr);
    // The login present's dialog lays out five days.
    ASSERT_EQ(presents->loginpresent->size(), 5u);
    // Index 4 is the fifth and last day, whose first present is a robo.
    EXPECT_EQ((*presents->loginpresent)[4]->presents->front()->kind, ItemParam::KIND_ROBO);

    const Value groups = roundTrip(readJsonValue(dataDir / "server" / "raid-groups.json"));
    // This file holds a list of records at its root, unlike the login presents, which are a single
    // record.
    ASSERT_TRUE(groups.isList());
    ASSERT_EQ(groups.asList().size(), 2u);
    const auto colossus = groups.asList()[0].recordAs<RaidGroupDef>();
    ASSERT_NE(colossus, nullptr);
    EXPECT_EQ(colossus->boss->roboId, 220);
    EXPECT_EQ(colossus->sub->size(), 2u);
    EXPECT_EQ(colossus->shownDefeatRewards(false).size(), 3u) << "the level-60 prize is above the maximum";
    const auto guild = groups.asList()[1].recordAs<RaidGroupDef>();
    EXPECT_TRUE(guild->permanent);
    EXPECT_TRUE(guild->guildRaidBattle);
    EXPECT_EQ(guild->minimumRank(), 1);
    // Joins the server's data with the client's compiled settings: a boss the server sends must be
    // a robo that the client's table defines.
    for (const auto& group : {colossus, guild})
        EXPECT_TRUE(home().roboTable.find(group->boss->roboId)) << group->id;
}

// The campaign mode's preloads: every wave enemy with the robos its skills summon, a robo that
// summons its own kind taken once, and only the enemies' own skills offering their ground condition
// to the player's cells.
#include "support/BattleFieldRig.h"

#include "tav/battle/SingleBattleArranger.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <gtest/gtest.h>

using strelltest::BattleFieldRig;

namespace {

// A zone whose one campaign has one wave of those enemies.
std::shared_ptr<tav::ZoneDef> zoneOf(std::vector<int32_t> enemies)
{
    auto wave = std::make_shared<tav::CampaignWaveParam>();
    wave->enemies.emplace();
    for (int32_t id : enemies) {
        auto enemy = std::make_shared<tav::CampaignEnemyParam>();
        enemy->roboId = id;
        wave->enemies->push_back(enemy);
    }
    auto campaign = std::make_shared<tav::CampaignDef>();
    campaign->waves.emplace(1, wave);
    auto zone = std::make_shared<tav::ZoneDef>();
    zone->id = 1;
    zone->campaigns.emplace(1, campaign);
    return zone;
}

} // namespace

TEST(SingleBattleArranger, PreloadsTakeASelfSummonOnceAndOnlyTheEnemiesOwnGroundConditions)
{
    BattleFieldRig rig;
    // Robo 10 summons its own kind and robo 11, whose own skill lays ground condition 7.
    tav::SkillDef& summonAll = rig.addSkill(2, 0x40000000, 1000, tav::SkillDef::TYPE_SUMMON_ALL);
    summonAll.typeParam = std::vector<int32_t>{10, 11};
    summonAll.groundConditionId = -1;
    rig.addSkill(3).groundConditionId = 7;
    tav::SkillDef& slash = rig.addSkill(4, 0x40000000, 1000, tav::SkillDef::TYPE_SLASH_SUMMON);
    slash.typeParam = std::vector<int32_t>{12};
    slash.groundConditionId = -1;
    rig.addRobo(10, 1000, 0, 1, 2);
    rig.addRobo(11, 1000, 0, 1, 3);
    rig.addRobo(12, 1000, 0, 1, 4);

    struct Case {
        std::vector<int32_t> enemies;
        int32_t groundCondition;
    };
    const Case cases[] = {
        {{10}, -1},      // summons itself and 11: loads once each, and 11's trap is not the stage's
        {{12, 12}, -1},  // a slash summon of 12 by 12
        {{11}, 7},       // 11 in a wave of its own lays its trap
        {{10, 11}, 7},
    };
    for (const Case& c : cases) {
        tav::SingleBattleArranger stage(zoneOf(c.enemies), 0, std::nullopt);
        EXPECT_EQ(stage.getEnemySideGroundCondtionId(), c.groundCondition) << c.enemies.size() << " " << c.enemies[0];
    }
}

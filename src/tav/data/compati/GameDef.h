// The root of the settings file: its version, the text dictionary, the rank tables, the rules,
// the definition tables keyed by id, the zones of match and raid battles, the leagues, the
// platform achievement ids and the guild settings.
#pragma once

#include "tav/data/compati/AchievementDef.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/RefreshCacheDef.h"
#include "tav/data/compati/RuleDef.h"

namespace tav {

// The fields of free type (Any, AnyList, AnyIntTable) hold definition records whose classes are
// declared with the definition records: each becomes Rec<X>, RecList<X> or IntTable<X> then, with
// X the class its comment names.
#define TAV_GAMEDEF_FIELDS(F)                         \
    F(I32, version)                                   \
    F(Rec<DictDef>, dict)                             \
    F(Rec<PlayerRankDef>, playerRank)                 \
    F(Rec<RuleDef>, rule)                             \
    F(AnyIntTable, roboTable)           /* RoboDef */ \
    F(AnyIntTable, weaponTable)         /* WeaponDef */ \
    F(AnyIntTable, skillTable)          /* SkillDef */ \
    F(AnyIntTable, zoneTable)           /* ZoneDef */ \
    F(AnyIntTable, goodsTable)          /* ShopGoodsDef */ \
    F(AnyIntTable, missionTable)        /* MissionDef */ \
    F(AnyIntTable, dailyMissionTable)   /* MissionDef */ \
    F(AnyIntTable, eventMissionTable)   /* MissionDef */ \
    F(IntTable<ExperienceDef>, experienceTable)       \
    F(AnyIntTable, gachaTable)          /* ShopGachaDef */ \
    F(AnyIntTable, battleRewardTable)   /* BattleRewardDef */ \
    F(AnyIntTable, upgradeItemTable)    /* UpgradeItemDef */ \
    F(AnyIntTable, metalShopTable)      /* MetalShopDef */ \
    F(AnyIntTable, planetTable)         /* PlanetDef */ \
    F(AnyIntTable, battleItemShopTable) /* BattleItemShopDef */ \
    F(AnyIntTable, talkTable)           /* TalkDef */ \
    F(AnyIntTable, boostShopItemTable)  /* BoostShopItemDef */ \
    F(IntTable<RefreshCacheDef>, refreshCacheTable)   \
    F(AnyIntTable, linkBannerTable)     /* LinkBannerDef */ \
    F(Any, ghostZone)                   /* ZoneDef */ \
    F(AnyList, leagues)                 /* LeagueDef */ \
    F(AnyIntTable, eventBannerTable)    /* EventBannerSettingDef */ \
    F(Any, raidZone)                    /* ZoneDef */ \
    F(AnyIntTable, challengeCubeTable)  /* ChallengeCubeDef */ \
    F(Rec<AchievementDef>, achievement)               \
    F(AnyIntTable, rankPrizeTable)      /* RankPrizeDef */ \
    F(Any, guildSettingDef)             /* GuildSettingDef */ \
    F(AnyIntTable, groundConditionTable) /* GroundConditionDef */

struct GameDef {
    TAV_RECORD(GameDef, 10, TAV_GAMEDEF_FIELDS)
};

} // namespace tav

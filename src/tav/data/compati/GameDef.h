// The root of the settings file: its version, the text dictionary, the rank tables, the rules,
// the definition tables keyed by id, the zones of match and raid battles, the leagues, the
// platform achievement ids and the guild settings.
#pragma once

#include "tav/data/compati/AchievementDef.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/BattleRewardDef.h"
#include "tav/data/compati/BoostShopItemDef.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/EventBannerSettingDef.h"
#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/GroundConditionDef.h"
#include "tav/data/compati/GuildSettingDef.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/LinkBannerDef.h"
#include "tav/data/compati/MetalShopDef.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/data/compati/RankPrizeDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/RefreshCacheDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ShopGachaDef.h"
#include "tav/data/compati/ShopGoodsDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/UpgradeItemDef.h"
#include "tav/data/compati/WeaponDef.h"
#include "tav/data/compati/ZoneDef.h"

namespace tav {

// Each entry hands F a wire type and a member name, and the preprocessor visits them in the order
// written, so an expansion that handles the fields in turn keeps that order. Every line but the
// last needs its trailing backslash, and a line comment inside the list would swallow the entries
// after it, because lines are joined before comments are removed. One definition type can serve
// several fields: MissionDef fills three tables, and ZoneDef fills zoneTable as well as the single
// records ghostZone and raidZone.
#define TAV_GAMEDEF_FIELDS(F)                            \
    F(I32, version)                                      \
    F(Rec<DictDef>, dict)                                \
    F(Rec<PlayerRankDef>, playerRank)                    \
    F(Rec<RuleDef>, rule)                                \
    F(IntTable<RoboDef>, roboTable)                      \
    F(IntTable<WeaponDef>, weaponTable)                  \
    F(IntTable<SkillDef>, skillTable)                    \
    F(IntTable<ZoneDef>, zoneTable)                      \
    F(IntTable<ShopGoodsDef>, goodsTable)                \
    F(IntTable<MissionDef>, missionTable)                \
    F(IntTable<MissionDef>, dailyMissionTable)           \
    F(IntTable<MissionDef>, eventMissionTable)           \
    F(IntTable<ExperienceDef>, experienceTable)          \
    F(IntTable<ShopGachaDef>, gachaTable)                \
    F(IntTable<BattleRewardDef>, battleRewardTable)      \
    F(IntTable<UpgradeItemDef>, upgradeItemTable)        \
    F(IntTable<MetalShopDef>, metalShopTable)            \
    F(IntTable<PlanetDef>, planetTable)                  \
    F(IntTable<BattleItemShopDef>, battleItemShopTable)  \
    F(IntTable<TalkDef>, talkTable)                      \
    F(IntTable<BoostShopItemDef>, boostShopItemTable)    \
    F(IntTable<RefreshCacheDef>, refreshCacheTable)      \
    F(IntTable<LinkBannerDef>, linkBannerTable)          \
    F(Rec<ZoneDef>, ghostZone)                           \
    F(RecList<LeagueDef>, leagues)                       \
    F(IntTable<EventBannerSettingDef>, eventBannerTable) \
    F(Rec<ZoneDef>, raidZone)                            \
    F(IntTable<ChallengeCubeDef>, challengeCubeTable)    \
    F(Rec<AchievementDef>, achievement)                  \
    F(IntTable<RankPrizeDef>, rankPrizeTable)            \
    F(Rec<GuildSettingDef>, guildSettingDef)             \
    F(IntTable<GroundConditionDef>, groundConditionTable)

// Holds the tables and leaves questions about one entry to that entry's own type: MissionDef works
// out goals and rewards, GroundConditionDef the state of a cell. A new definition type in the list
// also needs its header included above.
struct GameDef {
    // The list's name stands here without parentheses, so the preprocessor passes it on unexpanded
    // and TAV_RECORD can apply it with an F of its own.
    TAV_RECORD(GameDef, 10, TAV_GAMEDEF_FIELDS)
};

} // namespace tav

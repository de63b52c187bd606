// Every record class that has been declared, as one type list: the tag table is built from it and
// the record tests walk it. A new record class is added here (and nowhere else) to be known.
#pragma once

#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/AchievementDef.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/BattleRewardDef.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/BoostShopItemDef.h"
#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/ChallengeCubeUnlockRewardData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/ClearedNumRewardDef.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/EventBannerSettingDef.h"
#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/FirstLoginInfo.h"
#include "tav/data/compati/GachaRewardData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GarageResultData.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/GroundConditionDef.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/GuildFlagData.h"
#include "tav/data/compati/GuildSettingDef.h"
#include "tav/data/compati/ImpactDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/LinkBannerDef.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/LoginPresentItemDef.h"
#include "tav/data/compati/LoginPresentRewardData.h"
#include "tav/data/compati/MatchBattlePrizeDef.h"
#include "tav/data/compati/MetalShopDef.h"
#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/RaidBattleData.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidDefeatRewardDef.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/RaidRankingData.h"
#include "tav/data/compati/RankPrizeDef.h"
#include "tav/data/compati/RankPrizeItemDef.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/ReceivedPrivateMailData.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/RefreshCacheDef.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/RoboAIParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RoboUnlockParam.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ShopGachaData.h"
#include "tav/data/compati/ShopGachaDef.h"
#include "tav/data/compati/ShopGoodsDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/StepDataTableDef.h"
#include "tav/data/compati/StrellPacket.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/TalkSentenceDef.h"
#include "tav/data/compati/UpgradeExtraItemDef.h"
#include "tav/data/compati/UpgradeItemDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/UserMissionData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/WeaponDef.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/data/compati/ServletConstants.h"

#include <tuple>

namespace tav {

using AllRecords = std::tuple<GameDef, DictDef, ExperienceDef, ItemParam, ProbableItemDef, PlayerRankDef, RuleDef,
                              LinearDataTableDef, StepDataTableDef, StrellPacket, BattleRoboData, BattleDeckData,
                              RoboData, DeckData, RefreshCacheDef, AchievementDef, RoboDef, RoboAIParam,
                              RoboUnlockParam, WeaponDef, ImpactDef, SkillDef, AbilityDef, GroundConditionDef,
                              ZoneDef, CampaignDef, CampaignWaveParam, CampaignEnemyParam, CampaignEscapeEnemyParam,
                              CampaignClearRankParam, ClearedNumRewardDef, BattleRewardDef, PlanetDef, TalkDef,
                              TalkSentenceDef, RaidGroupDef, RaidDefeatRewardDef, ShopGoodsDef, ShopGachaDef,
                              UpgradeItemDef, UpgradeExtraItemDef, MetalShopDef, MetalShopItemDef, BattleItemShopDef,
                              BoostShopItemDef, ReinforcedRoboDef, MissionDef, LoginPresentDef, LoginPresentItemDef,
                              LeagueDef, LeagueWinsRewardDef, MatchBattlePrizeDef, RankPrizeDef, RankPrizeItemDef,
                              LinkBannerDef, EventBannerSettingDef, ChallengeCubeDef, GuildSettingDef,
                              ChallengeCubeData, ChallengeCubeUnlockRewardData, ChallengeCubeUnlockingDeviceData,
                              EventBannerData, FirstLoginInfo, GachaRewardData, GarageResultData, GhostBattleData,
                              GhostBattleInfo, GuildChatLogData, GuildData, GuildFlagData, LoginPresentRewardData,
                              NoticeFlagData, RaidBattleData, RaidBattleInfo, RaidRankingData, RankingRecord,
                              ReceivedPrivateMailData, ReceivedSystemMailData, RewardData, ShopGachaData, StaminaData,
                              UserData, UserMissionData, UserProfileData, ServletConstants>;

} // namespace tav

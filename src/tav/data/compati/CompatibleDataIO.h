// The tagged value format: a 16-bit tag and a body whose layout the tag fixes, big-endian. The
// codec reads and writes one tagged value at a buffer's position; it keeps no state of its own.
#pragma once

#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/Value.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tav {

class CompatibleDataIO {
public:
    // The compatibility number of this format and of the record layouts; never inside a value.
    static constexpr uint32_t CURRENT_VERSION = 31;

    static constexpr int16_t ID_NULL = 0;
    static constexpr int16_t ID_OBJECT_ARRAY = 1;
    static constexpr int16_t ID_INT_ARRAY = 2;
    static constexpr int16_t ID_SHORT_ARRAY = 3;
    static constexpr int16_t ID_ByteArray = 4;
    static constexpr int16_t ID_FLOAT_ARRAY = 5;
    static constexpr int16_t ID_String = 6;
    static constexpr int16_t ID_INTTABLE = 7;
    static constexpr int16_t ID_HASHMAP = 8;
    static constexpr int16_t ID_GameDef = 10;
    static constexpr int16_t ID_DictDef = 11;
    static constexpr int16_t ID_RoboDef = 12;
    static constexpr int16_t ID_RoboAIParam = 13;
    static constexpr int16_t ID_RoboUnlockParam = 14;
    static constexpr int16_t ID_WeaponDef = 15;
    static constexpr int16_t ID_SkillDef = 16;
    static constexpr int16_t ID_ImpactDef = 17;
    static constexpr int16_t ID_ZoneDef = 18;
    static constexpr int16_t ID_CampaignDef = 19;
    static constexpr int16_t ID_CampaignWaveParam = 20;
    static constexpr int16_t ID_CampaignEnemyParam = 21;
    static constexpr int16_t ID_ShopGoodsDef = 22;
    static constexpr int16_t ID_MissionDef = 23;
    static constexpr int16_t ID_ExperienceDef = 24;
    static constexpr int16_t ID_ShopGachaDef = 25;
    static constexpr int16_t ID_LoginPresentDef = 26;
    static constexpr int16_t ID_LoginPresentItemDef = 27;
    static constexpr int16_t ID_ItemParam = 28;
    static constexpr int16_t ID_ProbableItemDef = 29;
    static constexpr int16_t ID_AbilityDef = 30;
    static constexpr int16_t ID_PlayerRankDef = 31;
    static constexpr int16_t ID_RuleDef = 32;
    static constexpr int16_t ID_BattleRewardDef = 33;
    static constexpr int16_t ID_LinearDataTableDef = 34;
    static constexpr int16_t ID_StepDataTableDef = 35;
    static constexpr int16_t ID_ClearedNumRewardDef = 36;
    static constexpr int16_t ID_UpgradeItemDef = 37;
    static constexpr int16_t ID_MetalShopDef = 38;
    static constexpr int16_t ID_MetalShopItemDef = 39;
    static constexpr int16_t ID_PlanetDef = 40;
    static constexpr int16_t ID_CampaignEscapeEnemyParam = 41;
    static constexpr int16_t ID_TalkDef = 42;
    static constexpr int16_t ID_TalkSentenceDef = 43;
    static constexpr int16_t ID_BattleItemShopDef = 44;
    static constexpr int16_t ID_MatchBattlePrizeDef = 45;
    static constexpr int16_t ID_LeagueDef = 46;
    static constexpr int16_t ID_LeagueWinsRewardDef = 47;
    static constexpr int16_t ID_BoostShopItemDef = 48;
    static constexpr int16_t ID_StrellPacket = 49;
    static constexpr int16_t ID_BattleRoboData = 50;
    static constexpr int16_t ID_BattleDeckData = 51;
    static constexpr int16_t ID_ServletConstants = 52;
    static constexpr int16_t ID_FirstLoginInfo = 53;
    static constexpr int16_t ID_UserData = 54;
    static constexpr int16_t ID_NoticeFlagData = 55;
    static constexpr int16_t ID_StaminaData = 56;
    static constexpr int16_t ID_RoboData = 57;
    static constexpr int16_t ID_DeckData = 58;
    static constexpr int16_t ID_UserProfileData = 59;
    static constexpr int16_t ID_RewardData = 60;
    static constexpr int16_t ID_GachaRewardData = 61;
    static constexpr int16_t ID_LoginPresentRewardData = 62;
    static constexpr int16_t ID_GarageResultData = 63;
    static constexpr int16_t ID_GhostBattleData = 64;
    static constexpr int16_t ID_ReceivedSystemMailData = 65;
    static constexpr int16_t ID_ReceivedPrivateMailData = 66;
    static constexpr int16_t ID_RankingRecord = 67;
    static constexpr int16_t ID_GhostBattleInfo = 68;
    static constexpr int16_t ID_ShopGachaData = 69;
    static constexpr int16_t ID_UserMissionData = 70;
    static constexpr int16_t ID_RefreshCacheDef = 71;
    static constexpr int16_t ID_CampaignClearRankParam = 72;
    static constexpr int16_t ID_UpgradeExtraItemDef = 73;
    static constexpr int16_t ID_LinkBannerDef = 74;
    static constexpr int16_t ID_EventBannerSettingDef = 75;
    static constexpr int16_t ID_ReinforcedRoboDef = 76;
    static constexpr int16_t ID_EventBannerData = 77;
    static constexpr int16_t ID_RaidGroupDef = 78;
    static constexpr int16_t ID_RaidBattleInfo = 79;
    static constexpr int16_t ID_RaidDefeatRewardDef = 80;
    static constexpr int16_t ID_AchievementDef = 81;
    static constexpr int16_t ID_ChallengeCubeDef = 82;
    static constexpr int16_t ID_ChallengeCubeData = 83;
    static constexpr int16_t ID_ChallengeCubeUnlockingDeviceData = 84;
    static constexpr int16_t ID_ChallengeCubeUnlockRewardData = 85;
    static constexpr int16_t ID_RaidRankingData = 86;
    static constexpr int16_t ID_RankPrizeDef = 87;
    static constexpr int16_t ID_RankPrizeItemDef = 88;
    static constexpr int16_t ID_RaidBattleData = 89;
    static constexpr int16_t ID_GuildData = 90;
    static constexpr int16_t ID_GuildChatLogData = 91;
    static constexpr int16_t ID_GuildFlagData = 92;
    static constexpr int16_t ID_GuildSettingDef = 93;
    static constexpr int16_t ID_GroundConditionDef = 94;

    // Deeper nesting than this is refused, so hostile bytes cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 64;
    // The most entries a list or map can carry: its count travels as 16 bits.
    static constexpr size_t MAX_COUNT = 32767;

    // Writes one tagged value as the game's writer does. `kind` names the tag for lists (1, 2, 3,
    // 5), maps (7, 8) and byte strings (4); -1 takes the value's own tag. A value without a tag of
    // its own, written without a kind, is logged and nothing is written.
    static void write(ByteBuffer& buffer, const Value& value, int kind = -1);
    // Writes one tagged value in the layout the reader takes: every element of a tag-1 list tagged,
    // records in their reader layout, and a list or map without a named kind under the tag that fits.
    static void encode(ByteBuffer& buffer, const Value& value, int kind = -1);
    // Reads one tagged value and advances past it. Bad bytes throw DecodeError; an unknown tag is
    // logged and read as absent, with the position right after the tag.
    static Value read(ByteBuffer& buffer);
    // The rest of `read` once the tag has been taken.
    static Value readBody(ByteBuffer& buffer, int16_t tag);

    // The tag a value carries by itself: 0 absent, the record's tag, 6 text, 4 byte string, else -1.
    static int getClassID(const Value& value);
    static uint32_t countKeys(const Value& map);

    // Reads a list or map count: an int16 taken as unsigned 32 bits, checked against the bytes
    // left (each entry needs at least `entryBytes`) before anything is stored.
    static uint32_t readCount(ByteBuffer& buffer, size_t entryBytes);
    static void writeCount(ByteBuffer& buffer, size_t count);
    // Rounded to the nearest single; beyond the single range, an infinity.
    static float toFloat32(double value);

    // Where the codec's log lines go (standard error until set).
    static void setLogSink(std::function<void(const std::string&)> sink);
    static void log(const std::string& line);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // Held while a tagged value is read; refuses nesting beyond MAX_DEPTH.
    class Nesting {
    public:
        explicit Nesting(ByteBuffer& buffer);
        ~Nesting() { --buffer_.depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        ByteBuffer& buffer_;
    };
};

} // namespace tav

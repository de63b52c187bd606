// The bytes of every record the server sends or the client writes, built by hand field by field
// with a distinct value in each, independently of the record declarations: a field declared at the
// wrong width, in the wrong place or under another name fails here, where a round trip through the
// declaration alone would pass.
#include "support/RecordSamples.h"
#include "tav/data/compati/AllRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>

using namespace tav;
using tavtest::toHex;

namespace {

using Bytes = std::vector<uint8_t>;

// One field (or one list element) as it travels: the layout `read` takes, what the game's `write`
// gives (none when it refuses), and the record's JSON form of it.
struct Piece {
    // The key under which rec() stores this piece in the parent's JSON; list elements and
    // top-level records leave it empty.
    std::string name;
    std::string className; // set for a tagged record
    // The reader's layout, which encode must also give back. For a tagged record it starts with
    // the two tag bytes.
    Bytes bytes;
    // Once this is empty, every record or list built around the piece loses its written form too,
    // because one refused part refuses the whole.
    std::optional<Bytes> written;
    Json json;
    // Set by ints() alone, so that list() can tell a nested number list, which the writer refuses,
    // from other untagged pieces.
    bool numberList = false;
};

// Big-endian, highest byte first, keeping just the low `width` bytes: be(300, 2) gives 01 2C. The
// width may be at most 8, because a shift by 64 or more is undefined for a 64-bit value.
Bytes be(uint64_t value, int width)
{
    Bytes out;
    for (int i = width - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
    return out;
}

// Takes the left side by value and appends to that copy, so neither operand changes and calls can
// be chained.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds a piece whose reader and writer forms are the same, which holds for scalars, texts,
// number lists and byte strings.
Piece plain(std::string name, Bytes bytes, Json json)
{
    // The copy has to be made before the return: the braces are evaluated left to right, so
    // `bytes` would already be moved from when the written form is filled.
    Bytes copy = bytes;
    return {std::move(name), "", std::move(bytes), std::move(copy), std::move(json)};
}

// Negative values travel as two's complement while the JSON keeps the sign: -3 goes out as FD and
// is expected back as -3. The same holds for the wider integers below.
Piece i8(std::string name, int v) { return plain(std::move(name), be(uint8_t(v), 1), v); }
Piece i16(std::string name, int v) { return plain(std::move(name), be(uint16_t(v), 2), v); }
Piece i32(std::string name, int32_t v) { return plain(std::move(name), be(uint32_t(v), 4), v); }
// Sends the IEEE 754 bit pattern itself, so a fraction or a sign has to survive exactly rather
// than within a tolerance.
Piece f64(std::string name, double v) { return plain(std::move(name), be(std::bit_cast<uint64_t>(v), 8), v); }
Piece flag(std::string name, bool v) { return plain(std::move(name), be(v ? 1 : 0, 1), v); }
// Tag 0 with nothing after it. It stands for an absent record, list or free value, and the JSON
// shows null.
Piece none(std::string name) { return plain(std::move(name), be(0, 2), nullptr); }

// A text has no tag: a 2-byte length counted in bytes, then the characters. "Bo" becomes 00 02 42
// 6F.
Piece text(std::string name, const std::string& v)
{
    return plain(std::move(name), be(v.size(), 2) + Bytes(v.begin(), v.end()), v);
}

// A number list under tag 2 (int32 elements) or 3 (int16 elements).
Piece ints(std::string name, const std::vector<int32_t>& values, int tag = 2)
{
    // Tag and count take 2 bytes each, whatever the element width. {2, 0, -5} under tag 3 becomes
    // 00 03 00 03 00 02 00 00 FF FB; under tag 2 each element would take 4 bytes.
    Bytes bytes = be(uint16_t(tag), 2) + be(values.size(), 2);
    for (int32_t v : values)
        bytes = bytes + be(uint32_t(v), tag == 2 ? 4 : 2);
    Piece piece = plain(std::move(name), bytes, values);
    // Has no effect on the list as a record field; it matters when list() receives this piece as
    // an element.
    piece.numberList = true;
    return piece;
}

// Tag 4 is followed by a 4-byte count, unlike the 2-byte count of the number lists: {0x41} becomes
// 00 04 00 00 00 01 41. The JSON lists each byte as an unsigned number, so 0x87 is expected as
// 135.
Piece byteString(std::string name, const Bytes& values)
{
    Json json = Json::array();
    for (uint8_t v : values)
        json.push_back(int(v));
    return plain(std::move(name), be(4, 2) + be(values.size(), 4) + values, json);
}

// A tagged record, its fields in wire order.
Piece rec(std::string name, const std::string& className, const std::vector<Piece>& fields)
{
    // The tag comes from the registry, so a wrong tag number is not caught here; names, order and
    // widths are spelled out by hand. The class name must be registered, because the result is
    // dereferenced at once.
    const RecordType* type = RecordTypes::byName(className);
    // Both forms begin with the tag. The test later strips it from a top-level record, while a
    // nested record keeps it.
    Piece piece{std::move(name), className, be(uint16_t(type->tag), 2), be(uint16_t(type->tag), 2), Json::object()};
    // Fields are joined in the order given, with no padding or separators, so the order of the
    // vector is the wire order being tested.
    for (const Piece& field : fields) {
        piece.bytes = piece.bytes + field.bytes;
        // When one field has no written form the whole record has none, and later fields cannot
        // bring it back.
        if (piece.written && field.written)
            piece.written = *piece.written + *field.written;
        else
            piece.written.reset();
        piece.json[field.name] = field.json;
    }
    return piece;
}

// A tag-1 list whose elements each carry their tag, as the reader takes it. The game's writer
// leaves the element tags out when element 0 is a record (and then refuses an element that is
// not one), and has no tag for a list element.
// `freeType` lists show records in JSON under their class name.
Piece list(std::string name, const std::vector<Piece>& elements, bool freeType = false)
{
    // The class name stays empty, so a list placed inside another list does not count as a record.
    // Both forms start with tag 1 and a 2-byte count.
    Piece piece{std::move(name), "", be(1, 2) + be(elements.size(), 2), be(1, 2) + be(elements.size(), 2),
                Json::array()};
    // The first element alone decides for the whole list. An empty list, or one led by an absent
    // value, is not bare.
    const bool bare = !elements.empty() && !elements.front().className.empty();
    for (const Piece& element : elements) {
        piece.bytes = piece.bytes + element.bytes;
        // Two cases have no written form: a number list as an element, and a non-record, an absent
        // value included, in a list led by a record.
        const bool refused = element.numberList || (bare && element.className.empty());
        // In a bare list the first two bytes of each element's written form, its tag, are skipped.
        // Two ItemParam elements thus take 4 bytes less than in the reader's form, while a list
        // led by an absent value keeps both forms equal.
        if (refused || !piece.written || !element.written)
            piece.written.reset();
        else
            piece.written = *piece.written + (bare ? Bytes(element.written->begin() + 2, element.written->end())
                                                   : *element.written);
        // A free-type list wraps a record as {"ItemParam": {...}}, since its elements need not
        // share one class. An absent element stays a plain null.
        piece.json.push_back(freeType && !element.className.empty() ? Json{{element.className, element.json}}
                                                                    : element.json);
    }
    return piece;
}

// An inline int-keyed table: no tag before the count, where the game's writer puts tag 7.
Piece table(std::string name, const std::vector<std::pair<int32_t, Piece>>& entries)
{
    // The two forms differ by the two bytes 00 07 alone; the count, keys and entries that follow
    // are laid out alike.
    Piece piece{std::move(name), "", be(entries.size(), 2), be(7, 2) + be(entries.size(), 2), Json::object()};
    for (const auto& [key, element] : entries) {
        // The key is a 4-byte integer and the entry keeps its own tag, in the written form as
        // well: unlike list(), a table does not strip it. Key 7 with a RoboData starts 00 00 00
        // 07, then the tag.
        piece.bytes = piece.bytes + be(uint32_t(key), 4) + element.bytes;
        // Dereferenced without a check, so an entry must be a piece that the writer accepts.
        piece.written = *piece.written + be(uint32_t(key), 4) + *element.written;
        piece.json[std::to_string(key)] = element.json;
    }
    return piece;
}

// An unnamed ItemParam for use as a list element; where the record is a named field, it is spelled
// out with rec().
Piece item(int kind, int id, int num, int bgtype)
{
    return rec("", "ItemParam", {i32("kind", kind), i32("id", id), i32("num", num), i8("bgtype", bgtype)});
}

// The exp is derived from the level and the time from the key, so robos with different levels and
// keys also differ there. Adding 0.5 is exact in a double of this size and would be lost if the
// time passed through an integer.
Piece robo(int id, int key, int level)
{
    return rec("", "RoboData",
               {i32("roboId", id), i32("uniqueKey", key), i32("level", level), i32("exp", level * 11),
                i8("evolutionGrade", 2), i8("appearNum", 3), i8("skillIndex", -1), i8("favorite", 2),
                f64("acquiredTime", 1.6e12 + key + 0.5)});
}

// Serves both as a named field and, with an empty name, as a list element or a top-level record.
// Only the uid varies between uses.
Piece profile(std::string name, int uid)
{
    return rec(std::move(name), "UserProfileData",
               {i32("encodedUid", uid), text("playerName", "Bo"), text("comment", "yo"),
                f64("lastPlayTime", 1.7e12 + 0.25), i32("leaderRoboId", 10), i16("leaderRoboLevel", 45),
                i8("leaderRoboEvolutionGrade", -2), i16("numClearedMainZones", 12), i16("playerRank", -30),
                i8("followState", 3), i16("numFollowers", 17), i32("rescueNum", 5), i32("rescuedNum", 6),
                i32("guildID", 77), i32("guildPosition", 2), f64("joinedTime", 1.5e12 + 0.75),
                flag("online", true)});
}

Piece ranking(int point, int uid)
{
    // The param packs two numbers: leader robo id 10 in the upper 16 bits and rank 23 in the lower
    // 16, together 655383.
    return rec("", "RankingRecord",
               {i32("point", point), i32("uid", uid), text("playerName", "R" + std::to_string(uid)),
                i32("param", 10 * 65536 + 23)});
}

// The body is always 4 + 1 + 1 + 2 + 1 + 1 = 10 bytes. A numCombines of -1 travels as FF.
Piece battleRobo(int id, int costRate, int combines, int level, int grade, bool supporter)
{
    return rec("", "BattleRoboData",
               {i32("roboId", id), i8("costRate", costRate), i8("numCombines", combines), i16("level", level),
                i8("evolutionGrade", grade), flag("supporter", supporter)});
}

// Nine 2-byte fields come before three 1-byte ones, a body of 21 bytes. The negative ids, colour
// index and alignment show that both widths are read as signed.
Piece flagData(std::string name)
{
    return rec(std::move(name), "GuildFlagData",
               {i16("guildIconBaseID", 24), i16("guildIconDecorID", 15), i16("guildIconMainID", -1),
                i16("guildIconBaseScale", 1), i16("guildIconDecorScale", 2), i16("guildIconMainScale", 0),
                i16("guildIconBaseColorIndex", 6), i16("guildIconDecorColorIndex", 3),
                i16("guildIconMainColorIndex", -5), i8("guildIconBaseAlignment", 4), i8("guildIconDecorAlignment", 8),
                i8("guildIconMainAlignment", -1)});
}

// Sets the first two bytes and the last one, so a shift by one position or a dropped final byte
// shows up in the comparison.
Bytes notices()
{
    Bytes flags(16, 0);
    flags[0] = 0x12;
    flags[1] = 0x21;
    flags[15] = 0x51;
    return flags;
}

// One entry per record under test, with an empty name at the top level. A field added to one of
// these records has to be added here at the same position, or the name and byte checks fail.
std::vector<Piece> records()
{
    // The field name is part of the piece, so this list can be reused in each record that has a
    // field called "items".
    const Piece twoItems = list("items", {item(1, 1500, 0, 0), item(7, 1, 3, 1)});
    // Led by a record, so the written form leaves out the element tags, while the JSON names the
    // class of each element.
    const Piece twoParams = list("param", {item(1, 1500, 0, 0), item(7, 1, 3, 0)}, true);
    // Led by an absent value, every element keeps its tag in the writer's form too.
    const Piece nullLedParams = list("param", {none(""), item(2, 1, 4, 0)}, true);
    return {
        rec("", "UserData",
            {i32("uid", 1001), i32("encodedUid", 2002), text("playerName", "Ann"), i16("playerRank", 33),
             i32("rankPoint", 4004), i32("money", 5005), i32("chargeMetal", 6006), i32("freeMetal", 7007),
             ints("gachaTicket", {0, 3, 0, 9}),
             rec("stamina", "StaminaData",
                 {i16("currentValue", 120), i16("maxChargeableValue", 100), i32("nextChargeTimeRest", -1)}),
             i32("roboMaxNum", 512), i32("maxRobos", 256), table("roboMap", {{7, robo(10, 7, 30)}}),
             byteString("mainZoneClearFlags", {1, 3, 0x87}), byteString("eventZoneClearFlags", {0x41}),
             byteString("extraZoneClearFlags", {0x83, 0}), ints("upgradeCounts", {2, 0, -5}, 3),
             list("decks", {rec("", "DeckData", {ints("robos", {7, 0, 0, 0, 0, 0, 0, 0})}),
                            rec("", "DeckData", {none("robos")})}),
             i32("currentDeckIndex", 1), i32("currentMatchDeckIndex", -1), i32("currentRaidDeckIndex", 2),
             f64("nextDailyPresentTime", 1.7e12 + 0.5), i32("timeZoneOffset", 32400000), i8("leagueId", -3),
             i32("leaguePoint", 1500), i32("maxLeaguePoint", 1800), i16("leagueSeriesVictories", -3),
             i16("maxLeagueSeriesVictories", -1), byteString("materialItems", {9}),
             byteString("battleItems", {0, 15, 2, 1}), ints("boostRestTimes", {0, 259200000}),
             rec("noticeFlagData", "NoticeFlagData", {byteString("noticeFlags", notices())}),
             ints("acquiredRobo", {1, 4, 12}), i32("acquiredRoboNum", 3), ints("gachaPlayCounts", {0, 2}, 3),
             f64("redrawGachaStartTime", 1.6e12 + 0.25), text("profileComment", "hi"), i32("pushFlags", 5),
             i32("maxChallengeCubes", 10),
             table("challengeCubeMap", {{41, rec("", "ChallengeCubeData",
                                                 {i32("id", 3), i32("uniqueKey", 41), i32("restRequiredStamina", -2),
                                                  f64("acquiredTime", 1.65e12 + 0.5)})}}),
             list("challengeCubeUnlockingDevice",
                  {rec("", "ChallengeCubeUnlockingDeviceData", {i32("id", 0), i32("cubeKey", 41), i32("restUsableNum", -1)})}),
             text("locale", "en"), i32("maxFollowNum", 30), i32("maxFollowerNum", 60), i32("guildID", 77),
             i8("guildPosition", -1), i32("guildChatLogIndex", 88)}),
        profile("", 12345),
        rec("", "FirstLoginInfo",
            {text("name", "Ann"), text("timeZone", "JST"), text("pushToken", "tok"), text("locale", "ja")}),
        rec("", "RewardData",
            {i32("exp", 120), i32("money", 300), i32("rankPoint", 15), i32("rankupRewardMetal", 5),
             profile("supportedRecommendUserProfile", 54321), flag("isMaxFollowNum", true), twoItems, twoParams,
             byteString("rewardTypes", {0, 1}), ints("isExcessFlags", {0, 1}), i32("rewardBoostValue", 50),
             i32("clearRankId", -1), i8("normalItemCount", -1), i32("raidBossId", 501), i32("raidBossLevel", 20),
             flag("isDefeatRaidBoss", false), i32("dummyRodoId", 12), flag("isGuildRaidBattle", true)}),
        rec("", "GachaRewardData",
            {i32("type", 1), i32("expense", 300), rec("expense_ticket", "ItemParam",
                                                      {i32("kind", 7), i32("id", 2), i32("num", 1), i8("bgtype", 0)}),
             twoItems, twoParams, i32("bonusFlags", 5), list("extraItems", {}), list("extraParam", {}, true),
             flag("existsSendMailItem", true), flag("redraw", false), i32("decisionGachaNumber", 2),
             flag("decisionFlag", true), flag("sendExternalPresentCode", false)}),
        rec("", "LoginPresentRewardData", {i32("index", 4), twoItems, nullLedParams, flag("sentMail", true)}),
        rec("", "GarageResultData", {i32("currentDeckIndex", 2), ints("decks", {7, 8, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0})}),
        rec("", "GhostBattleData",
            {list("robos", {battleRobo(10, 50, 0, 12, 1, false), battleRobo(11, 100, -1, 300, 4, true)}),
             ints("positions", {0, 8}), i32("energyInterval", 2500), i32("initialEnergy", 3),
             text("playerName", "Rival"), i32("point", 1200)}),
        rec("", "GhostBattleInfo",
            {i32("myLeagueId", 2), i32("myPoint", 1300), i32("myRoughPlace", 0), i32("seriesVictories", 4),
             list("topRecords", {ranking(2000, 1), ranking(1900, 2)}),
             rec("rivalRecord", "RankingRecord",
                 {i32("point", 1250), i32("uid", 3), text("playerName", "Cy"), i32("param", 23)})}),
        rec("", "UserMissionData", {byteString("normalMissionProgress", {5, 6, 7})}),
        rec("", "ReceivedSystemMailData",
            {i8("type", 11), rec("item", "ItemParam", {i32("kind", 5), i32("id", 50), i32("num", 0), i8("bgtype", 1)}),
             text("title", "Gift"), text("url", "https://x/%FRIENDKEY%"), i32("uniqueKey", 9001),
             text("message", "for you"), f64("receivedTime", 1.7e12 + 0.125)}),
        rec("", "ReceivedPrivateMailData",
            {i32("sender", 2002), text("senderName", "Ann"), i32("isBidGuildID", -1), i32("uniqueKey", 9002),
             text("message", "hello"), f64("receivedTime", 1.7e12 + 0.375)}),
        rec("", "ChallengeCubeUnlockRewardData",
            {twoItems, twoParams, list("oldRobo", {robo(10, 7, 30)}), list("newRobo", {robo(10, 7, 31)}),
             list("evolutionRobo", {robo(11, 8, 1)}, true), flag("existsSendMailItem", true)}),
        rec("", "RaidBattleInfo",
            {i32("master", 2002), text("masterName", "Ann"), i32("uniqueKey", 31), none("raidGroup"), i32("level", 40),
             i32("hp", 9000), i32("maxHp", 12000), i32("rescueMinimumHp", 3000), i8("staminaConsumption", -2),
             i32("nextBattleRestTime", 60000), i32("restTime", 3600000), i32("rescueRestTime", 1800000),
             flag("isCountTime", true), flag("isMaster", false), flag("acquired", true),
             ints("userList", {2002, 3003}), list("scoreList", {ints("", {2002, 700}), ints("", {3003, 500})}),
             ints("subHpList", {501, 1200, 502, 800}), ints("subMaxHpList", {501, 1500, 502, 900})}),
        rec("", "RaidBattleData",
            {i32("id", 6), text("name", "Storm"), i32("bannerId", 14), ints("enemyHSB", {-30, 120, 90}),
             list("rankingParam", {ints("", {1, 87}), ints("", {3})})}),
        rec("", "RaidRankingData",
            {i32("period", 202612), i32("battleId", 6), i8("rankingId", -4), i32("point", 700), i32("place", 0),
             list("topRecords", {ranking(900, 4)})}),
        rec("", "GuildData",
            {i32("gid", 77), text("guildName", "Gale"), text("comment", "welcome"), i32("guildRank", 3),
             flag("activate", true), f64("createdTime", 1.4e12 + 0.5), list("guildMember", {profile("", 2002)}),
             flag("useKeyWord", false), flagData("guildFlagData"), flag("uploadToGuildBoard", true),
             text("keyWord", "key")}),
        rec("", "GuildChatLogData",
            {i32("encodingUid", 2002), text("playerName", "Ann"), text("message", "hey"),
             f64("date", 1.7e12 + 0.625), i32("type", 8)}),
        flagData(""),
        rec("", "ShopGachaData",
            {none("def"), i32("restTimeFromFirstLogin", 86400000), i32("restStartTime", 90), i32("restEndTime", -7),
             i32("restRedrawGachaTime", 300000), i32("restTime", 7200000), i32("remainingDecisionCount", 4),
             flag("decisionFlag", false), flag("enableDecisionGacha", true), flag("enableDecisionLuckyGacha", true)}),
        rec("", "EventBannerData",
            {text("bannerID", "bn01"), i32("planetID", -1), flag("visible", true), flag("personFlag", false),
             f64("startEpocTime", -1), f64("limitEpocTime", 1.8e12 + 0.5), text("endTimeStr", "0930"),
             i8("dialogType", -3), text("dialogTitle", "Event"), text("dialogMessage", "Come"),
             flag("dialogNavigate", true), i8("dialogBGColorType", 2), text("dialogImagePath", "img/e.png"),
             text("dialogURL", "https://a"), i32("eventId", 501), i8("finishType", 1),
             f64("finishTime", 1.9e12 + 0.25), i32("eventType", 7), ints("eventParam", {1, 0, 150}),
             flag("useDialog", true), text("dialogiOSURL", "https://i")}),
    };
}

} // namespace

// Each record goes from hand-built bytes to an object, and from there to JSON, to the reader's
// layout and to the writer's layout. The trace names the class, because all records share these
// assertions.
TEST(RuntimeRecordLayout, EachRecordReadsEncodesAndWritesItsFieldsInOrderAndWidth)
{
    for (const Piece& expected : records()) {
        SCOPED_TRACE(expected.className);
        const RecordType* type = RecordTypes::byName(expected.className);
        ASSERT_NE(type, nullptr);
        // The record functions work on bodies, so the two tag bytes that rec() put in front are
        // left out.
        const Bytes body(expected.bytes.begin() + 2, expected.bytes.end());
        ByteBuffer buffer(body);
        // The object is held as a void pointer and reached only through its RecordType, so the
        // loop needs no code for a particular class.
        const std::shared_ptr<void> record = type->create();
        type->read(record.get(), buffer);
        // A trailing field that the declaration lacks would leave bytes behind here without any
        // read failing.
        EXPECT_EQ(buffer.remaining(), 0u) << "the body is consumed exactly";

        // Same field names in the same order, each with the value placed at its offset.
        const Json json = type->toJson(record.get());
        // The names need a check of their own: the value lookup below returns null for a missing
        // key, which would match a field expected to be null, such as raidGroup.
        std::vector<std::string> names, expectedNames;
        for (auto it = json.begin(); it != json.end(); ++it)
            names.push_back(it.key());
        for (auto it = expected.json.begin(); it != expected.json.end(); ++it)
            expectedNames.push_back(it.key());
        EXPECT_EQ(names, expectedNames);
        for (auto it = expected.json.begin(); it != expected.json.end(); ++it)
            EXPECT_EQ(json.value(it.key(), Json()), it.value()) << it.key();

        ByteBuffer encoded;
        type->encode(record.get(), encoded);
        EXPECT_EQ(toHex(encoded.bytes()), toHex(body)) << "the reader layout comes back byte for byte";

        // The game's writer: tag 7 before the inline tables and bare bodies in lists led by a
        // record, which differ from the reader on purpose; lists of lists it refuses.
        ByteBuffer written;
        // RaidBattleInfo and RaidBattleData take this branch, because scoreList and rankingParam
        // are lists of number lists.
        if (!expected.written) {
            EXPECT_THROW(type->write(record.get(), written), EncodeError);
            // The refusal must undo the fields already written before the offending one, or a
            // caller's buffer would keep half a record.
            EXPECT_EQ(written.size(), 0u) << "nothing is left behind by a refused write";
            // Going on would dereference the empty written form.
            continue;
        }
        type->write(record.get(), written);
        EXPECT_EQ(toHex(written.bytes()), toHex(Bytes(expected.written->begin() + 2, expected.written->end())));
    }
}

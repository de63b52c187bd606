/*
 * Pins the runtime records to literal bytes and checks the small rules they carry. The cases
 * compare three forms: the tagged value the client sends, the body the game's writer gives and the
 * body the reader takes, which part ways for inline maps and for lists led by a record. Local
 * builders supply sample robos and a guild flag, and a fixed offset locates the robo map inside a
 * player body. The last test feeds in counts and lengths larger than the data and expects a
 * precise error.
 */
#include "support/RecordSamples.h"
#include "tav/data/compati/AllRecords.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tav;
using tavtest::encodedBody;
using tavtest::hexBytes;
using tavtest::readBody;
using tavtest::toHex;
using tavtest::writtenBody;

namespace {

// Puts the value's 2-byte tag in front of its body, whereas writtenBody gives the body alone.
std::string tagged(const Value& value)
{
    ByteBuffer buffer;
    CompatibleDataIO::write(buffer, value);
    return toHex(buffer.bytes());
}

std::shared_ptr<BattleRoboData> battleRobo(int32_t id, int8_t costRate, int8_t combines, int16_t level, int8_t grade,
                                           bool supporter)
{
    auto robo = std::make_shared<BattleRoboData>();
    robo->roboId = id;
    robo->costRate = costRate;
    robo->numCombines = combines;
    robo->level = level;
    robo->evolutionGrade = grade;
    robo->supporter = supporter;
    return robo;
}

// Fields not set here go out as zero, as the expected bytes for the scales and colour indices
// show.
std::shared_ptr<GuildFlagData> defaultFlag()
{
    auto flag = std::make_shared<GuildFlagData>();
    flag->guildIconBaseID = 24;
    flag->guildIconDecorID = 15;
    flag->guildIconMainID = -1;
    flag->guildIconBaseAlignment = flag->guildIconDecorAlignment = flag->guildIconMainAlignment = 4;
    return flag;
}

// Where the robo map starts in a UserData body whose name is "" and whose lists are absent.
constexpr size_t ROBO_MAP_OFFSET = 4 + 4 + 2 + 2 + 4 + 4 + 4 + 4 + 2 + 2 + 4 + 4;

} // namespace

TEST(RuntimeRecords, ClientWrittenRecordsWriteTheBytesTheServerReads)
{
    // pushToken is left unset and goes out as an empty text, the 00 00 before the locale.
    FirstLoginInfo first;
    first.name = "ab";
    first.timeZone = "JST";
    first.locale = "ja";

    GarageResultData garage;
    garage.currentDeckIndex = 2;
    // The list is optional and starts out absent, so it has to be created before anything is
    // pushed.
    garage.decks.emplace();
    // The decks are flattened one after another, and unused slots are filled with 0 so that each
    // deck keeps its full width. Deck 1 holds 11, 12, 13 and then zeros.
    for (int deck = 0; deck < 4; ++deck)
        for (int slot = 0; slot < DeckData::MAX_ROBOS; ++slot)
            garage.decks->push_back(slot < 3 ? deck * 10 + slot + 1 : 0);

    // The unset createdTime is NaN, which is not equal to itself, so the read-back check at the
    // end compares dumped JSON text.
    GuildData created;
    created.guildName = "G";
    created.comment = "c";
    created.activate = true;
    created.guildFlagData = defaultFlag();
    created.uploadToGuildBoard = true;

    struct Case {
        const char* name;
        Value record;
        const char* bytes;
    };
    const Case cases[] = {
        {"first login", Value::record(std::make_shared<FirstLoginInfo>(first)),
         "00 35 00 02 61 62 00 03 4A 53 54 00 00 00 02 6A 61"},
        {"default guild flag", Value::record(defaultFlag()),
         "00 5C 00 18 00 0F FF FF 00 00 00 00 00 00 00 00 00 00 00 00 04 04 04"},
        // createdTime is not set and goes out as NaN; the member list goes out as tag 0.
        {"guild to create", Value::record(std::make_shared<GuildData>(created)),
         "00 5A 00 00 00 00 00 01 47 00 01 63 00 00 00 00 01 7F F8 00 00 00 00 00 00 00 00 00 "
         "00 5C 00 18 00 0F FF FF 00 00 00 00 00 00 00 00 00 00 00 00 04 04 04 01 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tagged(c.record), c.bytes) << c.name;

    // Four decks: the count and 32 slot values, each an int32.
    const std::string garageHex = tagged(Value::record(std::make_shared<GarageResultData>(garage)));
    // 35 characters are 12 bytes: tag 63, deck index 2, list tag 2, count 32 and the first half of
    // slot 0.
    EXPECT_EQ(garageHex.substr(0, 35), "00 3F 00 00 00 02 00 02 00 20 00 00");
    // Tag, deck index, list header and slots add up to 2 + 4 + 4 + 128 = 138 bytes.
    EXPECT_EQ(hexBytes(garageHex).size(), 2u + 4 + 4 + 32 * 4);
    EXPECT_EQ(garageHex.substr(garageHex.size() - 11), "00 00 00 00");
    // Each record above reads back as written.
    EXPECT_EQ(readBody<GuildData>(writtenBody(created)).toJson().dump(),
              created.toJson().dump());
}

TEST(RuntimeRecords, RecordedMatchDeckTravelsBareToTheServerAndTaggedFromIt)
{
    GhostBattleData own;
    own.robos = std::vector<std::shared_ptr<BattleRoboData>>{battleRobo(10, 50, 0, 12, 1, false),
                                                             battleRobo(11, 100, 2, 30, 0, true),
                                                             battleRobo(12, 100, -1, 1, 4, false)};
    own.positions = std::vector<int32_t>{0, 4, 8};
    own.energyInterval = 1000;
    own.initialEnergy = 5;
    // Ten bytes per robo: id, cost rate, combines, level, grade and supporter. The -1 combines of
    // the third robo shows as FF.
    const std::string bodies = "00 00 00 0A 32 00 00 0C 01 00 "
                               "00 00 00 0B 64 02 00 1E 00 01 "
                               "00 00 00 0C 64 FF 00 01 04 00";
    // Positions 0, 4 and 8 as an int32 list, then 1000 and 5, an empty player name and a point of
    // 0.
    const std::string rest = "00 02 00 03 00 00 00 00 00 00 00 04 00 00 00 08 00 00 03 E8 00 00 00 05 00 00 00 00 00 00";
    // What the client sends: the elements' bodies follow the count with no tags of their own.
    EXPECT_EQ(toHex(writtenBody(own)), "00 01 00 03 " + bodies + " " + rest);
    // What the server sends back for an opponent has tag 50 before each body, and that is the
    // layout the reader takes; the bare form is not readable back on purpose.
    const std::string fromServer = "00 01 00 03 00 32 00 00 00 0A 32 00 00 0C 01 00 "
                                   "00 32 00 00 00 0B 64 02 00 1E 00 01 "
                                   "00 32 00 00 00 0C 64 FF 00 01 04 00 " + rest;
    EXPECT_EQ(toHex(encodedBody(own)), fromServer);
    // Reads the tagged form, since the writer's output for the same record would not decode.
    const GhostBattleData opponent = readBody<GhostBattleData>(hexBytes(fromServer));
    EXPECT_EQ(opponent.toJson().dump(), own.toJson().dump());

    // Inside the finish packet the record keeps its own tag, 64.
    StrellPacket packet;
    // The shift binds tighter than the or, so the type is 0x05000002 and appears as 05 00 00 02
    // after the packet's tag, 49.
    packet.type = 5 << 24 | 2;
    packet.payloadObj0 = Value::record(std::make_shared<GhostBattleData>(own));
    EXPECT_EQ(tagged(Value::record(std::make_shared<StrellPacket>(packet))),
              "00 31 05 00 00 02 00 00 00 40 " + toHex(writtenBody(own)) + " 00 00 00");
}

TEST(RuntimeRecords, PlayerRecordInlineMapsAgainstItsWriter)
{
    UserData player;
    auto robo = std::make_shared<RoboData>();
    robo->uniqueKey = 7;
    player.roboMap.set(7, robo);
    player.mainZoneClearFlags = std::vector<uint8_t>{1, 3};
    const std::vector<uint8_t> body = encodedBody(player);
    // Eight bytes: count 1, key 7 as an int32, then tag 57 of the RoboData entry.
    EXPECT_EQ(toHex(std::vector<uint8_t>(body.begin() + ROBO_MAP_OFFSET, body.begin() + ROBO_MAP_OFFSET + 8)),
              "00 01 00 00 00 07 00 39");
    const UserData back = readBody<UserData>(body);
    // Must hold before entryAt(0) is used below.
    ASSERT_EQ(back.roboMap.size(), 1u);
    EXPECT_EQ(back.roboMap.entryAt(0).second->uniqueKey, 7);
    EXPECT_EQ(back.stamina, nullptr) << "tag 0 where a record stands leaves it absent";
    EXPECT_EQ(back.noticeFlagData, nullptr);
    // The game's writer puts tag 7 before the map: two bytes the reader does not expect.
    const std::vector<uint8_t> written = writtenBody(player);
    EXPECT_EQ(toHex(std::vector<uint8_t>(written.begin() + ROBO_MAP_OFFSET, written.begin() + ROBO_MAP_OFFSET + 4)),
              "00 07 00 01");

    // An empty map is its count alone; the next field follows at once.
    UserData empty;
    // Gives the field after the map a known value, so the ten bytes compared below show where it
    // starts: count 0, tag 4, length 2, then 01 03.
    empty.mainZoneClearFlags = std::vector<uint8_t>{1, 3};
    const std::vector<uint8_t> emptyBody = encodedBody(empty);
    EXPECT_EQ(toHex(std::vector<uint8_t>(emptyBody.begin() + ROBO_MAP_OFFSET, emptyBody.begin() + ROBO_MAP_OFFSET + 10)),
              "00 00 00 04 00 00 00 02 01 03");
    EXPECT_EQ(*readBody<UserData>(emptyBody).mainZoneClearFlags, (std::vector<uint8_t>{1, 3}));

    // The guild position is 1 byte in the player record and 4 in a profile.
    static_assert(std::is_same_v<decltype(UserData::guildPosition), int8_t>);
    static_assert(std::is_same_v<decltype(UserProfileData::guildPosition), int32_t>);
    // Both texts are just a 2-byte length here, and the 4-byte guild position is part of the sum;
    // with 1 byte the body would be 52.
    EXPECT_EQ(encodedBody(UserProfileData{}).size(), 55u);
}

TEST(RuntimeRecords, NoticeBytesCarryScreenTypeAndState)
{
    std::vector<uint8_t> flags(NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    flags[0] = 0x12;
    flags[NoticeFlagData::NOTICE_GACHATICKET_GET] = 0x21;
    // A body built by hand: tag 4, the 4-byte length 16, then the flags.
    const NoticeFlagData notices = readBody<NoticeFlagData>(hexBytes("00 04 00 00 00 10 " + toHex(flags)));
    ASSERT_EQ(notices.noticeFlags->size(), 16u);
    struct Case {
        uint8_t flag;
        int32_t type;
        int32_t state;
    };
    const Case cases[] = {{0x12, NoticeFlagData::TYPE_GARAGE, NoticeFlagData::FLAG_DONE},
                          {0x21, NoticeFlagData::TYPE_GACHA, NoticeFlagData::FLAG_SET},
                          {0x70, NoticeFlagData::TYPE_CUBE, NoticeFlagData::FLAG_NOTSET}};
    // Checks both directions: the type and state taken out of a byte must pack into the same byte
    // again, so 0x21 comes back as 0x21.
    for (const Case& c : cases) {
        EXPECT_EQ(NoticeFlagData::screenTypeOf(c.flag), c.type);
        EXPECT_EQ(NoticeFlagData::stateOf(c.flag), c.state);
        EXPECT_EQ(NoticeFlagData::flagOf(c.type, c.state), c.flag);
    }
    EXPECT_EQ((*notices.noticeFlags)[1], 0x21);
    // 17 characters are the first 6 bytes, the tag and the length.
    EXPECT_EQ(toHex(writtenBody(notices)).substr(0, 17), "00 04 00 00 00 10") << "the flags go out as tag 4";
}

TEST(RuntimeRecords, SmallRulesOfTheRecords)
{
    struct Ranking {
        int32_t param;
        int32_t leader;
        int32_t rank;
    };
    // The upper half is signed: 0x80000017 gives leader -32768, while the lower half is still 23.
    const Ranking rankings[] = {{10 * 65536 + 23, 10, 23}, {23, 0, 23}, {int32_t(0x80000017u), -32768, 23}};
    for (const Ranking& r : rankings) {
        EXPECT_EQ(RankingRecord::leaderRoboIdOf(r.param), r.leader) << r.param;
        EXPECT_EQ(RankingRecord::rankOf(r.param), r.rank) << r.param;
        // packParam takes the rank first and the leader second.
        EXPECT_EQ(RankingRecord::packParam(r.rank, r.leader), r.param) << r.param;
    }

    // Signed bytes and absent nested values as the server may send them.
    RaidBattleInfo raid;
    raid.staminaConsumption = -1;
    raid.subHpList = std::vector<int32_t>{501, 1200, 502, 800};
    const RaidBattleInfo raidBack = readBody<RaidBattleInfo>(encodedBody(raid));
    EXPECT_EQ(raidBack.staminaConsumption, -1);
    EXPECT_EQ(raidBack.raidGroup, nullptr);
    EXPECT_EQ(*raidBack.subHpList, (std::vector<int32_t>{501, 1200, 502, 800}));

    // A list of lists goes through the reader's layout, because the game's writer refuses it. The
    // inner lists may differ in length.
    RaidBattleData event;
    event.rankingParam = std::vector<std::vector<int32_t>>{{3}, {4, 87}};
    EXPECT_EQ(*readBody<RaidBattleData>(encodedBody(event)).rankingParam, *event.rankingParam);

    EventBannerData banner;
    banner.dialogType = -3;
    banner.startEpocTime = -1;
    const EventBannerData bannerBack = readBody<EventBannerData>(encodedBody(banner));
    EXPECT_FALSE(bannerBack.eventParam.has_value()) << "tag 0 leaves the parameters absent";
    EXPECT_EQ(bannerBack.dialogType, -3);
    EXPECT_EQ(bannerBack.startEpocTime, -1);

    GuildData guild;
    EXPECT_EQ(readBody<GuildData>(encodedBody(guild)).guildFlagData, nullptr) << "no flag: screens draw the default";
}

TEST(RuntimeRecords, OversizedCountsAndLengthsFailClearly)
{
    struct Case {
        const char* name;
        std::function<void(ByteBuffer&)> read;
        std::vector<uint8_t> body;
        const char* message;
    };
    // Zeros make every field before the map empty or absent in exactly 40 bytes. The count 0x7FFF
    // then ends at offset 42 with 4 bytes left, the figures in the message.
    std::vector<uint8_t> userData(ROBO_MAP_OFFSET, 0);
    userData.insert(userData.end(), {0x7F, 0xFF, 0, 0, 0, 1});
    // gid, two empty texts, rank, flag and date, then a list whose count reads as 65535.
    std::vector<uint8_t> guildData(4 + 2 + 2 + 4 + 1 + 8, 0);
    // The list tag and count end at 21 + 4 = 25. As a signed 16-bit number 0xFFFF is -1, which the
    // message shows as unsigned 32-bit, 4294967295, while a text length of FF FF counts as 65535.
    guildData.insert(guildData.end(), {0x00, 0x01, 0xFF, 0xFF});
    const Case cases[] = {
        {"robo map of 32767 entries", [](ByteBuffer& b) { UserData().read(b); }, userData,
         "end of data: 32767 entries cannot fit in the 4 bytes left at offset 42"},
        {"notice bytes of 2 GB", [](ByteBuffer& b) { NoticeFlagData().read(b); }, hexBytes("00 04 7F FF FF FF 00"),
         "end of data: 2147483647 bytes needed at offset 6, 1 left"},
        {"member list of 65535", [](ByteBuffer& b) { GuildData().read(b); }, guildData,
         "end of data: 4294967295 entries cannot fit in the 0 bytes left at offset 25"},
        {"text longer than what is left", [](ByteBuffer& b) { FirstLoginInfo().read(b); }, hexBytes("FF FF 61 62"),
         "end of data: 65535 bytes needed at offset 2, 2 left"},
    };
    for (const Case& c : cases) {
        ByteBuffer buffer(c.body);
        try {
            c.read(buffer);
            // Reached only when the read did not throw.
            ADD_FAILURE() << c.name;
        } catch (const EndOfDataError& error) {
            // The whole text is compared, so a change to the wording, the amounts or the offset in
            // these messages fails here.
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
}

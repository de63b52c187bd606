#include "support/RecordSamples.h"
#include "tav/data/compati/AllRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

using namespace tav;
using tavtest::encodedBody;
using tavtest::hexBytes;
using tavtest::readBody;
using tavtest::toHex;
using tavtest::writtenBody;

namespace {

// What a record's `write` gives against the layout `read` takes.
enum class WriteForm {
    ReadsBack,   // the same bytes
    Differs,     // on purpose: tags before inline maps, bare record bodies in lists
    CannotWrite, // holds lists inside a map or list, which have no tag of their own
};

const std::map<std::string, WriteForm> writeForms = {
    {"GameDef", WriteForm::CannotWrite},   // through its dictionary
    {"DictDef", WriteForm::CannotWrite},   // the voice lists
    {"AchievementDef", WriteForm::Differs}, // tag 8 before each map
    {"PlayerRankDef", WriteForm::Differs},  // bare table points
    {"ExperienceDef", WriteForm::Differs},  // bare table points
    {"BattleDeckData", WriteForm::Differs}, // bare RoboData bodies
    {"RuleDef", WriteForm::Differs},        // bare ReinforcedRoboDef bodies
    // Definition records: bare bodies in every list led by a record, and lists of lists (grids,
    // groups of ids, replacement pairs) that the writer cannot carry.
    {"SkillDef", WriteForm::Differs},
    {"GroundConditionDef", WriteForm::CannotWrite},
    {"ZoneDef", WriteForm::CannotWrite},
    {"CampaignDef", WriteForm::CannotWrite},
    {"CampaignWaveParam", WriteForm::Differs},
    {"BattleRewardDef", WriteForm::Differs},
    {"PlanetDef", WriteForm::CannotWrite},
    {"TalkDef", WriteForm::Differs},
    {"RaidGroupDef", WriteForm::Differs},
    {"RaidDefeatRewardDef", WriteForm::Differs},
    {"ShopGachaDef", WriteForm::CannotWrite},
    {"UpgradeItemDef", WriteForm::Differs},
    {"UpgradeExtraItemDef", WriteForm::Differs},
    {"MetalShopDef", WriteForm::Differs},
    {"MissionDef", WriteForm::Differs},
    {"LoginPresentDef", WriteForm::Differs},
    {"LoginPresentItemDef", WriteForm::Differs},
    {"LeagueDef", WriteForm::Differs},
    {"RankPrizeDef", WriteForm::Differs},
    {"RankPrizeItemDef", WriteForm::Differs},
    {"UserData", WriteForm::Differs},       // tag 7 before its maps, bare decks and devices
    {"RewardData", WriteForm::Differs},     // bare ItemParam bodies
    {"GachaRewardData", WriteForm::Differs},
    {"LoginPresentRewardData", WriteForm::Differs},
    {"ChallengeCubeUnlockRewardData", WriteForm::Differs},
    {"GhostBattleData", WriteForm::Differs}, // bare BattleRoboData bodies, as the server reads them
    {"GhostBattleInfo", WriteForm::Differs}, // bare RankingRecord bodies
    {"RaidRankingData", WriteForm::Differs},
    {"GuildData", WriteForm::Differs},       // bare member profiles
    {"RaidBattleInfo", WriteForm::CannotWrite}, // the score pairs are lists in a list
    {"RaidBattleData", WriteForm::CannotWrite}, // the ranking entries too
    {"ShopGachaData", WriteForm::CannotWrite},  // through its definition
};

template <class X>
void checkRoundTrip()
{
    SCOPED_TRACE(X::NAME);
    tavtest::RecordSampler sampler(X::TAG);
    const X original = sampler.make<X>();
    const std::vector<uint8_t> body = encodedBody(original);
    ByteBuffer buffer(body);
    X back;
    back.read(buffer);
    EXPECT_EQ(buffer.remaining(), 0u) << "read consumes exactly the encoded body";
    EXPECT_EQ(back.toJson().dump(), original.toJson().dump());

    // Through the JSON form of data/ and back.
    X viaJson;
    viaJson.fromJson(original.toJson(), X::NAME);
    EXPECT_EQ(encodedBody(viaJson), body);

    const auto form = writeForms.count(X::NAME) ? writeForms.at(X::NAME) : WriteForm::ReadsBack;
    if (form == WriteForm::CannotWrite) {
        EXPECT_THROW(writtenBody(original), EncodeError);
        return;
    }
    const std::vector<uint8_t> written = writtenBody(original);
    if (form == WriteForm::ReadsBack)
        EXPECT_EQ(toHex(written), toHex(body));
    else
        EXPECT_NE(toHex(written), toHex(body));
}

template <class X>
void checkPrefixesFail()
{
    tavtest::RecordSampler sampler(X::TAG);
    const std::vector<uint8_t> body = encodedBody(sampler.make<X>());
    for (size_t length = 0; length < body.size(); ++length) {
        ByteBuffer buffer(std::vector<uint8_t>(body.begin(), body.begin() + std::ptrdiff_t(length)));
        X record;
        EXPECT_THROW(record.read(buffer), EndOfDataError) << X::NAME << ", " << length << " of " << body.size();
    }
}

template <class... X>
void checkAll(std::tuple<X...>*)
{
    (checkRoundTrip<X>(), ...);
}

template <class... X>
void checkAllPrefixes(std::tuple<X...>*)
{
    (checkPrefixesFail<X>(), ...);
}

} // namespace

TEST(Records, EveryRecordRoundTripsWithADistinctValueInEachField)
{
    checkAll(static_cast<AllRecords*>(nullptr));
}

TEST(Records, EveryPrefixOfEveryRecordFailsWithEndOfData)
{
    checkAllPrefixes(static_cast<AllRecords*>(nullptr));
}

TEST(Records, FixedBodiesHaveTheirSizesAndCopyExactly)
{
    EXPECT_EQ(encodedBody(ItemParam{}).size(), 13u);
    EXPECT_EQ(encodedBody(RoboData{}).size(), 28u);
    EXPECT_EQ(encodedBody(BattleRoboData{}).size(), 10u);
    EXPECT_EQ(encodedBody(GuildFlagData{}).size(), 21u);

    RoboData robo;
    robo.acquiredTime = std::bit_cast<double>(uint64_t(0x7FF8DEADBEEF0001));
    const RoboData copy = readBody<RoboData>(writtenBody(robo));
    EXPECT_EQ(std::bit_cast<uint64_t>(copy.acquiredTime), 0x7FF8DEADBEEF0001u);
    EXPECT_TRUE(std::isnan(RoboData{}.acquiredTime)) << "a new record's reals are not set";
}

TEST(Records, NarrowFieldsReadBackSigned)
{
    const RoboData robo = readBody<RoboData>(hexBytes("00000001 00000002 00000003 00000004 FF FF FF FF 0000000000000000"));
    EXPECT_EQ(robo.evolutionGrade, -1);
    EXPECT_EQ(robo.appearNum, -1);
    EXPECT_EQ(robo.skillIndex, -1);
    EXPECT_EQ(robo.favorite, -1);
    const BattleRoboData battle = readBody<BattleRoboData>(hexBytes("0000000A FF 80 8000 02 05"));
    EXPECT_EQ(battle.costRate, -1);
    EXPECT_EQ(battle.numCombines, -128);
    EXPECT_EQ(battle.level, -32768);
    EXPECT_TRUE(battle.supporter) << "any non-zero byte is true";
    const ItemParam special = readBody<ItemParam>(hexBytes("00000000 00000000 00000000 C8"));
    EXPECT_EQ(special.bgtype, -56);
}

TEST(Records, TypedFieldsKeepOnlyTheirKindAndConsumeTheValueEitherWay)
{
    struct Case {
        const char* encoding;
        const char* robos; // DeckData.robos in JSON
    };
    const Case cases[] = {
        {"00 02 00 02 00 00 00 07 00 00 00 00", "[7,0]"},
        {"00 03 00 02 00 07 FF FF", "[7,-1]"},
        {"00 05 00 01 3F C0 00 00", "[1]"},         // 1.5 cut toward zero
        {"00 01 00 01 00 06 00 01 61", "[0]"},     // an element of another kind is empty
        {"00 06 00 01 61", "null"},                // a text leaves the list absent
        {"00 07 00 00", "null"},                   // a map too
        {"00 00", "null"},
        {"00 09", "null"},                         // an unknown tag, logged
    };
    CompatibleDataIO::setLogSink([](const std::string&) {});
    for (const Case& c : cases) {
        ByteBuffer buffer(hexBytes(c.encoding));
        DeckData deck;
        deck.read(buffer);
        EXPECT_EQ(buffer.remaining(), 0u) << c.encoding;
        EXPECT_EQ(deck.toJson()["robos"].dump(), c.robos) << c.encoding;
    }
    CompatibleDataIO::resetForTests();

    // A record field given another record class stays absent; the next field follows the value.
    const ProbableItemDef entry = readBody<ProbableItemDef>(hexBytes("00 3A 00 00 00 00 00 2A"));
    EXPECT_EQ(entry.item, nullptr);
    EXPECT_EQ(entry.param, 42);
    // An absent list is written as tag 0 after the record's tag.
    ByteBuffer deck;
    CompatibleDataIO::write(deck, Value::record(std::make_shared<DeckData>()));
    EXPECT_EQ(toHex(deck.bytes()), "00 3A 00 00");
}

TEST(Records, SettingsRootLayoutAgainstItsWriter)
{
    GameDef empty;
    empty.version = 3;
    const std::vector<uint8_t> body = encodedBody(empty);
    ASSERT_EQ(body.size(), 66u);
    EXPECT_EQ(toHex(std::vector<uint8_t>(body.begin(), body.begin() + 4)), "00 00 00 03");
    EXPECT_TRUE(std::all_of(body.begin() + 4, body.end(), [](uint8_t b) { return b == 0; }));
    // The game's writer puts tag 7 before each of the 23 tables.
    const std::vector<uint8_t> written = writtenBody(empty);
    EXPECT_EQ(written.size(), 66u + 23 * 2);
    EXPECT_EQ(toHex(std::vector<uint8_t>(written.begin() + 10, written.begin() + 14)), "00 07 00 00");

    // A table entry is a key and a full tagged value; the same key twice keeps the later record
    // in the place of the first.
    ByteBuffer table(hexBytes("00 03"
                              "00 00 00 05  00 18 00 00 00 01 00 00 00 00 00 00 00 00 00 00"
                              "00 00 00 06  00 00"
                              "00 00 00 05  00 18 00 00 00 02 00 00 00 00 00 00 00 00 00 00"));
    wire::IntTable<ExperienceDef>::Type experience;
    wire::Ops<wire::IntTable<ExperienceDef>>::read(table, experience);
    ASSERT_EQ(experience.size(), 2u);
    EXPECT_EQ(experience.entryAt(0).first, 5);
    EXPECT_EQ(experience.entryAt(0).second->id, 2);
    EXPECT_EQ(experience.entryAt(1).second, nullptr);

    DictDef dict;
    dict.uitext.set("a", "b");
    EXPECT_EQ(toHex(encodedBody(dict)).substr(0, 29), "00 01 00 01 61 00 06 00 01 62");
}

TEST(Records, RulesTablesAndPoints)
{
    RuleDef rule;
    rule.ruleFlags = hexBytes("01 00 05");
    const RuleDef back = readBody<RuleDef>(encodedBody(rule));
    EXPECT_EQ(*back.ruleFlags, hexBytes("01 00 05"));
    EXPECT_FALSE(back.usableRaidBattleItemNumbers.has_value());

    ExperienceDef experience;
    experience.atkrate = std::vector<LinearDataTableDef>{{1, 10.0f}, {10, 55.0f}};
    const std::string tagged = "00 01 00 02 00 22 00 00 00 01 41 20 00 00 00 22 00 00 00 0A 42 5C 00 00";
    EXPECT_EQ(toHex(encodedBody(experience)).substr(12, tagged.size()), tagged);
    // The game's writer leaves the points' tags out.
    const std::string bare = "00 01 00 02 00 00 00 01 41 20 00 00 00 00 00 0A 42 5C 00 00";
    EXPECT_EQ(toHex(writtenBody(experience)).substr(12, bare.size()), bare);

    LinearDataTableDef point;
    point.value = 0.1f;
    EXPECT_EQ(double(readBody<LinearDataTableDef>(encodedBody(point)).value), 0.10000000149011612);
}

TEST(Records, JsonFormNamesTheBadField)
{
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"verison": 1})", "GameDef.verison is not a field of GameDef"},
        {R"({"rule": {"rankupStaminaCharge": 200}})", "GameDef.rule.rankupStaminaCharge needs an integer from -128 to 127, not 200"},
        {R"({"rule": {"localeCode": ["ja", 5]}})", "GameDef.rule.localeCode[1] needs a text, not 5"},
        {R"({"experienceTable": {"x": null}})", "GameDef.experienceTable[x] needs a decimal int32 key"},
        {R"({"zoneTable": {"1": {"throughPosition": [{"NoSuchDef": {}}]}}})",
         "GameDef.zoneTable[1].throughPosition[0].NoSuchDef is not a record class"},
        {R"({"roboTable": {"1": {"NoSuchDef": {}}}})", "GameDef.roboTable[1].NoSuchDef is not a field of RoboDef"},
        {R"({"dict": []})", "GameDef.dict needs an object of DictDef fields"},
    };
    for (const Case& c : cases) {
        GameDef def;
        try {
            def.fromJson(Json::parse(c.json), "GameDef");
            ADD_FAILURE() << c.json;
        } catch (const DescriptionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Missing fields are zero, not the unset reals of a new record.
    RuleDef rule;
    rule.fromJson(Json::object(), "RuleDef");
    EXPECT_EQ(rule.raidBossOverPowerRate, 0.0f);
    EXPECT_EQ(LinearDataTableDef{}.toJson()["value"], nullptr) << "an unset real shows as null";
}

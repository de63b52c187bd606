/*
 * Checks the byte form of the locally stored record and the rules the record keeps in memory. The
 * byte tests fill a LocalData, write it through writeExternal into a ByteBuffer and read those
 * bytes into a new record, or damage or shorten them first. The other tests call the record's
 * methods directly and look at its public fields, going through the byte form only where storage
 * matters. The fixture installs a fake shell in DataStorage for every test, and tests use its
 * clock value and platform number.
 */
#include "tav/data/LocalData.h"

#include "support/FakeConnection.h"
#include "tav/data/DataStorage.h"
#include "tav/data/compati/ByteBuffer.h"

#include <gtest/gtest.h>

using tav::ByteBuffer;
using tav::DataStorage;
using tav::LocalData;
using tav::LocalGuildChatLogData;
using tav::LocalMailData;

namespace {

class LocalDataTest : public ::testing::Test {
protected:
    LocalDataTest()
    {
        // DataStorage keeps static state, so it is cleared before the install and again in the
        // destructor; otherwise one test's shell would stay installed for the next.
        DataStorage::resetForTests();
        DataStorage::install(shell);
    }
    ~LocalDataTest() override { DataStorage::resetForTests(); }

    static std::vector<uint8_t> bytesOf(const LocalData& record)
    {
        ByteBuffer out;
        record.writeExternal(out);
        return out.bytes();
    }
    // Exceptions from readExternal pass straight through, which the tests on cut and foreign bytes
    // rely on.
    static LocalData read(const std::vector<uint8_t>& bytes)
    {
        LocalData record;
        ByteBuffer in(bytes);
        record.readExternal(in);
        return record;
    }

    // The initializer runs before the constructor body, so install already receives a live shell.
    std::shared_ptr<strelltest::FakeStorageShell> shell = std::make_shared<strelltest::FakeStorageShell>();
};

// A guild of -1 makes an ordinary mail, while another value makes a guild invitation that is filed
// in a separate list. The received time is derived from the key, so key 1 gives 1.5e12 + 1.
std::shared_ptr<LocalMailData> mail(int32_t key, int32_t sender, int32_t guild = -1)
{
    auto m = std::make_shared<LocalMailData>();
    m->setMailData(key, sender, "name" + std::to_string(sender), "text" + std::to_string(key), 1.5e12 + key, guild);
    return m;
}

LocalData everyFieldSet()
{
    LocalData r;
    r.musicOff = r.soundOff = r.voiceOff = true;
    r.highQuality = false;
    r.existsNewUpgrade = true;
    r.cardListSortIndex = 131;
    r.setCurrentPlanetId(12);
    r.setInUniverse(true);
    r.pushStaminaOff = true;
    r.pushRaidRescueOff = true;
    r.tutorialMode = false;
    r.friendKey = "FK-123";
    r.idlingAnimeOff = r.blurFilterOff = r.lineEffectOff = true;
    r.seenReinforceInfo = r.seenMatchReinforceInfo = r.seenRaidReinforceInfo = true;
    r.pushToken = "token";
    r.transmitMessage = "thanks";
    r.locale = "en";
    r.guildID = 77;
    r.exUiidOverride = 3;
    r.exUiidType = 1;
    r.useEventVoice = false;
    r.setSelectedCampaignIndex(5, 2);
    r.setSelectedCampaignIndex(1003, 1);
    r.addReceipt(10, "r1");
    r.addReceipt(10, "r2");
    r.addReceipt(20, "r3");
    // This empties the queue of uid 20 without removing its entry, so the round trip also covers a
    // queue with no receipts.
    r.shiftReceipt(20);
    r.addLocalMailData(mail(1, 100));
    r.addLocalMailData(mail(2, 200, 9));
    // The last argument ties the reply to received mail 1, which replyLocalMailData below then
    // marks as answered.
    r.addMyMailToLocalData(100, "name100", "reply", 1);
    r.addGuildChatLog(LocalGuildChatLogData{5, "p", "hello", 123.0, 2});
    r.addDisabledGuildChatMember(555);
    r.replyLocalMailData(1);
    return r;
}

} // namespace

TEST_F(LocalDataTest, ANewRecordWritesTutorialAndQualityBitsAndAllPushFlags)
{
    LocalData fresh;
    const auto bytes = bytesOf(fresh);
    ByteBuffer in(bytes);
    // The buffer has no field names, so the reads must follow the write order exactly. The first
    // byte is the layout version, and the hash id comes right after it.
    EXPECT_EQ(in.readInt8(), 7);
    EXPECT_EQ(in.readUint32(), DataStorage::getHashId());
    EXPECT_EQ(in.readUTF(), "");
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt16(), 1);
    EXPECT_EQ(in.readInt32(), 0); // no campaign entries
    // 0x14 is 16 + 4, so two flag bits are already on in a record nobody has touched.
    EXPECT_EQ(in.readInt32(), 0x14);
    EXPECT_EQ(in.readInt8(), 0);
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt32(), 0);
    // The push flags are 4 + 2 + 1, all three on.
    EXPECT_EQ(in.readInt32(), 7);
    EXPECT_EQ(fresh.getPushFlags(), 7);
}

TEST_F(LocalDataTest, EveryStoredFieldRoundTrips)
{
    const LocalData original = everyFieldSet();
    LocalData back = read(bytesOf(original));
    // Comparing the bytes also catches a stored field that has no check of its own below.
    EXPECT_EQ(bytesOf(back), bytesOf(original));
    EXPECT_TRUE(back.musicOff && back.soundOff && back.voiceOff && !back.highQuality && back.existsNewUpgrade);
    EXPECT_EQ(back.cardListSortIndex, 131);
    // The planet id is stored in 16 bits. In memory it is 32768 + 12 = 32780, which comes back as
    // 32780 - 65536 = -32756; the getters must still find planet 12 and the universe mark in it.
    EXPECT_LT(back.currentPlanetId, 0);
    EXPECT_EQ(back.getCurrentPlanetId(), 12);
    EXPECT_TRUE(back.isInUniverse());
    // Switching off stamina and raid rescue clears two of the three bits of 7 and leaves 2.
    EXPECT_EQ(back.getPushFlags(), 2);
    EXPECT_FALSE(back.tutorialMode);
    EXPECT_EQ(back.friendKey, "FK-123");
    EXPECT_TRUE(back.idlingAnimeOff && back.blurFilterOff && back.lineEffectOff);
    EXPECT_TRUE(back.seenReinforceInfo && back.seenMatchReinforceInfo && back.seenRaidReinforceInfo);
    EXPECT_EQ(back.pushToken, "token");
    EXPECT_EQ(back.transmitMessage, "thanks");
    EXPECT_EQ(back.locale, "en");
    EXPECT_EQ(back.guildID, 77);
    EXPECT_EQ(back.exUiidOverride, 3);
    EXPECT_EQ(back.exUiidType, 1);
    EXPECT_FALSE(back.useEventVoice);
    EXPECT_EQ(back.getSelectedCampaignIndex(1003), 1);
    ASSERT_EQ(back.receiptsMap.size(), 2u);
    EXPECT_EQ(back.receiptsMap[0].second, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_TRUE(back.receiptsMap[1].second.empty());
    ASSERT_EQ(back.receivedMailList.size(), 1u);
    EXPECT_TRUE(back.receivedMailList[0]->alreadyReturn);
    EXPECT_EQ(back.receivedMailList[0]->receivedTime, 1.5e12 + 1);
    ASSERT_EQ(back.receivedGuildBidMailList.size(), 1u);
    EXPECT_EQ(back.receivedGuildBidMailList[0]->bidGuildID, 9);
    ASSERT_EQ(back.sentMailList.size(), 1u);
    // A sent mail is stamped with the shell's zone time, not with a time given by the caller.
    EXPECT_EQ(back.sentMailList[0]->sentTime, shell->zoneMillis);
    EXPECT_EQ(back.sentMailList[0]->receivedMailUKey, 1);
    EXPECT_EQ(back.guildChatLog, original.guildChatLog);
    EXPECT_TRUE(back.isDisabledGuildChatMember(555));
    EXPECT_EQ(back.newLocalMailNum, 0);
}

TEST_F(LocalDataTest, OlderLayoutsReadWithTheDefaultsOfWhatTheyLack)
{
    LocalData record;
    record.locale = "ko";
    record.guildID = 5;
    record.useEventVoice = false;
    record.exUiidOverride = 2;
    record.pushToken = "t";
    record.transmitMessage = "m";
    record.idlingAnimeOff = true;
    const auto full = bytesOf(record);
    // Each layout version appends its fields at the end: cut them off and lower the version.
    const std::vector<size_t> tail = {/*v7*/ 1, /*v6*/ 8, /*v5*/ 16, /*v4*/ 4, /*v3*/ 3, /*v2*/ 3, /*v1*/ 3};
    size_t cut = 0;
    // The cut grows with each step: 1 byte for version 6, 9 for version 5, 25 for version 4, and
    // 38 for version 0. The version byte must be lowered with it, or the reader would look for the
    // missing fields.
    for (int version = 6; version >= 0; --version) {
        cut += tail[6 - version];
        std::vector<uint8_t> old(full.begin(), full.end() - cut);
        old[0] = uint8_t(version);
        const LocalData back = read(old);
        SCOPED_TRACE(version);
        // The record was written with false, but its byte is the first to be cut, so each older
        // layout falls back to true.
        EXPECT_TRUE(back.useEventVoice);
        EXPECT_EQ(back.exUiidOverride, version >= 6 ? 2 : -1);
        EXPECT_EQ(back.guildID, version >= 5 ? 5 : -1);
        EXPECT_EQ(back.locale, version >= 4 ? "ko" : "");
        EXPECT_EQ(back.transmitMessage, version >= 3 ? "m" : "");
        EXPECT_EQ(back.pushToken, version >= 2 ? "t" : "");
        EXPECT_EQ(back.idlingAnimeOff, version >= 1);
    }
    std::vector<uint8_t> later = full;
    // As a signed byte 0xFF would be -1, older than every layout, and the last field would be
    // skipped. Reading false shows that it counts as a later version whose known fields are still
    // read.
    later[0] = 0xFF;
    EXPECT_FALSE(read(later).useEventVoice);
}

TEST_F(LocalDataTest, AnotherDevicesRecordIsBrokenWhileCutBytesAndHugeCountsFail)
{
    const auto bytes = bytesOf(everyFieldSet());
    // Every proper prefix must throw, from no bytes at all up to one byte short of the full
    // record.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_ANY_THROW(read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n))) << n;
    std::vector<uint8_t> foreign = bytes;
    // Byte 1 is the first byte of the hash id. Flipping one bit makes it differ whatever the id
    // is.
    foreign[1] ^= 0x40;
    try {
        read(foreign);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "broken data");
    }
    // A count that the bytes cannot hold fails before anything is made for it.
    std::vector<uint8_t> huge = bytesOf(LocalData());
    // The sum is 22: version, hash id, the length of an empty string, an int32, the planet id, the
    // campaign count, the flags and one byte. It holds only while that string is empty and there
    // are no campaign entries, as in a new record.
    const size_t mailCount = 1 + 4 + 2 + 4 + 2 + 4 + 4 + 1;
    huge[mailCount] = 0x7F;
    EXPECT_ANY_THROW(read(huge));
}

TEST_F(LocalDataTest, PlanetSortCampaignAndTransmitRules)
{
    LocalData r;
    r.setCurrentPlanetId(12);
    r.setInUniverse(true);
    EXPECT_EQ(r.currentPlanetId, 32768 + 12);
    // Changing the planet keeps the universe mark, and clearing the mark later keeps the planet,
    // so the two can be set in either order.
    r.setCurrentPlanetId(3);
    EXPECT_TRUE(r.isInUniverse());
    EXPECT_EQ(r.getCurrentPlanetId(), 3);
    r.setInUniverse(false);
    EXPECT_EQ(r.currentPlanetId, 3);

    // Ascending order is kept as 128 on top of the index, so index 3 becomes 131; descending
    // stores the bare 3.
    r.setSortIndexCardList(false, 3);
    EXPECT_EQ(r.cardListSortIndex, 131);
    EXPECT_FALSE(r.isSortDescendingCardList());
    r.setSortIndexCardList(true, 3);
    EXPECT_EQ(r.cardListSortIndex, 3);
    EXPECT_EQ(r.getSortIndexCardList(), 3);
    EXPECT_TRUE(r.isSortDescendingCardList());

    EXPECT_EQ(r.getSelectedCampaignIndex(42), 0);
    EXPECT_EQ(r.getTransmitMessage(), "<friend.eachfollow.transmit.message>");
    r.setTransmitMessage("hi");
    // An empty or absent message is ignored and the earlier one stays.
    r.setTransmitMessage("");
    r.setTransmitMessage(std::nullopt);
    EXPECT_EQ(r.getTransmitMessage(), "hi");
    // An absent push token, unlike an absent message, is taken over and then equals the empty
    // string.
    r.setPushToken(std::nullopt);
    EXPECT_TRUE(r.checkSamePushToken(""));
}

TEST_F(LocalDataTest, ReceiptQueuesKeepOrderRefuseRepeatsStayBoundedAndSurviveReset)
{
    LocalData r;
    EXPECT_TRUE(r.addReceipt(1, "a"));
    EXPECT_TRUE(r.addReceipt(1, "b"));
    // A repeat answers true although nothing is added, so true means that the receipt is held, not
    // that it is new.
    EXPECT_TRUE(r.addReceipt(1, "a"));
    EXPECT_TRUE(r.addReceipt(2, "a"));
    EXPECT_EQ(r.getOldestReceipt(1), "a");
    EXPECT_EQ(r.receiptsMap[0].second.size(), 2u);
    EXPECT_EQ(r.shiftReceipt(1), "a");
    r.removeReceipt(1, "b");
    // An emptied queue no longer counts as existing, yet its entry stays in receiptsMap.
    EXPECT_FALSE(r.existsReceipt(1));
    EXPECT_EQ(r.shiftReceipt(1), std::nullopt);
    EXPECT_EQ(r.getOldestReceipt(3), std::nullopt);
    EXPECT_TRUE(r.existsReceipt(2));
    // The emptied queue is still written, with count 0.
    EXPECT_EQ(read(bytesOf(r)).receiptsMap.size(), 2u);

    for (int i = 0; i < 200; ++i)
        r.addReceipt(2, "receipt" + std::to_string(i));
    for (int uid = 100; uid < 300; ++uid)
        r.addReceipt(uid, "x");
    EXPECT_EQ(r.receiptsMap.size(), LocalData::MAX_RECEIPT_COUNT);
    // Index 1 is still the full queue of uid 2, so past the cap new uids are turned away and older
    // queues are kept.
    EXPECT_EQ(r.receiptsMap[1].second.size(), LocalData::MAX_RECEIPT_COUNT);
    EXPECT_EQ(read(bytesOf(r)).receiptsMap.size(), LocalData::MAX_RECEIPT_COUNT);

    r.reset();
    EXPECT_EQ(r.receiptsMap.size(), LocalData::MAX_RECEIPT_COUNT);
}

TEST_F(LocalDataTest, MailsAreFiledOncePerKeyAndOneInvitationPerSender)
{
    LocalData r;
    r.addLocalMailData(mail(1, 100, 7));
    // A second invitation from sender 100 replaces the first, so key 2 with guild 8 remains. The
    // next one repeats key 2 from another sender and is refused.
    r.addLocalMailData(mail(2, 100, 8));
    r.addLocalMailData(mail(2, 300, 8));
    r.addLocalMailData(mail(3, 100));
    r.addLocalMailData(mail(3, 100));
    // Keys are compared within one list only: ordinary mail 2 is filed beside invitation 2. That
    // leaves one invitation and two mails, 3 in total.
    r.addLocalMailData(mail(2, 200));
    ASSERT_EQ(r.getLocalGuildBidMailData().size(), 1u);
    EXPECT_EQ(r.getLocalGuildBidMailData()[0]->uniqueKey, 2);
    EXPECT_EQ(r.getLocalGuildBidMailData()[0]->bidGuildID, 8);
    ASSERT_EQ(r.getLocalMailData().size(), 2u);
    EXPECT_EQ(r.getTotalMailNum(), 3);

    // Key 2 is in both lists and only the ordinary mail is marked. Key 9 below exists only as an
    // invitation, so there the invitation is marked.
    r.replyLocalMailData(2);
    EXPECT_TRUE(r.getLocalMailData()[1]->alreadyReturn);
    EXPECT_FALSE(r.getLocalGuildBidMailData()[0]->alreadyReturn);
    r.addLocalMailData(mail(9, 400, 3));
    r.replyLocalMailData(9);
    EXPECT_TRUE(r.getLocalGuildBidMailData()[1]->alreadyReturn);
    r.removeLocalGuildBidMailData(2);
    EXPECT_EQ(r.getLocalGuildBidMailData().size(), 1u);

    // A friend without sent mail gives no list at all rather than an empty one.
    EXPECT_EQ(r.getMySentMailByFriendKey(55), std::nullopt);
    r.addMyMailToLocalData(55, "n", "m", -1);
    r.addMyMailToLocalData(56, "n", "m", -1);
    r.addMyMailToLocalData(55, "n", "m2", 3);
    ASSERT_TRUE(r.getMySentMailByFriendKey(55));
    EXPECT_EQ(r.getMySentMailByFriendKey(55)->size(), 2u);
}

TEST_F(LocalDataTest, StoredChatKeepsOnlyTheNewestLinesPastItsCap)
{
    LocalData r;
    // The newest 2000 lines: about twenty pages of the chat board.
    const size_t max = 2000;
    std::vector<LocalGuildChatLogData> lines;
    for (size_t i = 0; i < max; ++i)
        lines.push_back({7, "p", "line " + std::to_string(i), double(i), 0});
    r.addGuildChatLog(lines);
    ASSERT_EQ(r.guildChatLog.size(), max);
    r.addGuildChatLog(std::vector<LocalGuildChatLogData>{
        {7, "p", "one more", double(max), 0}, {7, "p", "and two", double(max + 1), 0}, {7, "p", "more", double(max + 2), 0}});
    ASSERT_EQ(r.guildChatLog.size(), max);
    EXPECT_EQ(r.guildChatLog.front().message, "line 3") << "the oldest go first";
    EXPECT_EQ(r.guildChatLog.back().message, "more");

    // A record written before the cap is cut when read.
    LocalData old;
    // Assigning the field directly bypasses the trimming in addGuildChatLog, which leaves 2001
    // lines for the getter to cut.
    old.guildChatLog = lines;
    old.guildChatLog.push_back({7, "p", "newest", double(max), 0});
    EXPECT_EQ(old.getGuildChatLog().size(), max);
    EXPECT_EQ(old.guildChatLog.back().message, "newest");
}

TEST_F(LocalDataTest, ChatRepeatsAreDroppedOnReadAndResetKeepsWhatTheTableKeeps)
{
    LocalData r;
    // A line fetched twice is one; the same words from another member, of another kind or at
    // another moment are lines of their own.
    r.addGuildChatLog(std::vector<LocalGuildChatLogData>{{1, "a", "same", 100, 0},
                                                         {1, "a", "same", 100, 0},
                                                         {2, "b", "same", 100, 0},
                                                         {1, "a", "same", 100, 1},
                                                         {1, "a", "same", 101, 0},
                                                         {1, "a2", "same", 100, 0}});
    // Six lines become four. The second repeats the first, and the last differs only in the
    // member's name, which does not count; uid, text, moment and kind do.
    const std::vector<LocalGuildChatLogData> kept = r.getGuildChatLog();
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].encodingUid, 1);
    EXPECT_EQ(kept[1].encodingUid, 2);
    EXPECT_EQ(kept[2].type, 1);
    EXPECT_EQ(kept[3].date, 101);
    EXPECT_EQ(r.guildChatLog.size(), 4u) << "the shortened list is kept";

    LocalData full = everyFieldSet();
    shell->platformNumber = 1;
    full.reset(false);
    EXPECT_EQ(full.locale, "en");
    EXPECT_TRUE(full.idlingAnimeOff && full.blurFilterOff);
    // The id was 32780, so the reset clears the universe mark together with planet 12.
    EXPECT_EQ(full.currentPlanetId, 1);
    EXPECT_EQ(full.guildID, -1);
    EXPECT_TRUE(full.receivedMailList.empty() && full.sentMailList.empty() && full.guildChatLog.empty());
    // Sound settings, friend key, override and receipts outlive the reset, while mails, chat and
    // guild do not.
    EXPECT_TRUE(full.musicOff);
    EXPECT_EQ(full.friendKey, "FK-123");
    EXPECT_EQ(full.exUiidOverride, 3);
    EXPECT_FALSE(full.receiptsMap.empty());
    shell->platformNumber = 3;
    // This reset differs from the first in both the platform number and the argument, and now the
    // locale and the idling animation switch are cleared too.
    full.reset();
    EXPECT_EQ(full.locale, "");
    EXPECT_FALSE(full.idlingAnimeOff);
}

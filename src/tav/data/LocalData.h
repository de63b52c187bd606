// What this device remembers for the player beside the server: sound and graphics switches,
// once-per-login flags, where the world map was left, sort orders, store receipts not yet
// credited, local copies of mails and the guild chat, push settings, the locale and the
// account-link state. Stored whole under "localData" in "tav_storage", layout version 7.
#pragma once

#include "tav/data/LocalGuildChatLogData.h"
#include "tav/data/LocalMailData.h"
#include "tav/data/LocalSentMailData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class ByteBuffer;

class LocalData {
public:
    static constexpr int32_t UNIVERSE = 32768;
    static constexpr int32_t PLANET = 32767;
    static constexpr int8_t VERSION = 7;
    // Receipt counts travel as int8: more players or receipts than this could not be read back,
    // so the queue refuses them rather than make the whole record unreadable.
    static constexpr size_t MAX_RECEIPT_COUNT = 127;

    using ReceiptQueue = std::vector<std::string>;

    bool musicOff = false;
    bool soundOff = false;
    bool voiceOff = false;
    bool highQuality = true;
    bool existsNewUpgrade = false;
    int32_t cardListSortIndex = 0;
    int32_t currentPlanetId = 1;
    bool pushStaminaOff = false;
    bool pushEventOff = false;
    bool pushRaidRescueOff = false;
    bool tutorialMode = true;
    std::string friendKey;
    bool idlingAnimeOff = false;
    bool blurFilterOff = false;
    bool lineEffectOff = false;
    bool seenReinforceInfo = false;
    bool seenMatchReinforceInfo = false;
    bool seenRaidReinforceInfo = false;
    std::string pushToken;
    std::string transmitMessage;
    std::string locale;
    int32_t guildID = -1;
    int32_t newLocalMailNum = 0;
    int32_t newGuildBidMailNum = 0;
    int32_t exUiidOverride = -1;
    int32_t exUiidType = -1;
    bool useEventVoice = true;
    std::map<int32_t, int32_t> selectedCampaignIndices;
    // Per player uid, oldest receipt first; in the order the players were first seen.
    std::vector<std::pair<int32_t, ReceiptQueue>> receiptsMap;
    std::vector<std::shared_ptr<LocalMailData>> receivedMailList;
    std::vector<std::shared_ptr<LocalMailData>> receivedGuildBidMailList;
    std::vector<std::shared_ptr<LocalSentMailData>> sentMailList;
    std::vector<LocalGuildChatLogData> guildChatLog;
    std::vector<int32_t> disableGuildChatMemberList;

    int32_t getCurrentPlanetId() const { return currentPlanetId & PLANET; }
    void setCurrentPlanetId(int32_t id) { currentPlanetId = (currentPlanetId & UNIVERSE) | (id & PLANET); }
    bool isInUniverse() const { return (currentPlanetId & UNIVERSE) != 0; }
    void setInUniverse(bool on) { currentPlanetId = on ? (currentPlanetId | UNIVERSE) : (currentPlanetId & ~UNIVERSE); }
    int32_t getSelectedCampaignIndex(int32_t zoneId) const;
    void setSelectedCampaignIndex(int32_t zoneId, int32_t index) { selectedCampaignIndices[zoneId] = index; }
    int32_t getPushFlags() const;
    void setSortIndexCardList(bool descending, int32_t index) { cardListSortIndex = (descending ? 0 : 128) | index; }
    int32_t getSortIndexCardList() const { return cardListSortIndex & 127; }
    bool isSortDescendingCardList() const { return (cardListSortIndex & 128) == 0; }

    // False (nothing queued, a log line) when the queue or the number of players is full.
    bool addReceipt(int32_t uid, const std::string& receipt);
    std::optional<std::string> getOldestReceipt(int32_t uid) const;
    // The emptied queue stays under the uid.
    std::optional<std::string> shiftReceipt(int32_t uid);
    void removeReceipt(int32_t uid, const std::string& receipt);
    bool existsReceipt(int32_t uid) const;

    void addLocalMailData(std::shared_ptr<LocalMailData> mail);
    void removeLocalGuildBidMailData(int32_t uniqueKey);
    void replyLocalMailData(int32_t uniqueKey);
    void removeLocalMailData(int32_t uniqueKey);
    void deleteLocalMailData() { receivedMailList.clear(); }
    std::vector<std::shared_ptr<LocalMailData>>& getLocalMailData() { return receivedMailList; }
    std::vector<std::shared_ptr<LocalMailData>>& getLocalGuildBidMailData() { return receivedGuildBidMailList; }
    int32_t getTotalMailNum() const { return int32_t(receivedGuildBidMailList.size() + receivedMailList.size()); }
    int32_t getNewLocalMailNum() const { return newLocalMailNum; }
    void setNewLocalMailNum(int32_t n) { newLocalMailNum = n; }
    int32_t getNewGuildBidMailNum() const { return newGuildBidMailNum; }
    void setNewGuildBidMailNum(int32_t n) { newGuildBidMailNum = n; }
    void addMyMailToLocalData(int32_t destination, const std::string& name, const std::string& message, int32_t answeredKey);
    void addMyLocalMailData(std::shared_ptr<LocalSentMailData> mail) { sentMailList.push_back(std::move(mail)); }
    std::vector<std::shared_ptr<LocalSentMailData>>& getMyLocalMailData() { return sentMailList; }
    // Null when there is none.
    std::optional<std::vector<std::shared_ptr<LocalSentMailData>>> getMySentMailByFriendKey(int32_t encodedUid) const;
    std::optional<std::vector<std::shared_ptr<LocalSentMailData>>> getMySentMailByUniqukey(int32_t key) const;
    std::optional<std::vector<std::shared_ptr<LocalSentMailData>>> getMySentMailByDate(int32_t encodedUid, double time) const;

    void setPushToken(const std::optional<std::string>& token) { pushToken = token.value_or(""); }
    const std::string& getPushToken() const { return pushToken; }
    bool checkSamePushToken(const std::string& token) const { return token == pushToken; }
    std::string getTransmitMessage() const;
    void setTransmitMessage(const std::optional<std::string>& message);
    const std::string& getLocale() const { return locale; }
    void setLocale(const std::string& value) { locale = value; }

    // Drops repeated lines (same sender, kind, date and message) and the oldest past the cap.
    const std::vector<LocalGuildChatLogData>& getGuildChatLog();
    void addGuildChatLog(const LocalGuildChatLogData& line) { guildChatLog.push_back(line); }
    void addGuildChatLog(const std::vector<LocalGuildChatLogData>& lines);
    void clearGuildChatLog() { guildChatLog.clear(); }
    bool isDisabledGuildChatMember(int32_t encodedUid) const;
    void addDisabledGuildChatMember(int32_t encodedUid) { disableGuildChatMemberList.push_back(encodedUid); }
    void removeDisabledGuildChatMember(int32_t encodedUid);

    int32_t getExUiidOverride() const { return exUiidOverride; }
    int32_t getExUiidType() const { return exUiidType; }
    void setExUiidOverride(int32_t override, int32_t type)
    {
        exUiidOverride = override;
        exUiidType = type;
    }
    bool isUsingEventVoice() const { return useEventVoice; }
    void setUsingEventVoice(bool on) { useEventVoice = on; }

    // Back to a fresh record except the switches and choices the table keeps. Receipts always
    // stay: they are purchases the server has not credited yet.
    void reset(bool resetLocale = true);

    // Throws EncodeError for a text over 65,535 bytes; the buffer is then the caller's to drop.
    void writeExternal(ByteBuffer& out) const;
    // Fills a fresh record; throws std::runtime_error "broken data" for another device's record
    // (after forgetting the linked account id) and a DecodeError for bytes that end early.
    void readExternal(ByteBuffer& in);
    // The receipts of a stored record that cannot be read as a whole, as far as they can be found;
    // whole, when given, says whether every receipt the record announces was read.
    static std::vector<std::pair<int32_t, ReceiptQueue>> salvageReceipts(const std::vector<uint8_t>& body,
                                                                         bool* whole = nullptr);

private:
    ReceiptQueue* queueOf(int32_t uid);
    const ReceiptQueue* queueOf(int32_t uid) const;
    static void readThroughReceipts(ByteBuffer& in, LocalData& into, uint8_t& version);
};

} // namespace tav

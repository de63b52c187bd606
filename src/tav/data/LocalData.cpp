/*
 * Implements the operations on the device-side record and its binary form. Receipts sit in one
 * queue per player, mails and chat lines in plain lists. writeExternal and readExternal must walk
 * the same fields in the same order, since nothing in the stream names them; fields of later
 * layouts follow the older ones, and the reader admits them by version. The receipts are stored
 * early, so salvageReceipts can recover them through readThroughReceipts even when a later part is
 * damaged.
 */
#include "tav/data/LocalData.h"

#include "tav/data/DataStorage.h"
#include "tav/data/StorageShell.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CodecError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <unordered_set>

namespace tav {

namespace {

// A stored count is believed only when the bytes for that many entries are there.
uint32_t boundedCount(ByteBuffer& in, int32_t count, size_t entryBytes)
{
    // A negative count has to be refused before the cast, which would turn it into a huge size.
    if (count < 0)
        throw DecodeError("negative count " + std::to_string(count) + " in the local record");
    // Three entries of 8 bytes ask for 24 bytes here, before the caller's loop starts, so a
    // damaged count cannot drive a long run of reads.
    in.require(static_cast<size_t>(count) * entryBytes);
    return static_cast<uint32_t>(count);
}

// Text form of a date for the repeat test in getGuildChatLog. Whole numbers are printed in full,
// others in the shortest form that reads back to the same double, so two different dates do not
// share a key.
std::string dateKey(double date)
{
    if (std::isfinite(date) && std::trunc(date) == date && std::fabs(date) < 1e21) {
        // Below 1e21 a whole number has at most 21 digits, so with a sign and the terminator it
        // fits in 32 characters.
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%.0f", date);
        return std::string(text, static_cast<size_t>(n));
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, date);
    return std::string(text, result.ptr);
}

// The newest lines kept of the guild chat: the device's copy would otherwise grow with every poll,
// and each save rewrites it whole. About the newest twenty pages of the board.
constexpr size_t GUILD_CHAT_LOG_MAX = 2000;

void trimChat(std::vector<LocalGuildChatLogData>& lines)
{
    // Lines are appended, so the oldest are at the front: 2,003 lines lose the first 3.
    if (lines.size() > GUILD_CHAT_LOG_MAX)
        lines.erase(lines.begin(), lines.end() - long(GUILD_CHAT_LOG_MAX));
}

} // namespace

int32_t LocalData::getSelectedCampaignIndex(int32_t zoneId) const
{
    const auto it = selectedCampaignIndices.find(zoneId);
    return it == selectedCampaignIndices.end() ? 0 : it->second;
}

int32_t LocalData::getPushFlags() const
{
    // The fields say off but the bits say on: with only pushEventOff set the result is 1 | 4 = 5.
    // readExternal inverts them again.
    return (pushStaminaOff ? 0 : 1) | (pushEventOff ? 0 : 2) | (pushRaidRescueOff ? 0 : 4);
}

// The pointer leads into receiptsMap and holds only until a player is added there. Null means the
// uid has no entry; an emptied queue is still found.
LocalData::ReceiptQueue* LocalData::queueOf(int32_t uid)
{
    for (auto& [owner, queue] : receiptsMap)
        if (owner == uid)
            return &queue;
    return nullptr;
}

const LocalData::ReceiptQueue* LocalData::queueOf(int32_t uid) const
{
    // The search itself changes nothing, so the const form can borrow it.
    return const_cast<LocalData*>(this)->queueOf(uid);
}

bool LocalData::addReceipt(int32_t uid, const std::string& receipt)
{
    ReceiptQueue* queue = queueOf(uid);
    // A receipt already queued counts as kept. This comes before the capacity test, so a repeat
    // succeeds even when the queue is full.
    if (queue && std::find(queue->begin(), queue->end(), receipt) != queue->end())
        return true;
    // The limit of 127 applies at both levels: a new player is refused when 127 are on file, a
    // known one when that player's queue holds 127. Players whose queue has been emptied still
    // count.
    if ((!queue && receiptsMap.size() >= MAX_RECEIPT_COUNT) || (queue && queue->size() >= MAX_RECEIPT_COUNT)) {
        std::cerr << "LocalData: receipt queue full, receipt not kept\n";
        return false;
    }
    if (!queue) {
        receiptsMap.emplace_back(uid, ReceiptQueue{});
        // Fetched after the insertion, which may have moved the entries.
        queue = &receiptsMap.back().second;
    }
    queue->push_back(receipt);
    return true;
}

std::optional<std::string> LocalData::getOldestReceipt(int32_t uid) const
{
    const ReceiptQueue* queue = queueOf(uid);
    if (!queue || queue->empty())
        return std::nullopt;
    return queue->front();
}

std::optional<std::string> LocalData::shiftReceipt(int32_t uid)
{
    ReceiptQueue* queue = queueOf(uid);
    if (!queue || queue->empty())
        return std::nullopt;
    // Copied out first, since the erase destroys the front element.
    std::string first = queue->front();
    queue->erase(queue->begin());
    return first;
}

void LocalData::removeReceipt(int32_t uid, const std::string& receipt)
{
    if (ReceiptQueue* queue = queueOf(uid)) {
        // One match is enough, as addReceipt does not queue the same receipt twice. It need not be
        // the oldest.
        if (auto it = std::find(queue->begin(), queue->end(), receipt); it != queue->end())
            queue->erase(it);
    }
}

bool LocalData::existsReceipt(int32_t uid) const
{
    const ReceiptQueue* queue = queueOf(uid);
    return queue && !queue->empty();
}

// mail must not be null. A bidGuildID other than -1 marks a guild invitation, which has its own
// list and rules; other mail is only checked for a repeated key, and the copy already kept wins.
void LocalData::addLocalMailData(std::shared_ptr<LocalMailData> mail)
{
    if (mail->bidGuildID != -1) {
        // One invitation per sender, the newest; a key already on file is a repeat.
        for (auto it = receivedGuildBidMailList.begin(); it != receivedGuildBidMailList.end(); ++it) {
            if ((*it)->uniqueKey == mail->uniqueKey)
                return;
            if ((*it)->sender == mail->sender) {
                // The erase invalidates the iterator, so the loop has to end here; the new
                // invitation then goes to the back of the list.
                receivedGuildBidMailList.erase(it);
                break;
            }
        }
        receivedGuildBidMailList.push_back(std::move(mail));
        return;
    }
    for (const auto& kept : receivedMailList)
        if (kept->uniqueKey == mail->uniqueKey)
            return;
    receivedMailList.push_back(std::move(mail));
}

void LocalData::removeLocalGuildBidMailData(int32_t uniqueKey)
{
    auto it = std::find_if(receivedGuildBidMailList.begin(), receivedGuildBidMailList.end(),
                           [&](const auto& mail) { return mail->uniqueKey == uniqueKey; });
    if (it != receivedGuildBidMailList.end())
        receivedGuildBidMailList.erase(it);
}

void LocalData::removeLocalMailData(int32_t uniqueKey)
{
    auto it = std::find_if(receivedMailList.begin(), receivedMailList.end(),
                           [&](const auto& mail) { return mail->uniqueKey == uniqueKey; });
    if (it != receivedMailList.end())
        receivedMailList.erase(it);
}

void LocalData::replyLocalMailData(int32_t uniqueKey)
{
    // Ordinary mails are searched before invitations, and the search ends at the first match, so
    // one mail at most has send called.
    for (auto* list : {&receivedMailList, &receivedGuildBidMailList}) {
        for (const auto& mail : *list) {
            if (mail->uniqueKey == uniqueKey) {
                mail->send();
                return;
            }
        }
    }
}

void LocalData::addMyMailToLocalData(int32_t destination, const std::string& name, const std::string& message,
                                     int32_t answeredKey)
{
    auto mail = std::make_shared<LocalSentMailData>();
    mail->setMailData(destination, name, message, answeredKey);
    sentMailList.push_back(std::move(mail));
}

// The result shares the stored mails instead of copying them, in the order they were added. No
// match is reported as nullopt, not as an empty list.
std::optional<std::vector<std::shared_ptr<LocalSentMailData>>> LocalData::getMySentMailByFriendKey(int32_t encodedUid) const
{
    std::vector<std::shared_ptr<LocalSentMailData>> found;
    for (const auto& mail : sentMailList)
        if (mail->destinationEncodedUid == encodedUid)
            found.push_back(mail);
    if (found.empty())
        return std::nullopt;
    return found;
}

std::optional<std::vector<std::shared_ptr<LocalSentMailData>>> LocalData::getMySentMailByUniqukey(int32_t key) const
{
    std::vector<std::shared_ptr<LocalSentMailData>> found;
    for (const auto& mail : sentMailList)
        if (mail->receivedMailUKey == key)
            found.push_back(mail);
    if (found.empty())
        return std::nullopt;
    return found;
}

// Times are compared exactly, so the caller has to pass the stored sentTime itself, not a rounded
// one.
std::optional<std::vector<std::shared_ptr<LocalSentMailData>>> LocalData::getMySentMailByDate(int32_t encodedUid,
                                                                                              double time) const
{
    std::vector<std::shared_ptr<LocalSentMailData>> found;
    for (const auto& mail : sentMailList)
        if (mail->destinationEncodedUid == encodedUid && mail->sentTime == time)
            found.push_back(mail);
    if (found.empty())
        return std::nullopt;
    return found;
}

std::string LocalData::getTransmitMessage() const
{
    if (!transmitMessage.empty())
        return transmitMessage;
    // The fallback text is fetched at each call and not stored in the record.
    return DataStorage::shell().getUIText("friend.eachfollow.transmit.message");
}

void LocalData::setTransmitMessage(const std::optional<std::string>& message)
{
    // Null or empty leaves the earlier message in place.
    if (message && !message->empty())
        transmitMessage = *message;
}

// Rebuilds the log before returning it, keeping the first copy of a line at its place. The
// reference is to the member itself, so a later add, clear or reset changes what the caller sees.
const std::vector<LocalGuildChatLogData>& LocalData::getGuildChatLog()
{
    // Two members writing the same words in the same millisecond are two lines; only a line
    // fetched twice is one.
    std::unordered_set<std::string> seen;
    seen.reserve(guildChatLog.size());
    std::vector<LocalGuildChatLogData> kept;
    kept.reserve(guildChatLog.size());
    for (const LocalGuildChatLogData& line : guildChatLog) {
        // The separators keep neighbouring fields apart: without them uid 1 with type 23 and uid
        // 12 with type 3 would both begin with 123. The message comes last, so a separator inside
        // it cannot be taken for a field boundary.
        std::string key = std::to_string(line.encodingUid);
        key += '\x1f';
        key += std::to_string(line.type);
        key += '\x1f';
        key += dateKey(line.date);
        key += '\x1f';
        key += line.message;
        if (seen.insert(std::move(key)).second)
            kept.push_back(line);
    }
    guildChatLog = std::move(kept);
    // Trimmed after the repeats are gone, so that they do not use up places under the cap.
    trimChat(guildChatLog);
    return guildChatLog;
}

// lines must not be guildChatLog itself, as a vector cannot insert a range of its own elements.
// Repeats stay in until getGuildChatLog removes them.
void LocalData::addGuildChatLog(const std::vector<LocalGuildChatLogData>& lines)
{
    guildChatLog.insert(guildChatLog.end(), lines.begin(), lines.end());
    trimChat(guildChatLog);
}



bool LocalData::isDisabledGuildChatMember(int32_t encodedUid) const
{
    return std::find(disableGuildChatMemberList.begin(), disableGuildChatMemberList.end(), encodedUid)
        != disableGuildChatMemberList.end();
}

void LocalData::removeDisabledGuildChatMember(int32_t encodedUid)
{
    auto it = std::find(disableGuildChatMemberList.begin(), disableGuildChatMemberList.end(), encodedUid);
    if (it != disableGuildChatMemberList.end())
        disableGuildChatMemberList.erase(it);
}

void LocalData::reset(bool resetLocale)
{
    const bool android = DataStorage::shell().platform() == 1;
    existsNewUpgrade = false;
    cardListSortIndex = 0;
    // A plain 1 also clears the UNIVERSE bit.
    currentPlanetId = 1;
    selectedCampaignIndices.clear();
    receivedMailList.clear();
    receivedGuildBidMailList.clear();
    sentMailList.clear();
    // On platform 1 a reset sets both off switches, although a newly constructed record has them
    // false.
    idlingAnimeOff = android;
    blurFilterOff = android;
    if (resetLocale)
        locale.clear();
    guildID = -1;
    guildChatLog.clear();
    newLocalMailNum = 0;
    newGuildBidMailNum = 0;
    disableGuildChatMemberList.clear();
}

// The two new-mail counters are not stored, so they are 0 in a freshly loaded record.
void LocalData::writeExternal(ByteBuffer& out) const
{
    out.writeInt8(VERSION);
    out.writeInt32(static_cast<int32_t>(DataStorage::getHashId()));
    out.writeUTF(friendKey);
    out.writeInt32(cardListSortIndex);
    // Planet 1 with the UNIVERSE bit is 32769, which needs all sixteen bits. Even if it is read
    // back as -32767, the masks in the header still give planet 1 and the bit set.
    out.writeInt16(currentPlanetId);
    out.writeInt32(static_cast<int32_t>(selectedCampaignIndices.size()));
    for (const auto& [zone, index] : selectedCampaignIndices) {
        out.writeInt32(zone);
        out.writeInt32(index);
    }
    // A fresh record gives 4 | 16 = 20, from highQuality and tutorialMode. These bit values are
    // part of the stored layout and have to match readThroughReceipts.
    const int32_t options = (musicOff ? 1 : 0) | (soundOff ? 2 : 0) | (highQuality ? 4 : 0) | (existsNewUpgrade ? 8 : 0)
        | (tutorialMode ? 16 : 0) | (voiceOff ? 32 : 0) | (seenReinforceInfo ? 64 : 0)
        | (seenMatchReinforceInfo ? 128 : 0) | (seenRaidReinforceInfo ? 256 : 0);
    out.writeInt32(options);
    // receiptsMap is public and could be filled past the limit, so the count and the loop are
    // capped alike; a count that differed from the entries written would shift everything after
    // it.
    out.writeInt8(static_cast<int32_t>(std::min(receiptsMap.size(), MAX_RECEIPT_COUNT)));
    for (size_t p = 0; p < receiptsMap.size() && p < MAX_RECEIPT_COUNT; ++p) {
        const auto& [uid, queue] = receiptsMap[p];
        out.writeInt32(uid);
        const size_t n = std::min(queue.size(), MAX_RECEIPT_COUNT);
        out.writeInt8(static_cast<int32_t>(n));
        for (size_t i = 0; i < n; ++i)
            out.writeUTF(queue[i]);
    }
    out.writeInt32(static_cast<int32_t>(receivedMailList.size()));
    for (const auto& mail : receivedMailList)
        mail->writeExternal(out);
    out.writeInt32(static_cast<int32_t>(sentMailList.size()));
    for (const auto& mail : sentMailList)
        mail->writeExternal(out);
    out.writeInt32(getPushFlags());
    out.writeBoolean(idlingAnimeOff);
    out.writeBoolean(blurFilterOff);
    out.writeBoolean(lineEffectOff);
    out.writeUTF(pushToken);
    out.writeUTF(transmitMessage);
    out.writeUTF(locale);
    out.writeInt32(guildID);
    out.writeInt32(static_cast<int32_t>(guildChatLog.size()));
    for (const auto& line : guildChatLog)
        line.writeExternal(out);
    out.writeInt32(static_cast<int32_t>(receivedGuildBidMailList.size()));
    for (const auto& mail : receivedGuildBidMailList)
        mail->writeExternal(out);
    out.writeInt32(static_cast<int32_t>(disableGuildChatMemberList.size()));
    for (int32_t uid : disableGuildChatMemberList)
        out.writeInt32(uid);
    out.writeInt32(exUiidOverride);
    out.writeInt32(exUiidType);
    out.writeBoolean(useEventVoice);
}

// Rows 3 to 9: everything up to and including the receipts.
void LocalData::readThroughReceipts(ByteBuffer& in, LocalData& into, uint8_t&)
{
    // Fields go straight into the target, so what was read before an exception stays there;
    // salvageReceipts depends on this.
    into.friendKey = in.readUTF();
    into.cardListSortIndex = in.readInt32();
    into.currentPlanetId = in.readInt16();
    // The entry sizes follow from writeExternal: a zone pair takes 8 bytes, a player at least 5
    // for uid and count, a receipt at least 2 for its length.
    const uint32_t zones = boundedCount(in, in.readInt32(), 8);
    for (uint32_t i = 0; i < zones; ++i) {
        const int32_t zone = in.readInt32();
        into.selectedCampaignIndices[zone] = in.readInt32();
    }
    const int32_t options = in.readInt32();
    into.musicOff = options & 1;
    into.soundOff = options & 2;
    into.highQuality = options & 4;
    into.existsNewUpgrade = options & 8;
    into.tutorialMode = options & 16;
    into.voiceOff = options & 32;
    into.seenReinforceInfo = options & 64;
    into.seenMatchReinforceInfo = options & 128;
    into.seenRaidReinforceInfo = options & 256;
    const uint32_t players = boundedCount(in, in.readInt8(), 5);
    for (uint32_t p = 0; p < players; ++p) {
        const int32_t uid = in.readInt32();
        const uint32_t n = boundedCount(in, in.readInt8(), 2);
        ReceiptQueue queue;
        for (uint32_t i = 0; i < n; ++i)
            queue.push_back(in.readUTF());
        // A player is added only once the whole queue has been read, so damage inside one queue
        // leaves the players before it intact.
        into.receiptsMap.emplace_back(uid, std::move(queue));
    }
}

void LocalData::readExternal(ByteBuffer& in)
{
    // Every version byte is taken unsigned, so 0x80 and above read as the newest layout.
    uint8_t version = in.readUint8();
    const uint32_t guard = in.readUint32();
    // Compared before any field is filled, so a mismatch leaves this object as it was.
    if (guard != DataStorage::getHashId()) {
        DataStorage::setExUiid(std::nullopt);
        throw std::runtime_error("broken data");
    }
    readThroughReceipts(in, *this, version);
    // This list and the ones below are appended to without clearing, which is why the record has
    // to be fresh.
    const uint32_t mails = boundedCount(in, in.readInt32(), LocalMailData::MIN_STORED_SIZE);
    for (uint32_t i = 0; i < mails; ++i) {
        auto mail = std::make_shared<LocalMailData>();
        mail->readExternal(in);
        receivedMailList.push_back(std::move(mail));
    }
    const uint32_t sent = boundedCount(in, in.readInt32(), LocalSentMailData::MIN_STORED_SIZE);
    for (uint32_t i = 0; i < sent; ++i) {
        auto mail = std::make_shared<LocalSentMailData>();
        mail->readExternal(in);
        sentMailList.push_back(std::move(mail));
    }
    const int32_t push = in.readInt32();
    // Stored bits mean on: a value of 5 leaves only pushEventOff set.
    pushStaminaOff = !(push & 1);
    pushEventOff = !(push & 2);
    pushRaidRescueOff = !(push & 4);
    // From here on a field is read only if the stored version had it; otherwise its default stays.
    // A version 4 record ends after the locale and keeps guildID at -1.
    if (version >= 1) {
        idlingAnimeOff = in.readBoolean();
        blurFilterOff = in.readBoolean();
        lineEffectOff = in.readBoolean();
    }
    if (version >= 2)
        pushToken = in.readUTF();
    if (version >= 3)
        transmitMessage = in.readUTF();
    if (version >= 4)
        locale = in.readUTF();
    if (version >= 5) {
        guildID = in.readInt32();
        const uint32_t lines = boundedCount(in, in.readInt32(), LocalGuildChatLogData::MIN_STORED_SIZE);
        for (uint32_t i = 0; i < lines; ++i) {
            LocalGuildChatLogData line;
            line.readExternal(in);
            guildChatLog.push_back(std::move(line));
        }
        const uint32_t invitations = boundedCount(in, in.readInt32(), LocalMailData::MIN_STORED_SIZE);
        for (uint32_t i = 0; i < invitations; ++i) {
            auto mail = std::make_shared<LocalMailData>();
            mail->readExternal(in);
            receivedGuildBidMailList.push_back(std::move(mail));
        }
        const uint32_t muted = boundedCount(in, in.readInt32(), 4);
        for (uint32_t i = 0; i < muted; ++i)
            disableGuildChatMemberList.push_back(in.readInt32());
    }
    if (version >= 6) {
        exUiidOverride = in.readInt32();
        exUiidType = in.readInt32();
    }
    // A further field belongs after this one under a higher version number, with VERSION raised
    // and writeExternal extended in the same order, or older records stop lining up.
    if (version >= 7)
        useEventVoice = in.readBoolean();
}

std::vector<std::pair<int32_t, LocalData::ReceiptQueue>> LocalData::salvageReceipts(const std::vector<uint8_t>& body,
                                                                                     bool* whole)
{
    LocalData partial;
    // Set before reading starts, so a failure at a later point leaves it false.
    if (whole)
        *whole = false;
    try {
        ByteBuffer in(body);
        uint8_t version = in.readUint8();
        // The hash id is passed over without comparing it, so receipts can be recovered even from
        // a record that readExternal refuses for its hash.
        in.readUint32();
        readThroughReceipts(in, partial, version);
        // Reached only when the receipts were read to their end; damage further on in the record
        // does not change this answer.
        if (whole)
            *whole = true;
    } catch (const std::exception&) {
        // What was read before the damage is still worth keeping.
    }
    return partial.receiptsMap;
}

} // namespace tav

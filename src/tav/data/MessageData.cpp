/*
 * Gathers the mails exchanged with one sender and merges them into one history by time. addMail
 * splits received mails into invitations and history entries, and buildMyMail picks the sent mails
 * whose destination is senderUuid. Unless senderUuid is set directly, addMail must therefore run
 * before buildMyMail.
 */
#include "tav/data/MessageData.h"

#include "tav/common/TimeZoneUtil.h"

#include <algorithm>
#include <cstdio>

namespace tav {

void MessageData::addMail(const std::shared_ptr<LocalMailData>& mail)
{
    if (!mail)
        return;
    // Done before the invitation branch, so an invitation can become the caption too. On equal
    // keys the mail added earlier stays.
    if (!caption_ || mail->uniqueKey > caption_->uniqueKey)
        caption_ = mail;
    if (senderUuid == -1)
        senderUuid = mail->sender;
    // Invitations stay out of received_ and order_ and so never reach the history. A later one
    // replaces the acceptance message, while the keys of all of them are collected.
    if (mail->bidGuildID != -1) {
        acceptanceGuildMessage = mail->message;
        if (!bidGuildMailKeys)
            bidGuildMailKeys.emplace();
        bidGuildMailKeys->push_back(mail->uniqueKey);
        hasBidGuildMail = true;
        return;
    }
    // The size is taken before the push_back, so it is the index the mail is about to get.
    order_.emplace_back(true, received_.size());
    received_.push_back(mail);
    hasHisotry = true;
}

void MessageData::buildMyMail(const std::vector<std::shared_ptr<LocalSentMailData>>& sentMails)
{
    for (const auto& sent : sentMails)
        if (sent && sent->destinationEncodedUid == senderUuid)
            addMyMail(sent);
}

void MessageData::addMyMail(const std::shared_ptr<LocalSentMailData>& sent)
{
    if (!sent)
        return;
    order_.emplace_back(false, sent_.size());
    sent_.push_back(sent);
}

std::string MessageData::clockText(double deviceMillis)
{
    const auto local = TimeZoneUtil::getLocalTime(deviceMillis);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", local.hours, local.minutes);
    return text;
}

std::vector<MessageData::Entry> MessageData::getContentMailArrayList(int32_t zoneOffset) const
{
    std::vector<Entry> entries;
    for (const auto& [received, index] : order_) {
        Entry entry;
        // Both kinds are kept on the zone clock; shown on the device's clock, they sort together.
        if (received) {
            entry.received = received_[index];
            entry.date = entry.received->receivedTime - zoneOffset;
        } else {
            entry.sent = sent_[index];
            entry.date = entry.sent->sentTime - zoneOffset;
        }
        entry.datestring = clockText(entry.date);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
    return entries;
}

} // namespace tav

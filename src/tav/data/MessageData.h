// One mail conversation with one sender: the sender's stored mails (the one with the greatest key
// is the caption of the mail box's row), the guild invitations among them, and the history of the
// personal mails both ways in time order.
#pragma once

#include "tav/data/LocalMailData.h"
#include "tav/data/LocalSentMailData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class MessageData {
public:
    // One entry of the history: a received or a sent mail, when it was on the device's clock, and
    // that time as hour:minutes of the device's day.
    struct Entry {
        std::shared_ptr<LocalMailData> received;
        std::shared_ptr<LocalSentMailData> sent;
        double date = 0;
        std::string datestring;
    };

    void addMail(const std::shared_ptr<LocalMailData>& mail);
    // Adds every stored sent mail to this sender, in the order they were sent.
    void buildMyMail(const std::vector<std::shared_ptr<LocalSentMailData>>& sentMails);
    void addMyMail(const std::shared_ptr<LocalSentMailData>& sent);
    const std::shared_ptr<LocalMailData>& getCaptionMail() const { return caption_; }
    // The history sorted by time; `zoneOffset` is the player's time-zone offset in ms, since both
    // received and sent times are kept on the zone clock.
    std::vector<Entry> getContentMailArrayList(int32_t zoneOffset) const;

    int32_t senderUuid = -1;
    bool hasBidGuildMail = false;
    std::string acceptanceGuildMessage;
    std::optional<std::vector<int32_t>> bidGuildMailKeys;
    bool hasHisotry = false;

    // hour:minutes of a device time, the hour without a leading zero (9:05, 21:40, 0:07).
    static std::string clockText(double deviceMillis);

private:
    std::shared_ptr<LocalMailData> caption_;
    std::vector<std::shared_ptr<LocalMailData>> received_;
    std::vector<std::shared_ptr<LocalSentMailData>> sent_;
    // The order the history entries were added in, so that equal times keep it.
    std::vector<std::pair<bool, size_t>> order_;
};

} // namespace tav

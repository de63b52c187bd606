// One page of the conversation history, at most about 1800 px high and drawn as one canvas: the
// sender's mails on the left beside the sender's icon, the player's own on the right, a day
// separator before the first mail of each day.
#pragma once

#include "tav/data/MessageData.h"

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class MessageHistoryListItem : public zokr::ZoGroup {
public:
    static constexpr int PAGE_WIDTH = 650;
    static constexpr int DATELABELHEIGHT = 40;
    static constexpr double PAGE_LIMIT = 1800;
    static constexpr double FIRST_TOP = 58;
    static constexpr int BUBBLE_MIN = 48;
    static constexpr int TEXT_WIDTH = 400;
    static constexpr int BUBBLE_WIDTH = 415;

    using Entries = std::vector<MessageData::Entry>;

    MessageHistoryListItem(int width, int height, std::shared_ptr<const plat::Bitmap> icon, std::optional<std::string> dayKey);

    // Places entries until the page is full; answers those left for the next page.
    Entries preSetup(const Entries& entries);
    void setup();
    bool hasLog() const { return true; }

    // The text of a mail as shown: line breaks removed, the full-width "!" as "!".
    static std::string deleteBR(const std::string& text);
    // The day an entry falls on, in the device's local time.
    static std::string dayKeyOf(double deviceMillis);

    const std::optional<std::string>& lastedCheckDay() const { return lastedCheckDay_; }
    const Entries& placed() const { return placed_; }
    double measuredHeight() const { return height; }
    // The labels of the separators drawn, in order.
    const std::vector<std::string>& separators() const { return separators_; }

private:
    static int bubbleHeight(const std::string& text);

    std::shared_ptr<const plat::Bitmap> icon_;
    std::optional<std::string> startDay_;
    std::optional<std::string> lastedCheckDay_;
    Entries placed_;
    std::vector<std::string> separators_;
};

} // namespace tav

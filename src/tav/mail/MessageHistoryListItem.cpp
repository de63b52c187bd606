/*
 * Lays out one page of a conversation in two passes that must agree on every height. preSetup
 * measures entries and takes them until the next would start too low, handing the rest back to the
 * caller; setup then draws the taken entries onto a single canvas of the measured height, so it
 * must run second. The day of the last entry links the pages: it comes in through the constructor,
 * decides whether the first entry needs a separator, and goes out through lastedCheckDay for the
 * following page.
 */
#include "tav/data/GameSetting.h"
#include "tav/mail/MessageHistoryListItem.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/friends/map/HistoryDaysItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cstdio>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int ICON_SIZE = 70;
// The icon column takes 6 to 76, so a received balloon starting at 86 leaves a gap of 10 px beside
// it.
constexpr int LEFT_BUBBLE_X = ICON_SIZE + 16;
constexpr uint32_t OWN_NAME = 0x00FFFF;

// Measuring and drawing both take their field from here, so a text wraps the same way in both
// passes. A different width or size in one of them would give balloons that do not fit their text.
std::shared_ptr<plat::TextField> bodyField()
{
    auto field = gc::text(18, MessageHistoryListItem::TEXT_WIDTH, 0x333333, plat::TextAlign::LEFT, false);
    field->setWordWrap(true);
    field->setWidth(MessageHistoryListItem::TEXT_WIDTH);
    return field;
}

// A received mail wins over a sent one; an entry with neither yields an empty text, which still
// gets a balloon of the minimum height.
std::string textOf(const MessageData::Entry& entry)
{
    return entry.received ? entry.received->message : entry.sent ? entry.sent->message : "";
}

} // namespace

// startDay_ is declared before lastedCheckDay_ and so is initialised first; the second can copy it
// after dayKey has been moved from. Until preSetup runs, the page reports the day it was given.
MessageHistoryListItem::MessageHistoryListItem(int w, int h, std::shared_ptr<const plat::Bitmap> icon,
                                               std::optional<std::string> dayKey)
    : icon_(std::move(icon))
    , startDay_(std::move(dayKey))
    , lastedCheckDay_(startDay_)
{
    width = w;
    height = h;
}

std::string MessageHistoryListItem::deleteBR(const std::string& text) { return PlayerText::deleteBR(text); }

// Year, month and date are joined with two-digit padding, so 2024, 3 and 7 give "20240307". Keys
// are compared for equality alone, to see where one day ends and another starts.
std::string MessageHistoryListItem::dayKeyOf(double deviceMillis)
{
    const auto local = TimeZoneUtil::getLocalTime(deviceMillis);
    char key[16];
    std::snprintf(key, sizeof key, "%d%02d%02d", local.year, local.month, local.date);
    return key;
}

// The text is cleaned with PlayerText::line before measuring because setup draws that same cleaned
// form. Short texts are raised to 48, so a measured 22 gives 48 and a measured 100 stays 100.
int MessageHistoryListItem::bubbleHeight(const std::string& text)
{
    auto field = bodyField();
    UiTextFields::setText(*field, PlayerText::line(text));
    return std::max(BUBBLE_MIN, int(field->textHeight()));
}

// On a page with no starting day, the first entry has its top at 58 + 40 = 98 and a minimum
// balloon moves h to 183. A second mail of the same day starts at 183 and ends at 268. Earlier
// placements are dropped on each call.
MessageHistoryListItem::Entries MessageHistoryListItem::preSetup(const Entries& entries)
{
    double h = FIRST_TOP;
    std::optional<std::string> day = startDay_;
    placed_.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string key = dayKeyOf(entries[i].date);
        const bool separator = !day || *day != key;
        const double top = separator ? h + DATELABELHEIGHT : h;
        // The limit is tested against the top of an entry, not its bottom, so the last one may
        // reach beyond 1800. Demanding one placed entry first means that a caller looping over the
        // remainder makes progress with each page.
        if (top > PAGE_LIMIT && !placed_.empty()) {
            // The day is still that of the last placed entry here. If the refused entry opens a
            // new day, the next page sees the change and draws the separator itself; this page's
            // height leaves it out.
            lastedCheckDay_ = day;
            height = h;
            return Entries(entries.begin() + long(i), entries.end());
        }
        day = key;
        const int bubble = bubbleHeight(textOf(entries[i]));
        // With a minimum balloon, 26 px of name, 48 of text and 10 of frame make 84, and the
        // advance of 85 leaves one pixel between entries. A taller text adds just its excess over
        // 48.
        h = top + 85 + (bubble - BUBBLE_MIN);
        placed_.push_back(entries[i]);
    }
    lastedCheckDay_ = day;
    height = h;
    return {};
}

// Draws what preSetup placed; without that call there are no entries to draw. Children are added
// and none removed, so it is meant to be called once per page.
void MessageHistoryListItem::setup()
{
    // A bitmap needs at least one row, hence the floor of 1 for a page that has not been measured.
    plat::Bitmap canvas(int(width), std::max(1, int(height)));
    double h = FIRST_TOP;
    // The walk restarts from the page's starting day, not from lastedCheckDay_, which already
    // holds the last day. That way the separators fall where preSetup reserved room for them.
    std::optional<std::string> day = startDay_;
    const std::string ownName = UserDataWrapper::data ? PlayerText::line(UserDataWrapper::data->playerName) : "";
    const std::string weekdays = GameSetting::getUIText("friend.message.day");
    separators_.clear();
    for (const auto& entry : placed_) {
        const std::string key = dayKeyOf(entry.date);
        const bool separator = !day || *day != key;
        const double top = separator ? h + DATELABELHEIGHT : h;
        if (separator) {
            const auto local = TimeZoneUtil::getLocalTime(entry.date);
            auto item = std::make_shared<HistoryDaysItem>(HistoryDaysItem::WIDTH, HistoryDaysItem::HEIGHT,
                                                          HistoryDaysItem::dayLabel(local.month, local.date, local.day, weekdays));
            item->setup();
            item->x = (width - HistoryDaysItem::WIDTH) / 2;
            // top already includes the 40 px of the label, so taking them off puts the separator
            // exactly in the reserved band.
            item->y = top - DATELABELHEIGHT;
            add(item);
            separators_.push_back(item->label());
        }
        day = key;
        const std::string shown = PlayerText::line(textOf(entry));
        const int bubble = bubbleHeight(textOf(entry));
        const bool own = entry.sent != nullptr;
        // On a 650 px page the player's own balloon starts at 225 and a received one at 86.
        const double bubbleX = own ? width - BUBBLE_WIDTH - 10 : LEFT_BUBBLE_X;
        const double bubbleY = top + 26;
        auto name = gc::text(18, BUBBLE_WIDTH, own ? OWN_NAME : 0xFFFFFF, own ? plat::TextAlign::RIGHT : plat::TextAlign::LEFT);
        name->setAutoSize(plat::AutoSize::NONE);
        name->setWordWrap(false);
        name->setWidth(BUBBLE_WIDTH);
        name->setHeight(26);
        // An entry that is not the player's own must carry a received mail, because its name is
        // read from there.
        gc::place(canvas, *name, own ? ownName : PlayerText::line(entry.received->playerName), bubbleX, top);
        plat::Bitmap balloon = gc::frame("mat_balloon1", 12, BUBBLE_WIDTH, bubble + 10);
        // The player's own balloon is mirrored, its tail pointing right.
        if (own)
            balloon = balloon.flippedHorizontally();
        gc::drawAt(canvas, balloon, bubbleX, bubbleY);
        auto body = bodyField();
        gc::place(canvas, *body, shown, bubbleX + 8, bubbleY + 4);
        auto time = gc::text(16, 60, 0xFFFFFF, own ? plat::TextAlign::RIGHT : plat::TextAlign::LEFT);
        // The time stands on the inner side of the balloon: 64 px before an own one, 4 px after a
        // received one, level with its lower end.
        gc::place(canvas, *time, entry.datestring, own ? bubbleX - 64 : bubbleX + BUBBLE_WIDTH + 4, bubbleY + bubble - 14);
        if (!own) {
            gc::drawAt(canvas, gc::box(ICON_SIZE, ICON_SIZE, 0x80FFFFFF), 6, bubbleY);
            if (icon_ && !icon_->empty()) {
                // The smaller ratio keeps the whole icon in the square: 140 by 100 gives 0.5 and
                // about 70 by 50, centred with 10 px above and below. Icons smaller than the
                // square are enlarged.
                const double scale = std::min(double(ICON_SIZE) / icon_->width(), double(ICON_SIZE) / icon_->height());
                const plat::Bitmap small = ScaledBitmap::byFactor(*icon_, scale);
                gc::drawAt(canvas, small, 6 + (ICON_SIZE - small.width()) / 2.0, bubbleY + (ICON_SIZE - small.height()) / 2.0);
            }
        }
        // This must stay the same sum as in preSetup, or entries would drift off the canvas sized
        // from it.
        h = top + 85 + (bubble - BUBBLE_MIN);
    }
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(canvas);
    // Over the separators, which were added first.
    add(sprite);
}

} // namespace tav

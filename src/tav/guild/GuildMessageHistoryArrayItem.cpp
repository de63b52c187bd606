/*
 * Lays out and draws one page of guild chat in two passes. preSetup takes lines until the page is
 * full, stores them with their text heights, reports member events to the handler and returns the
 * lines left over. setup then draws the stored lines into one bitmap of the reserved height and
 * puts day separators and robo buttons with it, so preSetup must run first. Both passes start from
 * creationDay_ and advance by the same step, which keeps the drawing in line with the measured
 * room.
 */
#include "tav/guild/GuildMessageHistoryArrayItem.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/friends/map/HistoryDaysItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/guild/GuildMemberInfoDialog.h"
#include "tav/guild/GuildRoboButton.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace tav {

namespace gc = panelcanvas;

namespace {

using Chat = GuildChatLogData;
constexpr uint32_t OWN_NAME = 0x00FFFF;
constexpr int BALLOON_X = 95;
constexpr int SURFACE_WIDTH = GuildMessageHistoryArrayItem::PAGE_WIDTH + 15;

// Without local data nobody counts as muted.
bool muted(int32_t uid)
{
    const auto local = DataStorage::getLocalData();
    return local && local->isDisabledGuildChatMember(uid);
}

// Notices are the member events that are drawn as centred text. The types in hidden are reported
// to the handler but take no room.
bool notice(int32_t type)
{
    return type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_JOIN || type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_LEAVE
           || type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_KICK || type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_CHLEADER;
}

// The words of a line as drawn: plain text on one line, nothing in it read as markup.
std::shared_ptr<plat::TextField> bodyField(int width, uint32_t color, plat::TextAlign align)
{
    auto field = gc::text(18, width, color, align, false);
    field->setWordWrap(true);
    field->setWidth(width);
    return field;
}

// Gives 0 while there is no user data.
int32_t ownUid() { return UserDataWrapper::data ? UserDataWrapper::data->encodedUid : 0; }

} // namespace

// The height starts at the top margin alone; preSetup replaces it with the measured one.
GuildMessageHistoryArrayItem::GuildMessageHistoryArrayItem(std::shared_ptr<const Icons> icons, FollowCallback follow,
                                                           MuteRefresh muteRefresh, std::optional<std::string> creationDay,
                                                           Handler handler)
    : icons_(std::move(icons))
    , follow_(std::move(follow))
    , muteRefresh_(std::move(muteRefresh))
    , creationDay_(std::move(creationDay))
    , lastedCheckDay_(creationDay_)
    , handler_(std::move(handler))
{
    width = SURFACE_WIDTH;
    height = TOP;
}

// Gives a key in the device's local time that changes at midnight. Months count from 0, hence the
// + 1: year 2024, month 2, date 5 gives 20240305.
std::string GuildMessageHistoryArrayItem::dayOf(double epochMillis)
{
    const auto local = TimeZoneUtil::getLocalTime(epochMillis);
    char key[16];
    std::snprintf(key, sizeof key, "%04d%02d%02d", local.year, local.month + 1, local.date);
    return key;
}

// Minutes are padded and hours are not, as in 9:05.
std::string GuildMessageHistoryArrayItem::timeText(double epochMillis)
{
    const auto local = TimeZoneUtil::getLocalTime(epochMillis);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", local.hours, local.minutes);
    return text;
}

bool GuildMessageHistoryArrayItem::hidden(int32_t type)
{
    return type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_LOGIN || type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_LOGOUT
           || type == Chat::GUILD_MESSAGE_TYPE_SYSTEM_UPDATE_GUILDINFO;
}

bool GuildMessageHistoryArrayItem::aboutMembers(int32_t type) { return notice(type) || hidden(type); }

GuildMessageHistoryArrayItem::Measure::Measure()
    : talk(bodyField(TALK_WIDTH, 0x333333, plat::TextAlign::LEFT))
    , notice(bodyField(NOTICE_WIDTH, 0xFFFFFF, plat::TextAlign::CENTER))
{
}

// A type that is neither talk nor notice gets the least height without being measured. The text
// passes through PlayerText::line just as in setup, so what is measured is what is drawn.
int GuildMessageHistoryArrayItem::Measure::operator()(const Line& line) const
{
    if (line.type != Chat::GUILD_MESSAGE_TYPE_NORMAL && !tav::notice(line.type))
        return TEXT_MIN;
    auto& field = line.type == Chat::GUILD_MESSAGE_TYPE_NORMAL ? *talk : *notice;
    UiTextFields::setText(field, PlayerText::line(line.message));
    return std::max(TEXT_MIN, int(field.textHeight()));
}

int GuildMessageHistoryArrayItem::textHeight(const Line& line) { return Measure()(line); }

GuildMessageHistoryArrayItem::Lines GuildMessageHistoryArrayItem::preSetup(const Lines& lines)
{
    double h = TOP;
    // The day already shown before this page. If the first line falls on it, no separator is
    // counted; if it is empty, the first line always gets one.
    std::optional<std::string> day = creationDay_;
    lines_.clear();
    heights_.clear();
    Lines rest;
    // One pair of fields measures every line: making a field costs more than measuring with it.
    const Measure measure;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Reported here, once the line is reached. Lines handed back in rest are not reported
        // until they go through a preSetup of their own.
        if (hidden(line.type)) {
            if (handler_)
                handler_(line.type, line.encodingUid);
            continue;
        }
        // A muted member's talk never enters lines_, so lifting the mute shows it only after
        // another preSetup.
        if (line.type == Chat::GUILD_MESSAGE_TYPE_NORMAL && muted(line.encodingUid))
            continue;
        const std::string key = dayOf(line.date);
        // The separator's room counts toward the limit, so a line that opens a new day may move to
        // the next page where one of the same day would still fit.
        const double top = !day || *day != key ? h + DAY_HEIGHT : h;
        // The check comes before the line's own height: a page may end a little past the limit.
        if (top > PAGE_LIMIT) {
            // The line that did not fit goes first into the rest, and its day is not taken over
            // into day.
            rest.assign(lines.begin() + long(i), lines.end());
            break;
        }
        const int th = measure(line);
        // LINE_STEP already includes a text of TEXT_MIN height, so only the excess is added: a
        // text 20 px taller than that takes LINE_STEP + 20.
        h = top + LINE_STEP + (th - TEXT_MIN);
        day = key;
        // lines_ and heights_ grow together, since setup reads both with one index.
        lines_.push_back(line);
        heights_.push_back(th);
        if (handler_ && notice(line.type))
            handler_(line.type, line.encodingUid);
    }
    reserved_ = h;
    height = h;
    // The day of the last line kept, or creationDay_ when the page took none.
    lastedCheckDay_ = day;
    return rest;
}

void GuildMessageHistoryArrayItem::setup()
{
    // Clears an earlier drawing, so setup may run again. This comes before the height check: when
    // that throws, the page is already empty.
    disposeMember();
    if (reserved_ > MAX_SURFACE_HEIGHT)
        throw std::length_error("a chat page of " + std::to_string(int(reserved_)) + " px is taller than "
                                + std::to_string(MAX_SURFACE_HEIGHT) + " px");
    // The surface is at least 1 px high even if the reserved height is less.
    plat::Bitmap canvas(SURFACE_WIDTH, std::max(1, int(reserved_)));
    double y = TOP;
    std::optional<std::string> day = creationDay_;
    const std::string weekdays = GameSetting::getUIText("friend.message.day");
    const int32_t self = ownUid();
    separators_.clear();
    shownTexts_.clear();
    // Most lines are one row high: their balloons are one picture, made once a page.
    std::map<std::pair<int, bool>, plat::Bitmap> balloons;
    const auto balloonOf = [&](int w, int h, bool own) -> const plat::Bitmap& {
        // Height and side are enough as a key because every call on a page passes the same width.
        // The reference returned stays valid while more balloons are added, as a std::map does not
        // move its entries.
        auto [at, made] = balloons.try_emplace({h, own});
        if (made) {
            at->second = gc::frame("mat_balloon1", 12, w, h);
            // The player's own balloon is mirrored, its tail pointing right.
            if (own)
                at->second = at->second.flippedHorizontally();
        }
        return at->second;
    };
    // One set of text fields draws every line of the page.
    const int balloonW = PAGE_WIDTH - BALLOON_X;
    std::shared_ptr<plat::TextField> names[2];
    const auto nameField = [&](bool own) -> plat::TextField& {
        auto& field = names[own ? 1 : 0];
        if (!field) {
            field = gc::text(18, balloonW - 60, own ? OWN_NAME : 0xFFFFFF, plat::TextAlign::LEFT);
            field->setAutoSize(plat::AutoSize::NONE);
            field->setWordWrap(false);
            field->setWidth(balloonW - 60);
            field->setHeight(24);
        }
        return *field;
    };
    std::shared_ptr<plat::TextField> talkTime, talkBody, noticeBody, noticeTime;
    // Makes a field at its first use, so a page without notices creates no notice fields.
    const auto made = [](std::shared_ptr<plat::TextField>& field, const auto& make) -> plat::TextField& {
        if (!field)
            field = make();
        return *field;
    };
    std::map<int32_t, plat::Bitmap> plates;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // A member muted since keeps the room the line took.
        if (line.type == Chat::GUILD_MESSAGE_TYPE_NORMAL && muted(line.encodingUid))
            continue;
        const std::string key = dayOf(line.date);
        // The same test as in preSetup, where DAY_HEIGHT was reserved for the separator.
        if (!day || *day != key) {
            const auto local = TimeZoneUtil::getLocalTime(line.date);
            auto item = std::make_shared<HistoryDaysItem>(HistoryDaysItem::WIDTH, HistoryDaysItem::HEIGHT,
                                                          HistoryDaysItem::dayLabel(local.month, local.date, local.day, weekdays));
            item->setup();
            item->x = (SURFACE_WIDTH - HistoryDaysItem::WIDTH) / 2.0;
            item->y = y;
            add(item);
            separators_.push_back(item->label());
            y += DAY_HEIGHT;
            day = key;
        }
        const std::string shown = PlayerText::line(line.message);
        const int th = heights_[i];
        if (line.type == Chat::GUILD_MESSAGE_TYPE_NORMAL) {
            const bool own = line.encodingUid == self;
            // With balloonW = PAGE_WIDTH - 95 and a surface of PAGE_WIDTH + 15, the player's own
            // balloon starts at 15 + 95 - 8 = 102, 7 px to the right of the others whatever the
            // page width.
            const double balloonX = own ? SURFACE_WIDTH - balloonW - 8 : BALLOON_X;
            gc::place(canvas, nameField(own), PlayerText::clip(PlayerText::line(line.playerName), 12), balloonX + 6, y - 2);
            gc::place(canvas, made(talkTime, [] { return gc::text(16, 56, 0xDDDDDD, plat::TextAlign::RIGHT); }),
                      timeText(line.date), balloonX + balloonW - 60, y);
            gc::drawAt(canvas, balloonOf(balloonW, th + 8, own), balloonX, y + 22);
            plat::TextField& body = made(talkBody, [] {
                auto field = bodyField(TALK_WIDTH, 0x333333, plat::TextAlign::LEFT);
                field->setAutoSize(plat::AutoSize::NONE);
                return field;
            });
            // The measured height leaves out the box's gutter; without it the last row loses its descenders.
            body.setHeight(th + 2 * plat::TextField::GUTTER);
            gc::place(canvas, body, shown, balloonX + 14, y + 26 - plat::TextField::GUTTER);
            const auto icon = icons_ ? icons_->find(line.encodingUid) : Icons::const_iterator{};
            // icons_ is tested before the iterator is compared: without a map the iterator belongs
            // to no container. A sender with no picture gets no button, and neither does the
            // player.
            if (!own && icons_ && icon != icons_->end() && icon->second && !icon->second->empty()) {
                // One plate for each sender serves all of that sender's lines on the page.
                auto [at, fresh] = plates.try_emplace(line.encodingUid);
                if (fresh) {
                    at->second = gc::box(ROBO_SIZE, ROBO_SIZE, 0x80FFFFFF);
                    // The smaller ratio fits the whole picture into the square: one twice
                    // ROBO_SIZE wide and just ROBO_SIZE high is halved and centred. The max below
                    // keeps a very narrow picture at least 1 px in size.
                    const double scale = std::min(double(ROBO_SIZE) / icon->second->width(), double(ROBO_SIZE) / icon->second->height());
                    const plat::Bitmap small = icon->second->scaled(std::max(1, int(icon->second->width() * scale)),
                                                                    std::max(1, int(icon->second->height() * scale)));
                    gc::drawAt(at->second, small.flippedHorizontally(), (ROBO_SIZE - small.width()) / 2.0,
                               (ROBO_SIZE - small.height()) / 2.0);
                }
                const plat::Bitmap& plate = at->second;
                auto button = std::make_shared<GuildRoboButton>(line.encodingUid, plate);
                button->scale.x = button->scale.y = 0.8;
                button->x = 8;
                button->y = y + 20;
                button->setUidCallback(guard([this](int32_t uid) { openMember(uid); }));
                robos_.push_back(button);
            }
        } else if (notice(line.type)) {
            gc::place(canvas, made(noticeBody, [] { return bodyField(NOTICE_WIDTH, 0xFFFFFF, plat::TextAlign::CENTER); }), shown,
                      10, y);
            // The time stands below the text and moves down by as much as the text exceeds
            // TEXT_MIN.
            gc::place(canvas, made(noticeTime, [] { return gc::text(16, NOTICE_WIDTH, 0xDDDDDD, plat::TextAlign::CENTER); }),
                      timeText(line.date), 10, y + 40 + (th - TEXT_MIN));
        }
        shownTexts_.push_back(shown);
        // The same step as in preSetup. A line of another type draws nothing but still takes its
        // room.
        y += LINE_STEP + (th - TEXT_MIN);
    }
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(canvas);
    add(sprite);
    // Added after the page's sprite, so that the buttons come later in the group than the picture
    // they stand on.
    for (const auto& button : robos_)
        add(button);
    drawn_ = true;
}

void GuildMessageHistoryArrayItem::openMember(int32_t encodingUid)
{
    // A chat line can outlast its sender's membership. With no profile left there is nothing to
    // show in the popup, so a message says the member is gone.
    const auto profile = GuildDataWrapper::getGuildMemberProfileData(encodingUid);
    if (!profile) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("guild.member.already.remove"), {});
        return;
    }
    GuildMemberInfoDialog::show(profile, follow_, muteRefresh_);
}

// Empties the page but leaves lines_ and heights_ in place, so setup can draw it again without
// measuring.
void GuildMessageHistoryArrayItem::disposeMember()
{
    for (const auto& button : robos_)
        button->dispose();
    robos_.clear();
    clear(true);
    drawn_ = false;
}

void GuildMessageHistoryArrayItem::dispose()
{
    disposeMember();
    zokr::ZoGroup::dispose();
}

} // namespace tav

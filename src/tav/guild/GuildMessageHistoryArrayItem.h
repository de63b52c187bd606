// One page of the guild chat, at most about 1800 px high and drawn as one picture: talk in
// balloons (the player's own at the right), the guild's notices centred, a day separator before
// the first line of each day. Taking lines in, a page of newly received lines hands every line
// about members to the screen's handler, once.
#pragma once

#include "tav/data/LocalGuildChatLogData.h"

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

namespace plat {
class TextField;
}

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

struct UserProfileData;

class GuildMessageHistoryArrayItem : public zokr::ZoGroup {
public:
    static constexpr int PAGE_WIDTH = 390;
    static constexpr double TOP = 58;
    static constexpr double DAY_HEIGHT = 40;
    static constexpr double LINE_STEP = 75;
    static constexpr int TEXT_MIN = 48;
    static constexpr double PAGE_LIMIT = 1800;
    static constexpr int TALK_WIDTH = PAGE_WIDTH - 125;
    static constexpr int NOTICE_WIDTH = PAGE_WIDTH - 20;
    static constexpr int ROBO_SIZE = 70;
    // The tallest picture a page may be: a taller one is no texture on the phones the game runs
    // on, so drawing it fails (the column then opens with fewer pages).
    static constexpr int MAX_SURFACE_HEIGHT = 4096;

    using Line = LocalGuildChatLogData;
    using Lines = std::vector<Line>;
    using Handler = std::function<void(int32_t kind, int32_t encodingUid)>;
    using Icons = std::map<int32_t, std::shared_ptr<const plat::Bitmap>>;
    using FollowCallback = std::function<void(int32_t direction, const std::shared_ptr<UserProfileData>& profile)>;
    using MuteRefresh = std::function<void(int32_t encodingUid)>;

    GuildMessageHistoryArrayItem(std::shared_ptr<const Icons> icons, FollowCallback follow, MuteRefresh muteRefresh,
                                 std::optional<std::string> creationDay = std::nullopt, Handler handler = {});

    // Takes lines while their tops stay within the page; answers the first line that did not fit
    // with all after it (none when every line was taken).
    Lines preSetup(const Lines& lines);
    // Draws the page; again for a page brought back. Throws when the page is too tall to be drawn.
    void setup();
    bool hasLog() const { return !lines_.empty(); }
    // The drawn members go; the page keeps its lines.
    void disposeMember();
    void dispose() override;

    // The calendar day of an epoch instant in the device's local time ("yyyymmdd").
    static std::string dayOf(double epochMillis);
    // "9:05": the hour without a leading zero.
    static std::string timeText(double epochMillis);
    // Kinds that take no space on the board: logins, logouts, changed guild information.
    static bool hidden(int32_t type);
    // Kinds that the member handler hears of: joins, departures, removals, leader changes, logins,
    // logouts, changed guild information.
    static bool aboutMembers(int32_t type);
    // The height a line's text takes, at least TEXT_MIN.
    static int textHeight(const Line& line);
    // Measures line after line with the same two fields.
    struct Measure {
        Measure();
        int operator()(const Line& line) const;
        std::shared_ptr<plat::TextField> talk;
        std::shared_ptr<plat::TextField> notice;
    };

    const Lines& lines() const { return lines_; }
    double reservedHeight() const { return reserved_; }
    const std::optional<std::string>& lastedCheckDay() const { return lastedCheckDay_; }
    bool isSetuped() const { return placed_; }
    void setStartuped(bool placed) { placed_ = placed; }
    bool drawn() const { return drawn_; }
    // What the last drawing showed, in order.
    const std::vector<std::string>& separators() const { return separators_; }
    const std::vector<std::string>& shownTexts() const { return shownTexts_; }
    const std::vector<std::shared_ptr<class GuildRoboButton>>& roboButtons() const { return robos_; }

private:
    void openMember(int32_t encodingUid);

    std::shared_ptr<const Icons> icons_;
    FollowCallback follow_;
    MuteRefresh muteRefresh_;
    std::optional<std::string> creationDay_;
    std::optional<std::string> lastedCheckDay_;
    Handler handler_;
    Lines lines_;
    // The text height of each line taken, as measured.
    std::vector<int> heights_;
    double reserved_ = TOP;
    bool placed_ = false;
    bool drawn_ = false;
    std::vector<std::string> separators_;
    std::vector<std::string> shownTexts_;
    std::vector<std::shared_ptr<GuildRoboButton>> robos_;
};

} // namespace tav

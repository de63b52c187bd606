// The event banner: which running events it shows, its rotation and slide, the count-down and the
// until-date, and what a tap hands on.
#include "support/UiRig.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/friends/map/EventBannerContainer.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::EventBannerContainer;
using tav::EventBannerData;

namespace {

// Runs the banner on a hand-set clock, so that starts, ends and rotation can be hit to the
// millisecond. The event helper makes an event that qualifies, tests bend one property of it, and
// build puts a banner for it on the screen while recording picture requests and taps. The current
// event and the shown picture are checked apart, because the event changes at once but the picture
// only at the bottom of the slide. Event times are on the zone clock, while limit() and the
// until-date are on the device clock; mixing them shifts a result by nine hours.
constexpr double HOUR = 3600000;
// Monday 2 March 2026, 12:00:00 UTC.
constexpr double NOON = 1772452800000.0;
// The player's zone runs 9 hours ahead of the device (which keeps UTC).
constexpr int32_t OFFSET = 9 * 3600000;

// Shared setup and records for the banner tests. The clock is set before a test makes its events,
// because event() reckons the limit from the current zone time.
struct EventBannerContainerTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.player().timeZoneOffset = OFFSET;
        // The rotation period in milliseconds; the frame times in the tests below are chosen
        // around it.
        rig.model().rule().eventBannerUpdateTime = 5000;
        rig.texts->texts["date.yyyymmddhhmm.until"] = "%1/%2/%3 %4:%5";
        rig.clock.setWallMillis(NOON);
        // This form of shared_ptr points at the clock without owning it, so releasing it deletes
        // nothing. The clock belongs to the rig and has to outlive its use by TimeZoneUtil.
        tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &rig.clock));
    }

    // The zone clock now.
    double zone() const { return rig.clock.wallMillis() + OFFSET; }

    // A running non-personal event of its own id without planet.
    std::shared_ptr<EventBannerData> event(const std::string& banner)
    {
        auto e = std::make_shared<EventBannerData>();
        e->bannerID = banner;
        // -1 ties the event to no planet, so the checks for open and unlocked planets do not
        // apply.
        e->planetID = -1;
        e->visible = true;
        // -1 stands for no start time, so the event counts as started already.
        e->startEpocTime = -1;
        // Far enough ahead that no test reaches it by accident, and that a daily end time or a
        // rotation takes effect first.
        e->limitEpocTime = zone() + 100 * HOUR;
        e->eventId = ++nextId;
        e->finishType = EventBannerData::FINISH_TYPE_LIMIT;
        return e;
    }

    // Puts a banner at 700, 540 and returns it. Taps are recorded in tapped and picture requests
    // in requested. The banner picks its first event during construction, so callers can check it
    // before any frame has run.
    std::shared_ptr<EventBannerContainer> build(const std::vector<std::shared_ptr<EventBannerData>>& events)
    {
        tav::EventDataWrapper::Events list;
        for (const auto& e : events)
            list.push_back(std::make_shared<tav::EventDataWrapper>(e));
        auto banner = std::make_shared<EventBannerContainer>(
            280, 84, list, [this](const std::shared_ptr<EventBannerData>& e) { tapped.push_back(e); },
            [this](const std::string& id, std::function<void(const tav::EventBannerButton::Picture&)> cb) {
                requested.push_back(id);
                // The request number goes into the colour bits, so no two requests get the same
                // picture.
                auto picture = std::make_shared<plat::Bitmap>(280, 84, 0xFF000000u | uint32_t(requested.size()));
                if (hold)
                    held.push_back([cb, picture] { cb(picture); });
                else
                    cb(picture);
            });
        banner->x = 700;
        banner->y = 540;
        // The resting place, to which the slide returns.
        banner->setBasePosition(700, 540);
        rig.screen->add(banner);
        return banner;
    }

    // Turns "no picture shown" into an empty string, so that tests can compare with plain text.
    std::string shownId(const EventBannerContainer& banner) const
    {
        return banner.button()->shownBannerID().value_or("");
    }

    UiRig rig;
    int32_t nextId = 0;
    bool hold = false;
    // With hold set from the start, the entries match requested by index: held[0] delivers the
    // picture asked for first.
    std::vector<std::function<void()>> held;
    std::vector<std::string> requested;
    std::vector<std::shared_ptr<EventBannerData>> tapped;
};

} // namespace

TEST_F(EventBannerContainerTest, OnlyRunningEventsOfOpenPlanetsAreShown)
{
    auto& closed = rig.model().addPlanet(2, {11});
    closed.playableDays = 0; // playable on no weekday
    auto& locked = rig.model().addPlanet(3, {21});
    // Needs zone 5, which this player has not cleared, so planet 3 stays locked.
    locked.prerequisiteZones = std::vector<std::vector<int32_t>>{{5}};
    rig.model().addPlanet(4, {31});
    struct Case {
        const char* what;
        std::function<void(EventBannerData&)> shape;
        bool shown;
    };
    // Read once for the whole table. No frame runs in the loop, so the clock stands still and
    // "now" in a case is exactly the moment at which the banner decides. Both ends are exclusive:
    // an event starting or ending at this very millisecond is not shown, while one that started 1
    // ms ago is.
    const double now = zone();
    const Case cases[] = {
        {"running, without start", [](EventBannerData&) {}, true},
        {"started a moment ago", [now](EventBannerData& e) { e.startEpocTime = now - 1; }, true},
        {"starting now", [now](EventBannerData& e) { e.startEpocTime = now; }, false},
        {"over now", [now](EventBannerData& e) { e.limitEpocTime = now; }, false},
        {"hidden", [](EventBannerData& e) { e.visible = false; }, false},
        {"hidden, personal, unfinished",
         [now](EventBannerData& e) {
             // For a personal event a finish time still ahead outweighs the hidden flag.
             e.visible = false;
             e.personFlag = true;
             e.finishTime = now + HOUR;
         },
         true},
        {"personal, finished",
         [now](EventBannerData& e) {
             // The limit is still 100 hours away, so it is the reached finish time that ends this
             // one.
             e.personFlag = true;
             e.finishTime = now;
         },
         false},
        {"a planet closed today", [](EventBannerData& e) { e.planetID = 2; }, false},
        {"a locked planet", [](EventBannerData& e) { e.planetID = 3; }, false},
        {"a planet that does not exist", [](EventBannerData& e) { e.planetID = 77; }, false},
        {"an open planet", [](EventBannerData& e) { e.planetID = 4; }, true},
    };
    for (const Case& c : cases) {
        auto e = event("event1");
        c.shape(*e);
        const auto banner = build({e});
        EXPECT_EQ(banner->currentEvent() != nullptr, c.shown) << c.what;
        EXPECT_EQ(banner->visible, c.shown) << c.what;
        EXPECT_EQ(shownId(*banner), c.shown ? "event1" : "") << c.what;
        // Takes the banner away before the next case puts another on the same spot.
        banner->dispose();
    }
}

TEST_F(EventBannerContainerTest, ADailyEndTimeOpensTheEventUntilThatMinuteOfTheZoneDay)
{
    // Noon UTC is 21:00 in the player's zone.
    struct Case {
        const char* endTime;
        double sinceNoon;
        bool shown;
        // Checked for shown cases only. The result has to be on the device clock: "2130" seen at
        // 21:00 in the zone gives noon plus 30 minutes, not 21:30.
        double left; // until today's end, on the device clock
    };
    // Digits are read as hour and minute, the last two being the minute, so "930" is 09:30 and has
    // long passed at 21:00. One hour after noon it is 22:00:00 in the zone and "2200" still holds
    // with nothing left; a second later it does not. "2359" leaves 2 hours 59 minutes. A text that
    // is not a number, such as "22x0", keeps the event hidden.
    const Case cases[] = {
        {"2200", HOUR, true, 0},
        {"2200", HOUR + 1000, false, 0},
        {"2130", 0, true, 30 * 60000},
        {"930", 0, false, 0},
        {"2359", 0, true, 2 * HOUR + 59 * 60000},
        {"22x0", 0, false, 0},
    };
    for (const Case& c : cases) {
        rig.clock.setWallMillis(NOON + c.sinceNoon);
        auto e = event("event1");
        e->endTimeStr = c.endTime;
        const auto banner = build({e});
        EXPECT_EQ(banner->currentEvent() != nullptr, c.shown) << c.endTime << " +" << c.sinceNoon;
        if (c.shown)
            EXPECT_EQ(banner->limit(), NOON + c.sinceNoon + c.left) << c.endTime;
        banner->dispose();
    }
    // 09:30 in the zone is 00:30 UTC: then "930" still holds, to the second.
    rig.clock.setWallMillis(NOON - 11.5 * HOUR);
    // Made after the clock was moved, since the helper takes the limit from the current time.
    auto e = event("event1");
    e->endTimeStr = "930";
    EXPECT_NE(build({e})->currentEvent(), nullptr);
}

TEST_F(EventBannerContainerTest, TwoEventsAlternateAtThePeriodAndOneStays)
{
    const auto first = event("event1");
    const auto second = event("event2");
    const auto banner = build({first, second});
    EXPECT_EQ(requested, (std::vector<std::string>{"event1", "event2"})) << "every picture asked for at once";
    EXPECT_EQ(banner->currentEvent(), first);
    EXPECT_EQ(shownId(*banner), "event1");

    // Lands exactly on the period, which is not yet enough; the single millisecond after it tips
    // the change. A comparison that included the period would fail here.
    rig.frame(5000);
    EXPECT_EQ(banner->currentEvent(), first) << "5000 ms are not more than the period";
    rig.frame(1);
    EXPECT_EQ(banner->currentEvent(), second);
    EXPECT_TRUE(banner->sliding());
    // The banner drops 158 px at 400 px/s, swaps the picture at the bottom, and comes back.
    rig.runFor(300);
    // After 300 ms at 400 px/s the banner is 120 px down, short of the 158 where the picture is
    // swapped.
    EXPECT_EQ(shownId(*banner), "event1") << "still on the way down";
    double lowest = banner->y;
    int frames = 0;
    // The frame limit ends the loop should the slide never finish, so the checks below fail
    // instead of the test hanging.
    while (banner->sliding() && frames++ < 100) {
        rig.frame();
        lowest = std::max(lowest, banner->y);
    }
    EXPECT_EQ(shownId(*banner), "event2");
    // 158 px at 400 px/s take 395 ms, so down and up come to 790 ms. The lowest point must be met
    // exactly: the slide may not overshoot when a frame would carry it further.
    EXPECT_NEAR(lowest, 540 + 158, 1e-6);
    EXPECT_NEAR(300 + frames * 16, 790, 40) << "about 0.4 s down and 0.4 s up";
    EXPECT_NEAR(banner->y, 540, 1e-6);
    EXPECT_EQ(banner->x, 700);

    rig.runFor(5000);
    EXPECT_EQ(banner->currentEvent(), first);

    const auto alone = build({event("event3")});
    // More than two periods, so a lone event that rotated onto itself would have been caught
    // sliding.
    rig.runFor(12000);
    EXPECT_FALSE(alone->sliding());
    EXPECT_EQ(shownId(*alone), "event3");
}

TEST_F(EventBannerContainerTest, TheLastDayCountsDownAndADatedPersonalEventShowsItsEnd)
{
    struct Case {
        const char* what;
        bool personal;
        int finishType;
        // The extra 16 ms in each case are used up by the one frame that runs, which leaves a
        // round value: 5 hours and 189 seconds read 05:03:09. At exactly 24 hours the count-down
        // has not begun; a second less starts it.
        double left;
        bool countdown;
        bool untilDate;
        // The dashes are what the text holds while no count-down runs.
        const char* reads;
    };
    // The first frame after the build runs 16 ms later.
    const Case cases[] = {
        {"a day less a second", false, EventBannerData::FINISH_TYPE_LIMIT, 24 * HOUR - 1000 + 16, true, false, "23:59:59"},
        {"five hours and a bit", false, EventBannerData::FINISH_TYPE_LIMIT, 5 * HOUR + 189000 + 16, true, false, "05:03:09"},
        {"a day, personal, dated", true, EventBannerData::FINISH_TYPE_DATE, 24 * HOUR + 16, false, true, "--:--:--"},
        {"a day, personal, by limit", true, EventBannerData::FINISH_TYPE_LIMIT, 24 * HOUR + 16, false, false, "--:--:--"},
        {"a day, not personal", false, EventBannerData::FINISH_TYPE_DATE, 24 * HOUR + 16, false, false, "--:--:--"},
    };
    for (const Case& c : cases) {
        auto e = event("event1");
        e->personFlag = c.personal;
        e->finishType = int8_t(c.finishType);
        e->limitEpocTime = zone() + c.left;
        // Both ends are set alike, so the case does not depend on which one the banner goes by for
        // personal and other events.
        e->finishTime = zone() + c.left;
        const auto banner = build({e});
        // The count-down and the until-date are checked after one frame, not straight after
        // construction.
        rig.frame();
        EXPECT_EQ(banner->countdownShown(), c.countdown) << c.what;
        EXPECT_EQ(banner->untilDateShown(), c.untilDate) << c.what;
        EXPECT_EQ(banner->countdownText(), c.reads) << c.what;
        banner->dispose();
    }
    // The until-date is the device's calendar: the end a day after noon UTC.
    auto dated = event("event1");
    dated->personFlag = true;
    dated->finishType = EventBannerData::FINISH_TYPE_DATE;
    // In the player's zone this end is 21:05; taking off the nine hours gives 12:05 on the device.
    // Month and day are written without leading zeros.
    dated->finishTime = zone() + 24 * HOUR + 5 * 60000;
    EXPECT_EQ(build({dated})->untilDateText(), "2026/3/3 12:05");
}

TEST_F(EventBannerContainerTest, AnEndedEventGivesWayToTheNextOrTheBannerLeaves)
{
    auto ending = event("event1");
    // Ends well before the 5000 ms period, so the change seen after 2100 ms comes from the end of
    // the event and not from the rotation.
    ending->limitEpocTime = zone() + 2000;
    const auto banner = build({ending, event("event2")});
    EXPECT_EQ(banner->currentEvent(), ending);
    rig.runFor(2100);
    EXPECT_EQ(banner->currentEvent()->bannerID, "event2");
    // Leaves room for the whole slide of about 790 ms, as the picture follows the event later.
    rig.runFor(1000);
    EXPECT_EQ(shownId(*banner), "event2");

    auto last = event("event3");
    last->personFlag = true;
    last->finishTime = zone() + 1500;
    last->limitEpocTime = last->finishTime;
    // With no other event to take over, the current event becomes null as soon as this one ends,
    // and the slide down then removes the button.
    const auto leaving = build({last});
    rig.runFor(1600);
    EXPECT_EQ(leaving->currentEvent(), nullptr);
    rig.runFor(1000);
    EXPECT_FALSE(leaving->button()->exists) << "the button is gone at the bottom of the slide";
    EXPECT_FALSE(leaving->countdownShown());
    EXPECT_EQ(shownId(*leaving), "");
}

TEST_F(EventBannerContainerTest, ATapHandsOnTheShownEventAndAnEmptyBannerHandsOnNothing)
{
    const auto e = event("event1");
    const auto banner = build({e});
    rig.tap(*banner->button());
    rig.frames(10);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], e);
    // The next banner is built on the same spot, so this one must be gone or it could take the
    // second tap.
    banner->dispose();

    const auto empty = build({});
    EXPECT_FALSE(empty->visible);
    EXPECT_EQ(empty->currentEvent(), nullptr);
    // Asking for visibility does not override the lack of an event.
    empty->setVisible(true);
    EXPECT_FALSE(empty->visible) << "nothing to show";
    rig.tap(*empty->button());
    rig.frames(10);
    // Still the one tap from before.
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(EventBannerContainerTest, ABannerThatQualifiesLaterComesIntoSight)
{
    auto later = event("event1");
    // Does not qualify at construction, so the banner begins hidden.
    later->startEpocTime = zone() + 3000;
    const auto banner = build({later});
    EXPECT_FALSE(banner->visible);
    // Covers both the start after 3000 ms and one full period of 5000 ms.
    rig.runFor(5100);
    EXPECT_EQ(banner->currentEvent(), later);
    // Time for the banner to slide into place with its picture.
    rig.runFor(1000);
    EXPECT_TRUE(banner->visible);
    EXPECT_TRUE(banner->button()->exists);
    EXPECT_EQ(shownId(*banner), "event1");
}

TEST_F(EventBannerContainerTest, APictureNotYetArrivedIsNotSwappedIn)
{
    // Set before the build, because the pictures are requested during construction.
    hold = true;
    const auto banner = build({event("event1"), event("event2")});
    // Turns true once both pictures have arrived.
    EXPECT_FALSE(banner->isLoaded());
    held[0]();
    EXPECT_EQ(shownId(*banner), "event1");
    // One period plus a full slide, about 5.8 seconds: the banner has been down and up again, and
    // the event has moved on without its picture.
    rig.runFor(6000);
    EXPECT_EQ(banner->currentEvent()->bannerID, "event2");
    EXPECT_EQ(shownId(*banner), "event1") << "the old picture stays";
    // Arrives after that slide is over; the test then looks for it on the next turn of this event.
    held[1]();
    EXPECT_TRUE(banner->isLoaded());
    rig.runFor(5000);
    EXPECT_EQ(banner->currentEvent()->bannerID, "event1");
    // About 16.2 seconds in all. The third change comes shortly after 15 seconds and its slide
    // ends near 15.8, so the late picture is now in place.
    rig.runFor(5200);
    EXPECT_EQ(shownId(*banner), "event2");
}

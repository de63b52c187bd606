// A conversation's caption, its history in time order on the device's clock with received and sent
// mails on the same footing, and the pages the history is cut into with their day separators.
#include "support/UiRig.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/MessageData.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/map/HistoryDaysItem.h"
#include "tav/mail/MessageHistoryDialog.h"
#include "tav/mail/MessageHistoryListItem.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"

#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

using tav::LocalMailData;
using tav::LocalSentMailData;
using tav::MessageData;

namespace {

// Milliseconds, like the other times here.
constexpr double HOUR = 3600000.0;
// 2026-03-02 00:00 UTC, a Monday.
constexpr double MONDAY = 1772409600000.0;
// Nine hours. The helpers below add it to a device time before storing, and the history takes it
// off again: a mail made for 1:00 is stored as 10:00 and must be shown as 1:00.
constexpr int32_t OFFSET = 9 * 3600000;

// Every mail comes from sender 2001, so all belong to one conversation. A guild of -1 makes an
// ordinary mail; another value makes it an invitation.
std::shared_ptr<LocalMailData> received(int32_t key, double deviceTime, int32_t guild = -1, std::string text = "hi")
{
    auto m = std::make_shared<LocalMailData>();
    m->setMailData(key, 2001, "Rin", std::move(text), deviceTime + OFFSET, guild);
    return m;
}

// Addressed to 2001, the sender used by received(), so it counts as the other half of the same
// conversation. The key of -1 ties it to no received mail.
std::shared_ptr<LocalSentMailData> sent(double deviceTime, std::string text = "yo")
{
    auto m = std::make_shared<LocalSentMailData>();
    m->destinationEncodedUid = 2001;
    m->message = std::move(text);
    m->sentTime = deviceTime + OFFSET;
    m->receivedMailUKey = -1;
    return m;
}

// The device clock in UTC, so that the local hours are those of the epoch.
struct UtcClock : plat::Clock {
    uint32_t millisSinceStart() const override { return 0; }
    double wallMillis() const override { return MONDAY; }
    // A zero offset at any time keeps day borders and printed hours equal to the epoch's, whatever
    // zone the test machine is in.
    int64_t utcOffsetMillisAt(double) const override { return 0; }
};

// Runs before each test, so every one starts with the fixed clock and the day names in place.
struct MessageDataTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        tav::TimeZoneUtil::setClock(std::make_shared<UtcClock>());
        // The names start at Sunday, so 2 March 2026 takes the second one and its label reads
        // "3/2(Mon)".
        rig.settings().dict->uitext.set("friend.message.day", "Sun,Mon,Tue,Wed,Thu,Fri,Sat");
    }
    strelltest::UiRig rig;
};

} // namespace

TEST_F(MessageDataTest, TheCaptionIsTheGreatestKeyAndTheHistoryRunsInTimeOrderOnTheDeviceClock)
{
    // The keys go in as 7, 12, 9, 15, while the times run 3:00, 1:00, 2:00, 0:00. Neither
    // insertion order nor key order matches time order, so a missing sort would show.
    MessageData conversation;
    conversation.addMail(received(7, MONDAY + 3 * HOUR));
    conversation.addMail(received(12, MONDAY + 1 * HOUR));
    conversation.addMail(received(9, MONDAY + 2 * HOUR));
    conversation.addMail(received(15, MONDAY, 77, "join us"));
    // Key 15 wins although it has the earliest time: the caption goes by key, not by time.
    EXPECT_EQ(conversation.getCaptionMail()->uniqueKey, 15);
    EXPECT_TRUE(conversation.hasBidGuildMail);
    EXPECT_EQ(conversation.acceptanceGuildMessage, "join us");
    EXPECT_EQ(conversation.bidGuildMailKeys, std::vector<int32_t>{15});
    // The last element is built by a lambda called on the spot, so that its recipient can be
    // changed to 3003 before it enters the list.
    conversation.buildMyMail({sent(MONDAY + 7 * 60000), sent(MONDAY + 2.5 * HOUR), [] {
                                  auto other = sent(MONDAY);
                                  other->destinationEncodedUid = 3003;
                                  return other;
                              }()});
    const auto entries = conversation.getContentMailArrayList(OFFSET);
    std::vector<std::string> order;
    for (const auto& e : entries)
        order.push_back((e.received ? "r" + std::to_string(e.received->uniqueKey) : std::string("s")) + "@" + e.datestring);
    // Hours are printed without a leading zero and minutes with one: 7 minutes past midnight gives
    // "0:07", and 2.5 hours gives "2:30".
    EXPECT_EQ(order, (std::vector<std::string>{"s@0:07", "r12@1:00", "r9@2:00", "s@2:30", "r7@3:00"}))
        << "the invitation stays out, the mail to another player too";
}

TEST_F(MessageDataTest, PagesBreakNearTheirLimitAndADayLabelStandsOnceBeforeEachNewDay)
{
    MessageData conversation;
    // Forty mails a day for three days: more than a page holds.
    int32_t key = 1;
    for (int day = 0; day < 3; ++day)
        for (int i = 0; i < 40; ++i)
            conversation.addMail(received(key++, MONDAY + day * 24 * HOUR + i * 60000));
    // One mail a minute from midnight keeps each batch of forty inside its own day, from 0:00 to
    // 0:39.
    tav::MessageHistoryListGroup list(682, 450);
    list.setup(conversation, nullptr, OFFSET);
    const auto& pages = list.allPages();
    ASSERT_GT(pages.size(), 3u);
    size_t placed = 0;
    std::vector<std::string> labels;
    for (const auto& page : pages) {
        // An empty page would mean that a break was made with nothing to carry over.
        EXPECT_FALSE(page->placed().empty());
        placed += page->placed().size();
        for (const auto& label : page->separators())
            labels.push_back(label);
        // A page may run past PAGE_LIMIT by at most 125, which is why this is a bound with slack
        // and not an exact height.
        EXPECT_LE(page->measuredHeight(), tav::MessageHistoryListItem::PAGE_LIMIT + 85 + 40);
    }
    EXPECT_EQ(placed, 120u) << "every mail on exactly one page";
    EXPECT_EQ(labels, (std::vector<std::string>{"3/2(Mon)", "3/3(Tue)", "3/4(Wed)"})) << "one label a day, however the pages break";
    // This conversation stays under the cap on drawn pages that the next test checks, so none is
    // held back.
    EXPECT_EQ(list.shownPages().size(), pages.size());

    // A three-line text raises its bubble and what follows by the difference.
    tav::MessageHistoryListItem one(650, 1000, nullptr, std::nullopt);
    // A single short "hi" serves as the height to compare with.
    one.preSetup({conversation.getContentMailArrayList(OFFSET)[0]});
    tav::MessageHistoryListItem tall(650, 1000, nullptr, std::nullopt);
    MessageData lines;
    lines.addMail(received(1, MONDAY, -1, "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                                          "fifteen sixteen seventeen eighteen nineteen twenty twenty-one twenty-two"));
    // The same page width and the same single entry, so the extra height can come only from the
    // wrapped text.
    tall.preSetup(lines.getContentMailArrayList(OFFSET));
    EXPECT_GT(tall.measuredHeight(), one.measuredHeight());
}

TEST_F(MessageDataTest, OnlyTheNewestTwentyEightPagesAreDrawn)
{
    // 60 days of 25 mails make 1500 entries, enough to pass the cap.
    MessageData conversation;
    int32_t key = 1;
    for (int day = 0; day < 60; ++day)
        for (int i = 0; i < 25; ++i)
            conversation.addMail(received(key++, MONDAY + day * 24 * HOUR + i * 60000));
    tav::MessageHistoryListGroup list(682, 450);
    list.setup(conversation, nullptr, OFFSET);
    // Without more than 28 pages the next check would prove nothing about the cap.
    ASSERT_GT(list.allPages().size(), 28u);
    EXPECT_EQ(list.shownPages().size(), 28u);
    // Pages run from oldest to newest, so sharing the last page shows that the cut is made at the
    // old end.
    EXPECT_EQ(list.shownPages().back(), list.allPages().back());
}

TEST_F(MessageDataTest, TheDayPlateHoldsItsWholeLabelAndStaysCentredOnItsPlace)
{
    // Holds one short label that fits the normal plate and one long label that forces it to grow.
    struct Case {
        std::string label;
        bool widens;
    };
    for (const Case& c : {Case{"3/2(月)", false}, Case{"12/30(Wed)", true}}) {
        const auto shared = std::make_shared<tav::HistoryDaysItem>(tav::HistoryDaysItem::WIDTH, tav::HistoryDaysItem::HEIGHT, c.label);
        tav::HistoryDaysItem& item = *shared;
        item.setup();
        // Checked fatally, since front() on an empty group would be undefined.
        ASSERT_EQ(item.length(), 1u) << c.label;
        const auto& plate = *item.members().front();
        // Measures the label on its own with a limit of 1000, wide enough that it does not wrap.
        const auto measure = tav::panelcanvas::text(18, 1000, 0xFFFFFFFF);
        measure->setText(c.label);
        EXPECT_GE(plate.width, measure->textWidth()) << c.label << ": the label is cut by its plate";
        // A widened plate has to move left by half its growth: 20 wider means an x of -10, and the
        // middle stays at WIDTH / 2. The tolerance of 1 allows for rounding.
        EXPECT_NEAR(plate.x + plate.width / 2, tav::HistoryDaysItem::WIDTH / 2.0, 1) << c.label;
        EXPECT_EQ(plate.width > tav::HistoryDaysItem::WIDTH, c.widens) << c.label;
        EXPECT_EQ(item.width, tav::HistoryDaysItem::WIDTH) << "callers place the item by its own width";
    }
}

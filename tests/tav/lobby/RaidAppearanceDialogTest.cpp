// The raid appearance list: which groups and counts get rows, the count-down with days, the
// covered rows of spent counts with the renewal notice, the description's allowance, and a row's
// lines, which stand inside its banner.
#include "support/ShowRig.h"
#include "support/TextLines.h"

#include "tav/data/GameSetting.h"
#include "tav/data/RaidAppearNumData.h"
#include "tav/data/RaidGroupDefWrapper.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/lobby/RaidAppearanceDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::ShowRig;
using tav::RaidAppearanceDialog;
using tav::RaidAppearanceItem;
using tav::RaidAppearNumData;
using tav::RaidGroupDefWrapper;

namespace {

// The boss is robo 220, the id that Rig registers, so a row can find its definition. restMs is the
// time left in milliseconds, and 0 stands for a limited group that has run out.
std::shared_ptr<RaidGroupDefWrapper> group(bool permanent, double restMs, bool guild = false)
{
    auto def = std::make_shared<tav::RaidGroupDef>();
    def->permanent = permanent;
    def->guildRaidBattle = guild;
    def->boss = std::make_shared<tav::CampaignEnemyParam>();
    def->boss->roboId = 220;
    return RaidGroupDefWrapper::getRaidGroupDefWrapper(def, restMs);
}

// The text holds four fields parted by colons: robo id, name, appearances left and the guild flag.
// In the tests below 3 left gives "3 more", 0 makes the row spent, and -1 marks a boss without a
// count.
std::shared_ptr<RaidAppearNumData> count(const char* text) { return std::make_shared<RaidAppearNumData>(text); }

struct Rig {
    // The robo, the rule and the texts are all in place before the login and the screen start. A
    // test may still replace texts afterwards, as long as it does so before open() builds the
    // rows.
    Rig()
    {
        rig.addRobo(220).name = "Colossus";
        rig.settings().rule = std::make_shared<tav::RuleDef>();
        // The hour at which counts are renewed; the spent row below therefore reads "none until
        // 4:00".
        rig.settings().rule->raidBossAppearNumUpdateTimeOffset = 4;
        rig.text("raid.dialog.label.appearance.day", "%1 d");
        rig.text("raid.dialog.label.appearance.rest.num", "%1 more");
        rig.text("raid.dialog.label.appearance.rest.num.next", "none until %1:00");
        // Three lines on purpose: the allowance is above 0 only when the description outgrows its
        // 29 px.
        rig.text("raid.dialog.label.appearance.rest.num.message", "Renewed daily at %1:00.\nSee you then.\nThird line.");
        rig.login();
        rig.startScreen();
    }
    // The dialog as built, its rows drawn on the rig's screen.
    std::shared_ptr<RaidAppearanceDialog> open(const tav::RaidAppearanceGroup::Groups& groups,
                                               const tav::RaidAppearanceGroup::Counts& counts)
    {
        auto dialog = std::make_shared<RaidAppearanceDialog>(groups, counts);
        // The list is set up by hand and put straight on the screen, since the dialog itself is
        // not opened as a state here. The frame afterwards draws the rows before a test reads
        // their texts.
        dialog->listGroup()->setup();
        rig.screen->add(dialog->listGroup());
        rig.frame();
        return dialog;
    }
    ShowRig rig;
};

} // namespace

TEST(RaidAppearanceItem, TheTimeLeftRoundsUpToWholeSecondsWithDays)
{
    // restPieces is static and needs no dialog, so a plain ShowRig with the day text is enough.
    ShowRig rig;
    rig.text("raid.dialog.label.appearance.day", "%1 d");
    struct Case {
        double ms;
        const char* day;
        const char* clock;
    };
    // 90061500 ms is 1 day, 1 hour, 1 minute and 1.5 seconds, and the half second rounds up to 02.
    // The rounding comes before the split into days: 86399001 ms becomes 86400 s and so carries
    // into "1 d" with a clock of zeros. Exactly 0 stays 0, while a single millisecond still shows
    // one second.
    const Case cases[] = {{90061500, "1 d", "01:01:02"}, {59001, "0 d", "00:01:00"}, {86400000, "1 d", "00:00:00"},
                          {86399001, "1 d", "00:00:00"}, {0, "0 d", "00:00:00"}, {1, "0 d", "00:00:01"}};
    for (const Case& c : cases) {
        const auto pieces = RaidAppearanceItem::restPieces(c.ms);
        // Piece 0 is the day text and the other five join into the clock. The fatal check keeps
        // the indexing below in range.
        ASSERT_EQ(pieces.size(), 6u);
        EXPECT_EQ(pieces[0], c.day) << c.ms;
        EXPECT_EQ(pieces[1] + pieces[2] + pieces[3] + pieces[4] + pieces[5], c.clock) << c.ms;
    }
}

TEST(RaidAppearanceDialog, RowsForLimitedGroupsThenEveryCountWithTheNoticeWhereOneIsSpent)
{
    Rig r;
    // One group of each kind (running, permanent, run out), then one count of each kind (some
    // left, spent, uncounted).
    auto dialog = r.open({group(false, 90061500), group(true, 0), group(false, 0)},
                         {count("220:Colossus:3:false"), count("7:Name:0:true"), count("7:Name:-1:false")});
    const auto& rows = dialog->listGroup()->rows();
    ASSERT_EQ(rows.size(), 5u) << "the permanent group has no row; the run-out one keeps its row";
    EXPECT_TRUE(rows[0]->isGroupRow());
    EXPECT_TRUE(rows[1]->isGroupRow());
    EXPECT_FALSE(rows[1]->spent()) << "a run-out group is not covered";
    EXPECT_EQ(rows[1]->shownTexts().at(1), "0 d");
    struct Expect {
        bool spent;
        const char* shown;
    };
    // In the order of the counts passed to open(). Their rows start at index 2, after the two
    // group rows.
    const Expect counts[] = {{false, "3 more"}, {true, "none until 4:00"}, {false, "Name"}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& row = rows[2 + i];
        EXPECT_EQ(row->spent(), counts[i].spent) << i;
        const auto& texts = row->shownTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), counts[i].shown), texts.end()) << i;
    }
    EXPECT_EQ(rows[4]->shownTexts().size(), 1u) << "an uncounted boss shows its banner and title only";
    // The first row stands at 5 and the next ones follow every 100, so the fifth is at 405.
    for (size_t n = 0; n < rows.size(); ++n)
        EXPECT_EQ(rows[n]->y, 5 + 100.0 * double(n));

    EXPECT_TRUE(dialog->usesDescription());
    EXPECT_GT(dialog->allowance(), 0) << "a description of three lines is taller than 29 px";
    // Whatever the description needs beyond its own space is taken from the list's height.
    EXPECT_EQ(dialog->listGroup()->height, RaidAppearanceDialog::LIST_HEIGHT - dialog->allowance());

    // auto without a reference copies the texts; a reference to the row's own list could end up
    // being compared with itself.
    const auto before = rows[0]->shownTexts();
    // A whole second lowers the rounded-up seconds by one wherever the earlier frame left the
    // clock.
    r.rig.runFor(1000);
    EXPECT_NE(rows[0]->shownTexts(), before) << "a group row counts down each second";
}

TEST(RaidAppearanceDialog, WithoutCountedBossesThereIsNoDescriptionAndTheListKeepsItsHeight)
{
    // An empty count list and a list holding only an uncounted boss must behave alike. The
    // expected row count is then 0 and 1, the size of the counts.
    for (const auto& counts : {tav::RaidAppearanceGroup::Counts{}, tav::RaidAppearanceGroup::Counts{count("1:A:-1:false")}}) {
        Rig r;
        auto dialog = r.open({group(true, 0)}, counts);
        EXPECT_FALSE(dialog->usesDescription());
        EXPECT_EQ(dialog->allowance(), 0);
        EXPECT_EQ(dialog->listGroup()->height, RaidAppearanceDialog::LIST_HEIGHT);
        EXPECT_EQ(dialog->listGroup()->rows().size(), counts.size()) << "only permanent groups: no group row";
    }
}

TEST(RaidAppearanceItem, EveryLineOfARowStandsInsideItsBannerAndClearOfTheOthers)
{
    struct Texts {
        const char* rest;
        const char* day;
        const char* restNumDesc;
        const char* restNum;
        const char* next;
        // Whether the guild mark stands before the labels of the group and the count row.
        bool guild;
    };
    // The sample game's texts in both languages.
    const Texts languages[] = {{"出現期間", "%1日", "残り出現回数", "あと%1回", "%1:00まで出現しません", true},
                               {"Appears for", "%1 d", "Appearances left", "%1 more", "None left until %1:00", false}};
    // A fresh rig for each language, so no text or name carries over from the pass before.
    for (const Texts& t : languages) {
        Rig r;
        // A boss name reaching its descenders, two-digit days and, in Japanese, the guild mark pushing
        // the labels right.
        tav::GameSetting::getRoboDef(220)->name = "コロッサス Gyps";
        r.rig.text("raid.dialog.label.appearance.rest", t.rest);
        r.rig.text("raid.dialog.label.appearance.day", t.day);
        r.rig.text("raid.dialog.label.appearance.rest.num.desc", t.restNumDesc);
        r.rig.text("raid.dialog.label.appearance.rest.num", t.restNum);
        r.rig.text("raid.dialog.label.appearance.rest.num.next", t.next);
        // A two-digit hour makes the line of the spent row longer, as in "None left until 23:00".
        r.rig.settings().rule->raidBossAppearNumUpdateTimeOffset = 23;
        // The first group has 12 days and 23:59:59 left, the second 23:59:59 without a full day.
        // The counts are 12, 0 and -1, so the counted, the covered and the uncounted row are all
        // measured.
        auto dialog = r.open({group(false, 12 * 86400000.0 + 86399000), group(false, 86399000, t.guild)},
                             {count(t.guild ? "220:コロッサス Gyps:12:true" : "220:コロッサス Gyps:12:false"),
                              count("220:コロッサス Gyps:0:true"), count("220:コロッサス Gyps:-1:false")});
        // The banner is centred in the row's height: half of what the row has beyond the banner
        // lies above it.
        const double top = (RaidAppearanceItem::HEIGHT - RaidAppearanceItem::BANNER_HEIGHT) / 2.0;
        const double left = RaidAppearanceItem::BANNER_X;
        const tav::TextLine banner{left, top, left + RaidAppearanceItem::BANNER_WIDTH, top + RaidAppearanceItem::BANNER_HEIGHT};
        EXPECT_GE(banner.top, 0);
        EXPECT_LE(banner.bottom, RaidAppearanceItem::HEIGHT);
        const auto& rows = dialog->listGroup()->rows();
        ASSERT_EQ(rows.size(), 5u);
        for (size_t i = 0; i < rows.size(); ++i)
            strelltest::expectLinesInside(rows[i]->shownLines(), rows[i]->shownTexts(), banner,
                                          std::string(t.rest) + " row " + std::to_string(i));
    }
}

// Golden frames of the raid lobby's ranking screen and appearance list as the program draws them:
// the sample game's settings, texts and packaged placeholder pictures through the program's own
// loaders, the standings and groups as the stand-in serves them.
#include "support/GoldenFrame.h"
#include "support/PackagedRenderRig.h"
#include "support/TextLines.h"
#include "support/UiRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/RaidAppearNumData.h"
#include "tav/data/RaidGroupDefWrapper.h"
#include "tav/data/RaidRankingDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RaidBattleData.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/RaidRankingData.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/lobby/RaidAppearanceDialog.h"
#include "tav/lobby/RaidList.h"
#include "tav/lobby/RaidRankingDialog.h"

#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

using strelltest::GoldenFrame;
using tav::RaidAppearanceItem;

namespace {

// The stage is started before each test body, so a test can build its data and dialogs straight
// away. Tests that need another language change it afterwards, inside the body.
struct RaidRender : ::testing::Test {
    void SetUp() override { stage.start(); }
    strelltest::PackagedRenderRig stage;
};

// Switches the locale and replaces the static game settings with those parsed from the English
// file. The tests that use it call it before anything else, so that the data and dialogs they
// build find the English settings in place.
void readEnglish()
{
    strelltest::UiRig::setLocale("en");
    tav::GameSetting::def = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0_en.dat"));
}

// Rank and leader are not fields of their own: they travel packed together in the row's parameter,
// and the order of the arguments to the packing matters.
std::shared_ptr<tav::RankingRecord> pilot(int32_t uid, const char* name, int32_t point, int32_t rank, int32_t leader)
{
    auto row = std::make_shared<tav::RankingRecord>();
    row->uid = uid;
    row->playerName = name;
    row->point = point;
    row->param = tav::RankingRecord::packParam(rank, leader);
    return row;
}

// As the parameter lists are used here, each holds a ranking id and, where there is one, a prize
// table id. Event 2 gets colour values of its own, while other events get zeros.
std::shared_ptr<tav::RaidBattleData> event(int32_t id, const char* name, std::vector<std::vector<int32_t>> rankingParam)
{
    auto data = std::make_shared<tav::RaidBattleData>();
    data->id = id;
    data->name = name;
    data->bannerId = id;
    data->enemyHSB = std::vector<int32_t>{id == 2 ? 40 : 0, id == 2 ? 10 : 0, 0};
    data->rankingParam = std::move(rankingParam);
    return data;
}

} // namespace

TEST_F(RaidRender, TheRankingScreenWithThePlayerSeventh)
{
    auto ranking = std::make_shared<tav::RaidRankingData>();
    ranking->battleId = 1;
    ranking->rankingId = 1;
    // The place fits the points: 65,000 lies between Flux, sixth with 65,216, and Gale with
    // 64,770. The player's row therefore belongs in the middle of the list, not at its head or
    // end. Change one of these numbers and the place must follow.
    ranking->place = 7;
    ranking->point = 65000;
    // Two pairs share their points, 66,108 and 64,770, so the picture also covers rows with equal
    // points.
    ranking->topRecords = std::vector<std::shared_ptr<tav::RankingRecord>>{
        pilot(8001, "Astra", 67000, 90, 10),   pilot(8002, "Borealis", 66554, 90, 20), pilot(8003, "Cinder", 66108, 89, 30),
        pilot(8004, "Dynamo", 66108, 89, 40),  pilot(8005, "Ember", 65662, 88, 50),    pilot(8006, "Flux", 65216, 88, 60),
        pilot(8007, "Gale", 64770, 87, 70),    pilot(8008, "Halcyon", 64770, 87, 80)};
    const auto list = tav::RaidRankingDataWrapper::getRaidRankingDataWrapperList(
        {event(1, "Colossus Onslaught", {{1, 3}, {2, 4}}), event(2, "Warden Siege", {{1, 4}, {2, 3}, {3}})},
        std::vector<std::shared_ptr<tav::RaidRankingData>>{ranking});
    // Two events go in, but the only standing belongs to event 1, so event 2 gets no wrapper. The
    // test stops here if that fails, because the picture would show other rows.
    ASSERT_EQ(list.size(), 1u);
    auto dialog = std::make_shared<tav::RaidRankingDialog>(list);
    const auto frame = stage.shows(dialog, false);
    // None of the eight rows stands for the player, so his own is added to them. This check comes
    // before the picture comparison and tells a wrong row count apart from a drawing difference.
    EXPECT_EQ(dialog->rankingPanel()->rankingList()->shownCount(), 9u) << "the eight rows and the player's";
    EXPECT_TRUE(GoldenFrame::matches(frame, "raid-ranking"));
}

TEST_F(RaidRender, TheAppearanceListWithALimitedGroupAndCountedBosses)
{
    auto limited = std::make_shared<tav::RaidGroupDef>();
    limited->id = 1;
    limited->boss = std::make_shared<tav::CampaignEnemyParam>();
    limited->boss->roboId = 220;
    // The remaining time is in milliseconds: two days plus 3,723,000, which is 1 hour, 2 minutes
    // and 3 seconds. Every unit has a different value, so a mixed-up one would show in the
    // picture.
    const tav::RaidAppearanceGroup::Groups groups{tav::RaidGroupDefWrapper::getRaidGroupDefWrapper(limited, 2.0 * 86400000 + 3723000)};
    // Each entry is one string split by colons, beginning with the robo's id, its name and a
    // count. The first uses id 220, the same as the limited group's boss; the second has a count
    // of 0 and must still get a row.
    const tav::RaidAppearanceGroup::Counts counts{std::make_shared<tav::RaidAppearNumData>("220:Colossus:3:false"),
                                                  std::make_shared<tav::RaidAppearNumData>("210:Warden:0:true")};
    auto dialog = std::make_shared<tav::RaidAppearanceDialog>(groups, counts);
    const auto frame = stage.shows(dialog, false);
    // One limited group and two counted bosses make three rows.
    EXPECT_EQ(dialog->listGroup()->rows().size(), 3u);
    EXPECT_TRUE(GoldenFrame::matches(frame, "raid-appearance"));
}

TEST_F(RaidRender, EnglishGuildRowsSetTheirTopLineUnderTheMarkWhereItLeavesNoRoom)
{
    readEnglish();
    auto limited = std::make_shared<tav::RaidGroupDef>();
    limited->id = 2;
    limited->guildRaidBattle = true;
    limited->boss = std::make_shared<tav::CampaignEnemyParam>();
    limited->boss->roboId = 220;
    const tav::RaidAppearanceGroup::Groups groups{
        tav::RaidGroupDefWrapper::getRaidGroupDefWrapper(limited, 12.0 * 86400000 + 86399000)};
    const tav::RaidAppearanceGroup::Counts counts{std::make_shared<tav::RaidAppearNumData>("220:Colossus:12:true"),
                                                  std::make_shared<tav::RaidAppearNumData>("210:Warden:0:true")};
    auto dialog = std::make_shared<tav::RaidAppearanceDialog>(groups, counts);
    const auto frame = stage.shows(dialog, false);
    const auto& rows = dialog->listGroup()->rows();
    ASSERT_EQ(rows.size(), 3u);
    // The banner is centred in the row's height, so half of the height it leaves over lies above
    // it.
    const double top = (RaidAppearanceItem::HEIGHT - RaidAppearanceItem::BANNER_HEIGHT) / 2.0;
    const double left = RaidAppearanceItem::BANNER_X;
    // The packaged font's line of the title reaches below the banner by its descent, its letters do
    // not: the row's own bottom bounds it.
    const tav::TextLine banner{left, top, left + RaidAppearanceItem::BANNER_WIDTH, double(RaidAppearanceItem::HEIGHT)};
    // All rows are checked, not just the guild's, and the row number goes into the message so that
    // a failure names its row. The measured lines show which text runs out, which the picture
    // comparison alone does not say.
    for (size_t i = 0; i < rows.size(); ++i)
        strelltest::expectLinesInside(rows[i]->shownLines(), rows[i]->shownTexts(), banner, "row " + std::to_string(i));
    EXPECT_TRUE(GoldenFrame::matches(frame, "raid-appearance-en"));
}

// The own raid's caption and count-down share a line; a guild mark of long words must not push
// the caption into the count-down, nor any line past the banner's right border.
TEST_F(RaidRender, AnEnglishGuildRaidOfThePlayersOwnKeepsItsCountDownClearOfTheCaption)
{
    readEnglish();
    auto info = std::make_shared<tav::RaidBattleInfo>();
    info->uniqueKey = 1;
    // This makes the raid the player's own, which is why it is looked up below as the master item
    // and not among other raids.
    info->isMaster = true;
    info->isCountTime = true;
    info->level = 12;
    // One second less than three hours gives 2 hours, 59 minutes and 59 seconds. The product is
    // 10,799,000 ms and fits easily into 32 bits.
    info->restTime = 3 * 3600 * 1000 - 1000;
    info->raidGroup = std::make_shared<tav::RaidGroupDef>();
    info->raidGroup->guildRaidBattle = true;
    info->raidGroup->boss = std::make_shared<tav::CampaignEnemyParam>();
    info->raidGroup->boss->roboId = 220;
    auto raids = std::make_shared<tav::RaidList::Raids>(tav::RaidList::Raids{tav::RaidBattleInfoWrapper::getRaidInfoWrapper(info)});
    auto screen = std::make_shared<zokr::ZoState>();
    auto list = std::make_shared<tav::RaidList>(raids, [](const std::shared_ptr<tav::RaidBattleInfoWrapper>&) {});
    screen->add(list);
    // The screen is shown first and the list set up afterwards, so the frame returned here is not
    // used. The comparison at the end takes a new frame, after the list has had 100 ms to run.
    stage.shows(screen, true);
    list->setup();
    stage.runFor(100);
    const auto& item = *list->masterItem();
    const auto& lines = item.shownLines();
    const auto& texts = item.shownTexts();
    // The count is asserted before the loop because lines and texts are read by the same index.
    ASSERT_EQ(lines.size(), 4u);
    const double right = tav::RaidListItem::BANNER_X + tav::RaidListItem::BANNER_WIDTH;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LT(lines[i].right, right) << texts[i];
        // Each pair is looked at once, since j stays below i. Only lines with the same top can
        // collide sideways; of those, one must end where the other begins or before it, so
        // touching edges are allowed. With edges 10 to 50 and 50 to 90 the pair passes; with 10 to
        // 51 and 50 to 90 it fails.
        for (size_t j = 0; j < i; ++j)
            if (lines[j].top == lines[i].top)
                EXPECT_TRUE(lines[j].right <= lines[i].left || lines[i].right <= lines[j].left)
                    << texts[j] << " and " << texts[i] << " overlap";
    }
    EXPECT_TRUE(GoldenFrame::matches(stage.frame(), "raid-list-en-guild"));
}

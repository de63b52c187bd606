// The mission rows and lists: the state rule, goals, descriptions and deadlines, reward amounts,
// which missions are listed and in what order, rows built and set up one a frame under one loading
// dialog, rewards without a picture still finishing, a row redrawn after a claim, and the tabs' text
// kept clear of their marks.
#include "support/UiRig.h"

#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/Value.h"
#include "tav/menu/MissionListGroup.h"
#include "tav/menu/MissionListItem.h"
#include "tav/menu/MissionTypeButton.h"
#include "tav/ui/NoticeBadge.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::ItemParam;
using tav::MissionDef;
using tav::MissionListGroup;
using tav::MissionListItem;
using tav::Value;

namespace {

// The parameters of one step. descParam holds one such list per step, so params({n(5), n(10)}) is
// a single step with two parameters, not two steps.
Value params(std::initializer_list<Value> values) { return Value::list(std::vector<Value>(values)); }
Value n(double v) { return Value::number(v); }

std::shared_ptr<ItemParam> item(int32_t kind, int32_t id, int32_t num = 1)
{
    auto p = std::make_shared<ItemParam>();
    p->kind = kind;
    p->id = id;
    p->num = num;
    return p;
}

// Gives each test its own model, screen and mission tables. A test adds its missions first and
// builds lists afterwards, as a list looks up the definitions by the ids in its input.
struct Missions : strelltest::UiRig {
    Missions()
    {
        auto& ui = model().dict().uitext;
        // The placeholders are numbered by date part, not by position in the text: %1 is the year,
        // %2 the month, %3 the day and %4 the hour.
        ui.set("date.yyyymmddhh.until", "until %2/%3/%1 %4:00");
        ui.set("loginpresent.value.label.money", "%1");
        ui.set("loginpresent.value.label.metal", "x");
        ui.set("message.timezone.differs", "Server time");
        startScreen();
    }
    // A mission of `steps` steps, each with one parameter (its goal) and a money reward.
    MissionDef& add(int32_t type, int32_t id, std::vector<int32_t> goals, int8_t priority = 0)
    {
        auto def = std::make_shared<MissionDef>();
        def->type = int8_t(type);
        def->title = "Mission " + std::to_string(id);
        def->desc = "Reach %s";
        // Both members are optional, so they are made present and empty here before the loop
        // dereferences them.
        def->descParam.emplace();
        def->rewards.emplace();
        // Parameters and rewards grow together and share the step as index: goals {5, 10} give two
        // parameter lists and two rewards.
        for (const int32_t goal : goals) {
            def->descParam->push_back(params({n(goal)}));
            def->rewards->push_back(item(ItemParam::KIND_MONEY, 100 * id));
        }
        def->viewPriority = priority;
        // Daily and event missions have tables of their own, and any other type lands in the
        // normal one. The same id can therefore stand for different missions in different tables.
        auto& table = type == MissionDef::TYPE_DAILY ? settings().dailyMissionTable
                      : type == MissionDef::TYPE_EVENT ? settings().eventMissionTable
                                                       : settings().missionTable;
        // Returns the stored definition itself, so a test can still change its rewards or deadline
        // before a list reads it.
        return *table.set(id, def);
    }
    // Builds a list's input. The first two parts are indexed by mission id: progress is the number
    // of steps already claimed, or 255 for an unlisted mission, and values holds what the player
    // has reached. `fresh` is instead a plain list of the ids that are new, and leaving it out
    // passes an empty Value.
    static Value entry(std::vector<uint8_t> progress, std::vector<int32_t> values, std::optional<std::vector<uint8_t>> fresh = {})
    {
        Value::List list;
        for (const int32_t v : values)
            list.push_back(n(v));
        return Value::list({Value::bytes(std::move(progress)), Value::list(std::move(list)), fresh ? Value::bytes(*fresh) : Value()});
    }
    // Puts the list on the screen, so that the rig's frames drive its building and set-up. The 140
    // is the row height that the row positions are computed from.
    std::shared_ptr<MissionListGroup> shown(const Value& input, int32_t type = MissionDef::TYPE_NORMAL,
                                            MissionListItem::Callback callback = {})
    {
        auto list = std::make_shared<MissionListGroup>(972, 448, 936, 140, input, type, true, std::move(callback));
        screen->add(list);
        return list;
    }
    // Frames until every row is set up.
    void buildAll(MissionListGroup& list)
    {
        // The bound keeps a row that never finishes from hanging the test, so callers check
        // setUpCount() themselves. An empty list skips the loop.
        for (int i = 0; i < 200 && list.setUpCount() < list.infos().size(); ++i)
            frame();
        // One more frame after the last set-up gives the loading dialog time to close.
        frame();
    }
};

std::vector<int32_t> idsOf(const std::vector<MissionListGroup::ItemInfo>& infos)
{
    std::vector<int32_t> ids;
    for (const auto& info : infos)
        ids.push_back(info.id);
    return ids;
}

} // namespace

TEST(MissionRules, StateGoalAndTextOfAStep)
{
    Missions rig;
    MissionDef& two = rig.add(MissionDef::TYPE_NORMAL, 1, {5, 10});
    struct Case {
        int32_t progress, value, state;
    };
    // The goals are 5 and 10. A value of -1 means received whatever the progress. Otherwise the
    // value is held against the current step's goal, and reaching it exactly is enough: 5 at step
    // 0 can be claimed. Past the last step the goal stays 10, so progress 2 with value 10 is
    // received, but with value 9 it is back in progression.
    for (const Case c : {Case{0, -1, MissionListItem::STATE_ACQUIRED}, Case{1, -1, MissionListItem::STATE_ACQUIRED},
                         Case{0, 4, MissionListItem::STATE_PROGRESSION}, Case{0, 5, MissionListItem::STATE_ACQUIRABLE},
                         Case{1, 10, MissionListItem::STATE_ACQUIRABLE}, Case{2, 10, MissionListItem::STATE_ACQUIRED},
                         Case{5, 12, MissionListItem::STATE_ACQUIRED}, Case{2, 9, MissionListItem::STATE_PROGRESSION}})
        EXPECT_EQ(MissionListItem::stateOf(two, c.progress, c.value), c.state) << c.progress << "/" << c.value;
    EXPECT_EQ(two.goal(2), 10) << "a completed mission keeps its last goal";
    EXPECT_EQ(two.description(7), "Reach 10") << "and its last step's text";

    MissionDef noGoalTable;
    // With only descParam filled, the goal is taken from a step's parameter, and only when there
    // is exactly one: step 0 gives 50, while two parameters or none give 0.
    noGoalTable.descParam = std::vector<Value>{params({n(50)}), params({n(5), n(10)}), params({})};
    EXPECT_EQ(noGoalTable.goal(0), 50);
    EXPECT_EQ(noGoalTable.goal(1), 0) << "several parameters give no goal";
    EXPECT_EQ(noGoalTable.goal(2), 0);

    MissionDef text;
    // The expected texts show the first %s turned into {0} and the numbered marks then filled.
    // With the single parameter "A" the text becomes "{0} and %s, {1}" and then "A and %s, {1}".
    text.desc = "%s and %s, {1}";
    text.descParam = std::vector<Value>{params({Value::text("A")}), params({n(1), n(2), n(3), n(4)})};
    EXPECT_EQ(text.description(0), "A and %s, {1}") << "only the first %s, and {1} without a second parameter";
    EXPECT_EQ(text.description(1), "{0} and %s, {1}") << "four parameters fill nothing";
}

TEST(MissionRules, DeadlineAndRewardAmount)
{
    Missions rig;
    MissionDef& def = rig.add(MissionDef::TYPE_EVENT, 1, {1});
    // Split as yyyymmddhh: year 2030, month 06, day 30, hour 23.
    def.finishDateHour = 2030063023;
    EXPECT_EQ(MissionListItem::deadlineText(def, false), "until 06/30/2030 23:00");
    EXPECT_EQ(MissionListItem::deadlineText(def, true), "until 06/30/2030 23:00") << "no zone named yet, no empty brackets";
    // The zone lives in a static wrapper shared beyond this rig, so it is put back once the zone
    // checks are done.
    tav::UserDataWrapper::wrapper.setServerTimeZoneId("JST");
    EXPECT_EQ(MissionListItem::deadlineText(def, true), "(JST) until 06/30/2030 23:00") << "the server's zone comes first";
    EXPECT_EQ(MissionListItem::deadlineText(def, false), "until 06/30/2030 23:00");
    tav::UserDataWrapper::wrapper.setServerTimeZoneId("");
    // Zero stands for no deadline and gives no text at all, not a date made of zeros.
    def.finishDateHour = 0;
    EXPECT_EQ(MissionListItem::deadlineText(def, false), "");

    struct Case {
        std::shared_ptr<ItemParam> reward;
        std::string text;
        bool small;
    };
    // Money, stamina and free metal carry their amount in the id, not in num: id 12345 with num 1
    // reads "12,345". A battle reward's id does not show, and its num appears only above one, so 1
    // gives no text and 3 gives "x3". Of these amounts only "12,345" asks for the small lettering.
    for (const Case& c : {Case{item(ItemParam::KIND_MONEY, 12345), "12,345", true}, Case{item(ItemParam::KIND_MONEY, 9999), "9,999", false},
                          Case{item(ItemParam::KIND_STAMINA, 10), "10", false}, Case{item(ItemParam::KIND_FREE_METAL, 5), "x5", false},
                          Case{item(ItemParam::KIND_BATTLE, 2, 1), "", false}, Case{item(ItemParam::KIND_BATTLE, 2, 3), "x3", false}}) {
        // Starts as the opposite of the expected answer, so the check passes only if amountText
        // really writes the flag.
        bool small = !c.small;
        EXPECT_EQ(MissionListItem::amountText(*c.reward, &small), c.text) << c.reward->kind << "/" << c.reward->id;
        EXPECT_EQ(small, c.small) << c.text;
    }
}

TEST(MissionLists, ListAndOrderByStateAndPriority)
{
    Missions rig;
    rig.add(MissionDef::TYPE_NORMAL, 1, {10});
    rig.add(MissionDef::TYPE_NORMAL, 3, {10});
    rig.add(MissionDef::TYPE_NORMAL, 7, {10}, 2);
    rig.add(MissionDef::TYPE_NORMAL, 4, {10});
    // 255 lists nothing; all in progress but 4, claimable.
    const auto normal = MissionListGroup::listOf(Missions::entry({255, 0, 255, 0, 0, 255, 255, 0}, {0, 1, 0, 2, 10, 0, 0, 3}),
                                                 MissionDef::TYPE_NORMAL, true);
    // Ids 1, 3, 4 and 7 are listed. Mission 4 has 10 of 10 and comes first as claimable, then 7
    // for its priority of 2. Missions 1 and 3 tie at priority 0 and fall back to ascending id.
    EXPECT_EQ(idsOf(normal), (std::vector<int32_t>{4, 7, 1, 3}));

    rig.add(MissionDef::TYPE_DAILY, 1, {3}, 1);
    rig.add(MissionDef::TYPE_DAILY, 2, {3}, 5);
    rig.add(MissionDef::TYPE_DAILY, 3, {3}, 9);
    // Mission 3 is received through its -1, so it goes last although its priority of 9 is the
    // highest. Missions 2 and 1 are both in progress and follow their priorities, 5 before 1.
    const auto daily = MissionListGroup::listOf(Missions::entry({255, 0, 0, 0}, {0, 0, 1, -1}), MissionDef::TYPE_DAILY, true);
    EXPECT_EQ(idsOf(daily), (std::vector<int32_t>{2, 1, 3})) << "priority within a state; received last";

    // With the last argument false the input is the bare progress bytes, without values. The order
    // then follows priority alone: 9, 5, 1.
    const auto simple = MissionListGroup::listOf(Value::bytes({255, 0, 0, 0}), MissionDef::TYPE_DAILY, false);
    EXPECT_EQ(idsOf(simple), (std::vector<int32_t>{3, 2, 1}));
}

TEST(MissionLists, AnAllUnlistedListIsEmptyAndOpensNoLoadingDialog)
{
    Missions rig;
    auto list = rig.shown(Missions::entry({255, 255, 255}, {0, 0, 0}));
    // A few frames pass first, so that a loading dialog opened late would be seen as well.
    rig.frames(3);
    EXPECT_TRUE(list->infos().empty());
    EXPECT_EQ(list->getAvailableRewardCount(), 0);
    EXPECT_EQ(zokr::Zo::getStateDesignationClass<tav::LoadingDialog>(), nullptr);
}

TEST(MissionLists, RowsAreSetUpOneAFrameInOrderUnderOneLoadingDialog)
{
    Missions rig;
    for (int32_t id = 1; id <= 3; ++id)
        rig.add(MissionDef::TYPE_NORMAL, id, {10});
    // Holding the assets back separates the two stages: rows can be built while none of them can
    // be set up.
    rig.assets->hold = true;
    // Only mission 1 reaches its goal of 10. The new ids are given out of order, 3 before 1, so
    // the marks must not depend on that list being sorted.
    auto list = rig.shown(Missions::entry({255, 0, 0, 0}, {0, 10, 1, 2}, std::vector<uint8_t>{3, 1}));
    // Counted straight after construction, before any frame has built a row, so the number comes
    // from the input and not from the rows.
    EXPECT_EQ(list->getAvailableRewardCount(), 1);
    rig.frames(4);
    EXPECT_EQ(list->rows().size(), 3u) << "one row built a frame";
    EXPECT_EQ(list->setUpCount(), 0u) << "none set up while its pictures load";
    ASSERT_NE(zokr::Zo::getStateDesignationClass<tav::LoadingDialog>(), nullptr);
    // Both lines are needed: clearing the flag lets later requests through, and release()
    // completes those already waiting.
    rig.assets->hold = false;
    rig.assets->release();
    rig.frame();
    // The pictures of all three rows are free by now, yet one frame sets up only one row.
    EXPECT_EQ(list->setUpCount(), 1u);
    rig.buildAll(*list);
    EXPECT_EQ(zokr::Zo::getStateDesignationClass<tav::LoadingDialog>(), nullptr) << "closed after the last row";
    const auto& rows = list->rows();
    EXPECT_EQ(rows[0]->missionId, 1) << "the claimable row first";
    ASSERT_TRUE(rows[0]->claimButton());
    EXPECT_TRUE(rows[0]->newMark()->visible);
    EXPECT_FALSE(rows[1]->newMark()->visible);
    EXPECT_TRUE(rows[2]->newMark()->visible) << "a new id sorted after a lower one keeps its mark";
    EXPECT_EQ(rows[1]->shownProgress(), "1/10");
    // The third row lies two row heights and two gaps below the first.
    EXPECT_EQ(rows[2]->y, 2 * (140 + MissionListGroup::ROW_GAP));
}

TEST(MissionLists, AHiddenListBuildsNothingUntilShown)
{
    Missions rig;
    rig.add(MissionDef::TYPE_DAILY, 1, {1});
    auto list = rig.shown(Missions::entry({255, 0}, {0, 1}), MissionDef::TYPE_DAILY);
    // Hidden before the first frame, since a visible list starts building its rows as soon as
    // frames run.
    list->setVisible(false);
    rig.frames(5);
    EXPECT_TRUE(list->rows().empty());
    list->setVisible(true);
    rig.buildAll(*list);
    EXPECT_EQ(list->setUpCount(), 1u);
}

TEST(MissionLists, RewardsWithoutAPictureStillFinishLoading)
{
    Missions rig;
    MissionDef& def = rig.add(MissionDef::TYPE_NORMAL, 1, {1, 2, 3});
    (*def.rewards)[0] = item(ItemParam::KIND_MATERIAL, 1);
    (*def.rewards)[1] = item(ItemParam::KIND_RANKPOINT, 1);
    (*def.rewards)[2] = nullptr;
    // Each pass starts on a different step and so meets a different reward: a material, rank
    // points, then a null pointer. A row waiting for a picture that never comes would leave
    // setUpCount at 0 and the loading dialog open.
    for (const uint8_t step : {0, 1, 2}) {
        auto list = rig.shown(Missions::entry({255, step}, {0, 0}));
        rig.buildAll(*list);
        EXPECT_EQ(list->setUpCount(), 1u) << "step " << int(step);
        EXPECT_FALSE(list->rows()[0]->rewardPictureShown());
        // Disposed before the next pass puts another list in the same place.
        list->dispose();
    }
    EXPECT_EQ(zokr::Zo::getStateDesignationClass<tav::LoadingDialog>(), nullptr);
}

TEST(MissionLists, ARoboCardStandsUnderTheRewardCaption)
{
    // The caption covers the frame's upper left corner, where a card carries its cost; other
    // pictures stay centred under it.
    struct Case {
        int32_t kind;
        bool underCaption;
    };
    for (const Case c : {Case{ItemParam::KIND_ROBO, true}, Case{ItemParam::KIND_MONEY, false}}) {
        Missions rig;
        // Sizes are given before the list is built, as its rows lay themselves out from them.
        // Scaled by 0.75, this caption is 120 by 36, which is where the 36 expected below comes
        // from.
        rig.assets->sizes["locale/txt_reward2"] = {160, 48};
        rig.assets->sizes["card/60"] = {100, 116};
        MissionDef& def = rig.add(MissionDef::TYPE_NORMAL, 1, {1});
        (*def.rewards)[0] = item(c.kind, c.kind == ItemParam::KIND_ROBO ? 60 : 500);
        auto list = rig.shown(Missions::entry({255, 0}, {0, 0}));
        rig.buildAll(*list);
        const auto& row = *list->rows()[0];
        ASSERT_TRUE(row.rewardPictureShown()) << c.kind;
        const auto& box = row.rewardPictureBox();
        EXPECT_EQ(row.captionInkBottom(), 36) << "the caption scaled to the frame's width";
        EXPECT_LE(box.y + box.height, MissionListItem::DETAIL_FRAME) << c.kind;
        // Both kinds must end inside the frame, but only the card has to start at or below the
        // caption's lower edge. The money picture is centred on the whole frame height and may
        // reach under the caption.
        if (c.underCaption)
            EXPECT_GE(box.y, row.captionInkBottom()) << c.kind;
        else
            EXPECT_EQ(box.y, (MissionListItem::DETAIL_FRAME - box.height) / 2) << c.kind;
        list->dispose();
    }
}

TEST(MissionLists, AClaimRedrawsTheRowForItsNextStep)
{
    Missions rig;
    rig.add(MissionDef::TYPE_NORMAL, 1, {1, 5});
    // The value of 3 meets the first goal of 1 but not the second of 5, so the row starts out
    // claimable and falls back to progress after one claim.
    auto list = rig.shown(Missions::entry({255, 0}, {0, 3}));
    rig.buildAll(*list);
    const auto row = list->rows()[0];
    ASSERT_TRUE(row->isAcquirableState());
    EXPECT_FALSE(row->overlay());

    // The first argument is the new progress and the second the value. Step 1 has the goal 5, so 3
    // is not enough, and the claim button has to go along with the changed state.
    row->updateMission(1, 3);
    EXPECT_TRUE(row->isStateProgression());
    EXPECT_FALSE(row->claimButton());
    EXPECT_EQ(row->shownProgress(), "3/5");
    EXPECT_EQ(row->shownDescription(), "Reach 5");
    EXPECT_EQ(row->reward->id, 100);
    EXPECT_TRUE(row->newMark()->visible) << "a further step is new";

    // Progress 2 is past the last step and 6 covers the last goal, so the mission is finished. The
    // new mark set by the previous update must be cleared.
    row->updateMission(2, 6);
    EXPECT_TRUE(row->isAcquiredState());
    EXPECT_TRUE(row->plate());
    EXPECT_FALSE(row->newMark()->visible);
    EXPECT_FALSE(row->overlay()) << "only rows received at their first set-up are greyed";

    // The same finished mission in a list built afresh: here the row is already received when it
    // is first set up, which is what brings the overlay.
    auto received = rig.shown(Missions::entry({255, 2}, {0, -1}));
    rig.buildAll(*received);
    EXPECT_TRUE(received->rows()[0]->overlay());
}

TEST(MissionLists, TheAnnouncementSetsItsRowsUpAtOnce)
{
    Missions rig;
    rig.add(MissionDef::TYPE_DAILY, 1, {3}, 1);
    rig.add(MissionDef::TYPE_DAILY, 2, {1}, 4);
    // Never added to the screen, so frames do not set its rows up; the test calls setup() and
    // dispose() itself.
    MissionListGroup list(730, 420, 680, 125, Value::bytes({255, 0, 0}), MissionDef::TYPE_DAILY, false, {});
    ASSERT_EQ(list.rows().size(), 2u) << "every row built at once";
    EXPECT_EQ(list.rows()[0]->missionId, 2);
    rig.frames(2);
    // setup() is called only once the pictures are loaded, and a single call then sets up all the
    // rows.
    ASSERT_TRUE(list.isLoaded());
    list.setup();
    EXPECT_TRUE(list.rows()[1]->isSetUp());
    EXPECT_FALSE(list.rows()[0]->claimButton()) << "no claim button in the announcement";
    EXPECT_EQ(list.rows()[0]->shownDeadline(), "");
    list.dispose();
}

TEST(MissionTabs, TheTextKeepsClearOfTheNewMarkAndTheBadge)
{
    // `caption` and `mark` are the picture sizes fed to the tab, as width and height. A count of 0
    // means no badge, so the cases cover mark and badge alone, together and absent.
    struct Case {
        bool fresh;
        int32_t count;
        std::pair<int, int> caption;
        std::pair<int, int> mark;
    };
    // The last two are the sizes the packaged placeholders have: a mark as wide as the text.
    const Case cases[] = {{false, 0, {120, 40}, {72, 36}}, {true, 0, {120, 40}, {72, 36}},  {false, 150, {120, 40}, {72, 36}},
                          {true, 3, {120, 40}, {72, 36}},  {true, 150, {190, 40}, {72, 36}}, {true, 0, {40, 40}, {72, 36}},
                          {true, 1, {160, 48}, {160, 48}}, {true, 0, {160, 48}, {160, 48}}};
    for (const Case& c : cases) {
        Missions rig;
        // Set before the tab is made, because it loads these pictures itself.
        rig.assets->sizes["locale/new_2"] = c.mark;
        rig.assets->sizes["locale/txt_daily"] = c.caption;
        tav::MissionTypeButton tab(MissionDef::TYPE_DAILY, 0, 0, "txt_daily", false, false, {});
        for (int i = 0; i < 10 && !tab.isLoaded(); ++i)
            rig.frame();
        ASSERT_TRUE(tab.isLoaded());
        // The tab's own mark follows from the third part of the entry: naming id 0 there shows it,
        // and passing no list leaves it off.
        tab.setup(Missions::entry({0}, {0}, c.fresh ? std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{0}) : std::nullopt), c.count);
        const std::string what = std::to_string(c.fresh) + " " + std::to_string(c.count) + " " + std::to_string(c.caption.first) + " "
                                 + std::to_string(c.mark.first);
        const plat::PixelRect text = tab.captionRect();
        // An empty rectangle overlaps nothing, so without this check a tab that drew no text would
        // pass the tests below.
        ASSERT_FALSE(text.empty()) << what;
        EXPECT_GE(text.x, 0) << what;
        EXPECT_LE(text.x + text.width, tav::MissionTypeButton::WIDTH) << what;
        EXPECT_EQ(tab.showsNewMark(), c.fresh) << what;
        EXPECT_EQ(tab.markRect().empty(), !c.fresh) << what;
        EXPECT_TRUE(text.intersect(tab.markRect()).empty()) << what;
        // At least three quarters of the picture's height, in whole numbers: a caption 48 high may
        // shrink to 36 and one 40 high to 30. This rules out keeping clear of the marks merely by
        // making the text tiny.
        EXPECT_GE(text.height * 4, c.caption.second * 3) << what << ": the text shrank past a size that reads";
        EXPECT_LE(text.y + text.height, tav::MissionTypeButton::HEIGHT) << what;
        if (c.count > 0) {
            // The badge lies whole inside the tab, whose picture is all that is drawn of it.
            const plat::PixelRect badge = tab.badgeRect();
            EXPECT_GE(badge.x, 0) << what;
            EXPECT_GE(badge.y, 0) << what;
            EXPECT_LE(badge.x + badge.width, tav::MissionTypeButton::WIDTH) << what;
            EXPECT_LE(badge.y + badge.height, tav::MissionTypeButton::HEIGHT) << what;
            EXPECT_TRUE(text.intersect(badge).empty()) << what;
            EXPECT_TRUE(tab.markRect().intersect(badge).empty()) << what;
        }
        // The first redraw takes the mark away and gives the text its room back.
        tab.refresh(0, false);
        EXPECT_TRUE(tab.markRect().empty());
        // At least as wide, not strictly wider, because a tab without mark or badge may have had
        // the full room from the start.
        EXPECT_GE(tab.captionRect().width, text.width) << what;
    }
}

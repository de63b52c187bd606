/*
 * Builds RoboInfo panels from robos in the rig and checks their rows, property items, buttons,
 * skill marquee and help balloons. panel() wraps an owned robo, puts the panel on the screen and
 * runs setup(), which is where the rows are made; row() then finds one by its caption. The robo
 * definitions live in the settings table, so a test changes them there first and builds a new
 * panel to see the effect. Input goes through Zo or the rig's tap(), with frames run afterwards so
 * that it is taken in.
 */
#include "support/ShowRig.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/ui/HelpButton.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PropertyItem.h"
#include "tav/ui/RoboInfo.h"
#include "tav/ui/RoboInfoContainer.h"
#include "tav/ui/RoboLimits.h"
#include "tav/ui/ScrollGroup.h"
#include "tav/ui/SwitchButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::RoboInfo;
using tav::RoboLimits;

namespace {

struct RoboInfoTest : ::testing::Test {
    strelltest::ShowRig rig;

    RoboInfoTest()
    {
        rig.addSkill(7, "Blast");
        // Three robos serve the tests: 100 has a skill and a cost of 12, 130 is a material with a
        // description, and 160 is the one used for level limits and bonuses.
        auto& robo = rig.addRobo(100, 2);
        robo.skills = std::vector<int32_t>{7};
        robo.cost = 12;
        auto& material = rig.addRobo(130);
        material.paramType = tav::RoboDef::PARAM_MATERIAL;
        material.desc = "Feeds others";
        rig.addRobo(160, 4);
        rig.login(10);
        rig.startScreen();
    }
    std::shared_ptr<RoboInfo> panel(int32_t roboId, int32_t level = 12, bool limits = false, int type = RoboInfo::TYPE_DEFAULT)
    {
        auto info = std::make_shared<RoboInfo>(type, rig.wrap(rig.own(1, roboId, level)), [] { });
        EXPECT_TRUE(info->isLoaded());
        rig.screen->add(info);
        // Whether limits apply is told to setup() and not to the constructor, so it has to be
        // passed on here.
        info->setup(limits);
        return info;
    }
    // Stores planet 1 with the given level limit, replacing the one from an earlier call; 0 means
    // no limit.
    void planet(int32_t limitLevel)
    {
        auto def = std::make_shared<tav::PlanetDef>();
        def->id = 1;
        def->limitLevel = limitLevel;
        rig.settings().planetTable.set(1, def);
    }
    static const RoboInfo::Row& row(const RoboInfo& info, const std::string& caption)
    {
        for (const auto& r : info.rows())
            if (r.caption == caption)
                return r;
        // ADD_FAILURE marks the test as failed but does not stop it, so a row must still be
        // returned. It is static because the caller gets a reference that has to outlive this
        // call.
        static const RoboInfo::Row none{};
        ADD_FAILURE() << "no row " << caption;
        return none;
    }
};

} // namespace

TEST_F(RoboInfoTest, OrdinaryAndMaterialRobosShowTheirOwnSections)
{
    auto ordinary = panel(100);
    const std::vector<std::string> ordinaryCaptions{
        "garage.robo.label.level", "garage.robo.label.awake", "garage.robo.label.draw", "garage.robo.label.hp",
        "garage.robo.label.atk", "garage.robo.label.skill", "garage.robo.label.weapon", "garage.robo.label.property.only"};
    EXPECT_EQ(ordinary->captions(), ordinaryCaptions);
    // A second robo with the same definition and level supplies the expected maximum level and HP,
    // so the test need not repeat the formulas behind them.
    const auto robo = rig.wrap(rig.own(2, 100, 12));
    EXPECT_EQ(row(*ordinary, "garage.robo.label.level").value, "12/" + std::to_string(robo->getMaxLevel()));
    EXPECT_EQ(row(*ordinary, "garage.robo.label.skill").value, "Blast");
    EXPECT_EQ(row(*ordinary, "garage.robo.label.weapon").value, "weapon100");
    EXPECT_EQ(row(*ordinary, "garage.robo.label.hp").value, std::to_string(robo->getHP()));
    // Robo 100 has no special property, yet the property caption is still there in its "only"
    // form.
    EXPECT_TRUE(ordinary->properties().empty());
    EXPECT_NE(ordinary->marquee(), nullptr);
    EXPECT_EQ(ordinary->roboInfo()->typePicture(), "rangetype_0");

    auto material = panel(130);
    const std::vector<std::string> materialCaptions{"garage.robo.label.level", "garage.robo.label.awake",
                                                    "garage.robo.label.draw",  "garage.robo.label.hp",
                                                    "garage.robo.label.atk",   "garage.robo.label.desc"};
    EXPECT_EQ(material->captions(), materialCaptions);
    EXPECT_EQ(row(*material, "garage.robo.label.desc").value, "Feeds others");
    // A material has a description row in place of the skill, weapon and property rows, so there
    // is no skill text to scroll.
    EXPECT_EQ(material->marquee(), nullptr);
    EXPECT_EQ(material->roboInfo()->typePicture(), "paramtype_exp");
}

TEST_F(RoboInfoTest, TheSkillDescriptionStandsRightAlignedWhenItFitsAndScrollsWhenItDoesNot)
{
    auto fits = panel(100);
    ASSERT_EQ(fits->marquee()->length(), 1u);
    const auto shortText = fits->marquee()->members()[0];
    // A text that fits ends exactly at the right edge of the box and has no scrolling phase.
    EXPECT_DOUBLE_EQ(shortText->x + shortText->width, RoboInfo::MARQUEE_WIDTH);
    EXPECT_EQ(fits->marquee()->phaseOf(shortText), tav::ScrollGroup::PHASE_NONE);

    std::string comment;
    for (int i = 0; i < 3; ++i)
        comment += "a skill description far longer than its box ";
    // The comment is changed before the second panel is built, since the marquee's text is made in
    // setup().
    rig.addSkill(7, "Blast").comment = comment;
    auto scrolls = panel(100);
    const auto longText = scrolls->marquee()->members()[0];
    EXPECT_GT(longText->width, RoboInfo::MARQUEE_WIDTH);
    EXPECT_DOUBLE_EQ(longText->x, 0);
    // The text rests at x 0 first; 2100 ms is long enough for it to have started moving left.
    rig.runFor(2100);
    EXPECT_LT(longText->x, 0) << "it moves after its rest";
}

TEST_F(RoboInfoTest, LimitsHoldTheLevelAndCostAndBonusesRaiseHpAndAttack)
{
    planet(40);
    // A level 50 robo on a planet limited to 40 shows 40 both as its level and as its maximum. HP
    // follows the held level, so it takes the limited colour as well.
    auto capped = panel(160, 50, true);
    EXPECT_EQ(row(*capped, "garage.robo.label.level").value, "40/40");
    EXPECT_EQ(row(*capped, "garage.robo.label.level").color, RoboLimits::LIMITED_COLOR);
    EXPECT_EQ(row(*capped, "garage.robo.label.hp").color, RoboLimits::LIMITED_COLOR);
    auto free = panel(160, 50, false);
    EXPECT_EQ(row(*free, "garage.robo.label.level").color, RoboLimits::PLAIN_COLOR);
    EXPECT_NE(row(*free, "garage.robo.label.level").value, "40/40");

    // The header holds the cost to the card cost limit only with limits.
    auto costly = panel(100, 12, true);
    // Robo 100 costs 12 and the limit in this rig is 10: the header shows 10 in the limited
    // colour, and the plain 12 when the panel is set up without limits.
    EXPECT_EQ(costly->roboInfo()->shownCost(), 10);
    EXPECT_EQ(costly->roboInfo()->costColor(), RoboLimits::LIMITED_COLOR);
    EXPECT_EQ(panel(100, 12, false)->roboInfo()->shownCost(), 12);

    // The level limit is lifted before the bonus is tried, because under it the HP row took
    // LIMITED_COLOR and the raised colour could not be told apart from that case.
    planet(0);
    auto reinforcement = std::make_shared<tav::ReinforcedRoboDef>();
    reinforcement->roboId = 160;
    reinforcement->hpRate = 20;
    reinforcement->powerRate = 10;
    // The bonus is matched to the robo by its id, so it is given for 160, the robo shown next.
    rig.settings().rule->reinforcedRobo = std::vector<std::shared_ptr<tav::ReinforcedRoboDef>>{reinforcement};
    auto raised = panel(160, 50, true);
    EXPECT_EQ(row(*raised, "garage.robo.label.level").color, RoboLimits::PLAIN_COLOR) << "no level limit";
    EXPECT_EQ(row(*raised, "garage.robo.label.hp").color, RoboLimits::RAISED_COLOR);
    EXPECT_EQ(row(*raised, "garage.robo.label.atk").color, RoboLimits::RAISED_COLOR);
}

TEST_F(RoboInfoTest, PropertyRowsComeInOrderUnderTheirCaptions)
{
    // A reference into the settings table, so what is set here is seen by panels built later in
    // the test.
    auto& def = *rig.settings().roboTable.find(100)->get();
    def.size = tav::RoboDef::SIZE_LARGE;
    def.initSp = 30;
    rig.text("garage.robo.help.sp", "Starts with %1 SP");
    auto both = panel(100);
    ASSERT_EQ(both->properties().size(), 2u);
    EXPECT_EQ(both->properties()[0]->kind(), tav::PropertyItem::KIND_SIZE);
    EXPECT_EQ(both->properties()[1]->kind(), tav::PropertyItem::KIND_SP);
    // The %1 in the help text is replaced by the robo's initSp of 30.
    EXPECT_EQ(both->properties()[1]->helpButton()->text(), "Starts with 30 SP");
    EXPECT_DOUBLE_EQ(both->properties()[1]->y - both->properties()[0]->y, RoboInfo::PROPERTY_PITCH);
    const auto& captions = both->captions();
    // With two properties the captions are numbered; with a single one, as in the air robo below,
    // the "only" caption is used again.
    EXPECT_EQ(std::vector<std::string>(captions.end() - 2, captions.end()),
              (std::vector<std::string>{"garage.robo.label.property.1", "garage.robo.label.property.2"}));

    // Size and SP go back to ordinary values, which must make their items disappear and leave the
    // type item alone.
    def.size = tav::RoboDef::SIZE_NORMAL;
    def.initSp = 0;
    def.type = tav::RoboDef::TYPE_AIR;
    auto air = panel(100);
    ASSERT_EQ(air->properties().size(), 1u);
    EXPECT_EQ(air->properties()[0]->kind(), tav::PropertyItem::KIND_TYPE);
    EXPECT_EQ(air->captions().back(), "garage.robo.label.property.only");
}

TEST_F(RoboInfoTest, ButtonsFollowTheTypeAndWhatTheRoboMayDo)
{
    auto& def = *rig.settings().roboTable.find(100)->get();
    // A robo that may not be organized cannot be combined, and a forced favourite cannot be
    // unlocked, so both buttons are dead while selling stays open until setSellEnabled(false).
    def.organizeDisabled = true;
    auto robo = rig.own(1, 100, 12);
    robo->favorite = tav::RoboData::FAVORITE_FORCE;
    auto info = std::make_shared<RoboInfo>(RoboInfo::TYPE_DEFAULT, rig.wrap(robo), [] { });
    rig.screen->add(info);
    info->setup();
    EXPECT_FALSE(info->combineButton()->mouseAccessible());
    EXPECT_FALSE(info->lockButton()->mouseAccessible());
    EXPECT_TRUE(info->lockButton()->isOn()) << "a forced favourite is a favourite";
    EXPECT_TRUE(info->sellButton()->mouseAccessible());
    info->setSellEnabled(false);
    EXPECT_FALSE(info->sellButton()->mouseAccessible());
    EXPECT_EQ(info->nextButton(), nullptr);

    def.organizeDisabled = false;
    robo->favorite = tav::RoboData::FAVORITE_OFF;
    auto free = panel(100);
    EXPECT_TRUE(free->combineButton()->mouseAccessible());
    EXPECT_TRUE(free->lockButton()->mouseAccessible());
    EXPECT_FALSE(free->lockButton()->isOn());

    int closed = 0;
    // TYPE_NEXT has a next button where the default type has combine, and it is handed the screen
    // as the parent whose back key it answers.
    auto next = std::make_shared<RoboInfo>(RoboInfo::TYPE_NEXT, rig.wrap(robo), [&] { ++closed; }, nullptr, nullptr,
                                           rig.screen);
    rig.screen->add(next);
    next->setup();
    ASSERT_NE(next->nextButton(), nullptr);
    EXPECT_EQ(next->combineButton(), nullptr);
    // Goes just past the 500 ms after setup(), before which the back key is not expected to run
    // the callback.
    rig.runFor(520);
    zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    rig.frame();
    EXPECT_EQ(closed, 1) << "the parent's back key runs the callback 500 ms after setup";
}

TEST_F(RoboInfoTest, AHelpButtonOpensOneBalloonAtATimeAndATapOnItClosesIt)
{
    rig.text("garage.robo.help.awake", "What awakening does");
    auto info = panel(100);
    ASSERT_GE(info->helpButtons().size(), 1u);
    const auto& awake = info->helpButtons()[0];
    EXPECT_EQ(awake->text(), "What awakening does");
    // A help button takes its place under its group on its first frame.
    rig.frame();
    rig.tap(*awake->button());
    rig.runFor(200);
    // HelpButton::window is a weak pointer shared by all help buttons, which is how a second
    // button finds the balloon of the first. Holding `first` keeps the object alive, so that
    // `disposed` can be read once it has been replaced.
    auto first = tav::HelpButton::window.lock();
    ASSERT_NE(first, nullptr);

    auto other = panel(100);
    // Moved aside so that the second panel's button is not on top of the first's; the frame after
    // it lets the button follow its group.
    other->x = 600;
    rig.frame();
    rig.tap(*other->helpButtons()[0]->button());
    rig.runFor(200);
    EXPECT_TRUE(first->disposed) << "a second balloon replaces the first";
    auto second = tav::HelpButton::window.lock();
    ASSERT_NE(second, nullptr);

    // Away from every button the balloon takes the tap.
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, 1100, 620));
    rig.frames(2);
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, 1100, 620));
    rig.frames(2);
    EXPECT_EQ(tav::HelpButton::window.lock(), nullptr);
    EXPECT_TRUE(second->disposed);
}

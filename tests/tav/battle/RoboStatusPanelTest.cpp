// The robo status panel: a hand card's robo as it would enter, a field robo live, the skill name's
// colour following the skill's readiness, and a press that clears the selection.
#include "support/BattleScreenRig.h"

#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/VisiblePart.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::BattleScreenRig;
using strelltest::HudManager;
using tav::RoboStatusPanel;

namespace {

// Feeds the status panel a hand card or a field robo and reads back its labels, colours and frame.
// The table's constructor runs frames until the panel has loaded, then calls setup() and adds it
// to the current state. After setRoboCard() or setRoboSprite() the label texts can be read at
// once, but the panel stays hidden until the face arrives, which settle() waits for. With a field
// robo the panel goes on following the model's HP and the manager's skill indicator frame by
// frame.
struct PanelTable {
    BattleScreenRig rig;
    std::unique_ptr<HudManager> manager = std::make_unique<HudManager>();
    std::shared_ptr<RoboStatusPanel> panel = std::make_shared<RoboStatusPanel>(*manager);

    PanelTable()
    {
        // Limited to 100 frames, so a panel that never loads fails the check below instead of
        // hanging.
        for (int i = 0; i < 100 && !panel->isLoaded(); ++i)
            rig.frame();
        EXPECT_TRUE(panel->isLoaded());
        panel->setup();
        zokr::Zo::state()->add(panel);
    }
    std::shared_ptr<tav::RoboCardSprite> card(int32_t roboId, int32_t combines = 0)
    {
        auto robo = std::make_shared<tav::RoboData>();
        robo->roboId = roboId;
        robo->uniqueKey = 1;
        // Level 10 and grade 1 return as the 10 and 1 in the expected HP and attack calls of the
        // tests, so change them together.
        robo->level = 10;
        robo->evolutionGrade = 1;
        auto card = std::make_shared<tav::RoboCardSprite>();
        card->setup(*manager, robo, false, combines, -1, false);
        return card;
    }
    tav::RoboSprite& robo(bool player, int32_t roboId, int32_t ix)
    {
        auto model = manager->battle.makeModel();
        model->setup(roboId, 0, -1, 0, -1, 12, 12, 0, 0, 0, 0, -1, 0, player);
        EXPECT_TRUE(manager->getSectionGroup(player).enterRobo(model, ix, 1));
        return *manager->getSectionGroup(player).getSection(ix, 1)->getRobo();
    }
    // Frames until the face has arrived and the panel shows.
    void settle()
    {
        for (int i = 0; i < 50 && !panel->visible; ++i)
            rig.frame();
    }
};

} // namespace

TEST(RoboStatusPanel, ACardShowsTheRoboAsItWouldEnterHeldDownByTheCostLimit)
{
    // The two values give cost limits of 15 and 5, one above the cost of robo 60 and one below it.
    for (const double maxEnergy : {30.0, 10.0}) {
        PanelTable table;
        BattleScreenRig::setUpgradeValue(1, maxEnergy);
        const uint32_t limit = tav::UserDataWrapper::wrapper.getCardCostLimit();
        auto card = table.card(60);
        // The -1 keeps the card's own combine count. The 5 and 7 are level offsets for attack and
        // HP, as their places in the expected calls below show.
        table.panel->setRoboCard(*card, -1, 5, 7);
        EXPECT_FALSE(table.panel->visible) << "the panel shows with the face";
        table.settle();
        EXPECT_TRUE(table.panel->visible);
        EXPECT_TRUE(table.panel->showsPlayerFrame());
        const auto def = tav::GameSetting::getRoboDef(60);
        const int32_t hp = tav::RoboModel::getRoboMaxHp(*def, 0, limit, 10, 1, 7, true);
        // The power is cut to a whole number, as the label shows it.
        const auto atk = int32_t(tav::RoboModel::getRoboWeaponPower(
            *def, 0, limit, 10, 1, 5, tav::UserDataWrapper::wrapper.getPlayerBalancedAttackBase(),
            tav::UserDataWrapper::wrapper.getPlayerBalancedAttackRate(), true));
        EXPECT_EQ(table.panel->hpValueLabel->getText(), std::to_string(hp)) << maxEnergy;
        EXPECT_EQ(table.panel->atkValueLabel->getText(), std::to_string(atk)) << maxEnergy;
        // True just for the pass with the limit of 5. The comparison passes 0 as the limit, which
        // means uncapped.
        if (limit < uint32_t(def->cost)) {
            EXPECT_LT(hp, tav::RoboModel::getRoboMaxHp(*def, 0, 0, 10, 1, 7, true)) << "a capped cost costs HP";
        }
        EXPECT_EQ(table.panel->lvLabel->getText(), "10");
        EXPECT_EQ(table.panel->nameLabel->getText(), def->name);
        EXPECT_EQ(table.panel->paramTypeLabel->getText(),
                  tav::GameSetting::getUIText("robo.paramtype." + std::to_string(def->paramType)));
        EXPECT_EQ(table.panel->skillNameColor(), RoboStatusPanel::SKILL_USABLE_COLOR);
        // A hand card has no sprite on the field, so there is no robo for the panel to follow.
        EXPECT_FALSE(table.panel->currentRobo());
    }
}

TEST(RoboStatusPanel, AChosenCombinePartnerShowsTheCombinedCountAndDroppingItTheCardsOwn)
{
    PanelTable table;
    BattleScreenRig::setUpgradeValue(1, 30);
    auto card = table.card(10, 1);
    const auto def = tav::GameSetting::getRoboDef(10);
    const uint32_t limit = tav::UserDataWrapper::wrapper.getCardCostLimit();
    // The 3 takes the place of the card's own count of 1. The label is read without a frame in
    // between, so the text must be set by this call.
    table.panel->setRoboCard(*card, 3);
    EXPECT_EQ(table.panel->hpValueLabel->getText(),
              std::to_string(tav::RoboModel::getRoboMaxHp(*def, 3, limit, 10, 1, 0, true)));
    // Leaving the count out brings back the card's own 1, so a dropped partner leaves nothing
    // behind.
    table.panel->setRoboCard(*card);
    EXPECT_EQ(table.panel->hpValueLabel->getText(),
              std::to_string(tav::RoboModel::getRoboMaxHp(*def, 1, limit, 10, 1, 0, true)));
}

TEST(RoboStatusPanel, FieldRobosByTheirSide)
{
    struct Case {
        const char* name;
        bool player;
        bool ghostBattle;
        int32_t roboId;
        const char* level;
        bool withMax;
    };
    for (const Case& c : {Case{"player robo", true, false, 10, "12", true},
                          Case{"enemy robo", false, false, 10, "??", true},
                          Case{"recorded opponent", false, true, 10, "12", true},
                          Case{"over 9999 HP", false, false, 220, "??", false}}) {
        PanelTable table;
        table.manager->battle.ghostBattle = c.ghostBattle;
        tav::RoboSprite& robo = table.robo(c.player, c.roboId, 1);
        table.panel->setRoboSprite(robo);
        table.settle();
        EXPECT_TRUE(table.panel->visible) << c.name;
        EXPECT_EQ(table.panel->showsPlayerFrame(), c.player) << c.name;
        EXPECT_EQ(table.panel->lvLabel->getText(), c.level) << c.name;
        const std::string hp = std::to_string(robo.model->hp);
        // A robo over 9999 HP shows its current HP alone, without the "/" and the maximum.
        EXPECT_EQ(table.panel->hpValueLabel->getText(), c.withMax ? hp + "/" + std::to_string(robo.model->getMaxHp()) : hp)
            << c.name;
        EXPECT_EQ(table.panel->atkValueLabel->getText(), std::to_string(int32_t(robo.model->getWeaponPower())))
            << c.name;
        EXPECT_EQ(table.panel->skillNameColor(),
                  c.player ? RoboStatusPanel::SKILL_UNUSABLE_COLOR : RoboStatusPanel::SKILL_USABLE_COLOR)
            << c.name << ": an enemy's skill always reads as usable";
        EXPECT_EQ(table.panel->currentRobo(), &robo) << c.name;
    }
}

TEST(RoboStatusPanel, ASelectedRobosSkillNameLightsUpWhenItsSkillBecomesUsable)
{
    PanelTable table;
    tav::RoboSprite& robo = table.robo(true, 10, 0);
    table.panel->setRoboSprite(robo);
    table.settle();
    EXPECT_EQ(table.panel->skillNameColor(), RoboStatusPanel::SKILL_UNUSABLE_COLOR);

    // While the gauge charges the panel follows it without drawing a label anew.
    const int renders = table.panel->labelRenders();
    for (int i = 0; i < 10; ++i) {
        // Raises the gauge on each of ten frames, and the number of label draws must not move.
        robo.model->sp += 1;
        table.rig.frame();
    }
    EXPECT_EQ(table.panel->labelRenders(), renders);

    // The test sets the manager's indicator by hand; the panel must pick it up by itself in the
    // next frame.
    table.manager->skillIndicator = tav::BattleGameManager::SKILLINDICATOR_OK;
    table.rig.frame();
    EXPECT_EQ(table.panel->skillIndicator(), tav::BattleGameManager::SKILLINDICATOR_OK);
    EXPECT_EQ(table.panel->skillNameColor(), RoboStatusPanel::SKILL_USABLE_COLOR);
    EXPECT_EQ(table.panel->labelRenders(), renders + 1) << "the skill name alone is drawn again";

    // HP is followed live as well, without another setRoboSprite().
    robo.model->hp -= 5;
    table.rig.frame();
    EXPECT_EQ(table.panel->hpValueLabel->getText(),
              std::to_string(robo.model->hp) + "/" + std::to_string(robo.model->getMaxHp()));
    table.panel->clearRoboStatus();
    EXPECT_FALSE(table.panel->visible);
}

TEST(RoboStatusPanel, APressOnThePanelClearsTheSelection)
{
    PanelTable table;
    table.panel->setRoboCard(*table.card(10));
    table.settle();
    // Taps the middle of the panel. The panel passes the press on to the manager, whose counter
    // shows one unselect.
    table.rig.tap(table.panel->x + table.panel->width / 2, table.panel->y + table.panel->height / 2);
    EXPECT_EQ(table.manager->unselects, 1);
}

TEST(RoboStatusPanel, TheParameterTypesLettersStandBetweenTheRangePictureAndTheFramesBorder)
{
    // The frame's lower border and its shade take its last rows; letters on them read as cut.
    constexpr double FRAME_BORDER = 6;
    PanelTable table;
    table.panel->setRoboCard(*table.card(60));
    table.settle();
    // The picture's height is needed below, and it counts only once the picture has loaded.
    ASSERT_TRUE(table.panel->rangeTypeSprite->isLoaded());
    const auto& label = *table.panel->paramTypeLabel;
    // Measures the drawn letters, not the label's box, which can have empty rows above and below
    // them.
    const plat::PixelRect letters = tav::visibleRect(label.labelText()->render(), tav::LETTER_ALPHA);
    // An empty rectangle would say nothing about where the letters stand.
    ASSERT_FALSE(letters.empty());
    const auto& range = *table.panel->rangeTypeSprite;
    // Adding label.y turns the letters' offset within the label into the panel's coordinates, in
    // which the range picture and the border are measured.
    EXPECT_GE(label.y + letters.y, range.y + range.height) << "the letters reach into the range picture";
    EXPECT_LE(label.y + letters.y + letters.height, table.panel->height - FRAME_BORDER)
        << "the letters reach the frame's border";
}

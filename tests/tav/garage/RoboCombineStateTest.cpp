// The combine screen's own rules, on the screen itself with the kit's faked pictures: which robo a
// material slot takes, where a dropped card lands and how the materials close up when one leaves,
// when the combine button is enabled, and the colours of the combine result.
#include "support/RsrcRig.h"
#include "support/ShowRig.h"
#include "support/TempDir.h"

#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/Stores.h"
#include "tav/common/RsrcManager.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/DeckRoboCardSprite.h"
#include "tav/garage/RoboCombineButton.h"
#include "tav/garage/RoboCombineInfo.h"
#include "tav/garage/RoboCombineResultDialog.h"
#include "tav/garage/RoboCombineState.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/DeckRoboSprite.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using tav::RoboCombineState;
using tav::UserDataWrapper;

namespace {

// The kinds the player owns: rarity 0 caps a grade-0 robo at level 20, 100 experience a level.
constexpr int32_t TARGET_KIND = 100;
constexpr int32_t PLAIN = 101;   // 250 experience
constexpr int32_t LARGE = 102;   // enough for the target's cap at once
constexpr int32_t CHIP = 103;    // an evolution material of the target's rarity
constexpr int32_t MATERIAL = 104; // a material robo, which no deck takes

// Keys: 1 the target; 2 to 8 plain robos; 10 and 11 chips; 20 a large one; 30 a material robo.
constexpr int32_t TARGET = 1;

struct Combine {
    explicit Combine(int32_t target = TARGET)
    {
        tav::ZoUtil::resetForTests();
        rig.model().rule().combineExpFactorTotalExp = 0;
        rig.model().rule().maxShowCardNum = 40;
        rig.addRobo(TARGET_KIND).combineExp = 50;
        rig.addRobo(PLAIN).combineExp = 250;
        rig.addRobo(LARGE).combineExp = 5000;
        auto& chip = rig.addRobo(CHIP);
        chip.combineExp = 30;
        chip.evolutionRate = 25;
        auto& material = rig.addRobo(MATERIAL);
        material.combineExp = 400;
        material.paramType = tav::RoboDef::PARAM_MATERIAL;
        material.organizeDisabled = true;
        rig.login();
        rig.own(TARGET, TARGET_KIND, 1);
        for (int32_t key = 2; key <= 8; ++key)
            rig.own(key, PLAIN, 1);
        rig.own(10, CHIP, 1);
        rig.own(11, CHIP, 1);
        rig.own(20, LARGE, 1);
        rig.own(30, MATERIAL, 1);
        // The planet background comes from the packaged files, as the program has it.
        plat::Stores::resetForTests(dataDir.path(), cacheDir.path());
        plat::PackagedFiles::setRootForTests(packagedDir.path());
        tav::RsrcManager::install({std::make_shared<strelltest::FakeRsrcGameData>(),
                                   std::make_shared<strelltest::FakeRsrcShell>(),
                                   std::make_shared<strelltest::FakeCardArt>()});
        plat::FileBytes::write(packagedDir.path() / "rsrc/field/bg1.png",
                               strelltest::RsrcRig::png(1136, 640, 0xFF305070));
        rig.startScreen();
        tav::CommonUIDesc::init();
        tav::DataStorage::makeLocalData();
        screen = std::make_shared<RoboCombineState>(UserDataWrapper::wrapper.getRoboWrapper(target));
        tav::ZoUtil::switchState(screen, false, false);
        for (int frame = 0; frame < 400 && !(zokr::Zo::state() == screen && screen->getCardListContainer()->isLoaded());
             ++frame)
            rig.frames(1);
        rig.frames(4);
    }
    void clear()
    {
        while (!screen->materials().empty())
            screen->takeOut(1);
    }
    void place(const std::vector<int32_t>& keys)
    {
        clear();
        for (size_t i = 0; i < keys.size(); ++i)
            drop(keys[i], int(i) + 1);
    }
    // A card of the list let go with its copy exactly over slot s (0 the target).
    void drop(int32_t key, int slot)
    {
        const auto card = screen->getCardListContainer()->cardOf(key);
        ASSERT_TRUE(card) << key;
        auto copy = std::make_shared<zokr::ZoExtendedSprite>(slotX(slot), slotY(slot));
        copy->width = tav::DeckRoboCardSprite::WIDTH;
        copy->height = tav::DeckRoboCardSprite::HEIGHT;
        screen->cardDragFinished(*copy, *card);
        rig.frames(2);
    }
    static double slotX(int slot)
    {
        return slot == 0 ? RoboCombineState::TARGET_X
                         : RoboCombineState::MATERIAL_X + RoboCombineState::MATERIAL_PITCH_X * ((slot - 1) % 3 + 1);
    }
    static double slotY(int slot)
    {
        return slot == 0 ? RoboCombineState::TARGET_Y
                         : RoboCombineState::MATERIAL_Y + RoboCombineState::MATERIAL_PITCH_Y * ((slot - 1) / 3);
    }
    std::vector<int32_t> materialKeys() const
    {
        std::vector<int32_t> keys;
        for (const auto& m : screen->materials())
            keys.push_back(m->uniqueKey());
        return keys;
    }
    // What the six slots show, 0 for an empty one.
    std::vector<int32_t> slotKeys() const
    {
        std::vector<int32_t> keys;
        for (const auto& slot : screen->materialSlots())
            keys.push_back(slot->getRoboData() ? slot->getRoboData()->uniqueKey() : 0);
        return keys;
    }
    std::shared_ptr<tav::RoboDataWrapper> robo(int32_t key) const { return UserDataWrapper::wrapper.getRoboWrapper(key); }

    strelltest::TempDir packagedDir;
    strelltest::TempDir dataDir;
    strelltest::TempDir cacheDir;
    strelltest::ShowRig rig;
    std::shared_ptr<RoboCombineState> screen;
};

} // namespace

// An evolution material stands alone: it may replace the one ordinary material but joins no
// other, and no evolution material takes the place of another. Once the materials take the target
// to its cap no robo is taken, not even in place of one.
TEST(RoboCombineState, TheMaterialCheckKeepsAnEvolutionMaterialAloneAndStopsAtTheCap)
{
    struct Case {
        const char* what;
        std::vector<int32_t> placed;
        int32_t robo;
        int slot;
        int answer;
    };
    const Case cases[] = {
        {"a first plain robo", {}, 2, 1, RoboCombineState::MATERIAL_OK},
        {"a first chip", {}, 10, 1, RoboCombineState::MATERIAL_OK},
        {"a plain robo after two", {2, 3}, 4, 3, RoboCombineState::MATERIAL_OK},
        {"a plain robo in place of one", {2, 3}, 4, 1, RoboCombineState::MATERIAL_OK},
        {"a plain robo beside a chip", {10}, 2, 2, RoboCombineState::MATERIAL_EVOLUTION_CONFLICT},
        {"a plain robo in place of the chip", {10}, 2, 1, RoboCombineState::MATERIAL_OK},
        {"a chip in place of another", {10}, 11, 1, RoboCombineState::MATERIAL_EVOLUTION_CONFLICT},
        {"a chip beside another", {10}, 11, 2, RoboCombineState::MATERIAL_EVOLUTION_CONFLICT},
        {"a chip beside a plain robo", {2}, 10, 2, RoboCombineState::MATERIAL_EVOLUTION_CONFLICT},
        {"a chip in place of the one plain robo", {2}, 10, 1, RoboCombineState::MATERIAL_OK},
        {"a chip in place of one of two", {2, 3}, 10, 1, RoboCombineState::MATERIAL_EVOLUTION_CONFLICT},
        {"a plain robo after the cap is reached", {20}, 2, 2, RoboCombineState::MATERIAL_AT_CAP},
        {"a plain robo in place of the one that reaches it", {20}, 2, 1, RoboCombineState::MATERIAL_AT_CAP},
        // Five plain robos of 2.5 levels each take the target to level 13, short of its cap of 20.
        {"a sixth plain robo short of the cap", {2, 3, 4, 5, 6}, 7, 6, RoboCombineState::MATERIAL_OK},
    };
    Combine combine;
    for (const Case& c : cases) {
        combine.place(c.placed);
        ASSERT_EQ(combine.materialKeys(), c.placed) << c.what;
        EXPECT_EQ(combine.screen->canAddCombineRobos(*combine.robo(c.robo), c.slot), c.answer) << c.what;
    }
}

// A card lands in the slot its copy overlaps most, but never past the first empty one; a filled
// slot takes it in place of its material; a material taken out lets the later ones close up.
TEST(RoboCombineState, MaterialsFillTheSlotsInOrderAndCloseUpWhenOneLeaves)
{
    Combine combine;
    const auto& screen = *combine.screen;
    // Dropped over the last slot, over the fifth and over the first: slots 1, 2 and 3.
    combine.drop(2, 6);
    combine.drop(3, 5);
    combine.drop(4, 1);
    EXPECT_EQ(combine.slotKeys(), (std::vector<int32_t>{4, 3, 0, 0, 0, 0})) << "the first card replaced";
    EXPECT_EQ(combine.materialKeys(), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(screen.getCardListContainer()->cardOf(2)->combineUsed(), -1) << "the replaced robo is free again";
    for (int32_t key : {2, 5, 6, 7})
        combine.drop(key, 6);
    EXPECT_EQ(combine.slotKeys(), (std::vector<int32_t>{4, 3, 2, 5, 6, 7}));

    combine.screen->takeOut(2);
    EXPECT_EQ(combine.slotKeys(), (std::vector<int32_t>{4, 2, 5, 6, 7, 0}));
    combine.screen->takeOut(5);
    EXPECT_EQ(combine.slotKeys(), (std::vector<int32_t>{4, 2, 5, 6, 0, 0}));
    combine.screen->takeOut(1);
    EXPECT_EQ(combine.slotKeys(), (std::vector<int32_t>{2, 5, 6, 0, 0, 0}));
    EXPECT_EQ(combine.materialKeys(), (std::vector<int32_t>{2, 5, 6}));
    // The list cards carry the slots their robos moved to.
    const std::pair<int32_t, int> marks[] = {{2, 1}, {5, 2}, {6, 3}, {3, -1}, {4, -1}, {7, -1}};
    for (const auto& [key, slot] : marks)
        EXPECT_EQ(screen.getCardListContainer()->cardOf(key)->combineUsed(), slot) << key;
}

// The slot under a dropped picture: the largest overlap, the earlier slot on equal ones, none
// without any, and the first empty material slot for one beyond it.
TEST(RoboCombineState, TheSlotUnderADropIsTheLargestOverlapUpToTheFirstEmptyOne)
{
    Combine combine;
    combine.drop(2, 1);
    combine.drop(3, 2);
    const double w = tav::DeckRoboCardSprite::WIDTH;
    const double h = tav::DeckRoboCardSprite::HEIGHT;
    struct Case {
        const char* what;
        double x, y;
        int slot;
    };
    const Case cases[] = {
        {"over the first slot", Combine::slotX(1), Combine::slotY(1), 1},
        {"mostly over the second", Combine::slotX(2) - 20, Combine::slotY(2), 2},
        // The slots stand 105 px apart and are 110 wide: halfway the earlier one wins.
        {"as much over the first as the second", Combine::slotX(1) + 52.5, Combine::slotY(1), 1},
        {"over the sixth, with the third empty", Combine::slotX(6), Combine::slotY(6), 3},
        {"over the third, the first empty", Combine::slotX(3), Combine::slotY(3), 3},
        {"over the target", Combine::slotX(0), Combine::slotY(0) + 10, 0},
        {"over the list", 600, 520, -1},
        {"past the canvas", -w - 5, -h - 5, -1},
    };
    for (const Case& c : cases) {
        zokr::ZoExtendedSprite dropped(c.x, c.y);
        dropped.width = w;
        dropped.height = h;
        EXPECT_EQ(combine.screen->moveIndex(dropped), c.slot) << c.what;
    }
}

// The combine button is enabled with at least one material, none of them a favourite, and a
// target that is still owned and may stand in a deck.
TEST(RoboCombineState, TheCombineButtonIsEnabledOnlyForAnOwnedTargetAndMaterialsNoneAFavourite)
{
    struct Case {
        const char* what;
        std::vector<int32_t> materials;
        int32_t favourite;
        bool enabled;
    };
    const Case cases[] = {
        {"no material", {}, 0, false},
        {"one material", {2}, 0, true},
        {"six materials", {2, 3, 4, 5, 6, 7}, 0, true},
        {"a material made a favourite since", {2, 3}, 3, false},
        {"the target made a favourite", {2}, TARGET, true},
    };
    {
        Combine combine;
        auto& model = UserDataWrapper::wrapper;
        auto check = [&](const char* what, bool enabled) {
            EXPECT_EQ(combine.screen->combineEnabled(), enabled) << what;
            EXPECT_EQ(combine.screen->preview()->button()->mouseAccessible(), enabled) << what;
        };
        for (const Case& c : cases) {
            combine.place(c.materials);
            ASSERT_EQ(combine.materialKeys(), c.materials) << c.what;
            if (c.favourite != 0) {
                model.getRobo(c.favourite)->favorite = tav::RoboData::FAVORITE_ON;
                // The next change rebuilds the preview: a robo dropped in place of the first material.
                combine.drop(8, 1);
            }
            check(c.what, c.enabled);
            if (c.favourite != 0)
                model.getRobo(c.favourite)->favorite = tav::RoboData::FAVORITE_OFF;
        }
        // A target sold meanwhile (from a detail screen reached by paging) cannot be combined into.
        combine.place({2});
        model.removeRobo(TARGET);
        combine.drop(3, 1);
        check("the target sold", false);
    }

    // Nor can a robo that no deck takes, whatever is fed to it.
    Combine material(30);
    material.place({2});
    EXPECT_EQ(material.materialKeys(), std::vector<int32_t>{2});
    EXPECT_FALSE(material.screen->combineEnabled());
    EXPECT_FALSE(material.screen->preview()->button()->mouseAccessible());
}

namespace {

struct Result {
    Result()
    {
        tav::ZoUtil::resetForTests();
        rig.addRobo(TARGET_KIND).skills = {1};
        rig.addSkill(1, "Guard");
        rig.addRobo(PLAIN).skills = {2};
        rig.addSkill(2, "Plain", tav::SkillDef::IGNORE_EVOLUTION_SKILL.front());
        rig.login();
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    template <class D> std::shared_ptr<D> opened(const std::shared_ptr<D>& dialog)
    {
        for (int frame = 0; frame < 300 && zokr::Zo::state() != dialog; ++frame)
            rig.frames(1);
        return zokr::Zo::state() == dialog ? dialog : nullptr;
    }
    strelltest::ShowRig rig;
};

uint32_t colorOf(const tav::RoboCombineResultDialog& dialog, const std::string& caption)
{
    for (const auto& row : dialog.rows())
        if (row.caption == caption)
            return row.color;
    ADD_FAILURE() << "no row " << caption;
    return 0;
}

} // namespace

// Each value against its own old one: yellow only when it rose, white when it stayed or fell.
TEST(RoboCombineResultDialog, AValueIsHighlightedOnlyWhenItRoseOverItsOwnOldOne)
{
    Result r;
    const auto robo = r.rig.wrap(r.rig.own(1, TARGET_KIND, 12, 1));
    constexpr auto RISEN = tav::RoboCombineResultDialog::RISEN;
    constexpr auto SAME = tav::RoboCombineResultDialog::SAME;
    // The level stayed, the cap rose, HP fell, attack rose.
    const auto dialog = r.opened(tav::RoboCombineResultDialog::show(robo, 12, robo->getMaxLevel() - 5, robo->getHP() + 1,
                                                                    robo->getAtk() - 1));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(colorOf(*dialog, "garage.robo.label.level"), SAME);
    EXPECT_EQ(colorOf(*dialog, "cap"), RISEN);
    EXPECT_EQ(colorOf(*dialog, "garage.robo.label.hp"), SAME);
    EXPECT_EQ(colorOf(*dialog, "garage.robo.label.atk"), RISEN);
    EXPECT_TRUE(dialog->hasHalo());
}

// A limit break shows the grade risen with its HP bonus, and the skill line unless the robo's skill
// gains nothing by it; a failure shows the grade unchanged, no bonus and no skill line.
TEST(RoboCombineResultDialog, TheEvolutionResultShowsTheBonusesOnlyForAGradeRisen)
{
    struct Case {
        const char* what;
        int32_t kind;
        bool success;
        uint32_t grade;
        std::string bonus;
        bool skillLine;
    };
    const Case cases[] = {
        {"a limit break", TARGET_KIND, true, tav::RoboCombineResultDialog::RISEN, "10% HP up", true},
        {"a limit break of a skill it leaves", PLAIN, true, tav::RoboCombineResultDialog::RISEN, "10% HP up",
         false},
        {"a failure", TARGET_KIND, false, tav::RoboCombineResultDialog::SAME, "", false},
    };
    for (const Case& c : cases) {
        Result r;
        r.rig.text("evolution.bonus", "% HP up");
        const auto robo = r.rig.wrap(r.rig.own(1, c.kind, 12, 2));
        const int32_t oldGrade = c.success ? 1 : 2;
        const auto dialog = r.opened(tav::RoboCombineEvolutionDialog::show(
            robo, c.success, 10, robo->getMaxLevel(), robo->getHP(), robo->getAtk(), oldGrade, robo->getAppearNum()));
        ASSERT_TRUE(dialog) << c.what;
        EXPECT_EQ(colorOf(*dialog, "garage.robo.label.awake"), c.grade) << c.what;
        EXPECT_EQ(colorOf(*dialog, "garage.robo.label.level"), tav::RoboCombineResultDialog::RISEN) << c.what;
        EXPECT_EQ(dialog->bonus(), c.bonus) << c.what;
        EXPECT_EQ(dialog->showsSkillLine(), c.skillLine) << c.what;
        EXPECT_EQ(dialog->hasHalo(), c.success) << c.what;
        // Risen in, the close button follows the last line with no empty band between them.
        r.rig.frames(60);
        const double gap = dialog->closeButton()->y - dialog->contentBottom();
        EXPECT_GE(gap, 0) << c.what;
        EXPECT_LE(gap, 20) << c.what;
    }
}

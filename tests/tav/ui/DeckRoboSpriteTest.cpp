/*
 * Tests one deck slot's sprite: its cost and colour, its letter among robos of one kind, its empty
 * state, its experience gauge and its touch release. A slot does not keep its parts to itself but
 * puts them into groups shared by all slots, so the tests also count the members of those groups.
 * The path is the same throughout: a robo is owned, placed in the deck and wrapped, then the
 * sprite goes through init, loading and setup. The deck has to be filled before setup, because
 * cost and letters depend on where the robo stands and on what else the deck holds.
 */
#include "support/ShowRig.h"

#include "tav/common/CommonRoboSprite.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/ui/GaugeSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::DeckRoboSprite;
using zokr::Zo;

namespace {

// Owns the groups that the slots fill. They are added to the screen in the constructor, so a slot
// made later finds its targets already in place.
struct DeckRoboSpriteTest : ::testing::Test {
    strelltest::ShowRig rig;
    std::shared_ptr<zokr::ZoGroup> robos = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> backs = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> numbers = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> levels = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> levelUps = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> slots = std::make_shared<zokr::ZoGroup>();

    DeckRoboSpriteTest()
    {
        // The costs lie on both sides of the limit of 10 that the cost test uses, and robo 130 is
        // a material, which is displayed differently.
        rig.addRobo(100).cost = 12;
        rig.addRobo(101).cost = 8;
        rig.addRobo(130).paramType = tav::RoboDef::PARAM_MATERIAL;
        rig.login(10);
        rig.startScreen();
        tav::CommonUIDesc::init();
        for (const auto& group : {backs, robos, numbers, levels, levelUps, slots})
            rig.screen->add(group);
    }
    // Builds a slot without a robo; callers run init and setup themselves. Index 0 is the leader's
    // place, and neighbours stand 240 px apart, so index 2 starts at x 500.
    std::shared_ptr<DeckRoboSprite> slot(int index, int type = DeckRoboSprite::TYPE_CARD_NUM,
                                         DeckRoboSprite::ReleaseCallback release = {}, bool combine = false)
    {
        auto sprite = std::make_shared<DeckRoboSprite>(0, robos, backs, numbers, 20 + 240.0 * index, 300, index,
                                                       index == 0, type, nullptr, std::move(release), combine);
        slots->add(sprite);
        return sprite;
    }
    // Gives the player a level 5 robo and puts it into deck 0 before wrapping it. The key
    // identifies the owned robo and must differ between slots, while roboId, its kind, may repeat.
    std::shared_ptr<tav::RoboDataWrapper> place(int slotIndex, int32_t key, int32_t roboId)
    {
        auto robo = rig.own(key, roboId, 5);
        rig.putInDeck(0, slotIndex, key);
        return rig.wrap(robo);
    }
    // Runs the full sequence of init, loaded check and setup, with the same robo passed to both
    // calls.
    std::shared_ptr<DeckRoboSprite> shown(int index, const std::shared_ptr<tav::RoboDataWrapper>& robo)
    {
        auto sprite = slot(index);
        sprite->init(robo);
        EXPECT_TRUE(sprite->isLoaded());
        sprite->setup(robo);
        return sprite;
    }
};

} // namespace

TEST_F(DeckRoboSpriteTest, CostIsTheLeaderCostOrHeldToTheLimit)
{
    struct Case {
        int slot;
        int32_t roboId;
        int32_t cost;
        uint32_t color;
    };
    // Cost 12 over a limit of 10: the leader pays half of the limit (yellow), another slot the
    // limit (blue); cost 8 is its own (white).
    for (const Case& c : {Case{0, 100, 5, 0xFFFEFE00}, Case{1, 100, 10, 0xFF4CA6FF}, Case{2, 101, 8, 0xFFFFFFFF}}) {
        // Keys 10, 11 and 12 keep the three robos apart, since all cases share one deck.
        auto sprite = shown(c.slot, place(c.slot, 10 + c.slot, c.roboId));
        EXPECT_EQ(sprite->shownCost(), c.cost) << c.slot;
        EXPECT_EQ(sprite->costColor(), c.color) << c.slot;
        EXPECT_TRUE(sprite->showsAppearCount());
        EXPECT_EQ(sprite->typePicture(), "rangetype_0");
    }
}

TEST_F(DeckRoboSpriteTest, RobosOfOneKindCarryLettersAndAMaterialNoCount)
{
    auto first = shown(0, place(0, 1, 100));
    auto second = shown(1, place(1, 2, 100));
    auto single = shown(2, place(2, 3, 101));
    auto material = shown(3, place(3, 4, 130));
    // The first slot was set up while its robo was still the only one of kind 100 in the deck.
    // Only a refresh lets it learn of the second and take the letter A; the second was set up with
    // both in place and needs none.
    first->refresh();
    EXPECT_EQ(first->letter(), "A");
    EXPECT_EQ(first->letterColor(), tav::CommonUIDesc::SAME_CARD_INDEX_COLORS[0]);
    EXPECT_EQ(second->letter(), "B");
    EXPECT_EQ(second->letterColor(), tav::CommonUIDesc::SAME_CARD_INDEX_COLORS[1]);
    EXPECT_EQ(single->letter(), "");
    EXPECT_EQ(material->typePicture(), "paramtype_exp");
    EXPECT_FALSE(material->showsAppearCount());
}

TEST_F(DeckRoboSpriteTest, AnEmptySlotShowsItsPedestalAndNothingToPress)
{
    auto leader = slot(0);
    // A null robo is a valid argument to init and setup. The slot still counts as loaded and adds
    // its pedestal to backs, but nothing to numbers.
    leader->init(nullptr);
    EXPECT_TRUE(leader->isLoaded());
    leader->setup(nullptr);
    EXPECT_EQ(leader->robo, nullptr);
    EXPECT_EQ(numbers->length(), 0u);
    EXPECT_EQ(backs->length(), 1u);
    EXPECT_EQ(leader->background->width, DeckRoboSprite::WIDTH);

    auto filled = shown(1, place(1, 1, 101));
    ASSERT_NE(filled->robo, nullptr);
    EXPECT_EQ(robos->length(), 1u);
    // The same sprite is set up again without a robo. It has to take its robo and numbers back out
    // of the shared groups, or they would stay on screen over an empty slot.
    filled->setup(nullptr);
    EXPECT_EQ(robos->length(), 0u) << "a slot emptied again";
    EXPECT_EQ(numbers->length(), 0u);
}

TEST_F(DeckRoboSpriteTest, EachWrapShowsOneLevelMoreAndOnlyTheFirstPlaysTheEffect)
{
    auto robo = place(0, 1, 101);
    auto sprite = slot(0, DeckRoboSprite::TYPE_EXP);
    // This counter hides the fixture's group of the same name, which is why the group is written
    // as this->levelUps below.
    int levelUps = 0;
    int finished = 0;
    sprite->init(robo);
    // The gauge's settings go in between init and setup, since setup is what makes the gauge.
    sprite->setExpGaugeParam(levels, this->levelUps, 50, 3, 20, 1000, [&] { ++levelUps; }, [&] { ++finished; });
    sprite->setup(robo);
    EXPECT_EQ(sprite->level(), 5);
    ASSERT_NE(sprite->expGauge, nullptr);
    EXPECT_TRUE(sprite->expGauge->gaugeStop) << "held until the owner starts it";
    rig.runFor(400);
    EXPECT_EQ(levelUps, 0);

    rig.audio->clearCalls();
    sprite->expGauge->gaugeStop = false;
    std::vector<int> seen;
    std::vector<size_t> effects;
    // Ends when the gauge reports its finish, or after 100 frames if it never does. Level and
    // effect count are noted together and only when the level changes, so seen[i] and effects[i]
    // describe the same moment: level 5 with no effect, level 6 with one, and still one at 7 and
    // 8.
    for (int i = 0; i < 100 && finished == 0; ++i) {
        rig.frame();
        if (seen.empty() || seen.back() != sprite->level()) {
            seen.push_back(sprite->level());
            effects.push_back(this->levelUps->length());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(levelUps, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(effects, (std::vector<size_t>{0, 1, 1, 1})) << "one effect, from the first wrap on";
    ASSERT_NE(sprite->levelUpEffect(), nullptr);
    const auto label = sprite->robo->currentLabel.value_or("");
    // Either label is right, as it depends on how far the opening animation had got when the loop
    // ended.
    EXPECT_TRUE(label == "psych_start" || label == "psych_loop") << label;
}

TEST_F(DeckRoboSpriteTest, CombineScreenReleaseIsATapBelowThirtyPixels)
{
    std::vector<int> types;
    auto robo = place(1, 1, 101);
    auto sprite = slot(1, DeckRoboSprite::TYPE_CARD_NUM,
                       [&](const auto&, int index, const auto& data, const auto&, std::optional<int> type) {
                           EXPECT_EQ(index, 1);
                           EXPECT_EQ(data, robo);
                           // 99 stands for a release that came without a type, so it cannot pass
                           // for one of the expected values 0 and -1.
                           types.push_back(type.value_or(99));
                       },
                       true);
    sprite->init(robo);
    sprite->setup(robo);
    rig.frame();
    // The robo's position is read after a frame has run, and the offset moves the touch point
    // inside its picture.
    const float x = float(sprite->robo->globalX() + 80);
    const float y = float(sprite->robo->globalY() + 64);
    for (float travel : {29.0f, 30.0f}) {
        // The press is taken on the frame after the one that saw the finger go down.
        Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, x, y));
        rig.frames(2);
        Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerMove, x + travel, y));
        rig.frame();
        Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, x + travel, y));
        rig.frames(2);
    }
    // A travel of 29 px is still a tap and gives 0; exactly 30 px no longer is and gives -1.
    EXPECT_EQ(types, (std::vector<int>{0, -1}));
}

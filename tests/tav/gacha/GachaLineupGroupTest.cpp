// Which entries of a gacha's line-up (sent by the server) become cards, and what a card says.
#include "support/ShowRig.h"

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/gacha/GachaLineupGroup.h"
#include "tav/gacha/GachaLineupSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using tav::GachaLineupGroup;

namespace {

// Builds a line-up entry for one item of the given kind and id, with a count of 1. The remaining
// fields keep their defaults, since the cases differ only in kind and id.
std::shared_ptr<tav::ProbableItemDef> entry(int32_t kind, int32_t id)
{
    auto e = std::make_shared<tav::ProbableItemDef>();
    e->item = std::make_shared<tav::ItemParam>();
    e->item->kind = kind;
    e->item->id = id;
    e->item->num = 1;
    return e;
}

} // namespace

TEST(GachaLineupGroup, OnlyKnownRobosBecomeCardsInTheLineupsOrderRepeatsIncluded)
{
    strelltest::ShowRig rig;
    // Robo 10 is the only non-material robo in the cases, so the "/60" looked for below is its
    // level cap, the text GachaLineupSprite::levelCapText gives for rarity 4.
    rig.addRobo(10, 4);
    // Robo 20 is the material; the card checks below recognise it by this id alone. Id 999 is
    // deliberately never added, so the settings do not know it.
    rig.addRobo(20, 0).paramType = tav::RoboDef::PARAM_MATERIAL;
    rig.login();
    rig.startScreen();
    const auto robo = tav::ItemParam::KIND_ROBO;
    struct Case {
        const char* name;
        GachaLineupGroup::List list;
        std::vector<int32_t> cards;
    };
    const std::vector<Case> cases = {
        {"robos in order, one listed twice", std::vector{entry(robo, 20), entry(robo, 10), entry(robo, 20)}, {20, 10, 20}},
        {"coins and a robo the settings do not know are left out",
         std::vector{entry(tav::ItemParam::KIND_MONEY, 500), entry(robo, 999), entry(robo, 10)}, {10}},
        {"nothing but items", std::vector{entry(tav::ItemParam::KIND_MONEY, 500)}, {}},
        {"no line-up", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GachaLineupGroup group(c.list);
        group.setup();
        std::vector<int32_t> ids;
        // The ids are read straight after setup(), before the clock runs, so the cards must
        // already exist while the group may still be loading.
        for (const auto& card : group.cards())
            ids.push_back(card->robo()->id);
        EXPECT_EQ(ids, c.cards);
        rig.runFor(100);
        // This holds for the two cases without cards as well: a group with nothing to show must
        // still report itself loaded, while the loop below then checks nothing.
        EXPECT_TRUE(group.isLoaded());
        for (const auto& card : group.cards()) {
            // A material shows its name only, on the experience picture; a robo its type, level cap
            // of grade 0 and draws as well.
            EXPECT_EQ(card->isMaterial(), card->robo()->id == 20);
            EXPECT_EQ(card->rangePicture(), card->isMaterial() ? "paramtype_exp" : "rangetype_0");
            // ASSERT rather than EXPECT: a wrong count ends the whole test, so the cases after it
            // do not run.
            ASSERT_EQ(card->texts().size(), card->isMaterial() ? 1u : 7u);
            if (!card->isMaterial()) {
                EXPECT_NE(std::find(card->texts().begin(), card->texts().end(), "/60"), card->texts().end());
            }
        }
    }
}

// From the login to a stage battle and back: the title logs a returning player in against the
// stand-in, hands over to the world map, and a zone, a campaign and a deck lead into the battle
// screen with the deck the stand-in dealt; the battle is won, its stage-clear screen tapped
// through, and the world map comes back with the zone cleared and the next one open.
#include "support/RoadRig.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/TutorialContext.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/ModeListItem.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/WorldGameState.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::RoadRig;
using tav::ServletConstants;
using tav::ZoneSprite;

TEST(WorldMapE2E, AReturningPlayerLogsInEntersAStageAndComesBackWithTheZoneCleared)
{
    RoadRig rig;
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && zokr::Zo::state() == rig.topWorld(); }, 20000))
        << rig.topName();
    auto world = rig.topWorld();
    ASSERT_EQ(tav::UserDataWrapper::data->playerName, "Pilot");
    ASSERT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_OPEN);
    ASSERT_EQ(world->zoneSprite(2)->state(), ZoneSprite::STATE_LOCKED);
    // The arrival's notices are closed as a player closes them.
    rig.walkDialogs();

    auto dialog = rig.openZone(1);
    ASSERT_TRUE(dialog) << rig.topName();
    const auto& rows = dialog->modeList()->items();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[1]->tappable()) << "the hard mode needs the normal one cleared";
    rig.hold(*rows[0]);
    EXPECT_EQ(dialog->selectedCampaign(), 0);

    rig.hold(*dialog->deckButton());
    std::shared_ptr<tav::DeckSelectDialog> decks;
    ASSERT_TRUE(rig.frameUntil([&] {
        decks = std::dynamic_pointer_cast<tav::DeckSelectDialog>(zokr::Zo::states().back());
        return decks != nullptr;
    }));
    rig.runFor(300);
    rig.hold(*decks->deckButtons()[0]);
    rig.hold(*decks->okButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::states().back() == dialog; }));
    EXPECT_EQ(dialog->deckButton()->letter(), "A");

    rig.hold(*dialog->startButton());
    // The battle screen under its intro.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.battle && zokr::Zo::states().front() == rig.battle; }, 20000))
        << rig.topName();
    const auto battle = rig.battle;
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_ENTER_ZONE).at(0)["ints"], (std::vector<int32_t>{1, 0, 0, 0}));
    std::vector<int32_t> roboIds;
    ASSERT_TRUE(rig.entered.deckData && rig.entered.deckData->robos);
    for (const auto& robo : *rig.entered.deckData->robos)
        roboIds.push_back(robo->roboId);
    // Deck A holds four robos; a player who has cleared no main zone takes the first three.
    EXPECT_EQ(roboIds, (std::vector<int32_t>{10, 11, 20})) << "the deck the stand-in dealt";

    // Cards go on the field and ready skills are used until the seeded battle is won, the
    // player's side held up by its immortality switch; the stage's lesson runs beside.
    battle->setRoboImmortal(true, true, false);
    ASSERT_TRUE(rig.fight([&] { return battle->isBattleFinished() && battle->getGameResult() == 1; }, 240000))
        << "no victory: wave " << battle->getWave() << " enemies " << battle->getSectionGroup(false).getRoboNum()
        << " own " << battle->getSectionGroup(true).getRoboNum();
    ASSERT_TRUE(battle->getTutorial());
    EXPECT_EQ(battle->getTutorial()->getStep(), 10) << "the stage's lesson played to its end";

    std::shared_ptr<tav::RewardDialog> result;
    ASSERT_TRUE(rig.battleUntil([&] {
        result = std::dynamic_pointer_cast<tav::RewardDialog>(zokr::Zo::state());
        return result && result->chain().tapEnabled();
    }, 40000)) << rig.topName();
    EXPECT_EQ(result->shown("money"), "225") << "the stage's 150 coins at the first clear rank's 150 %";
    world = rig.tapThroughResults(world);
    ASSERT_TRUE(world) << rig.topName();
    EXPECT_TRUE(tav::UserDataWrapper::wrapper.isClearedCampaign(1, 0));
    EXPECT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_CLEARED);
    EXPECT_EQ(world->zoneSprite(2)->state(), ZoneSprite::STATE_OPEN);
    EXPECT_TRUE(world->zoneSprite(1)->stars()[0]);
    auto next = rig.openZone(2);
    EXPECT_TRUE(next) << "the next zone is enterable: " << rig.topName();
}

// From the login to a stage battle and back: the title logs a returning player in against the
// stand-in, hands over to the world map, and a zone, a campaign and a deck lead into the battle
// with the deck the stand-in dealt; a win comes back to a world map with the zone cleared.
#include "support/WorldRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/ModeListItem.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::WorldRig;
using tav::ServletConstants;
using tav::WorldGameState;
using tav::ZoneSprite;

TEST(WorldMapE2E, AReturningPlayerLogsInEntersAStageAndComesBackWithTheZoneCleared)
{
    WorldRig rig(nlohmann::json{{"version", WorldRig::INSTALLED_VERSION}});
    rig.useSampleGame();
    rig.prepareWorld();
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
    const auto battle = rig.answerSeat<tav::BattleArguments>(WorldGameState::BATTLE_STATE);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_ENTER_ZONE).at(0)["ints"], (std::vector<int32_t>{1, 0, 0, 0}));
    ASSERT_TRUE(battle.deckData && battle.deckData->robos);
    std::vector<int32_t> roboIds;
    for (const auto& robo : *battle.deckData->robos)
        roboIds.push_back(robo->roboId);
    EXPECT_EQ(roboIds, (std::vector<int32_t>{10, 11, 20, 30}));
    EXPECT_EQ(battle.zonedef->id, 1);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.onSeat(WorldGameState::BATTLE_STATE); }));

    // The battle's win records the clear and returns with the rank held before it.
    tav::UserDataWrapper::wrapper.countZoneCleared(1, 0);
    tav::ZoUtil::switchScreen(WorldGameState::CLASS_NAME, tav::WorldArguments{tav::UserDataWrapper::wrapper.getPlayerRank(), 0});
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && rig.topWorld() != world && zokr::Zo::state() == rig.topWorld(); }));
    world = rig.topWorld();
    EXPECT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_CLEARED);
    EXPECT_EQ(world->zoneSprite(2)->state(), ZoneSprite::STATE_OPEN);
    EXPECT_TRUE(world->zoneSprite(1)->stars()[0]);
}

// From the login to a stage battle and back: the title logs a returning player in against the
// stand-in, hands over to the world map, and a zone, a campaign and a deck lead into the battle
// screen with the deck the stand-in dealt; the battle is won, its stage-clear screen tapped
// through, and the world map comes back with the zone cleared and the next one open.
#include "support/BattleScreenRig.h"
#include "support/WorldRig.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/BattleRegistry.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/TutorialContext.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/ZoneDef.h"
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
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using strelltest::WorldRig;
using tav::ServletConstants;
using tav::WorldGameState;
using tav::ZoneSprite;

namespace {

// The build's placeholder files for what the battle loads, beside the world map's own pictures;
// the settings stay the ones the rig installed.
void packageBattleFiles(const WorldRig& rig)
{
    const std::filesystem::path into = rig.packagedDir.path() / "rsrc";
    for (const auto& entry : std::filesystem::directory_iterator(STRELL_RSRC_DIR))
        if (entry.path().filename() != "setting")
            std::filesystem::copy(entry.path(), into / entry.path().filename(),
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

} // namespace

TEST(WorldMapE2E, AReturningPlayerLogsInEntersAStageAndComesBackWithTheZoneCleared)
{
    WorldRig rig(nlohmann::json{{"version", WorldRig::INSTALLED_VERSION}});
    rig.useSampleGame();
    rig.prepareWorld();
    packageBattleFiles(rig);
    // The kit's fake frames of the clear-rank panel, big enough for their 9-slice grids.
    rig.assets->sizes["builtin/mat_clearrank_left"] = {64, 64};
    rig.assets->sizes["builtin/mat_clearrank_right"] = {40, 72};
    // The real battle screen and its result screens; the battle seeded, the demos timed.
    tav::BattleRegistry::registerStates();
    std::shared_ptr<tav::BattleGameState> battle;
    tav::BattleArguments entered;
    zokr::ZoStateFactory::registerStateTaking<tav::BattleArguments>(
        WorldGameState::BATTLE_STATE, [&battle, &entered](const tav::BattleArguments& args) {
            entered = args;
            battle = strelltest::BattleScreenRig::make(args);
            return battle;
        });
    auto demoTrace = std::make_shared<std::vector<std::string>>();
    zokr::ZoStateFactory::registerStateTaking<tav::IntroDemoArguments>(
        tav::BattleGameState::INTRO_PANEL, [demoTrace](const tav::IntroDemoArguments& args) {
            return std::make_shared<strelltest::TimedBattleDemo>(args, demoTrace);
        });
    zokr::ZoStateFactory::registerStateTaking<tav::OutroDemoArguments>(
        tav::BattleGameState::OUTRO_PANEL, [demoTrace](const tav::OutroDemoArguments& outro) {
            tav::IntroDemoArguments args;
            args.zone = outro.zone;
            args.campaign = outro.campaign;
            return std::make_shared<strelltest::TimedBattleDemo>(args, demoTrace);
        });
    // Steps of 16 ms of game time until the condition holds or the time is up.
    const auto until = [&](const std::function<bool()>& condition, uint32_t limitMs) {
        for (uint32_t passed = 0; passed < limitMs && !condition(); passed += 16)
            rig.step();
        return condition();
    };
    const auto tapAt = [&](double x, double y) {
        WorldRig::pointerDown(x, y);
        rig.step();
        rig.step();
        WorldRig::pointerUp(x, y);
        rig.step();
        rig.step();
    };
    // The cheapest resting card the energy covers, tapped onto the first free cell (a tap to
    // choose it, one to choose the cell, one to place).
    const auto placeAnother = [&] {
        for (const auto& card : battle->getActiveCards()) {
            if (!card->isCardSelectable() || card->getCost() > battle->getEnergy())
                continue;
            for (int32_t i = 0; i < 9; ++i) {
                tav::SectionSprite& cell = *battle->getSectionByIndex(true, i);
                if (!cell.isRoboSizePlaceable(uint32_t(std::max(0, card->getRoboSize()))))
                    continue;
                tapAt(card->x + card->width / 2, card->y + card->height / 2);
                tapAt(cell.x + cell.width / 2, cell.y + cell.height / 2);
                tapAt(cell.x + cell.width / 2, cell.y + cell.height / 2);
                return;
            }
        }
    };
    // A robo whose skill is ready is tapped, then a living enemy: the lesson of the first stage
    // keeps the enemies standing until a skill is used. A skill that found no use is tried again
    // a second later.
    uint32_t sinceSkill = 1000;
    const auto useReadySkill = [&] {
        if ((sinceSkill += 16) < 1000)
            return false;
        tav::SectionGroup& own = battle->getSectionGroup(true);
        tav::SectionGroup& enemies = battle->getSectionGroup(false);
        for (size_t i = 0; i < own.getSize(); ++i) {
            const tav::SectionSprite& cell = own.member(i);
            if (!cell.isRoboSkillReady())
                continue;
            for (size_t j = 0; j < enemies.getSize(); ++j) {
                const tav::SectionSprite& target = enemies.member(j);
                if (!target.isRoboAlive())
                    continue;
                sinceSkill = 0;
                tapAt(cell.x + cell.width / 2, cell.y + cell.height / 2);
                tapAt(target.x + target.width / 2, target.y + target.height / 2);
                return true;
            }
        }
        return false;
    };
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
    ASSERT_TRUE(rig.frameUntil([&] { return battle && zokr::Zo::state() == battle; }, 20000)) << rig.topName();
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_ENTER_ZONE).at(0)["ints"], (std::vector<int32_t>{1, 0, 0, 0}));
    const auto& dealt = entered.deckData;
    ASSERT_TRUE(dealt && dealt->robos);
    std::vector<int32_t> roboIds;
    for (const auto& robo : *dealt->robos)
        roboIds.push_back(robo->roboId);
    EXPECT_EQ(roboIds, (std::vector<int32_t>{10, 11, 20, 30})) << "the deck the stand-in dealt";
    EXPECT_EQ(entered.zonedef->id, 1);

    // The intro plays, the hand comes to rest; cards go on the field and ready skills are used
    // until the seeded battle is won, the player's side held up by its immortality switch.
    ASSERT_TRUE(until([&] {
        return !battle->getActiveCards().empty()
            && std::all_of(battle->getActiveCards().begin(), battle->getActiveCards().end(),
                           [](const auto& card) { return card->isCardSelectable(); });
    }, 12000)) << "the hand did not come to rest";
    battle->setRoboImmortal(true, true, false);
    ASSERT_TRUE(until([&] {
        if (!battle->isBattleFinished() && !useReadySkill())
            placeAnother();
        return battle->getGameResult() == 1 && battle->isBattleFinished();
    }, 240000)) << "no victory: lesson " << (battle->getTutorial() != nullptr) << " wave " << battle->getWave()
                    << " enemies " << battle->getSectionGroup(false).getRoboNum() << " own "
                    << battle->getSectionGroup(true).getRoboNum() << " cards " << battle->getActiveCards().size()
                    << " energy " << battle->getEnergy() << " finished " << battle->isBattleFinished() << " result "
                    << battle->getGameResult();
    ASSERT_TRUE(battle->getTutorial());
    EXPECT_EQ(battle->getTutorial()->getStep(), 10) << "the stage's lesson played to its end";

    // The stage-clear screen, tapped through once it prompts.
    std::shared_ptr<tav::RewardDialog> result;
    ASSERT_TRUE(until([&] {
        result = std::dynamic_pointer_cast<tav::RewardDialog>(zokr::Zo::state());
        return result && result->chain().tapEnabled();
    }, 40000)) << rig.topName();
    EXPECT_EQ(result->shown("money"), "150");
    const int32_t rankBefore = tav::UserDataWrapper::wrapper.getPlayerRank();
    tapAt(568, 400);
    // The stage's closing talk stands in its seat; the world map is shown as it hands over, with
    // the rank held before the win.
    const auto talk = rig.answerSeat<tav::TalkEventArguments>(tav::TitleGameState::TALK_STATE);
    EXPECT_EQ(talk.talkId, 2);
    EXPECT_TRUE(talk.then);
    rig.showWorld(rankBefore);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && rig.topWorld() != world && zokr::Zo::state() == rig.topWorld(); }, 20000))
        << rig.topName();
    world = rig.topWorld();
    rig.walkDialogs();
    EXPECT_TRUE(tav::UserDataWrapper::wrapper.isClearedCampaign(1, 0));
    EXPECT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_CLEARED);
    EXPECT_EQ(world->zoneSprite(2)->state(), ZoneSprite::STATE_OPEN);
    EXPECT_TRUE(world->zoneSprite(1)->stars()[0]);
    auto next = rig.openZone(2);
    EXPECT_TRUE(next) << "the next zone is enterable: " << rig.topName();
}

// The whole road against the stand-in, by pointer and back key on the engine's manual clock: a
// first start that gets a device id and downloads the settings, the agreement, a typed name, the
// opening talk, the world map, the first stage entered and won by dragging cards while its lesson
// runs beside the fight, the clear result tapped through and the world map again with what the
// stand-in's model holds; a lost stage with its retry declined; and the won battle kept as a
// recording that plays again to the same checksums and packets.
#include "support/BattleRecording.h"
#include "support/RoadRig.h"

#include "tav/battle/RetryConfirmDialog.h"
#include "tav/battle/TutorialContext.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/MessageDialog.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

using strelltest::BattleRecording;
using strelltest::RoadRig;
using tav::ServletConstants;
using tav::ZoneSprite;
using zokr::Zo;

namespace {

constexpr const char* RECORDING = "first-stage-won.json";

template <class State> bool onTop()
{
    return !Zo::states().empty() && std::dynamic_pointer_cast<State>(Zo::states().back()) != nullptr;
}

// Robo by unique key: id, level, experience.
std::map<int32_t, std::tuple<int32_t, int32_t, int32_t>> robosOf(const tav::UserData& player)
{
    std::map<int32_t, std::tuple<int32_t, int32_t, int32_t>> robos;
    for (const auto& [key, robo] : player.roboMap)
        if (robo)
            robos[key] = {robo->roboId, robo->level, robo->exp};
    return robos;
}

} // namespace

TEST(WholeRoadE2E, ANewPlayerStartsNamesListensWinsTheFirstStageAndComesBackToTheWorldMap)
{
    RoadRig rig;
    rig.freshInstall();
    int lastLine = -1;
    auto world = rig.newPlayerToWorld("Nova", &lastLine);
    ASSERT_TRUE(world) << rig.topName();

    // The first start: a device id from the stand-in, the newer settings downloaded once.
    EXPECT_EQ(rig.net.standin().requests("uiid").size(), 1u);
    EXPECT_TRUE(tav::DataStorage::isValidUiid());
    const auto settings = rig.staticRequests("setting/");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].first, RoadRig::settingsPath(RoadRig::SERVER_VERSION));
    EXPECT_EQ(tav::GameSetting::def->version, RoadRig::SERVER_VERSION);
    EXPECT_EQ(tav::UserDataWrapper::data->playerName, "Nova");
    const auto opening = tav::GameSetting::def->talkTable.find(tav::TitleGameState::OPENING_TALK_ID);
    ASSERT_TRUE(opening && (*opening)->sentences);
    EXPECT_EQ(lastLine + 1, int((*opening)->sentences->size())) << "every line of the opening talk was played";
    ASSERT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_OPEN);

    auto battle = rig.startStage(1, 0);
    ASSERT_TRUE(battle) << rig.topName();
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_ENTER_ZONE).at(0)["ints"], (std::vector<int32_t>{1, 0, 0, 0}));
    std::vector<int32_t> dealt;
    ASSERT_TRUE(rig.entered.deckData && rig.entered.deckData->robos);
    for (const auto& robo : *rig.entered.deckData->robos)
        dealt.push_back(robo->roboId);
    // The starter robos a new player is given; no main zone cleared yet, so the first three fight.
    EXPECT_EQ(dealt, (std::vector<int32_t>{10, 40, 140}));
    const int32_t moneyBefore = tav::UserDataWrapper::wrapper.getMoney();

    // The player's side holds (the tutorial's switch), so that the seeded battle ends in a win.
    rig.startRecording(true);
    ASSERT_TRUE(rig.fight([&] { return battle->isBattleFinished() && battle->getGameResult() == 1; }, 300000))
        << "no victory: wave " << battle->getWave() << " enemies " << battle->getSectionGroup(false).getRoboNum()
        << " own " << battle->getSectionGroup(true).getRoboNum() << " cards " << battle->getActiveCards().size()
        << " frames " << rig.recording->frameMs.size() << " top " << rig.topName() << " clock " << battle->now()
        << " message " << [] { auto m = std::dynamic_pointer_cast<tav::MessageDialog>(zokr::Zo::states().back()); return m ? m->message() : std::string(); }()
        << [&] { std::string t; for (const auto& l : rig.log) if (l.find("oad") != std::string::npos) t += "\n" + l; return t; }();
    // The first campaign's lesson ran beside the battle, to its last step (the skill used).
    ASSERT_TRUE(battle->getTutorial());
    EXPECT_EQ(battle->getTutorial()->getStep(), 10);
    ASSERT_TRUE(rig.battleUntil([] { return onTop<tav::RewardDialog>(); }, 30000)) << rig.topName();
    rig.stopRecording();
    const BattleRecording won = *rig.recording;
    rig.recording.reset();
    EXPECT_FALSE(won.inputs.empty());
    const auto finish = rig.packets(ServletConstants::PACKET_FINISH_ZONE);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0]["ints"].at(0), 1);

    // The battle is the recording the replay test plays: a battle that changed is recorded again
    // with STRELL_RECORD_BATTLES=1.
    const auto fixture = BattleRecording::fixture(RECORDING);
    if (std::getenv("STRELL_RECORD_BATTLES"))
        won.save(fixture);
    const BattleRecording kept = BattleRecording::load(fixture);
    EXPECT_TRUE(won.inputs == kept.inputs) << "the battle's inputs are not the recording's";
    const auto differs = won.firstChecksumDifference(kept);
    EXPECT_FALSE(differs.has_value()) << "the battle leaves the recording at frame " << differs.value_or(0);
    EXPECT_TRUE(won.packets == kept.packets) << "the battle's packets are not the recording's";

    world = rig.tapThroughResults(world);
    ASSERT_TRUE(world) << rig.topName();
    EXPECT_EQ(rig.talksTapped, std::vector<int32_t>{2}) << "the stage's closing talk after its first clear";
    EXPECT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_CLEARED);
    EXPECT_EQ(world->zoneSprite(2)->state(), ZoneSprite::STATE_OPEN);
    EXPECT_GT(tav::UserDataWrapper::wrapper.getMoney(), moneyBefore);
    const auto model = rig.standinPlayer();
    ASSERT_TRUE(model);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMoney(), model->money);
    EXPECT_EQ(tav::UserDataWrapper::data->rankPoint, model->rankPoint);
    EXPECT_EQ(robosOf(*tav::UserDataWrapper::data), robosOf(*model)) << "the deck's experience, as the model gave it";
    EXPECT_FALSE(rig.net.dialog->showing());
}

TEST(WholeRoadE2E, ALostFirstStageWithTheRetryDeclinedShowsTheDefeatAndLeavesTheZoneOpen)
{
    RoadRig rig;
    rig.freshInstall();
    auto world = rig.newPlayerToWorld("Nova");
    ASSERT_TRUE(world) << rig.topName();
    auto battle = rig.startStage(1, 0);
    ASSERT_TRUE(battle) << rig.topName();
    // The player's grid emptied: the battle is lost.
    ASSERT_TRUE(rig.loseBattle()) << rig.topName();
    EXPECT_EQ(battle->getGameResult(), 0);

    std::shared_ptr<tav::RetryConfirmDialog> retry;
    ASSERT_TRUE(rig.battleUntil([&] {
        retry = Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<tav::RetryConfirmDialog>(Zo::states().back());
        return retry != nullptr;
    }, 10000)) << rig.topName();
    rig.battleFrames(400);
    const auto& cancel = *retry->cancelButton();
    rig.tapAt(cancel.globalX() + cancel.width / 2, cancel.globalY() + cancel.height / 2);
    ASSERT_TRUE(rig.battleUntil([] { return onTop<tav::LoseDialog>(); }, 10000)) << rig.topName();
    const auto finish = rig.packets(ServletConstants::PACKET_FINISH_ZONE);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0]["ints"], (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_RETRY_ZONE).empty());

    world = rig.tapThroughResults(world);
    ASSERT_TRUE(world) << rig.topName();
    EXPECT_EQ(world->zoneSprite(1)->state(), ZoneSprite::STATE_OPEN);
    const auto model = rig.standinPlayer();
    ASSERT_TRUE(model);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMoney(), model->money);
    EXPECT_EQ(robosOf(*tav::UserDataWrapper::data), robosOf(*model));
}

TEST(WholeRoadE2E, TheRecordedBattlePlaysAgainToTheSameChecksumsAndPacketsAndAChangedInputDoesNot)
{
    const BattleRecording kept = BattleRecording::load(BattleRecording::fixture(RECORDING));
    ASSERT_FALSE(kept.inputs.empty());
    // The player of the recording: a new player, through the first run, holding the starter robos.
    auto stage = [&](RoadRig& rig) -> std::shared_ptr<tav::BattleGameState> {
        rig.freshInstall();
        if (!rig.newPlayerToWorld("Nova"))
            return nullptr;
        return rig.enterStage(kept.zoneId, kept.campaign);
    };
    {
        RoadRig rig;
        ASSERT_TRUE(stage(rig)) << rig.topName();
        const BattleRecording played = rig.replay(kept);
        EXPECT_EQ(played.frameMs, kept.frameMs);
        EXPECT_TRUE(played.inputs == kept.inputs);
        const auto differs = played.firstChecksumDifference(kept);
        EXPECT_FALSE(differs.has_value()) << "the replay leaves the recording at frame " << differs.value_or(0) << " of "
                                          << kept.checksums.size();
        EXPECT_EQ(played.packets.size(), kept.packets.size());
        EXPECT_TRUE(played.packets == kept.packets) << "the replay's packets are not the recording's";
    }
    {
        // The first card dragged onto the field dropped one lane further down, played for a few
        // seconds after.
        BattleRecording changed = kept;
        size_t drop = 1;
        while (drop < changed.inputs.size() && !(changed.inputs[drop].type == "up" && changed.inputs[drop - 1].type == "move"))
            ++drop;
        ASSERT_LT(drop, changed.inputs.size());
        for (size_t i = drop; i > 0 && changed.inputs[i].type != "down"; --i)
            changed.inputs[i].y += 128;
        const size_t end = std::min(changed.frameMs.size(), changed.inputs[drop].frame + 300);
        changed.frameMs.resize(end);
        changed.checksums.resize(end);
        changed.inputs.erase(std::remove_if(changed.inputs.begin(), changed.inputs.end(),
                                            [&](const BattleRecording::Input& input) { return input.frame >= end; }),
                             changed.inputs.end());
        RoadRig rig;
        ASSERT_TRUE(stage(rig)) << rig.topName();
        const BattleRecording played = rig.replay(changed);
        const auto differs = played.firstChecksumDifference(changed);
        ASSERT_TRUE(differs.has_value());
        EXPECT_GE(*differs, changed.inputs[drop].frame);
    }
}

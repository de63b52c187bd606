// The menu and the missions as a player reaches them, by pointer on the manual clock against the
// stand-in: from the world map the sound effects switched off (nothing is heard afterwards) and on
// again, a battle display effect turned off and absent from the next battle's frames, the profile
// comment changed; then a stage won, the missions opened with the battle mission advanced, its
// step claimed into the holdings, and a second claim of it refused by the server.
#include "support/RoadRig.h"

#include "MenuSteps.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/data/DataStorage.h"
#include "tav/data/ExtraResponseRouter.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/CommentInputPopupDialog.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/menu/GraphicsOptionDialog.h"
#include "tav/menu/MenuDialog.h"
#include "tav/menu/MenuRegistry.h"
#include "tav/menu/MissionListDialog.h"
#include "tav/menu/MissionListGroup.h"
#include "tav/menu/MissionTypeButton.h"
#include "tav/menu/OptionWindow.h"
#include "tav/menu/SoundOptionDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/ZoTextLabel.h"
#include "tav/world/WorldGameState.h"

#include "platform/audio/SoundManager.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::RoadRig;
using tav::ServletConstants;
using tav::UserDataWrapper;
using A = tav::MenuDialog::Action;

namespace {

// Null while another type of state is on top, which lets the waits below use it as a condition.
template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(zokr::Zo::states().back()); }

// Returns S once it is on top with no loading dialog and no pending answer, after a further 400
// for it to settle. On failure it throws, naming both the type wanted and the state found.
template <class S> std::shared_ptr<S> waitFor(RoadRig& rig)
{
    std::shared_ptr<S> shown;
    if (!rig.frameUntil([&] {
            shown = top<S>();
            return shown && rig.loadingDialogs() == 0 && !tav::HttpConnector::main().isResponseWaiting();
        }))
        throw std::runtime_error(std::string("not on top: ") + typeid(S).name() + ", but " + rig.topName());
    rig.runFor(400);
    return shown;
}

// Needs the menu on top already, since the result of top() is used without a check. It only
// presses the entry; the caller waits for the dialog that follows.
void openEntry(RoadRig& rig, A action)
{
    auto menu = top<tav::MenuDialog>();
    for (size_t i = 0; i < menu->entries().size(); ++i)
        if (menu->entries()[i].action == action) {
            // entries() and entryButtons() run in parallel, so the index found in one picks the
            // button in the other.
            const auto& button = *menu->entryButtons()[i];
            // The entry may lie outside the visible part of the list, so it is brought into view
            // before the press.
            strelltest::revealEntry(rig, *menu, button);
            rig.hold(button);
            rig.runFor(300);
            return;
        }
    throw std::runtime_error("no such entry");
}

// Counts the plays from index `from` onwards whose second value, the volume, is above zero. A
// muted sound can still be recorded, so the number of plays alone would not show silence.
size_t audiblePlays(const RoadRig& rig, size_t from)
{
    const auto plays = rig.plays();
    size_t n = 0;
    for (size_t i = from; i < plays.size(); ++i)
        n += plays[i].second > 0 ? 1 : 0;
    return n;
}

// Looks at the nine places of both sides. A place may have no markers at all, hence the null test
// before reading the flag.
bool anyTargetMarker(tav::BattleGameState& battle)
{
    for (const bool player : {true, false})
        for (size_t i = 0; i < 9; ++i)
            if (const auto* markers = battle.fieldView().markersOf(&battle.getSectionGroup(player).member(i)))
                if (markers->targetActive)
                    return true;
    return false;
}

} // namespace

TEST(MenuE2E, OptionsActOnTheClientAndAWonStagesMissionIsClaimedOnce)
{
    RoadRig rig;
    rig.freshInstall();
    // The friends' states are needed as well as the menu's, because the profile comment is typed
    // in a dialog from that module.
    tav::FriendsRegistry::registerStates();
    tav::MenuRegistry::registerStates();
    auto world = rig.newPlayerToWorld("Nova");
    ASSERT_TRUE(world) << rig.topName();
    // Routes the extra parts of server answers to the client's model, which the badge and mission
    // checks further down read.
    tav::HttpConnector::main().setExtraResponseCallback(tav::ExtraResponseRouter::handleExtraResponse);

    // The menu from the resource row.
    rig.tap(*world->consumption()->menuButton);
    auto menu = waitFor<tav::MenuDialog>(rig);

    // Sound effects off: nothing is heard; on again: heard.
    openEntry(rig, A::Sound);
    auto sound = waitFor<tav::SoundOptionDialog>(rig);
    const auto effects = sound->row(tav::SoundOptionDialog::EFFECTS);
    rig.hold(*effects->offButton());
    rig.runFor(300);
    ASSERT_TRUE(plat::SoundManager::isEffectsOff());
    // Taken after the mute, so the sound of the press that switched the effects off is not
    // counted.
    size_t from = rig.plays().size();
    // The music row's button makes a sound of its own when pressed, so it serves as a probe
    // without touching the effects switch.
    rig.hold(*sound->row(tav::SoundOptionDialog::MUSIC)->onButton());
    rig.hold(*effects->offButton());
    rig.runFor(300);
    EXPECT_EQ(audiblePlays(rig, from), 0u) << "the buttons' sounds are silent";
    rig.hold(*effects->onButton());
    rig.runFor(300);
    EXPECT_FALSE(plat::SoundManager::isEffectsOff());
    from = rig.plays().size();
    rig.hold(*sound->row(tav::SoundOptionDialog::MUSIC)->onButton());
    rig.runFor(300);
    // Exactly one, because the count restarts after the press that switched the effects on.
    EXPECT_EQ(audiblePlays(rig, from), 1u) << "heard again";
    rig.tap(*sound->closeButton());
    // Waiting for the menu again makes sure the option dialog is gone before the next entry is
    // pressed.
    menu = waitFor<tav::MenuDialog>(rig);

    // The target lines of the battle off.
    openEntry(rig, A::Graphics);
    auto graphics = waitFor<tav::GraphicsOptionDialog>(rig);
    rig.tap(*graphics->row(tav::GraphicsOptionDialog::LINE_EFFECT)->offButton());
    rig.runFor(300);
    EXPECT_TRUE(tav::DataStorage::getLocalData()->lineEffectOff);
    rig.backKey();
    menu = waitFor<tav::MenuDialog>(rig);

    // The profile comment, typed and accepted by the server.
    rig.tap(*menu->commentButton());
    auto comment = waitFor<tav::CommentInputPopupDialog>(rig);
    // More backspaces than the old comment needs, so that only the new text is sent.
    rig.keyboard->backspace(60);
    rig.keyboard->type("Hello pilots");
    rig.frames(2);
    rig.tap(*comment->okButton());
    // waitFor() also requires that no answer is pending, so the label and the model are compared
    // after the server has replied.
    menu = waitFor<tav::MenuDialog>(rig);
    EXPECT_EQ(menu->commentLabel()->getText(), "Hello pilots");
    EXPECT_EQ(UserDataWrapper::data->profileComment, "Hello pilots");
    ASSERT_FALSE(rig.packets(ServletConstants::PACKET_INPUT_COMMENT).empty());
    rig.backKey();
    // The menu must be closed down to the map before a stage can be started from there.
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == world; }));

    // The next battle has no target lines.
    auto battle = rig.startStage(1, 0);
    ASSERT_TRUE(battle) << rig.topName();
    // The switch reached the battle's own options, which is checked apart from what is drawn.
    EXPECT_TRUE(battle->field().options.lineEffectOff);
    // Latched over the whole fight: a marker seen at one poll keeps it true, even if it has
    // vanished by the end.
    bool marked = false;
    rig.startRecording(true);
    ASSERT_TRUE(rig.fight(
        [&] {
            marked = marked || anyTargetMarker(*battle);
            // Requires a win, not just an end, because the missions below count victories.
            return battle->isBattleFinished() && battle->getGameResult() == 1;
        },
        300000));
    rig.stopRecording();
    EXPECT_FALSE(marked) << "a target line showed";
    ASSERT_TRUE(rig.battleUntil([] { return top<tav::RewardDialog>() != nullptr; }, 30000)) << rig.topName();
    // The pointer is replaced by the map reached after the results; the badge and the buttons are
    // read from that one.
    world = rig.tapThroughResults(world);
    ASSERT_TRUE(world) << rig.topName();
    EXPECT_GE(world->badge(tav::WorldGameState::MISSIONS), 1) << "the win made a mission claimable";

    // The missions: the battle mission advanced to its first goal.
    rig.tap(*world->featureButton(tav::WorldGameState::MISSIONS));
    auto missions = waitFor<tav::MissionListDialog>(rig);
    const auto& normal = missions->list(1);
    // Rows are set up bit by bit, so the search below waits until as many are ready as there are
    // infos.
    ASSERT_TRUE(rig.frameUntil([&] { return normal->setUpCount() == normal->infos().size() && rig.loadingDialogs() == 0; }));
    std::shared_ptr<tav::MissionListItem> battles;
    for (const auto& row : normal->rows())
        if (row->missionId == 1)
            battles = row;
    // Fatal, because the pointer is used from the next line on.
    ASSERT_TRUE(battles);
    EXPECT_TRUE(battles->isAcquirableState());
    // Walks from the top down to the battle mission. Since that one is claimable, each row above
    // it must be claimable too, or the sorting is wrong.
    for (const auto& row : normal->rows()) {
        if (row == battles)
            break;
        EXPECT_TRUE(row->isAcquirableState()) << "claimable rows first";
    }
    // Both values are read before the claim, so the checks afterwards compare differences and do
    // not depend on how many missions the win happened to complete.
    const int32_t claimable = missions->tabs()->getAllMissionClearCount();
    const int32_t money = UserDataWrapper::wrapper.getMoney();

    rig.hold(*battles->claimButton());
    ASSERT_TRUE(rig.frameUntil([] { return top<tav::CommonRewardDialog>() != nullptr; }));
    const auto reward = top<tav::CommonRewardDialog>();
    // The reward dialog may need several taps to run through, so it is tapped at one fixed spot
    // after every pause of 500 until it is disposed, at most 40 times.
    for (int i = 0; i < 40 && !reward->disposed; ++i) {
        rig.runFor(500);
        RoadRig::pointerDown(568, 320);
        rig.frame();
        RoadRig::pointerUp(568, 320);
        rig.frame();
    }
    ASSERT_TRUE(rig.frameUntil([&] { return reward->disposed; }));
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_MISSION_REWARD_GET).back()["ints"], nlohmann::json({1, 1}));
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), money + 500) << "the step's reward in the holdings";
    EXPECT_TRUE(battles->isStateProgression()) << "the next step waits for more wins";
    // The win already counted for the first goal carries over to the next one, which asks for
    // five.
    EXPECT_EQ(battles->shownProgress(), "1/5");
    EXPECT_EQ(missions->tabs()->getAllMissionClearCount(), claimable - 1);
    // The list's tab count and the map's badge must fall together by the one claim.
    EXPECT_EQ(world->badge(tav::WorldGameState::MISSIONS), claimable - 1);

    // The same step once more: the server refuses it and grants nothing.
    bool answered = false;
    // Sent past the dialog, whose row is now in progress, so that the server's own refusal is
    // tested and not the disabled button.
    tav::HttpConnector::main().sendRequest(
        tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_MISSION_REWARD_GET, std::vector<int32_t>{1, 1}),
        [&](const tav::Value&) { answered = true; });
    rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); });
    const auto requests = rig.net.standin().requests("main");
    // back() on an empty list would be undefined, so this is fatal.
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests.back().contains("error")) << requests.back().dump();
    // The success callback must not run for an answer that carries an error.
    EXPECT_FALSE(answered);
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), money + 500);
}

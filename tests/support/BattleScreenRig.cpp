/*
 * Brings up the battle screen for tests by installing stores, services, settings and a player,
 * then starting the engine on a clock the test moves. The order in the constructor matters: the
 * global data and state factories are set before the engine starts, and the display list hook
 * after it, since it needs the engine's context. The intro and outro panels are replaced by timed
 * demos that write to a shared trace. Tests then make a screen, load it, show it and act on it
 * through taps or its press callbacks.
 */
#include "support/BattleScreenRig.h"
#include "support/OffscreenGpu.h"

#include "tav/ApplicationSettings.h"
#include "tav/Main.h"
#include "tav/battle/BattleRegistry.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/UpgradeItemDef.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/DisplayListHook.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/common/RsrcShell.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include "platform/app/AppEvent.h"
#include "platform/audio/null/NullAudio.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/Stores.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace strelltest {

namespace {

// The resource pipeline's error dialog, written down instead of shown.
class RecordingRsrcShell : public tav::RsrcShell {
public:
    // Only a reference is kept, so the list must outlive the shell; the rig hands over its own
    // resourceDialogs.
    explicit RecordingRsrcShell(std::vector<std::string>& dialogs)
        : dialogs_(dialogs)
    {
    }
    // The callback is dropped, so whatever would follow the closing of the dialog does not run.
    void showErrorDialog(const std::string& text, std::function<void()>) override { dialogs_.push_back(text); }
    void switchToTitle() override { }

private:
    std::vector<std::string>& dialogs_;
};

} // namespace

void RecordingSwitchDialog::showMessageDialog(int kind, const std::string&, std::function<void(int)> callback)
{
    // The question stays open until the test calls answer itself. A second question replaces the
    // stored callback, while kinds keeps both.
    opened = true;
    kinds.push_back(kind);
    answer = std::move(callback);
}

TimedBattleDemo::TimedBattleDemo(tav::IntroDemoArguments arguments, std::shared_ptr<std::vector<std::string>> trace)
    : args(std::move(arguments))
    , trace_(std::move(trace))
{
}

void TimedBattleDemo::note(const std::string& what)
{
    // The time is the engine's clock at the moment of the call, so "start" noted at 1016 reads
    // "start@1016".
    trace_->push_back(what + "@" + std::to_string(zokr::Zo::now));
}

void TimedBattleDemo::startDemo(std::function<void()> done)
{
    note("start");
    // The start is already in the trace, but with hold set the callback is dropped and no "played"
    // entry follows.
    if (hold)
        return;
    // playMs is read here, so a test must change it before the demo starts. The scheduled call
    // uses this demo, which the rig's demos list keeps alive.
    zokr::Zo::scheduleCallback(int32_t(playMs), [this, done = std::move(done)] {
        note("played");
        done();
    });
}

void TimedBattleDemo::finishDemo(std::function<void()> done)
{
    note("finish");
    // hold plays no part here: a demo told to finish closes after closeMs even if it never
    // reported itself played.
    zokr::Zo::scheduleCallback(int32_t(closeMs), [this, done = std::move(done)] {
        note("closed");
        done();
    });
}

namespace {

tav::NullFieldView& nullView()
{
    // One view serves every manager that makes its own battle, and as a static it outlives them
    // all.
    static tav::NullFieldView view;
    return view;
}

} // namespace

// Members are initialised in the order they are declared, so own_ must stay declared before
// battle, which is bound to what it points to.
HudManager::HudManager()
    : own_(std::make_unique<tav::HeadlessBattle>(nullView(), 1))
    , battle(*own_)
{
    // The groups join whichever state is current, so the engine must already be running and a
    // later change of state leaves them behind in the old one.
    zokr::Zo::state()->add(cards);
    zokr::Zo::state()->add(indicator);
}

// own_ stays empty and the groups are not added to the engine's state. The battle given must
// outlive this manager.
HudManager::HudManager(tav::HeadlessBattle& battle)
    : battle(battle)
{
}

BattleScreenRig::BattleScreenRig(Gpu drawing)
{
    // These are static and keep what an earlier test gave them, so each rig puts the defaults
    // back.
    TimedBattleDemo::playMs = 4000;
    TimedBattleDemo::closeMs = 500;
    TimedBattleDemo::hold = false;
    // The stores are pointed at the rig's temporary folders before the services and the local data
    // are set up.
    plat::Stores::resetForTests(dataDir.path(), cacheDir.path());
    plat::PackagedFiles::setRootForTests(std::filesystem::path(STRELL_RSRC_DIR).parent_path());
    tav::Main::installServices(std::make_shared<plat::NullAudio>());
    tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(),
                               std::make_shared<RecordingRsrcShell>(resourceDialogs),
                               std::make_shared<tav::CommonUICardArt>()});
    // Nothing listens there: a file missing from the packaged ones fails at once.
    tav::ApplicationSettings::setResourceUrlBase("http://127.0.0.1:9/pelm/static/");
    // The dialog is captured as a shared pointer. Text lookups answer "?" and the key, so a test
    // can tell which text was asked for without any text table.
    tav::ZoUtil::install({[dialog = loading] { return dialog; }, [](const std::string& key) { return "?" + key; },
                          nullptr});
    // The settings are parsed anew for each rig, so changes made by setUpgradeValue or
    // leaveLessonOut do not reach the next one.
    tav::GameSetting::def = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0.dat"));

    player = std::make_shared<tav::UserData>();
    player->uid = 1;
    player->encodedUid = 1001;
    player->playerName = "Pilot";
    player->playerRank = 10;
    player->maxRobos = 100;
    player->roboMaxNum = 200;
    player->decks.emplace();
    for (int i = 0; i < tav::UserData::DECK_MAX; ++i) {
        // Each deck gets its own slots object; one shared object would make a change to one deck
        // show in all of them.
        auto slots = std::make_shared<tav::DeckData>();
        slots->robos = std::vector<int32_t>(tav::DeckData::MAX_ROBOS, 0);
        player->decks->push_back(slots);
    }
    player->currentMatchDeckIndex = -1;
    player->currentRaidDeckIndex = -1;
    player->stamina = std::make_shared<tav::StaminaData>();
    player->stamina->currentValue = 30;
    player->stamina->maxChargeableValue = 30;
    player->stamina->nextChargeTimeRest = -1;
    player->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    player->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    player->battleItems = std::vector<uint8_t>{0, 3, 1, 5};
    tav::UserDataWrapper::init(player);
    tav::DataStorage::makeLocalData();

    // Both panels are played by the same class, so className records which one was asked for. The
    // lambda holds the rig's address, which ties the factories registered below to this rig's
    // lifetime.
    const auto seat = [this](const char* demoClass, const tav::IntroDemoArguments& args) {
        auto demo = std::make_shared<TimedBattleDemo>(args, demoTrace);
        demo->className = demoClass;
        demos.push_back(demo);
        return demo;
    };
    zokr::ZoStateFactory::registerStateTaking<tav::IntroDemoArguments>(
        tav::BattleGameState::INTRO_PANEL,
        [seat](const tav::IntroDemoArguments& args) { return seat(tav::BattleGameState::INTRO_PANEL, args); });
    zokr::ZoStateFactory::registerStateTaking<tav::OutroDemoArguments>(
        tav::BattleGameState::OUTRO_PANEL, [seat](const tav::OutroDemoArguments& outro) {
            // The demo class takes intro arguments, so the outro's values are carried over and the
            // remaining fields keep their defaults.
            tav::IntroDemoArguments args;
            args.zone = outro.zone;
            args.campaign = outro.campaign;
            args.talk = outro.talk;
            args.leaderRoboId = outro.leaderRoboId;
            return seat(tav::BattleGameState::OUTRO_PANEL, args);
        });
    tav::BattleRegistry::registerStates();
    zokr::ZoOptions options;
    options.width = W;
    options.height = H;
    if (drawing == Gpu::Offscreen) {
        // This runtime shares the engine rig's clock, so frame() and runFor() drive it in the same
        // way as the other modes.
        offscreen = std::make_unique<plat::ScriptedAppRuntime>(engine.clock, &offscreenGpu(W, H),
                                                               plat::ScreenSize{W, H, W, H});
        options.initialState = [] { return std::make_shared<zokr::ZoState>(); };
        zokr::Zo::start(*offscreen, options);
    } else {
        engine.start(std::make_shared<zokr::ZoState>(), options);
    }
    // Recording and Offscreen both build the display list; they differ only in the GPU that
    // receives it.
    if (drawing != Gpu::Headless)
        tav::DisplayListHook::start(*zokr::Zo::context(), W, H, 1);
    engine.frameAt(1000);
    tav::CommonUIDesc::init();
}

// The engine rig, built first and gone last, leaves the process fresh.
BattleScreenRig::~BattleScreenRig() = default;

std::shared_ptr<tav::BattleDeckData> BattleScreenRig::deck(const std::vector<int32_t>& roboIds,
                                                           std::vector<int32_t> order, std::vector<int32_t> combines)
{
    // Slots and owned robos are kept apart: roboIds {5, 7, 5} give three slots but two owned robos
    // with keys 1 and 2, and the first and third slots point to the same object.
    auto dealt = std::make_shared<tav::BattleDeckData>();
    std::map<int32_t, std::shared_ptr<tav::RoboData>> owned;
    dealt->robos.emplace();
    for (int32_t id : roboIds) {
        auto& robo = owned[id];
        if (!robo) {
            robo = std::make_shared<tav::RoboData>();
            robo->roboId = id;
            // The map lookup has already inserted the entry, so its size counts this robo and the
            // first key is 1.
            robo->uniqueKey = int32_t(owned.size());
            robo->level = 10;
        }
        dealt->robos->push_back(robo);
    }
    if (order.empty())
        for (size_t i = 0; i < roboIds.size(); ++i)
            order.push_back(int32_t(i));
    // The length follows the draw order, not the slots: with order {2, 0}, combines {3} becomes
    // {3, 0}, and surplus counts are cut off.
    combines.resize(order.size(), 0);
    dealt->roboIndices = order;
    dealt->roboCombineLevels = combines;
    return dealt;
}

tav::BattleArguments BattleScreenRig::campaign(int32_t zoneId, int32_t index, std::shared_ptr<tav::BattleDeckData> dealt)
{
    tav::BattleArguments args;
    const auto* zone = tav::GameSetting::def->zoneTable.find(zoneId);
    // A zone id absent from the settings gives a null definition here instead of failing.
    args.zonedef = zone ? *zone : nullptr;
    args.index = uint32_t(index);
    args.deckData = std::move(dealt);
    return args;
}

std::shared_ptr<tav::UserProfileData> BattleScreenRig::supporter(int32_t leaderRoboId, int32_t followState)
{
    auto profile = std::make_shared<tav::UserProfileData>();
    // This id differs from the rig player's 1001, so the supporter is not taken for the player.
    profile->encodedUid = 2002;
    profile->playerName = "Wingman";
    profile->leaderRoboId = leaderRoboId;
    profile->leaderRoboLevel = 20;
    profile->leaderRoboEvolutionGrade = 1;
    profile->followState = int8_t(followState);
    return profile;
}

std::shared_ptr<tav::BattleGameState> BattleScreenRig::make(const tav::BattleArguments& args)
{
    return std::make_shared<tav::BattleGameState>(args, 1);
}

bool BattleScreenRig::load(tav::BattleGameState& screen, int limit)
{
    // Loading is checked before each frame, so a loaded screen runs none. The default limit of 400
    // frames is 6.4 seconds of game time.
    for (int i = 0; i < limit && !screen.isLoaded(); ++i)
        frame();
    return screen.isLoaded();
}

void BattleScreenRig::show(const std::shared_ptr<tav::BattleGameState>& screen)
{
    zokr::Zo::switchState(screen, true);
    frame();
}

void BattleScreenRig::runFor(uint32_t ms, uint32_t step)
{
    // Whole steps are run, so the time passed can exceed ms by less than one step. The step must
    // be above 0.
    for (uint32_t passed = 0; passed < ms; passed += step)
        frame(step);
}

void BattleScreenRig::setUpgradeValue(int32_t id, double value)
{
    auto* upgrade = tav::GameSetting::def->upgradeItemTable.find(id);
    // Both the table entry and the pointer in it may be null; an unknown id then leaves the
    // settings as they were.
    if (!upgrade || !*upgrade)
        return;
    // Two points with the same value make the table flat: 150 at key 0 and at key 100 gives 150
    // for the levels between.
    tav::LinearDataTableDef low, high;
    low.key = 0;
    low.value = float(value);
    high.key = 100;
    high.value = float(value);
    (*upgrade)->value = std::vector<tav::LinearDataTableDef>{low, high};
}

void BattleScreenRig::leaveLessonOut(int32_t zoneId)
{
    // The loaded settings are changed in place for the rest of this rig's life. Missing settings,
    // an unknown zone and empty campaign entries are passed over.
    const auto* zone = tav::GameSetting::def ? tav::GameSetting::def->zoneTable.find(zoneId) : nullptr;
    if (zone && *zone && (*zone)->campaigns)
        for (auto& campaign : *(*zone)->campaigns)
            if (campaign)
                campaign->tutorial = 0;
}

void BattleScreenRig::tap(double x, double y)
{
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, float(x), float(y)));
    // The frame between press and release lets the engine handle them at different times, as with
    // a real tap.
    frame();
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, float(x), float(y)));
    frame();
}

bool BattleScreenRig::playCard(tav::BattleGameState& screen)
{
    if (screen.getActiveCards().empty())
        return false;
    tav::RoboCardSprite& card = *screen.getActiveCards().front();
    // The card must be pressed first, since the cell presses below act on the card then selected.
    screen.cardPressedCallback(card, card.x, card.y);
    tav::SectionGroup& own = screen.getSectionGroup(true);
    // Only the first free cell in grid order is tried. The answer is false for an empty hand, for
    // a full grid, and when the presses leave that cell without a robo.
    for (size_t i = 0; i < own.getSize(); ++i)
        if (tav::SectionSprite& cell = own.member(i); !cell.getRobo()) {
            // The first press chooses the cell, the second puts the card there.
            screen.sectionPressedCallback(cell, cell.x, cell.y);
            screen.sectionPressedCallback(cell, cell.x, cell.y);
            return cell.getRobo() != nullptr;
        }
    return false;
}

std::vector<uint8_t> BattleScreenRig::shot() const
{
    // Only the Offscreen mode has pixels to read back; Recording gives an empty result just as
    // Headless does.
    return offscreen ? zokr::Zo::context()->readBackBuffer() : std::vector<uint8_t>{};
}

void BattleScreenRig::clear(int32_t zoneId, int32_t campaignIndex)
{
    // The clear is counted directly in the global user data, without a battle being played.
    tav::UserDataWrapper::wrapper.countZoneCleared(zoneId, campaignIndex);
}

} // namespace strelltest

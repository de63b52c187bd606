/*
 * Plays the game from the title through the world into a battle and back, by taps, keys and
 * frames. The constructor registers the states and a battle maker that stores each new battle in
 * `battle`, which the stage helpers wait for and the battle helpers then use. Battle input and
 * frames pass through note() and battleFrame(), the two places that write to a running recording.
 * Replay feeds the same inputs and frame lengths through them again, giving a second recording to
 * compare. Navigation helpers return null when an expected screen doesn't come in time.
 */
#include "support/RoadRig.h"

#include "support/ResultRig.h"

#include "tav/battle/BattleRegistry.h"
#include "tav/lobby/LobbyRegistry.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/ZoneDefWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/talk/TalkEventPanel.h"
#include "tav/talk/TalkEventState.h"
#include "tav/talk/TalkPanel.h"
#include "tav/talk/TalkRegistry.h"
#include "tav/title/AgreementDialog.h"
#include "tav/title/FirstLoginDialog.h"
#include "tav/title/TitleRegistry.h"
#include "tav/title/UserNameConfirmDialog.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/ModeListItem.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/PlayerRankUpDialog.h"
#include "tav/world/StartZoneDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include "platform/store/FileBytes.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace strelltest {

using plat::AppEventType;
using tav::ServletConstants;
using zokr::Zo;

namespace {

nlohmann::json announcingNewSettings(nlohmann::json scenario)
{
    // A version the scenario brings itself is kept; only a scenario without one gets the rig's.
    if (!scenario.contains("version"))
        scenario["version"] = RoadRig::SERVER_VERSION;
    return scenario;
}

// These names go into recordings and typeOf reads them back, so the two must agree. A type other
// than down or move is written as "up", while typeOf throws on a name it doesn't know.
const char* nameOf(AppEventType type)
{
    switch (type) {
    case AppEventType::PointerDown: return "down";
    case AppEventType::PointerMove: return "move";
    default: return "up";
    }
}

AppEventType typeOf(const std::string& name)
{
    if (name == "down")
        return AppEventType::PointerDown;
    if (name == "move")
        return AppEventType::PointerMove;
    if (name == "up")
        return AppEventType::PointerUp;
    throw std::runtime_error("no pointer event " + name);
}

double centreX(const tav::SectionSprite& cell) { return cell.x + cell.width / 2; }
double centreY(const tav::SectionSprite& cell) { return cell.y + cell.height / 2; }

} // namespace

RoadRig::RoadRig(nlohmann::json scenario)
    : WorldRig(announcingNewSettings(std::move(scenario)))
{
    packageBuildResources();
    prepareWorld();
    ResultRig::sizeFrames(*assets);
    // The installed settings are the sample game's; the stand-in offers the same game as a newer
    // version, which the first login downloads.
    useSampleGame();
    {
        // The sample's settings are decoded, given the new version number and encoded again, so
        // the download differs from the installed game in its version alone.
        tav::ByteBuffer buffer(plat::FileBytes::read(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0.dat"));
        auto offered = tav::CompatibleDataIO::read(buffer).recordAs<tav::GameDef>();
        offered->version = SERVER_VERSION;
        tav::ByteBuffer out;
        tav::CompatibleDataIO::encode(out, tav::Value::record(offered));
        serve(settingsPath(SERVER_VERSION), out.takeBytes());
    }
    // The real screens of every landed folder; the seats WorldRig keeps as stand-ins stay so.
    tav::TitleRegistry::registerStates();
    tav::TalkRegistry::registerStates();
    tav::BattleRegistry::registerStates();
    tav::LobbyRegistry::registerStates();
    // The maker keeps the rig's pointer and writes to its members, so a switch to the battle state
    // fills `battle`, `entered`, the zone and the campaign as a side effect. Arguments without a
    // zone or a deck make no state and leave those members as they were.
    zokr::ZoStateFactory::registerStateTaking<tav::BattleArguments>(
        tav::WorldGameState::BATTLE_STATE, [this](const tav::BattleArguments& args) -> std::shared_ptr<zokr::ZoState> {
            if (!args.zonedef || !args.deckData)
                return nullptr;
            battle = std::make_shared<tav::BattleGameState>(args, BATTLE_SEED);
            entered = args;
            zone_ = args.zonedef->id;
            campaign_ = int32_t(args.index);
            return battle;
        });
}

RoadRig::~RoadRig() = default;

void RoadRig::freshInstall()
{
    tav::DataStorage::makeLocalData();
    tav::DataStorage::getLocalData()->setLocale("ja");
}

// Walks the first login in the order the screens appear, each waited for before it is pressed.
// lastTalkLine is optional, and is written only once the talk has been tapped through; an earlier
// null return leaves it untouched.
std::shared_ptr<tav::WorldGameState> RoadRig::newPlayerToWorld(const std::string& name, int* lastTalkLine)
{
    auto title = showTitle();
    toButtons(title);
    press(title->startButton());

    auto agreement = waitForTop<tav::AgreementDialog>();
    if (!agreement)
        return nullptr;
    press(agreement->agreeButton());
    auto entry = waitForTop<tav::FirstLoginDialog>();
    if (!entry)
        return nullptr;
    keyboard->type(name);
    press(entry->okButton());
    auto confirm = waitForTop<tav::UserNameConfirmDialog>();
    if (!confirm)
        return nullptr;
    press(confirm->okButton());

    auto talk = waitForTop<tav::TalkEventState>();
    if (!talk)
        return nullptr;
    const int last = tapThroughTalk(talk, [&] { return topWorld() != nullptr; });
    if (lastTalkLine)
        *lastTalkLine = last;
    return worldAfterArrival();
}

std::shared_ptr<tav::WorldGameState> RoadRig::worldAfterArrival()
{
    // Loading has to finish before the dialogs are walked. The second wait then makes sure that
    // nothing is left on top of the world.
    if (!frameUntil([&] { return topWorld() && topWorld()->isLoaded(); }, 20000))
        return nullptr;
    walkDialogs();
    if (!frameUntil([&] { return Zo::state() == topWorld(); }, 5000))
        return nullptr;
    return topWorld();
}

std::shared_ptr<tav::BattleGameState> RoadRig::startStage(int32_t zoneId, size_t campaignRow)
{
    auto dialog = openZone(zoneId);
    if (!dialog)
        return nullptr;
    const auto& rows = dialog->modeList()->items();
    if (campaignRow >= rows.size())
        return nullptr;
    hold(*rows[campaignRow]);

    hold(*dialog->deckButton());
    std::shared_ptr<tav::DeckSelectDialog> decks;
    if (!frameUntil([&] {
            decks = std::dynamic_pointer_cast<tav::DeckSelectDialog>(Zo::states().back());
            return decks != nullptr;
        }))
        return nullptr;
    runFor(300);
    hold(*decks->deckButtons()[0]);
    // The back key closes the chooser with the deck taken.
    backKey();
    if (!frameUntil([&] { return Zo::states().back() == dialog; }))
        return nullptr;

    // Dropped before the start, so that the wait below can't be satisfied by an earlier battle. It
    // also asks for the battle at the front of the state stack, since being constructed alone
    // doesn't mean the switch has happened.
    battle.reset();
    hold(*dialog->startButton());
    if (!frameUntil([&] { return battle && !Zo::states().empty() && Zo::states().front() == battle; }, 20000))
        return nullptr;
    return battle;
}

// Enters a stage without the zone dialog: it sends the packet itself, builds the battle arguments
// from the reply and switches the screen. Null comes back for an unknown zone, a reply that is
// late, empty or not a list, or a battle that doesn't start.
std::shared_ptr<tav::BattleGameState> RoadRig::enterStage(int32_t zoneId, int32_t campaign)
{
    const auto* zone = tav::GameSetting::def->zoneTable.find(zoneId);
    if (!zone || !*zone)
        return nullptr;
    const tav::ZoneDefWrapper wrapper(*zone);
    std::optional<tav::Value> reply;
    tav::HttpConnector::main().sendRequest(
        tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_ENTER_ZONE,
                                             std::vector<int32_t>{zoneId, campaign, tav::UserDataWrapper::wrapper.getCurrentDeckIndex(0), 0}),
        [&](const tav::Value& value) { reply = value; });
    if (!frameUntil([&] { return reply.has_value(); }) || !reply->isList() || reply->asList().empty())
        return nullptr;
    const auto& parts = reply->asList();
    // Taken off only after a usable reply, so a failed entry costs no stamina in the local data.
    tav::UserDataWrapper::wrapper.consumeStamina(wrapper.getStaminaConsumption(campaign, false));
    tav::BattleArguments args;
    args.zonedef = *zone;
    args.index = uint32_t(campaign);
    args.deckData = parts[0].recordAs<tav::BattleDeckData>();
    args.supporter = parts.size() > 1 ? parts[1].recordAs<tav::UserProfileData>() : nullptr;
    if (parts.size() > 2 && parts[2].isList()) {
        // Made even when the reply's list is empty, so "no enemies escaped" stays distinct from a
        // reply without that part. Entries that don't decode to the record are left out.
        args.escapeEnemys.emplace();
        for (const auto& enemy : parts[2].asList())
            if (auto param = enemy.recordAs<tav::CampaignEscapeEnemyParam>())
                args.escapeEnemys->push_back(std::move(param));
    }
    battle.reset();
    tav::ZoUtil::switchScreen(tav::WorldGameState::BATTLE_STATE, args);
    if (!frameUntil([&] { return battle && !Zo::states().empty() && Zo::states().front() == battle; }, 20000))
        return nullptr;
    return battle;
}

void RoadRig::backKey()
{
    Zo::handleEvent(plat::AppEvent::key(AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    step();
    Zo::handleEvent(plat::AppEvent::key(AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
    step();
}

// ---- the battle ----

void RoadRig::battleFrame(uint32_t ms)
{
    // Zero asks for the usual pace: four frames of 16 ms and one of 17, 81 ms for five, or 16.2 ms
    // on average. A replay passes the recorded length instead.
    if (ms == 0)
        ms = framesRun_ % 5 == 4 ? 17 : 16;
    step(ms);
    ++framesRun_;
    // Lockstep with the stand-in: what the frame sent is answered before the next frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits in real time while the game clock stands still, so a reply lands in the same game
    // frame however long it took. After ten seconds the wait is given up and the frame goes on
    // without the answer.
    while (tav::HttpConnector::main().isResponseWaiting() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        net.http->pump();
        tav::HttpConnector::main().update();
    }
    if (recording && battle) {
        // Length and checksum are added together, so entry n of both lists belongs to frame n. The
        // checksum is taken after the answers have been handled and includes what they changed.
        recording->frameMs.push_back(ms);
        recording->checksums.push_back(battle->field().checksum());
    }
}

void RoadRig::battleFrames(uint32_t ms)
{
    for (uint32_t passed = 0; passed < ms; passed += 16)
        battleFrame();
}

void RoadRig::note(const BattleRecording::Input& input)
{
    if (recording)
        recording->inputs.push_back(input);
    Zo::handleEvent(plat::AppEvent::pointer(typeOf(input.type), float(input.x), float(input.y)));
}

void RoadRig::pointer(AppEventType type, double x, double y)
{
    // The number of frames recorded so far is the index of the frame about to run: after three
    // frames the input gets 3, and replay delivers it just before frame 3.
    note({recording ? recording->frameMs.size() : 0, nameOf(type), x, y});
    battleFrame();
}

void RoadRig::tapAt(double x, double y)
{
    pointer(AppEventType::PointerDown, x, y);
    battleFrame();
    pointer(AppEventType::PointerUp, x, y);
    battleFrame();
}

void RoadRig::drag(const tav::RoboCardSprite& card, const tav::SectionSprite& cell)
{
    const double x0 = card.x + card.width / 2;
    const double y0 = card.y + card.height / 2;
    pointer(AppEventType::PointerDown, x0, y0);
    // Eight equal moves, each with its own frame; the last one, at 8/8, lies exactly on the cell's
    // centre, where the release follows.
    for (int i = 1; i <= 8; ++i)
        pointer(AppEventType::PointerMove, x0 + (centreX(cell) - x0) * i / 8, y0 + (centreY(cell) - y0) * i / 8);
    pointer(AppEventType::PointerUp, centreX(cell), centreY(cell));
    battleFrame();
}

// Plays the first selectable card that the energy covers on the first player cell, of indexes 0 to
// 8, that has room for it. True means a drag was made, which has already run its frames; it
// doesn't tell whether the game accepted the card.
bool RoadRig::placeCard()
{
    for (const auto& card : battle->getActiveCards()) {
        if (!card->isCardSelectable() || card->getCost() > battle->getEnergy())
            continue;
        for (int32_t i = 0; i < 9; ++i) {
            tav::SectionSprite* cell = battle->getSectionByIndex(true, i);
            // A negative size is raised to 0 first, because the cast to unsigned would turn it
            // into a huge number.
            if (cell && cell->isRoboSizePlaceable(uint32_t(std::max(0, card->getRoboSize())))) {
                drag(*card, *cell);
                return true;
            }
        }
    }
    return false;
}

bool RoadRig::useReadySkill()
{
    // A skill that found no use is tried again a second later, so that cards still come in.
    if (lastSkillTry_ && framesRun_ < *lastSkillTry_ + 60)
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
            // Noted before the taps, which run eight frames themselves, so the pause of 60 frames
            // counts from the start of the try. Sixty frames at the usual pace are 972 ms.
            lastSkillTry_ = framesRun_;
            tapAt(centreX(cell), centreY(cell));
            tapAt(centreX(target), centreY(target));
            return true;
        }
    }
    return false;
}

bool RoadRig::tapTalk()
{
    const auto panel = Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<tav::TalkPanel>(Zo::states().back());
    const auto& line = panel ? panel->getTextLabel() : nullptr;
    // A line a quarter of a second, as a reader taps.
    if (!line || !line->visible || (lastTalkTap_ && framesRun_ < *lastTalkTap_ + 15))
        return false;
    lastTalkTap_ = framesRun_;
    // Taps are in screen coordinates, while the label's own x and y are relative to its parent,
    // hence the global position.
    tapAt(line->globalX() + line->width / 2, line->globalY() + line->height / 2);
    return true;
}

bool RoadRig::battleUntil(const std::function<bool()>& done, uint32_t limitMs)
{
    // The limit is counted in frames: 20000 ms gives 1250 frames, about 20250 ms at the usual
    // pace. A talk tap runs four frames in one turn, so the count can pass the limit slightly.
    const size_t limit = framesRun_ + limitMs / 16;
    while (framesRun_ < limit) {
        if (done())
            return true;
        if (!tapTalk())
            battleFrame();
    }
    // Asked once more, so a condition met by the very last frame still counts.
    return done();
}

bool RoadRig::fight(const std::function<bool()>& done, uint32_t limitMs)
{
    const size_t limit = framesRun_ + limitMs / 16;
    while (framesRun_ < limit) {
        if (done())
            return true;
        // Talk goes first, then a ready skill, then a card. Each of these runs frames itself when
        // it acts, so the loop starts over without adding another. Once the battle is finished,
        // only talk is still tapped.
        if (tapTalk() || (!battle->isBattleFinished() && (useReadySkill() || placeCard())))
            continue;
        battleFrame();
    }
    return done();
}

// ---- recording and replay ----

void RoadRig::startRecording(bool playerImmortal)
{
    // Set before the first recorded frame and stored in the recording, so that a replay starts
    // under the same rule.
    if (playerImmortal)
        battle->setRoboImmortal(true, true, false);
    recording = BattleRecording{};
    recording->seed = BATTLE_SEED;
    recording->zoneId = zone_;
    recording->campaign = campaign_;
    recording->playerImmortal = playerImmortal;
    packetsBefore_ = packets().size();
}

void RoadRig::stopRecording()
{
    if (!recording)
        return;
    const auto sent = packets();
    // Only packets sent since startRecording are added, and one without "ints" gets an empty list.
    // Call it once per recording, since a second call would append the same packets again.
    for (size_t i = packetsBefore_; i < sent.size(); ++i)
        recording->packets.push_back({sent[i]["type"].get<int32_t>(), sent[i].value("ints", std::vector<int32_t>{})});
}

// Expects the same stage to have been entered afresh, as the recording holds inputs and frame
// lengths but no starting state. A different seed throws before anything is played.
BattleRecording RoadRig::replay(const BattleRecording& recorded)
{
    if (recorded.seed != BATTLE_SEED)
        throw std::logic_error("the rig seeds its battles with another seed than the recording's");
    startRecording(recorded.playerImmortal);
    size_t next = 0;
    for (size_t frame = 0; frame < recorded.frameMs.size(); ++frame) {
        // Inputs go through note() and not pointer(), which would run a frame of its own. The
        // index only moves forward, so the inputs must be in frame order; several for one frame
        // are delivered in a row before it runs.
        for (; next < recorded.inputs.size() && recorded.inputs[next].frame == frame; ++next)
            note(recorded.inputs[next]);
        battleFrame(recorded.frameMs[frame]);
    }
    stopRecording();
    BattleRecording played = *recording;
    recording.reset();
    return played;
}

// ---- after the battle ----

bool RoadRig::loseBattle()
{
    // placeCard serves as the condition: it is tried until it succeeds once, so at least one card
    // has been played before the robos' health is taken away.
    if (!battle || !battleUntil([&] { return placeCard(); }, 20000))
        return false;
    battleFrames(1000);
    tav::SectionGroup& own = battle->getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i)
        if (tav::RoboSprite* robo = own.member(i).getRobo())
            robo->setHp(0);
    return battleUntil([&] { return battle->isBattleFinished(); }, 5000);
}

std::shared_ptr<tav::WorldGameState> RoadRig::tapThroughResults(const std::shared_ptr<tav::WorldGameState>& before)
{
    // The world from before the battle doesn't count as an arrival; it has to be another one, and
    // loaded.
    auto arrived = [&] { return topWorld() && topWorld() != before && topWorld()->isLoaded(); };
    talksTapped.clear();
    for (int taps = 0; taps < 240 && !arrived(); ++taps) {
        const auto top = Zo::states().empty() ? nullptr : Zo::states().back();
        if (auto talk = std::dynamic_pointer_cast<tav::TalkEventState>(top)) {
            // A talk takes many taps but is listed once, because only a change from the last id
            // adds an entry. Talks A, B and A again would give three.
            if (talksTapped.empty() || talksTapped.back() != talk->talkId())
                talksTapped.push_back(talk->talkId());
            if (talk->panel() && talk->panel()->getTextLabel())
                tap(*talk->panel()->getTextLabel());
        } else if (std::dynamic_pointer_cast<tav::PlayerRankUpDialog>(top)) {
            // This dialog is closed with the back key, so it has to be tested before the branch
            // that taps the screen.
            backKey();
        } else if (top && !std::dynamic_pointer_cast<tav::WorldGameState>(top)) {
            // The result screens take a tap anywhere once their prompt shows.
            pointerDown(568, 600);
            step();
            pointerUp(568, 600);
            step();
        }
        runFor(250);
    }
    if (!arrived())
        return nullptr;
    return worldAfterArrival();
}

} // namespace strelltest

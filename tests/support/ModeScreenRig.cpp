/*
 * Drives a whole battle screen from the outside: enter packets supply its arguments, synthetic
 * pointer events play it, and the server's request log shows what it sent. `enterMatch` and
 * `enterRaid` turn a reply into battle arguments and hand them to `start`, which sets `screen`;
 * the methods that reach into the battle need that pointer. Waits come in two kinds, game time
 * played in frames and real time spent on the connection, and several methods need both. A failed
 * entry throws, while the other waits report failure in their result.
 */
#include "support/ModeScreenRig.h"

#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/SuspendDialog.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/TextButton.h"

#include "zokr/ZoStateFactory.h"

#include "platform/app/AppEvent.h"

#include <algorithm>
#include <stdexcept>

namespace strelltest {

using tav::ServletConstants;
using zokr::Zo;

namespace {

// The lobbies the modes return to.
constexpr const char* SEATS[] = {"MatchBattleState", "RaidBattleState"};

} // namespace

ModeScreenRig::ModeScreenRig(const nlohmann::json& scenario)
    : net(scenario)
{
    // The destructor does not run for an object whose constructor threw, so its reset is repeated
    // in the handler below. The members are still alive there and unwind after the rethrow.
    try {
        net.loginPlayer();
        for (const char* seat : SEATS)
            zokr::ZoStateFactory::registerState(
                seat, zokr::ZoStateFactory::ArgumentMaker([this, seat](const std::any& argument) -> std::shared_ptr<zokr::ZoState> {
                    // The argument is stored before the state exists, so `seat` answers as soon as
                    // the lobby is made. The maker returns a real state, which the engine can
                    // switch to.
                    seats[seat] = argument;
                    return std::make_shared<ProbeState>(seat, std::make_shared<std::vector<std::string>>());
                }));
    } catch (...) {
        // The kit's fonts go while the engine still stands.
        tav::CommonUIDesc::resetForTests();
        throw;
    }
}

nlohmann::json ModeScreenRig::scenario(const nlohmann::json& extra)
{
    nlohmann::json world = {{"player", {{"stamina", {{"currentValue", 30}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}},
                                        {"battleItems", {0, 3, 1, 5}}}}};
    // The update replaces whole top-level entries and does not merge them: an `extra` with its own
    // "player" drops the stamina and battle items set above.
    world.update(extra);
    return world;
}

// The body runs before the members are destroyed, so the reset still finds the rig in place.
ModeScreenRig::~ModeScreenRig()
{
    tav::CommonUIDesc::resetForTests();
}

std::vector<nlohmann::json> ModeScreenRig::packets(int32_t type)
{
    std::vector<nlohmann::json> found;
    // Resent requests are left out, so a packet repeated after a lost reply counts once.
    for (const nlohmann::json& r : net.standin().requests("main"))
        if (r.contains("packet") && r["packet"]["type"] == type && !r.value("resend", false))
            found.push_back(r["packet"]);
    return found;
}

void ModeScreenRig::run(uint32_t ms, uint32_t step)
{
    for (uint32_t passed = 0; passed < ms; passed += step) {
        rig.frame(step);
        net.pump();
    }
}

// The limit is game time, not real time. The condition is tested before each frame and once more
// after the last, so one that already holds costs no frame, and a limit of 0 still tests once.
bool ModeScreenRig::runUntil(const std::function<bool()>& condition, uint32_t limitMs, uint32_t step)
{
    for (uint32_t passed = 0; passed < limitMs; passed += step) {
        if (condition())
            return true;
        rig.frame(step);
        net.pump();
    }
    return condition();
}

bool ModeScreenRig::waitPackets(int32_t type, size_t count)
{
    // The game runs on while the packet is still to be sent, a frame at a time.
    for (int i = 0; i < 1000 && packets(type).size() < count; ++i) {
        // Up to 1000 such frames make 16 s of game time, enough for packets that the game sends
        // only after a delay.
        run(16);
        net.settle(2);
    }
    // No frames run during this wait: it only gives packets already sent the time to reach the
    // log.
    if (!net.waitFor([&] { return packets(type).size() >= count; }, 3000))
        return false;
    // The log shows a request before its reply has been handled, so the connection gets time to
    // deliver it, and two frames then let the game act on it.
    net.settle(100);
    run(32);
    return true;
}

void ModeScreenRig::start(const tav::BattleArguments& args)
{
    screen = BattleScreenRig::make(args);
    tav::ZoUtil::switchState(screen);
    // The new screen has to be the first state in the list, while `top` reads the last one; a
    // dialog above the battle would not disturb this test.
    if (!runUntil([&] { return Zo::states().front() == screen; }, 8000))
        throw std::runtime_error("the battle did not open");
    if (!runUntil([&] {
            const auto& hand = screen->getActiveCards();
            // `all_of` is true for an empty range, so without the emptiness test a hand not yet
            // dealt would count as ready.
            return !hand.empty()
                && std::all_of(hand.begin(), hand.end(), [](const auto& card) { return card->isCardSelectable(); });
        }, 12000))
        throw std::runtime_error("the hand did not come to rest");
}

void ModeScreenRig::enterMatch()
{
    std::optional<tav::Value> reply;
    tav::HttpConnector::main().sendRequest(
        tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_GHOSTBATTLE_ENTER, std::vector<int32_t>{0, 0}),
        [&](const tav::Value& value) { reply = value; });
    // The order of the tests matters: the reply is dereferenced only after the wait has confirmed
    // that it came. The three records are read by position below.
    if (!net.waitFor([&] { return reply.has_value(); }) || !reply->isList() || reply->asList().size() != 3)
        throw std::runtime_error("no match entry");
    tav::BattleArguments args;
    args.zonedef = reply->asList().at(0).recordAs<tav::ZoneDef>();
    args.deckData = reply->asList().at(1).recordAs<tav::BattleDeckData>();
    args.ghostData = reply->asList().at(2).recordAs<tav::GhostBattleData>();
    start(args);
}

void ModeScreenRig::enterRaid()
{
    std::optional<tav::Value> reply;
    tav::HttpConnector::main().sendRequest(
        tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_RAIDBATTLE_ENTER, std::vector<int32_t>{1, 0}),
        [&](const tav::Value& value) { reply = value; });
    if (!net.waitFor([&] { return reply.has_value(); }) || !reply->isList() || reply->asList().size() != 5)
        throw std::runtime_error("no raid entry");
    const auto& list = reply->asList();
    tav::BattleArguments args;
    args.zonedef = list.at(0).recordAs<tav::ZoneDef>();
    args.deckData = list.at(1).recordAs<tav::BattleDeckData>();
    args.raidInfoWrapper = tav::RaidBattleInfoWrapper::getRaidInfoWrapper(list.at(2).recordAs<tav::RaidBattleInfo>());
    args.supporter = list.at(3).recordAs<tav::UserProfileData>();
    // The list is created even when the reply names no enemies, so the arguments then carry an
    // empty list and not an absent one.
    args.escapeEnemys.emplace();
    for (const auto& escape : list.at(4).asList())
        args.escapeEnemys->push_back(escape.recordAs<tav::CampaignEscapeEnemyParam>());
    start(args);
}

void ModeScreenRig::pointer(int type, double x, double y)
{
    Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType(type), float(x), float(y)));
    // Each event gets a frame of its own, so a press and its release never fall into the same
    // frame.
    run(16);
}

// The press lasts 48 ms of game time, one frame from `pointer` and two more, before the release.
void ModeScreenRig::tap(double x, double y)
{
    pointer(int(plat::AppEventType::PointerDown), x, y);
    run(32);
    pointer(int(plat::AppEventType::PointerUp), x, y);
    run(32);
}

void ModeScreenRig::tapButton(const tav::ButtonBase& button)
{
    // Global coordinates are needed because a button may sit inside a moved parent. A button at
    // (100, 40) of size 80 x 30 is tapped at (140, 55).
    tap(button.globalX() + button.width / 2, button.globalY() + button.height / 2);
    run(200);
}

void ModeScreenRig::drag(const tav::RoboCardSprite& card, const tav::SectionSprite& to)
{
    // Card and cell centres come from their own x and y without a parent's offset, so both have to
    // be placed in screen coordinates.
    const double x0 = card.x + card.width / 2, y0 = card.y + card.height / 2;
    const double x1 = to.x + to.width / 2, y1 = to.y + to.height / 2;
    pointer(int(plat::AppEventType::PointerDown), x0, y0);
    // Eight equal moves, a frame each: from x = 100 to 180 they go 110, 120 and so on to 180. The
    // last lands on the target, so the release happens where the pointer already is.
    for (int i = 1; i <= 8; ++i)
        pointer(int(plat::AppEventType::PointerMove), x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
    pointer(int(plat::AppEventType::PointerUp), x1, y1);
    run(32);
}

// The result is dereferenced unchecked, so the index has to name an existing cell.
tav::SectionSprite& ModeScreenRig::cell(bool player, int32_t index)
{
    return *screen->getSectionByIndex(player, index);
}

void ModeScreenRig::knockOut(bool player)
{
    tav::SectionGroup& grid = screen->getSectionGroup(player);
    // Cells without a robo give null and are skipped. No frame runs here, so the battle reacts
    // only when the caller plays on.
    for (size_t i = 0; i < grid.getSize(); ++i)
        if (tav::RoboSprite* robo = grid.member(i).getRobo())
            robo->setHp(0);
}

// True means that the give-up button was tapped, not that the server has answered. False means
// that no pause dialog was in the front group after the tap.
bool ModeScreenRig::giveUp()
{
    tapButton(*screen->pauseButton());
    std::shared_ptr<tav::SuspendDialog> pause;
    for (const auto& member : Zo::getFrontGroup()->members())
        if (auto found = std::dynamic_pointer_cast<tav::SuspendDialog>(member))
            pause = found;
    if (!pause)
        return false;
    tapButton(*pause->giveupButton());
    return true;
}

ModeScreenRig::FollowUp ModeScreenRig::giveUpTimingFollowUp(int32_t followUpType)
{
    FollowUp seen;
    screen->useBattleItem(tav::BattleGameState::ITEM_TIMESTOP);
    auto& user = tav::UserDataWrapper::wrapper;
    // The count is read after the item's use but before the give-up, because only the reply takes
    // the item away: with 3 held, the wait ends at 2. Frames of 1 ms keep the moment of the reply
    // exact.
    const int32_t held = user.getBattleItemNum(tav::BattleGameState::ITEM_TIMESTOP);
    if (!giveUp() || !runUntil([&] { return user.getBattleItemNum(tav::BattleGameState::ITEM_TIMESTOP) == held - 1; }, 5000, 1))
        return seen;
    const uint32_t replied = Zo::now;
    // 470 ms is 47 whole frames of 10 ms, with no rounding. The real-time settle after it lets a
    // packet sent in those frames reach the log before `early` is read.
    run(470, 10);
    net.settle(200);
    seen.early = !packets(followUpType).empty();
    // The delay includes the 470 ms: a packet seen three frames later gives 500. When `early` is
    // already true no frame is added, so the delay is then only an upper bound.
    if (runUntil([&] { return !packets(followUpType).empty(); }, 1000, 10))
        seen.delay = int32_t(Zo::now - replied);
    return seen;
}

std::any ModeScreenRig::seat(const std::string& className) const
{
    const auto found = seats.find(className);
    return found == seats.end() ? std::any() : found->second;
}

} // namespace strelltest

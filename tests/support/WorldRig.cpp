#include "support/WorldRig.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MatchBattleArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/arguments/RaidBattleArguments.h"
#include "tav/data/arguments/ReplyArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/map/FriendListArguments.h"
#include "tav/garage/GarageBaseState.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/WorldRegistry.h"
#include "tav/world/ZoneSprite.h"

#include "platform/app/CanvasSize.h"
#include "platform/store/FileBytes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

namespace strelltest {

using tav::WorldGameState;

namespace {

// The login present only comes where a test asks for it, so that it does not cover the world map.
nlohmann::json withoutPresent(nlohmann::json scenario)
{
    // Only a missing key is filled in, so a scenario that names loginPresent keeps its own value.
    // The scenario is a copy, and the caller's object stays as it was.
    if (!scenario.contains("loginPresent"))
        scenario["loginPresent"] = false;
    return scenario;
}

} // namespace

WorldRig::WorldRig(const nlohmann::json& scenario)
    : TitleRig(withoutPresent(scenario))
{
    // The real world map in the title's seat, and the folder's real screens and dialogs; the seats
    // below take the place of those the world map's own tests keep out of the way.
    tav::WorldRegistry::registerStates();
    // A test that needs one of these screens for real can put it back with realSeat() afterwards.
    fakeSeat<tav::BattleArguments>(WorldGameState::BATTLE_STATE);
    fakeSeat(WorldGameState::GARAGE_STATE);
    fakeSeat<tav::MatchBattleArguments>(WorldGameState::MATCH_STATE);
    fakeSeat<tav::ReplyArguments>(WorldGameState::GACHA_STATE);
    fakeSeat(WorldGameState::UPGRADE_STATE);
    fakeSeat<tav::RaidBattleArguments>(WorldGameState::RAID_STATE);
    fakeSeat(WorldGameState::CUBE_STATE);
    fakeSeat<tav::ReplyArguments>(WorldGameState::PRESENT_DIALOG);
    fakeSeat<tav::FriendDialogArguments>(WorldGameState::FRIEND_DIALOG);
    fakeSeat<tav::FriendDialogArguments>(WorldGameState::GUILD_DIALOG);
    fakeSeat<tav::ReplyArguments>(WorldGameState::OWN_GUILD_DIALOG);
    fakeSeat<tav::ReplyArguments>(WorldGameState::MISSION_DIALOG);
    fakeSeat<std::function<void()>>(WorldGameState::BOOST_SHOP_DIALOG);
    fakeSeat<tav::LessMoneyArguments>(WorldGameState::LESS_MONEY_DIALOG);
    fakeSeat<tav::MetalShopArguments>(WorldGameState::METAL_SHOP_DIALOG);
    fakeSeat(WorldGameState::TITLE_STATE);
    fakeSeat<tav::FriendListArguments>(WorldGameState::FRIEND_LIST_DIALOG);
}

WorldRig::~WorldRig() = default;

void WorldRig::useSampleGame()
{
    tav::ByteBuffer buffer(plat::FileBytes::read(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0.dat"));
    auto def = tav::CompatibleDataIO::read(buffer).recordAs<tav::GameDef>();
    // recordAs() yields null when the record read is not a GameDef; stopping here keeps a null
    // definition out of GameSetting.
    if (!def)
        throw std::runtime_error("the compiled sample settings hold no game definition");
    // Overwrites the version stored in the file, so the settings carry the number the rig treats
    // as installed.
    def->version = INSTALLED_VERSION;
    tav::GameSetting::def = def;
}

void WorldRig::loginPlayer()
{
    returningDevice();
    net.login();
    // Filled by the callback while frames run. The optional tells "no answer yet" apart from an
    // answer of whatever value.
    std::optional<tav::Value> reply;
    tav::HttpConnector::main().sendRequest(
        tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_INIT_AT_LOGIN),
        [&](const tav::Value& value) { reply = value; });
    if (!frameUntil([&] { return reply.has_value(); }))
        throw std::runtime_error("the stand-in did not answer the login data");
    tav::UserDataWrapper::applyLoginData(*reply);
    // The login notice of reinforced robos counts as seen unless a test asks for it.
    tav::DataStorage::getLocalData()->seenReinforceInfo = true;
}

void WorldRig::prepareWorld()
{
    for (int32_t planet = 1; planet <= 3; ++planet)
        packagedPicture("rsrc/stage/stage" + std::to_string(planet) + ".png", plat::CanvasSize::width, plat::CanvasSize::height, 0xFF203040);
    packagedPicture(tav::RsrcManager::DUMMY_PICTURE, 100, 100);
    // The banners of the events a scenario runs.
    for (const char* banner : {"event1", "event2"})
        packagedPicture(std::string("rsrc/eventbanner/") + banner + ".png", 280, 84, 0xFF802040);
    // Strips of the animated symbols and star, with every frame.
    assets->sizes["ui/stagesymbol_battle"] = {780, 124};
    assets->sizes["ui/stagesymbol_boss"] = {624, 122};
    assets->sizes["ui/stageclear_star1"] = {210, 33};
    // The single pictures show how many frames the strips above hold: 780 is 6 x 130 for the
    // battle symbol, 624 is 4 x 156 for the boss and 210 is 6 x 35 for the star.
    assets->sizes["ui/stagesymbol_clear"] = {130, 124};
    assets->sizes["ui/stagesymbol_disabled"] = {130, 124};
    assets->sizes["ui/stagesymbol_boss_clear"] = {156, 122};
    assets->sizes["ui/stagesymbol_boss_disabled"] = {156, 122};
    assets->sizes["ui/stageclear_star0"] = {35, 33};
}

// The settings must be installed first, since the robo table is read through GameSetting::def.
// Entries of the table that are null are skipped.
void WorldRig::prepareGarage()
{
    // A card comes at the size of the composed cards, so that a material slot's card takes a
    // finger where it shows.
    for (const auto& [id, def] : tav::GameSetting::def->roboTable)
        if (def) {
            // A negative rsrc means the skeleton goes by the robo's id: id 12 with rsrc -1 gives
            // "_12.png", with rsrc 5 "_5.png". Zero counts as a set rsrc. The card below goes by
            // id in either case.
            packagedArmature("rsrc/robo/_" + std::to_string(def->rsrc >= 0 ? def->rsrc : def->id) + ".png");
            assets->sizes["card/" + std::to_string(def->id)] = {100, 116};
        }
    packagedArmature(tav::DeckRoboSprite::LEVELUP_EFFECT);
    // The file name takes the field number that fieldOf() gives for the planet, so it follows the
    // garage's own mapping.
    for (int32_t planet : {1, 2, 3})
        packagedPicture("rsrc/field/bg" + std::to_string(tav::GarageBaseState::fieldOf(planet)) + ".png",
                        plat::CanvasSize::width, plat::CanvasSize::height, 0xFF305070);
}

std::shared_ptr<WorldGameState> WorldRig::showWorld(int32_t lastRank, int32_t rewardMetal)
{
    prepareWorld();
    auto world = std::make_shared<WorldGameState>(lastRank, rewardMetal);
    // Polled while the map is not yet the current state, so that its loads can finish before the
    // switch brings it up.
    frameUntil([&] { return world->isLoaded(); }, 5000);
    zokr::Zo::switchState(world);
    step();
    return world;
}

std::shared_ptr<tav::UserData> WorldRig::standinPlayer()
{
    std::optional<tav::Value> reply;
    // The same packet as in loginPlayer(), but the reply is not applied. The client's own player
    // data stays as it is, and a test can compare the two.
    tav::HttpConnector::main().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_INIT_AT_LOGIN),
                                           [&](const tav::Value& value) { reply = value; });
    // The player is the first element of the reply, so a timeout, a reply that is no list and an
    // empty list all end in null.
    if (!frameUntil([&] { return reply.has_value(); }) || !reply->isList() || reply->asList().empty())
        return nullptr;
    return reply->asList()[0].recordAs<tav::UserData>();
}

std::shared_ptr<WorldGameState> WorldRig::topWorld() const
{
    // Searched from the top of the stack down, so a map lying under open dialogs is still found.
    for (auto it = zokr::Zo::states().rbegin(); it != zokr::Zo::states().rend(); ++it)
        if (auto world = std::dynamic_pointer_cast<WorldGameState>(*it))
            return world;
    return nullptr;
}

std::shared_ptr<tav::StartZoneDialog> WorldRig::openZone(int32_t zoneId)
{
    const auto world = topWorld();
    // Without a world map on the stack, or without a sprite for that zone, nothing is tapped and
    // the result is null.
    const auto zone = world ? world->zoneSprite(zoneId) : nullptr;
    if (!zone)
        return nullptr;
    // A tap lands only on the map itself: once its arrivals are over and no request holds the input.
    frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
    tap(*zone);
    std::shared_ptr<tav::StartZoneDialog> dialog;
    frameUntil([&] {
        // Cast anew on each poll, so after a timeout the pointer is null and the extra time for
        // sliding in is skipped.
        dialog = std::dynamic_pointer_cast<tav::StartZoneDialog>(zokr::Zo::states().back());
        return dialog != nullptr;
    });
    if (dialog)
        runFor(600);
    return dialog;
}

void WorldRig::loginSession()
{
    returningDevice();
    net.login();
    player().uid = 1;
}

std::vector<std::string> WorldRig::sentReceipts()
{
    // A resend of a request whose answer was slow is the same request, answered the same.
    std::vector<std::string> out;
    for (const nlohmann::json& request : net.standin().requests("main")) {
        // The check for "packet" has to come first: reading a missing key from a const JSON object
        // is undefined.
        if (!request.contains("packet") || request["packet"]["type"] != tav::ServletConstants::PACKET_PURCHASE
            || request.value("resend", false))
            continue;
        const nlohmann::json& packet = request["packet"];
        // A string is taken bare, without the quotes dump() would put around it; any other value
        // is kept as its JSON text.
        out.push_back(packet["obj0"].is_string() ? packet["obj0"].get<std::string>() : packet["obj0"].dump());
    }
    return out;
}

std::vector<std::string> WorldRig::walkDialogs(int maxDialogs, const std::function<bool(const std::string&)>& answer)
{
    std::vector<std::string> seen;
    // Only what a player answers counts: the kit's messages (once their buttons are in), the
    // reinforcement notice and the stand-ins in the seats; loading and busy dialogs do not.
    auto topDialog = [&]() -> std::shared_ptr<zokr::ZoState> {
        const auto& states = zokr::Zo::states();
        // A single state is the screen itself, with no dialog over it.
        if (states.size() < 2)
            return nullptr;
        const auto& top = states.back();
        if (auto message = std::dynamic_pointer_cast<tav::MessageDialog>(top))
            return message->okButton() ? top : nullptr;
        if (std::dynamic_pointer_cast<tav::ReinforceInfoDialog>(top) || std::dynamic_pointer_cast<SeatState>(top))
            return top;
        return nullptr;
    };
    for (int i = 0; i < maxDialogs; ++i) {
        // The usual end of the walk: no answerable dialog came up within the wait.
        if (!frameUntil([&] { return topDialog() != nullptr; }, 2500))
            break;
        const auto top = topDialog();
        std::string name = topName();
        if (auto message = std::dynamic_pointer_cast<tav::MessageDialog>(top))
            name = "MessageDialog " + std::to_string(message->kind()) + " " + message->message();
        else if (std::dynamic_pointer_cast<tav::ReinforceInfoDialog>(top))
            name = "ReinforceInfoDialog";
        seen.push_back(name);
        // On true the dialog is left alone, so `answer` must have closed it, or the next round
        // finds and lists it again. The round counts towards maxDialogs all the same.
        if (answer && answer(name))
            continue;
        if (std::dynamic_pointer_cast<tav::MessageDialog>(top)) {
            answerMessage(0);
        } else if (auto reinforce = std::dynamic_pointer_cast<tav::ReinforceInfoDialog>(top)) {
            // The notice gets time to finish its motion before the tap. The wait after it lets the
            // notice leave the top, so that the next round does not list it twice.
            runFor(400);
            tap(*reinforce->closeButton());
            frameUntil([&] { return zokr::Zo::states().back() != top; }, 3000);
        } else {
            throw std::logic_error("no way to answer " + name);
        }
    }
    return seen;
}

void WorldRig::settleOn(const std::function<bool()>& onTop)
{
    // All three conditions must hold in the same poll. onTop() comes first and so runs on each
    // poll, which keeps the pointer that waitForTop() captures up to date.
    if (!frameUntil([&] { return onTop() && loadingDialogs() == 0 && !tav::HttpConnector::main().isResponseWaiting(); }))
        throw std::runtime_error("not on top: " + topName() + (openMessage() ? " saying " + openMessage()->message() : ""));
    runFor(400);
}

} // namespace strelltest

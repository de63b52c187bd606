// What the world map's feature buttons send and where their replies lead: the garage, the lobbies,
// the gacha, the cubes, the present box, the friends, the guild and the missions.
#include "tav/world/WorldGameState.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/data/arguments/MatchBattleArguments.h"
#include "tav/data/arguments/RaidBattleArguments.h"
#include "tav/data/arguments/GuildAffiliationArguments.h"
#include "tav/data/arguments/ReplyArguments.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoLogger.h"
#include "zokr/ZoStateFactory.h"

namespace tav {

namespace {

// Sends a request made from the packet number alone; the feature taps below differ only in how
// they read the reply.
void send(int32_t packet, HttpConnector::Callback callback)
{
    HttpConnector::main().sendRequest(StrellPacketUtil::create(packet), std::move(callback));
}

// Answers the element at index, or an empty value when the reply is no list or is too short, so
// lookups can be nested: at(at(reply, 5), 0) needs no check in between. The result refers into the
// reply and must not outlive it.
const Value& at(const Value& reply, size_t index)
{
    // Static because a reference to it is returned; a plain local would be gone by then.
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

// Runs the change on the local data and writes it out at once. Without local data the change is
// not run at all, so it must hold nothing that has to happen regardless.
void saveLocal(const std::function<void(LocalData&)>& change)
{
    if (const auto local = DataStorage::getLocalData()) {
        change(*local);
        DataStorage::saveLocalData();
    }
}

} // namespace

void WorldGameState::enterGarage()
{
    // The reply's content is ignored; its arrival alone opens the garage.
    send(ServletConstants::PACKET_ENTER_GARAGE, guard([](const Value&) { ZoUtil::switchScreen(GARAGE_STATE); }));
}

void WorldGameState::enterMatch()
{
    // Element 0 of the reply is the player's match record and element 1 the stamina.
    send(ServletConstants::PACKET_GHOSTBATTLE_INFO, guard([](const Value& reply) {
             const auto info = at(reply, 0).recordAs<GhostBattleInfo>();
             auto& user = UserDataWrapper::wrapper;
             if (const auto stamina = at(reply, 1).recordAs<StaminaData>())
                 user.setStaminaData(stamina);
             // Without a record the league stays as it was and the lobby still opens, with a null
             // info.
             if (info) {
                 user.setLeagueId(info->myLeagueId);
                 // A place of 0 or below resets the series victories to -1; place 1 and up leaves
                 // them alone.
                 if (info->myRoughPlace <= 0 && UserDataWrapper::data)
                     UserDataWrapper::data->maxLeagueSeriesVictories = -1;
             }
             saveLocal([](LocalData& local) { local.seenMatchReinforceInfo = false; });
             ZoUtil::switchScreen(MATCH_STATE,
                                  MatchBattleArguments{GameSetting::def ? GameSetting::def->ghostZone : nullptr, info});
         }));
}

void WorldGameState::enterGacha()
{
    // The list goes to the gacha screen whole, with an empty reply callback.
    send(ServletConstants::PACKET_GET_GACHALIST,
         guard([](const Value& reply) { ZoUtil::switchScreen(GACHA_STATE, ReplyArguments{reply, {}}); }));
}

void WorldGameState::enterRaid()
{
    // Elements 0 to 3 pass to the lobby unread; only 4, the stamina, and 5, the ranking, are
    // interpreted here.
    send(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST, guard([](const Value& reply) {
             saveLocal([](LocalData& local) { local.seenRaidReinforceInfo = false; });
             if (const auto stamina = at(reply, 4).recordAs<StaminaData>())
                 UserDataWrapper::wrapper.setStaminaData(stamina);
             const Value& ranking = at(reply, 5);
             // True only for a ranking list that begins with the number 1: [1] gives true, while
             // [0], an empty list or a missing element 5 gives false.
             const bool running = at(ranking, 0).isNumber() && at(ranking, 0).asNumber() == 1;
             ZoUtil::switchScreen(RAID_STATE,
                                  RaidBattleArguments{at(reply, 0), at(reply, 1), at(reply, 2), at(reply, 3), running});
         }));
}

void WorldGameState::enterChallengeCube()
{
    send(ServletConstants::PACKET_CHALLENGE_CUBE_GET, guard([](const Value& reply) {
             auto& user = UserDataWrapper::wrapper;
             // Cubes and devices are each collected afresh and then replace the stored ones, so
             // whatever the reply lacks disappears; a reply without the map or list stores an
             // empty one.
             UserDataWrapper::CubeMap cubes;
             if (at(reply, 0).isIntMap())
                 for (const auto& [key, cube] : at(reply, 0).asIntMap())
                     if (const auto data = cube.recordAs<ChallengeCubeData>())
                         cubes.set(key, data);
             user.setChallengeCubeMap(std::move(cubes));
             UserDataWrapper::Devices devices;
             // An entry that does not read as a device is skipped and the later ones move up, so
             // positions here need not match those in the reply.
             if (at(reply, 1).isList())
                 for (const Value& device : at(reply, 1).asList())
                     if (const auto data = device.recordAs<ChallengeCubeUnlockingDeviceData>())
                         devices.push_back(data);
             user.setChallengeCubeUnlockingDeviceList(std::move(devices));
             // The cube screen is opened without arguments, so the user data has to be filled
             // before this switch.
             ZoUtil::switchScreen(CUBE_STATE);
         }));
}

void WorldGameState::openPresents()
{
    // Zeroed before the request goes out, so the count stays 0 even when a null reply opens no
    // dialog.
    UserDataWrapper::wrapper.setNumPresents(0);
    send(ServletConstants::PACKET_PRESENT_LIST, guard([this](const Value& reply) {
             if (reply.isNull())
                 return;
             // The dialog reports a count through this callback, which sets the button's badge to
             // it.
             ZoUtil::pushDialog(PRESENT_DIALOG, ReplyArguments{reply, guard([this](int32_t n) {
                                                                   setBadge(PRESENTS, n);
                                                                   consumption_->refresh();
                                                               })});
         }));
}

void WorldGameState::openFriends()
{
    // Kept as one closure because two paths end in it: directly, or after the follower count has
    // been fetched.
    auto open = guard([this] {
        ZoUtil::pushDialog(FRIEND_DIALOG,
                           FriendDialogArguments{UserDataWrapper::wrapper.getNumMails(),
                                                 guard([this](int32_t type, const std::shared_ptr<UserProfileData>& profile) {
                                                     changeFriendStateCallback(type, profile);
                                                 }),
                                                 guard([this](int32_t n) { setBadge(FRIENDS, n); })});
    });
    if (!UserDataWrapper::wrapper.needUpdateFollowerList()) {
        open();
        return;
    }
    // The reply callback holds its own copy of open, since the local one ends with this method;
    // mutable lets that copy be called even if its call operator is not const.
    send(ServletConstants::PACKET_GET_NUM_FOLLOWERS, guard([open](const Value& reply) mutable {
             // A reply without a number leaves the follower count unchanged, and the dialog opens
             // all the same.
             if (at(reply, 0).isNumber())
                 UserDataWrapper::wrapper.setFollowerNum(int32_t(at(reply, 0).asNumber()));
             open();
         }));
}

void WorldGameState::openGuild()
{
    // A guild id of -1 stands for no guild: the general guild dialog opens without a request, with
    // 0 in place of the mail count and no badge callback.
    if (UserDataWrapper::wrapper.getGuildID() == -1) {
        ZoUtil::pushDialog(GUILD_DIALOG,
                           FriendDialogArguments{0,
                                                 guard([this](int32_t type, const std::shared_ptr<UserProfileData>& profile) {
                                                     changeFriendStateCallback(type, profile);
                                                 }),
                                                 {}});
        return;
    }
    send(ServletConstants::PACKET_GET_MYGUILD_INFO, guard([this](const Value& reply) {
             // The code leads a list of records, so it comes as a list of one number.
             const Value& first = at(reply, 0);
             // Both shapes are accepted: [[0], ...] and [0, ...] each give code 0. An empty inner
             // list gives no number, and the tap then ends without a dialog.
             const Value& number = first.isList() ? at(first, 0) : first;
             if (reply.isNull() || !number.isNumber())
                 return;
             const int code = int(number.asNumber());
             // Code 0 means the guild data is there, and the dialog gets the whole reply, code
             // included.
             if (code == 0) {
                 ZoUtil::pushDialog(OWN_GUILD_DIALOG,
                                    GuildAffiliationArguments{reply, guard([this](int32_t type, const std::shared_ptr<UserProfileData>& profile) {
                                                                  changeFriendStateCallback(type, profile);
                                                              })});
                 return;
             }
             // Codes 1 and 2 both mean the player is no longer in the guild and differ only in the
             // message; a code such as 3 must leave the membership untouched.
             if (code != 1 && code != 2)
                 return;
             MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                                 UiPorts::textSource().getUIText(code == 1 ? "guild.kick.message.desc"
                                                                           : "guild.join.alreadyremoved.desc"),
                                 {});
             // From here on a tap takes the branch for players without a guild. The reset follows
             // the show call directly and does not hang on a callback of the message.
             UserDataWrapper::wrapper.setGuildID(-1);
             // The old guild's position and record go too, or rows and the founding form would
             // still see it.
             UserDataWrapper::wrapper.setGuildPostion(-1);
             GuildDataWrapper::init(nullptr);
             // The saved copy has to lose the guild id and chat log too, or it would disagree with
             // the user data just reset.
             saveLocal([](LocalData& local) {
                 local.guildID = -1;
                 local.clearGuildChatLog();
             });
         }));
}

void WorldGameState::openMissions()
{
    // Without the mission dialog the lists would arrive with nowhere to go; the new mark stays
    // until they can be seen.
    if (!zokr::ZoStateFactory::isRegistered(MISSION_DIALOG)) {
        zokr::ZoLogger::writeDebugLog("WorldGameState: no " + std::string(MISSION_DIALOG) + " to show the missions in");
        return;
    }
    // Cleared before the request, so the new flag and its mark stay gone even if the reply is
    // null.
    UserDataWrapper::wrapper.setNewMission(false);
    // The mark may be absent, for instance on a second tap, so it is looked up first.
    if (const auto mark = marks_.find("new_2"); mark != marks_.end()) {
        remove(mark->second);
        mark->second->dispose();
        // Erased last, because the iterator is still needed to remove and dispose the sprite.
        marks_.erase(mark);
    }
    send(ServletConstants::PACKET_MISSION_LIST, guard([this](const Value& reply) {
             if (reply.isNull())
                 return;
             ZoUtil::pushDialog(MISSION_DIALOG, ReplyArguments{reply, guard([this](int32_t n) {
                                                                   // The count goes into the user data as well as onto
                                                                   // the badge, unlike the present box's callback,
                                                                   // which sets only the badge.
                                                                   UserDataWrapper::wrapper.setNumClearMission(n);
                                                                   setBadge(MISSIONS, n);
                                                                   consumption_->refresh();
                                                               })});
         }));
}

} // namespace tav

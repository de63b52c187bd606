/*
 * Runs the screen of the player's own guild: the member list, the guild label and the chat board.
 * The constructor unpacks the server's reply into the shared guild and friend data and starts the
 * loads, isLoaded() builds the board once they are done, and create() lays it all out. From then
 * on the board drives the screen, as its system messages arrive in changeMemberCallback(), which
 * keeps the list, the count, the label and the shared data in step. Leaving, being removed and
 * going back each stop the board and close the screen, but the first two also wipe the stored
 * guild.
 */
#include "tav/guild/GuildAffiliationDialog.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/FriendDataManager.h"
#include "tav/guild/CreateGuildDialog.h"
#include "tav/guild/GuildChatBourdPanel.h"
#include "tav/guild/GuildMemberListGroup.h"
#include "tav/guild/GuildUi.h"
#include "tav/guild/flag/GuildInfoLabel.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ListMount.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;
using Chat = GuildChatLogData;

namespace {

// Written both as the guild id and as the guild position of a player without a guild.
constexpr int32_t GUILD_NONE = -1;
constexpr int32_t SEARCH_BY_ID = 2;
constexpr double LIST_X = 10;
// The list starts here, and its caption, the count, the line and the frame are placed relative to
// it, so they move along with this value.
constexpr double LIST_Y = 250;
constexpr double LABEL_Y = 82;
constexpr double BACK_X = 8;
constexpr int ICON_SIZE = 48;

// Gives 0 while there is no user data, which does not match the -1 that leaderId_ holds when no
// leader was found.
int32_t ownUid() { return UserDataWrapper::data ? UserDataWrapper::data->encodedUid : 0; }

// Gives 0 as long as the game settings or their rules are absent, and the count then reads "12 /
// 0".
int32_t memberLimit()
{
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    return rule ? rule->maxGuildMemberNum : 0;
}


// What leaving or losing the guild clears: the player's membership, the guild model, the
// device's guild and its stored chat; the follow changes made here go out.
void forgetGuild()
{
    UserDataWrapper::wrapper.setGuildID(GUILD_NONE);
    UserDataWrapper::wrapper.setGuildPostion(GUILD_NONE);
    // Takes back the shared guild that the constructor installed, so other screens no longer find
    // one.
    GuildDataWrapper::init(nullptr);
    FriendDataManager::pushFriendList();
    if (const auto local = DataStorage::getLocalData()) {
        local->guildID = GUILD_NONE;
        // The board is filled from this log, so lines left in it would turn up on the board of the
        // next guild.
        local->clearGuildChatLog();
        DataStorage::saveLocalData();
    }
}

} // namespace

GuildAffiliationDialog::GuildAffiliationDialog(GuildAffiliationArguments arguments)
    : arguments_(std::move(arguments))
    , icons_(std::make_shared<GuildMessageHistoryArrayItem::Icons>())
    , loads_(std::make_shared<UiLoads>())
{
    // The reply is a list: the guild record is at index 1 and the recent chat lines at index 2.
    const Value& lines = guildui::at(arguments_.reply, 2);
    if (const auto local = DataStorage::getLocalData(); local && lines.isList()) {
        // The new lines go into the store first, because isLoaded() later fills the board from the
        // store and not from the reply.
        local->addGuildChatLog(GuildChatBourdPanel::linesOf(lines));
        DataStorage::saveLocalData();
    }
    FriendDataManager::init(arguments_.friendState);
    guild_ = guildui::at(arguments_.reply, 1).recordAs<GuildData>();
    // An empty guild stands in for a missing record, so the rest of the class can use guild_
    // without null checks.
    if (!guild_)
        guild_ = std::make_shared<GuildData>();
    // CreateGuildDialog takes the guild it re-makes from this wrapper, so it has to hold the same
    // guild as the screen.
    GuildDataWrapper::init(guild_);
    auto& assets = UiPorts::assetSource();
    GuildMemberListGroup::Entries entries;
    if (guild_->guildMember)
        for (const auto& member : *guild_->guildMember) {
            if (!member)
                continue;
            const int32_t uid = member->encodedUid;
            // The callback holds its own reference to the icon map, so a late picture still has a
            // live map to go into. A failed load adds no entry.
            assets.loadRoboIcon(member->leaderRoboId, loads_->into("robo" + std::to_string(uid), [icons = icons_, uid](const UiLoads::Picture& picture) {
                if (picture)
                    (*icons)[uid] = picture;
            }));
            // The first member with the leader's position is taken, and later ones do not replace
            // it.
            if (member->guildPosition == GUILD_LEADER && leaderId_ == -1)
                leaderId_ = uid;
            entries.emplace_back(member->online ? 1 : 0, member);
        }
    // Puts offline members (0) before online ones (1) and keeps the server's order within each
    // group. With A and C online, B and D offline, the list A B C D becomes B D A C.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const char* name : {"txt_affiliationguild", "txt_withdrawal", "txt_management", "btn_back", "btn_guild"})
        assets.loadLocaleUI(name, loads_->into(name));
    assets.loadUI("dotline", loads_->into("dotline"));
    members_ = std::make_shared<GuildMemberListGroup>(LIST_WIDTH, LIST_HEIGHT);
    // The list reports direction first and profile second, while changeFriendState() takes them
    // the other way round.
    members_->setup(entries, [](int32_t direction, const std::shared_ptr<UserProfileData>& profile) {
        FriendDataManager::changeFriendState(profile, direction);
    });
    label_ = std::make_shared<GuildInfoLabel>(GuildInfoLabel::WIDTH, GuildInfoLabel::HEIGHT, guild_, false,
                                              GuildInfoLabel::TYPE_JOIN);
}

// Also builds the chat board, the first time it is called after the loads are done, when the
// members' icons have been fetched. The later calls find chat_ set and just ask each part whether
// it is ready.
bool GuildAffiliationDialog::isLoaded() const
{
    if (!loads_->done())
        return false;
    if (!chat_) {
        // The method is const in the base class, but the board has to be stored and given
        // callbacks that change this screen.
        auto* self = const_cast<GuildAffiliationDialog*>(this);
        const auto local = DataStorage::getLocalData();
        // Stays empty without local data, and the board then starts with no lines.
        GuildMessageHistoryArrayItem::Lines stored;
        if (local)
            stored = local->getGuildChatLog();
        self->chat_ = std::make_shared<GuildChatBourdPanel>(
            stored, icons_, self->guard([self](int32_t kind, int32_t uid) { self->changeMemberCallback(kind, uid); }),
            [](int32_t direction, const std::shared_ptr<UserProfileData>& profile) {
                FriendDataManager::changeFriendState(profile, direction);
            },
            self->guard([self](int32_t uid) { self->changeChatStateCallback(uid); }));
    }
    return members_->isLoaded() && chat_->isLoaded() && label_->isLoaded() && ZoState::isLoaded();
}

// The adjustment stands for a change that the list does not hold yet: 12 members, -1 and a limit
// of 30 give "11 / 30". The cast keeps the sum signed, so a negative adjustment cannot wrap round.
std::string GuildAffiliationDialog::memberCountText(size_t members, int32_t adjustment)
{
    return GameSetting::getTextPlain(std::to_string(int32_t(members) + adjustment) + " / " + std::to_string(memberLimit()));
}

void GuildAffiliationDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    plat::Bitmap canvas = gc::box(Zo::width, Zo::height, 0xCC000000);
    gc::drawAt(canvas, gc::frame("mat_comment2", 12, LIST_WIDTH + 20, LIST_HEIGHT + 50), 0, LIST_Y - 40);
    // The back button, the icon and the title share the row up to the management button.
    double titleX = BACK_X + BACK_WIDTH + 4;
    if (const auto icon = loads_->get("btn_guild"); icon && !icon->empty()) {
        gc::drawAt(canvas, icon->scaled(ICON_SIZE, ICON_SIZE), titleX, 8 + (BACK_HEIGHT - ICON_SIZE) / 2.0);
        titleX += ICON_SIZE + 2;
    }
    if (const auto title = loads_->get("txt_affiliationguild"); title && !title->empty())
        gc::drawAt(canvas, *title, titleX, 8 + (BACK_HEIGHT - title->height()) / 2.0);
    auto caption = gc::text(22, 300, 0xFFFFFFFF, plat::TextAlign::LEFT);
    gc::place(canvas, *caption, guildui::text("guild.member.desc"), LIST_X + 8, LIST_Y - 34);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        // The line is stretched to the list's width but keeps at least 2 pixels of height.
        const plat::Bitmap line = dotline->scaled(LIST_WIDTH, std::max(2, dotline->height()));
        gc::drawAt(canvas, line, LIST_X, LIST_Y - 6);
        gc::drawAt(canvas, line, LIST_X, LABEL_Y - 6);
    }
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    ButtonPicture backPicture(loads_->get("btn_back"));
    // Shrinks the picture only when it is too wide: one twice BACK_WIDTH gets the factor 0.5. A
    // narrower one keeps its size.
    if (backPicture.bitmap && backPicture.bitmap->width() > BACK_WIDTH)
        backPicture.bitmap = ScaledBitmap::byFactor(*backPicture.bitmap, double(BACK_WIDTH) / backPicture.bitmap->width());
    back_ = std::make_shared<PictureButton>(backPicture, BACK_WIDTH, BACK_HEIGHT);
    back_->x = BACK_X;
    back_->y = 8;
    back_->setType(ButtonBase::TYPE_CANCEL);
    back_->setButtonCallback(guard([this] { this->back(); }));
    add(back_);
    // The device's back key takes the same path as the button, so the friend changes are sent then
    // too.
    setHardwareBackKeyButton(back_);
    withdrawal_ = PlateButton::make(loads_->get("txt_withdrawal"), 150, 60);
    withdrawal_->x = LIST_X + LIST_WIDTH - 150;
    withdrawal_->y = 10;
    withdrawal_->setButtonCallback(guard([this] { withdraw(); }));
    add(withdrawal_);

    label_->setup();
    label_->x = LIST_X;
    label_->y = LABEL_Y;
    add(label_);

    members_->x = LIST_X;
    members_->y = LIST_Y;
    memberBar_ = ListMount::mount(*this, members_, zokr::ZoPoint(LIST_X + LIST_WIDTH + 2, LIST_Y), [this] {
                     members_->setupPanel();
                 }).bar;

    count_ = std::make_shared<ZoTextLabel>(LIST_X + LIST_WIDTH - 220, LIST_Y - 34, 210, CommonUIDesc::gothicFontName, 22,
                                           std::nullopt, 0xFFFFFFFF, "right");
    add(count_);
    // Needs count_ from the lines above; the adjustment is 0 because the list is complete at this
    // point.
    refreshCount(0);

    // The board waits beyond the right edge, then slides to its place.
    chat_->setup();
    const double boardX = Zo::width - GuildChatBourdPanel::WIDTH - 8;
    chat_->x = Zo::width;
    chat_->y = 10;
    add(chat_);
    Zo::scheduleCallback(BOARD_DELAY_MS, guard([this, boardX] {
        auto path = std::make_shared<zokr::ZoPath>();
        // The path is given for the middle of the board while x and y are its top left corner,
        // hence the added half width and half height.
        path->add(boardX + GuildChatBourdPanel::WIDTH / 2.0, chat_->y + GuildChatBourdPanel::HEIGHT / 2.0, BOARD_SPEED);
        chat_->followPath(path);
    }));
    // Only the leader gets the management button here. A player who becomes leader later gets it
    // through changeMemberCallback().
    if (leaderId_ == ownUid())
        showManagement();
    built_ = true;
}

void GuildAffiliationDialog::showManagement()
{
    // Repeated calls add no second button. The withdrawal button must exist, as the new one is
    // placed beside it: 160 to the left, for its width of 150 and a gap of 10.
    if (management_ || !withdrawal_)
        return;
    management_ = PlateButton::make(loads_->get("txt_management"), 150, 60);
    management_->x = withdrawal_->x - 160;
    management_->y = withdrawal_->y;
    management_->setButtonCallback(guard([this] { manage(); }));
    add(management_);
}

// The text is kept in shownCount_ even while there is no label to show it.
void GuildAffiliationDialog::refreshCount(int32_t adjustment)
{
    shownCount_ = memberCountText(guild_->guildMember ? guild_->guildMember->size() : 0, adjustment);
    if (count_)
        count_->setText(shownCount_);
}

// Asks first, then tells the server, and clears the local guild only once the reply is in, so
// until then the player still counts as a member here.
void GuildAffiliationDialog::withdraw()
{
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, guildui::text("guild.confirm.remove"), guard([this](int answer) {
                            if (answer != 0)
                                return;
                            HttpConnector::main().sendRequest(
                                StrellPacketUtil::createWithInt(ServletConstants::PACKET_REMOVE_GUILD, 0),
                                guard([this](const Value&) {
                                    // The updates stop before anything is torn down, and the
                                    // reference taken next keeps the screen alive for the calls
                                    // after close().
                                    chat_->stopUpdataChatLog();
                                    auto keep = shared_from_this();
                                    close();
                                    chat_->disposeGuildChatInputPanel();
                                    forgetGuild();
                                }));
                        }));
}

// Unlike withdraw() this leaves the guild data in place and just sends the friend changes made on
// this screen.
void GuildAffiliationDialog::back()
{
    auto keep = shared_from_this();
    close();
    chat_->disposeGuildChatInputPanel();
    FriendDataManager::pushFriendList();
}

void GuildAffiliationDialog::manage()
{
    // The chat updates rest while the form is open. remakeEndCallback() starts them again, so the
    // form has to call back on cancel as well.
    chat_->stopUpdataChatLog();
    CreateGuildDialog::show(CreateGuildDialog::TYPE_REMAKE,
                            guard([this](const std::shared_ptr<GuildData>& guild) { remakeEndCallback(guild); }));
}

void GuildAffiliationDialog::remakeEndCallback(const std::shared_ptr<GuildData>& guild)
{
    // Null means the form was cancelled, and the guild stays as it was.
    if (guild)
        guild_ = guild;
    chat_->startUpdataChatLog();
}

void GuildAffiliationDialog::changeChatStateCallback(int32_t encodedUid) { members_->changeChatStateGuildMember(encodedUid); }

// Handles the player's own departure when it is learned from the chat. The stored guild is wiped
// and the screen closed only after the message has been dismissed.
void GuildAffiliationDialog::leftGuild()
{
    chat_->stopUpdataChatLog();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, guildui::text("guild.kick.message.desc"), guard([this](int) {
                            chat_->disposeGuildChatInputPanel();
                            forgetGuild();
                            close();
                        }));
}

// Applies a system message from the chat board, where kind says what happened and uid whom it
// concerns. Kinds not listed here have no effect on this screen.
void GuildAffiliationDialog::changeMemberCallback(int32_t kind, int32_t uid)
{
    switch (kind) {
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_LEAVE:
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_KICK:
        // Has to come before the removals below: the count is taken from the list, which still
        // includes this member, and -1 corrects for that.
        refreshCount(-1);
        if (uid == ownUid()) {
            leftGuild();
            // The guild model goes at once, while the message shows.
            GuildDataWrapper::removeGuildMember(uid);
        } else {
            // The player's follow and follower lists carry the guild of each person too, so it is
            // cleared there for someone who left.
            UserDataWrapper::wrapper.changeFollowGuildInfo(uid, GUILD_NONE, GUILD_NONE);
            UserDataWrapper::wrapper.changeFollowerGuildInfo(uid, GUILD_NONE, GUILD_NONE);
            GuildDataWrapper::removeGuildMember(uid);
        }
        members_->removeGuildMember(uid);
        break;
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_JOIN: {
        // A join of someone already in the guild is skipped, which keeps the member from being
        // listed and counted twice.
        if (GuildDataWrapper::isGuildMember(uid))
            break;
        refreshCount(1);
        // A friend's profile is already at hand and saves the request; for others the server is
        // asked by id, and the member is added when the reply arrives.
        if (auto friendProfile = UserDataWrapper::wrapper.getFriendUserProfileData(uid)) {
            joined(std::move(friendProfile));
            break;
        }
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEARCH_PLAYER, Value::list({Value::number(SEARCH_BY_ID)}),
                                                     Value::text(std::to_string(uid))),
            guard([this](const Value& reply) {
                if (auto found = guildui::at(reply, 0).recordAs<UserProfileData>())
                    joined(std::move(found));
            }));
        break;
    }
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_CHLEADER:
        members_->changeGuildLeader(uid);
        // Becoming leader brings the management button without reopening the screen.
        if (uid == ownUid())
            showManagement();
        break;
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_LOGIN:
        members_->changeOnlineStateGuildMember(uid, true);
        break;
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_LOGOUT:
        members_->changeOnlineStateGuildMember(uid, false);
        break;
    case Chat::GUILD_MESSAGE_TYPE_SYSTEM_UPDATE_GUILDINFO:
        HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_UPDATED_GUILD_INFO),
                                          guard([this](const Value& reply) {
                                              const auto fresh = guildui::at(reply, 0).recordAs<GuildData>();
                                              // Without a guild record in the reply, the old one
                                              // stays in use. Otherwise the screen, the label and
                                              // the shared wrapper must all switch to the new
                                              // record together.
                                              if (!fresh)
                                                  return;
                                              guild_ = fresh;
                                              label_->updateGuildInfo(fresh);
                                              GuildDataWrapper::init(fresh);
                                          }));
        break;
    default:
        break;
    }
}

// Adds a new member to the list and to the shared guild. The profile must not be null; both
// callers check that first.
void GuildAffiliationDialog::joined(std::shared_ptr<UserProfileData> profile)
{
    // Someone who has just joined is taken to be online, whatever the profile says.
    profile->online = true;
    const int32_t uid = profile->encodedUid;
    // The icon may already be there from an earlier load. Otherwise it is put into the map that
    // the chat board shares, when it arrives.
    if (!icons_->count(uid))
        UiPorts::assetSource().loadRoboIcon(profile->leaderRoboId, guard([icons = icons_, uid](const UiLoads::Picture& picture) {
            if (picture)
                (*icons)[uid] = picture;
        }));
    members_->addGuildMember(profile);
    GuildDataWrapper::addGuildMember(profile);
    // Must follow addGuildMember(), since the list can only mark a member it already has.
    members_->changeOnlineStateGuildMember(uid, true);
}

// Runs once at most. Popping takes the top state, so a second call, such as a withdrawal reply
// after the back button, would remove the screen underneath.
void GuildAffiliationDialog::close()
{
    if (closing_)
        return;
    closing_ = true;
    Zo::popState();
}

void GuildAffiliationDialog::dispose()
{
    loads_->dispose();
    members_->dispose();
    // The board is missing if the screen is dropped before its loads were done, because isLoaded()
    // had not built it yet.
    if (chat_)
        chat_->dispose();
    label_->dispose();
    ZoState::dispose();
}

} // namespace tav

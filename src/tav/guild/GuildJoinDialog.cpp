/*
 * Reads the guild once into flags in the constructor, builds the window from them in create, and
 * keeps the join button in step through setKeyword and refreshJoinButton. A press on either button
 * only records the choice and calls pushFriendList. joinCallback, handed to FriendDataManager in
 * the constructor, then closes the window and either runs the caller's step or sends the join
 * request. The player's stored guild id changes only after a JOINED reply and its message have
 * been dealt with.
 */
#include "tav/guild/GuildJoinDialog.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/FriendDataManager.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/GuildInfoInputPopupDialog.h"
#include "tav/guild/GuildUi.h"
#include "tav/guild/flag/GuildInfoLabel.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;
using guildui::text;

namespace {

constexpr int32_t GUILD_LEADER = 0;
constexpr int LABEL_Y = 74;
constexpr int LEADER_Y = 214;
constexpr int KEYWORD_Y = 400;
constexpr int ROW_WIDTH = 700;

// Without settings or a rule the limit is 0. The constructor compares with >=, so each guild then
// counts as full, even an empty one: 0 >= 0.
int32_t memberLimit()
{
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    return rule ? rule->maxGuildMemberNum : 0;
}

} // namespace

GuildJoinDialog::GuildJoinDialog(GuildJoinArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    const auto& guild = arguments_.guild;
    guildID_ = guild ? guild->gid : 0;
    guildMemberNum_ = guild && guild->guildMember ? int32_t(guild->guildMember->size()) : 0;
    // A guild at its limit is already full: with a limit of 30, 30 members give true and 29 give
    // false. A missing guild or member list counts as 0 members.
    full_ = guildMemberNum_ >= memberLimit();
    // True only when a keyword has to be sent: board mode, a guild that asks for one, and room
    // left. A full guild leaves it false, so create looks at the guild's own flag to decide
    // whether the field is shown.
    useKeyWord_ = guild && guild->useKeyWord && arguments_.mode == TYPE_GUILD_JOIN && !full_;
    if (guild && guild->guildMember)
        for (const auto& member : *guild->guildMember)
            if (member && member->guildPosition == GUILD_LEADER) {
                // The first member in the leader's position wins. If there is none the pointer
                // stays null, and the row, its load check and its layout are all skipped.
                leaderPofileData_ = member;
                break;
            }
    // The profile is the same object the guild's member list holds, so the state is written there
    // too. It is set before leaderRow_ is built from that profile.
    if (leaderPofileData_)
        leaderPofileData_->followState = int8_t(UserDataWrapper::wrapper.getFriendState(leaderPofileData_->encodedUid));
    // leave depends on this registration: its pushFriendList call is what leads to joinCallback,
    // and nothing else in this class closes the window.
    FriendDataManager::init(arguments_.friendState, guard([this] { joinCallback(); }));
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadUI("ico_crown", loads_->into("ico_crown"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
    if (guild)
        label_ = std::make_shared<GuildInfoLabel>(GuildInfoLabel::WIDTH, GuildInfoLabel::HEIGHT, guild, true,
                                                  arguments_.mode == TYPE_GUILD_BID ? GuildInfoLabel::TYPE_INVITATION
                                                                                    : GuildInfoLabel::TYPE_JOIN);
    if (leaderPofileData_)
        leaderRow_ = std::make_shared<FriendListItem>(
            ROW_WIDTH, FriendListItem::ITEM_HEIGHT, FriendListItem::KIND_PLAIN, leaderPofileData_,
            [](const std::shared_ptr<UserProfileData>& profile, int32_t direction) {
                return FriendDataManager::changeFriendState(profile, direction);
            },
            true);
}

bool GuildJoinDialog::isLoaded() const
{
    // The label and the leader's row are optional, and a missing one counts as loaded. Otherwise a
    // dialog without a guild or a leader would wait forever.
    return loads_->done() && (!label_ || label_->isLoaded()) && (!leaderRow_ || leaderRow_->isLoaded()) && ZoState::isLoaded();
}

// Fullness is tested first, so a valid keyword never opens a full guild. A guild with room and no
// keyword passes with an empty string.
bool GuildJoinDialog::joinable(bool full, bool useKeyWord, const std::string& keyword)
{
    if (full)
        return false;
    return !useKeyWord || GuildInfoInputPopupDialog::isValidKeyword(keyword);
}

// Returns a text key, not the text itself. joinCallback takes the empty key as a sign to stop, so
// an unknown code shows no message and does not run the caller's step.
std::string GuildJoinDialog::replyMessageKey(int code)
{
    switch (code) {
    case JOINED:
        return "guild.join.message.desc";
    case WRONG_KEYWORD:
        return "guild.join.different.passwd.desc";
    case FULL:
        return "guild.join.memberoverflow.desc";
    case GONE:
        return "guild.join.alreadyremoved.desc";
    default:
        return "";
    }
}

void GuildJoinDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, text("guild.info.title"), loads_->get("dotline"));
    auto heading = gc::text(24, 400, 0xFFFFFF);
    double headingX = window.x + 30;
    if (const auto crown = loads_->get("ico_crown"); crown && !crown->empty()) {
        gc::drawAt(canvas, *crown, headingX, window.y + LEADER_Y - 6);
        // The heading moves right only if the crown was drawn: a crown 40 wide puts it at window.x
        // + 30 + 40 + 8, otherwise it stays at window.x + 30.
        headingX += crown->width() + 8;
    }
    gc::place(canvas, *heading, text("guild.leader.simple.desc"), headingX, window.y + LEADER_Y);
    window.band(canvas, LEADER_Y + 36, FriendListItem::ITEM_HEIGHT + 12);
    if (useKeyWord_ || (arguments_.mode == TYPE_GUILD_JOIN && arguments_.guild && arguments_.guild->useKeyWord))
        gc::place(canvas, *heading, text("guild.keyword.desc"), window.x + 30, window.y + KEYWORD_Y + 12);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    if (label_) {
        label_->setup();
        label_->x = window.x + (WINDOW_WIDTH - GuildInfoLabel::WIDTH) / 2.0;
        label_->y = window.y + LABEL_Y;
        add(label_);
    }
    if (leaderRow_) {
        leaderRow_->setup();
        // Centres the row: (760 - 700) / 2 leaves 30 on each side.
        leaderRow_->x = window.x + (WINDOW_WIDTH - ROW_WIDTH) / 2.0;
        leaderRow_->y = window.y + LEADER_Y + 42;
        add(leaderRow_);
    }
    // A guild asking for a keyword shows its field on the board also when it is full.
    if (arguments_.mode == TYPE_GUILD_JOIN && arguments_.guild && arguments_.guild->useKeyWord) {
        keywordField_ = guildui::formField(360);
        keywordField_->x = window.x + 250;
        keywordField_->y = window.y + KEYWORD_Y;
        // The popup opens with the keyword entered so far, and its result comes back through
        // setKeyword, which updates both the field and the join button.
        keywordField_->setButtonCallback(guard([this] {
            GuildInfoInputPopupDialog::show(GuildInfoInputPopupDialog::KIND_KEYWORD, keyWordString_,
                                            guard([this](const std::string& keyword) { setKeyword(keyword); }));
        }));
        add(keywordField_);
    }

    join_ = guildui::plateButton(text("guild.info.join"), 230, 81);
    join_->setType(ButtonBase::TYPE_OK);
    join_->setButtonCallback(guard([this] { leave(false); }));
    cancel_ = SocialWindow::cancelButton(loads_->get("txt_cancel"), 210, 81);
    cancel_->setButtonCallback(guard([this] { leave(true); }));
    window.placePair(*join_, *cancel_, 18);
    add(join_);
    add(cancel_);
    // Sets the button's first state. Without this call a full guild, or one still waiting for its
    // keyword, would show an enabled join button until the next keyword change.
    refreshJoinButton();
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(join_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// Also works before create: the keyword is kept, the missing field and button are skipped, and
// create's own refresh reads the kept value.
void GuildJoinDialog::setKeyword(const std::string& keyword)
{
    keyWordString_ = keyword;
    if (keywordField_)
        keywordField_->refresh(PlayerText::line(keyWordString_));
    refreshJoinButton();
}

void GuildJoinDialog::refreshJoinButton()
{
    if (!join_)
        return;
    if (joinable(full_, useKeyWord_, keyWordString_))
        join_->enable();
    else
        join_->disable();
}

// The first press decides. leaving_ is never reset, so a later press can neither push the friend
// list again nor turn a cancel into a join. isCancel_ is set before the push because joinCallback
// reads it.
void GuildJoinDialog::leave(bool cancel)
{
    if (leaving_)
        return;
    leaving_ = true;
    isCancel_ = cancel;
    FriendDataManager::pushFriendList();
}

void GuildJoinDialog::joinCallback()
{
    // popState may drop the last outside reference to this dialog, while isCancel_, arguments_ and
    // the keyword are still read below. This reference keeps them alive until the method returns.
    auto keep = shared_from_this();
    Zo::popState();
    if (isCancel_)
        return;
    const auto finish = arguments_.join;
    // For an invitation no request is sent and the stored guild id is left alone; running the
    // caller's step is all that happens here.
    if (arguments_.mode == TYPE_GUILD_BID) {
        if (finish)
            finish();
        return;
    }
    // The dialog has closed: what follows holds only what it needs.
    const int32_t gid = guildID_;
    // When no keyword is required the request carries a default Value, not an empty text.
    const Value keyword = useKeyWord_ ? Value::text(keyWordString_) : Value();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_JOIN_GUILD, Value::list({Value::number(gid)}), keyword),
        [gid, finish](const Value& reply) {
            const int code = guildui::intOf(guildui::at(reply, 0));
            const std::string key = replyMessageKey(code);
            if (key.empty())
                return;
            // The changes wait for the message's callback. Code 0 shows its message and then
            // stores the gid; code 2 shows its message and changes nothing.
            MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, text(key.c_str()), [code, gid, finish](int) {
                if (code != JOINED)
                    return;
                UserDataWrapper::wrapper.setGuildID(gid);
                // Local data may be absent; the join still completes without it. The chat log is
                // cleared in the same save as the new id, so the log kept so far is not stored
                // under another guild. finish comes last and finds the new id in place.
                if (const auto local = DataStorage::getLocalData()) {
                    local->guildID = gid;
                    local->clearGuildChatLog();
                    DataStorage::saveLocalData();
                }
                if (finish)
                    finish();
            });
        });
}

// The label and row exist from the constructor on but join the display only in create, so they are
// released here by hand, before the base class, even if create never ran.
void GuildJoinDialog::dispose()
{
    loads_->dispose();
    if (label_)
        label_->dispose();
    if (leaderRow_)
        leaderRow_->dispose();
    ZoState::dispose();
}

} // namespace tav

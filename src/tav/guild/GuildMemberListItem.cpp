/*
 * Wraps a player row and, when the player is the guild's leader, narrows it to make room for a
 * removal button. The constructor makes the row so that isLoaded can follow its loading, and setup
 * adds it with the button. A press runs confirmKick, which asks first, then sends the request and
 * calls the kick callback on the answer.
 */
#include "tav/guild/GuildMemberListItem.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/FriendDataManager.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/guild/GuildUi.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"

namespace tav {

GuildMemberListItem::GuildMemberListItem(int width, int height, int32_t kind, std::shared_ptr<UserProfileData> profile,
                                         FollowCallback, std::function<void()> kickCallback)
    : rowWidth_(width)
    , profile_(std::move(profile))
    , kickCallback_(std::move(kickCallback))
{
    this->width = width;
    this->height = height;
    // For the leader a 720 px row shrinks to 720 - 130 - 10 = 580, and the button placed at 590 in
    // setup leaves a gap of 10 px.
    row_ = std::make_shared<FriendListItem>(
        mayKick() ? width - KICK_WIDTH - 10 : width, height, kind, profile_,
        [](const std::shared_ptr<UserProfileData>& member, int32_t direction) {
            return FriendDataManager::changeFriendState(member, direction);
        },
        true);
}

// Without user data the answer is no. The constructor uses it for the width and setup for the
// button, so both must get the same answer.
bool GuildMemberListItem::mayKick()
{
    return UserDataWrapper::data && UserDataWrapper::data->guildPosition == GUILD_LEADER;
}

bool GuildMemberListItem::isLoaded() const { return row_->isLoaded(); }

void GuildMemberListItem::setup()
{
    row_->setup();
    add(row_);
    if (!mayKick())
        return;
    // The row may have no such button, so the pointer is tested first.
    if (const auto& invite = row_->guildInviteButton()) {
        invite->disable();
        invite->visible = false;
    }
    kick_ = guildui::plateButton(guildui::text("guild.member.kick.desc"), KICK_WIDTH, 64);
    kick_->x = rowWidth_ - KICK_WIDTH;
    kick_->y = (height - 64) / 2;
    kick_->setButtonCallback(guard([this] { confirmKick(); }));
    add(kick_);
}

void GuildMemberListItem::confirmKick()
{
    const int32_t uid = profile_->encodedUid;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                        guildui::fill(guildui::text("guild.kick.confirm.desc"), PlayerText::line(profile_->playerName)),
                        guard([this, uid](int answer) {
                            // Answer 0 is the consent; with any other, nothing is sent and the
                            // popup stays open.
                            if (answer != 0)
                                return;
                            // The list changes when the removal line comes; any answer closes.
                            HttpConnector::main().sendRequest(
                                StrellPacketUtil::createWithInt(ServletConstants::PACKET_KICK_GUILD, uid),
                                guard([this](const Value&) {
                                    // The callback closes the popup that owns this row, so a local
                                    // copy keeps the function alive while it runs.
                                    if (const auto kicked = kickCallback_)
                                        kicked();
                                }));
                        }));
}

void GuildMemberListItem::dispose()
{
    // The row is a child only after setup, so it is disposed by name for the case that setup never
    // ran.
    row_->dispose();
    zokr::ZoGroup::dispose();
}

} // namespace tav

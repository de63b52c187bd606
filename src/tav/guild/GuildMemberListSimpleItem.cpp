/*
 * Paints everything a member tile shows into one bitmap and makes that bitmap the face of a
 * button. The constructor starts the loads, and setup may run once isLoaded is true. Each later
 * change goes into the profile or is read again from the local data, and then setup paints a whole
 * new face; the loads are kept until dispose for that reason. A tap on another member's tile opens
 * the popup, whose close function leads back to changeChatState.
 */
#include "tav/guild/GuildMemberListSimpleItem.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/guild/GuildMemberInfoDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ScaledBitmap.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr uint32_t OWN_NAME = 0xFF00FFFF;
constexpr uint32_t ONLINE = 0xFF7CFC5A;
// Light enough to read on the dark tile.
constexpr uint32_t OFFLINE = 0xFFB0B0B0;
constexpr int ROBO = 60;
// On a 300 px tile the icon stands from 176 to 196, just before the state's words at 198.
constexpr int STATE_ICON = 20;
// The online state's icon, by how far its left edge stands from the tile's right.
constexpr int STATE_ICON_FROM_RIGHT = 124;
constexpr int RANK_ICON_HEIGHT = 24;
// Built-in pictures the tile draws over its frame.
constexpr const char* RANK_ICON = "ico_rank_small";
constexpr const char* ONLINE_ICON = "ico_online";
constexpr const char* OFFLINE_ICON = "ico_offline";

// The player's own tile takes the leader robo from the current user data and falls back to the
// profile when there is none.
int32_t roboOf(const UserProfileData& profile, bool own)
{
    if (own)
        if (const auto robo = UserDataWrapper::wrapper.getCurrentLeaderRobo())
            return robo->roboId;
    return profile.leaderRoboId;
}

} // namespace

// The profile must not be null; own and the robo's id read it here.
GuildMemberListSimpleItem::GuildMemberListSimpleItem(int w, int h, std::shared_ptr<UserProfileData> profile,
                                                     FollowCallback callback)
    : profile_(std::move(profile))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("hidetalk", loads_->into("hidetalk"));
    assets.loadUI("ico_crown", loads_->into("ico_crown"));
    assets.loadRoboIcon(roboOf(*profile_, own()), loads_->into("robo"));
}

// Without user data no tile counts as the player's own.
bool GuildMemberListSimpleItem::own() const
{
    return UserDataWrapper::data && profile_->encodedUid == UserDataWrapper::data->encodedUid;
}

bool GuildMemberListSimpleItem::isLoaded() const { return loads_->done(); }

void GuildMemberListSimpleItem::setup()
{
    if (disposed)
        return;
    const auto local = DataStorage::getLocalData();
    // Read anew at each drawing, which is how a change made in the popup reaches the tile.
    muted_ = local && local->isDisabledGuildChatMember(profile_->encodedUid);
    plat::Bitmap face = gc::frame("mat_comment2", 10, int(width), int(height));
    gc::drawAt(face, gc::box(ROBO, ROBO, 0x80FFFFFF), 6, 5);
    if (const auto robo = loads_->get("robo"); robo && !robo->empty()) {
        // The smaller ratio keeps the whole robo inside the box. A picture of 120 by 100 gets
        // min(0.5, 0.6) = 0.5, becomes 60 by 50 and is drawn 5 px lower to stand in the middle.
        const double scale = std::min(double(ROBO) / robo->width(), double(ROBO) / robo->height());
        const plat::Bitmap small = ScaledBitmap::byFactor(*robo, scale);
        gc::drawAt(face, small, 6 + (ROBO - small.width()) / 2.0, 5 + (ROBO - small.height()) / 2.0);
    }
    if (const auto icon = CommonUIDesc::builtIn(RANK_ICON); icon && !icon->bitmap.empty())
        gc::drawAt(face, FitToRoom::toHeight(icon->bitmap, RANK_ICON_HEIGHT), 74, 6);
    auto rank = gc::text(22, 60, 0xFFFFFFFF, plat::TextAlign::LEFT, true, CommonUIDesc::numberFontName);
    gc::place(face, *rank, std::to_string(profile_->playerRank), 102, 4);
    // On the tile's dark plate the other members' names are light.
    auto name = gc::text(22, int(width) - 120, own() ? OWN_NAME : 0xFFEEEEEE, plat::TextAlign::LEFT);
    // The field keeps a fixed single-line box, so a long name cannot grow into the tile's other
    // parts.
    name->setAutoSize(plat::AutoSize::NONE);
    name->setWordWrap(false);
    name->setWidth(int(width) - 120);
    name->setHeight(28);
    gc::place(face, *name, PlayerText::clip(PlayerText::line(profile_->playerName), 10), 74, 34);
    // Stays empty on the player's own tile, which shows no online state.
    shownState_.clear();
    if (!own()) {
        const bool online = profile_->online;
        shownState_ = GameSetting::getUIText(online ? "guild.member.online" : "guild.member.offline");
        if (const auto icon = CommonUIDesc::builtIn(online ? ONLINE_ICON : OFFLINE_ICON); icon && !icon->bitmap.empty())
            gc::drawAt(face, icon->bitmap.scaled(STATE_ICON, STATE_ICON), width - STATE_ICON_FROM_RIGHT, 8);
        auto state = gc::text(18, 90, online ? ONLINE : OFFLINE, plat::TextAlign::LEFT);
        // Clear of the tile's frame: a five-letter state in Japanese fills the whole field.
        gc::place(face, *state, shownState_, width - 102, 6);
    }
    if (leader())
        if (const auto crown = loads_->get("ico_crown"); crown && !crown->empty())
            gc::drawAt(face, *crown, width - crown->width() - 6, height - crown->height() - 4);
    // The mute mark stands in the gap between a rank of three digits and the online state, as
    // tall as the rank's icon: at its own size it would cover the state's icon and words.
    if (muted_)
        if (const auto mark = loads_->get("hidetalk"); mark && !mark->empty())
            gc::drawAt(face, mark->scaled(RANK_ICON_HEIGHT, RANK_ICON_HEIGHT),
                       width - STATE_ICON_FROM_RIGHT - RANK_ICON_HEIGHT - 4, 6);
    // A redraw has to take the old face out first, or each change would leave one more button in
    // the tile.
    if (face_) {
        remove(face_);
        face_->dispose();
    }
    face_ = std::make_shared<PictureButton>(ButtonPicture(face), int(width), int(height));
    if (own()) {
        face_->disable(true);
    } else {
        face_->setButtonCallback(guard([this] { openPopup(); }));
    }
    add(face_);
}

// An empty tapAllowed permits the tap. The popup calls the last argument on closing, and the tile
// then shows the new mute state.
void GuildMemberListSimpleItem::openPopup()
{
    if (tapAllowed && !tapAllowed())
        return;
    GuildMemberInfoDialog::show(profile_, callback_, guard([this](int32_t uid) { changeChatState(uid); }));
}

void GuildMemberListSimpleItem::changeToLeader()
{
    // Tested before the write, so that a disposed tile does not change a profile others may share.
    if (disposed)
        return;
    // leader() reads this value, so it must be set before the tile is drawn; the crown then
    // appears.
    profile_->guildPosition = GUILD_LEADER;
    setup();
}

// The uid is not needed, as setup looks up the tile's own member; setup also returns at once on a
// disposed tile.
void GuildMemberListSimpleItem::changeChatState(int32_t) { setup(); }

void GuildMemberListSimpleItem::changeOnlineState(bool online)
{
    if (disposed)
        return;
    profile_->online = online;
    setup();
}

void GuildMemberListSimpleItem::dispose()
{
    loads_->dispose();
    zokr::ZoGroup::dispose();
}

} // namespace tav

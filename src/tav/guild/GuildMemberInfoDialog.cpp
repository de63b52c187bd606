/*
 * Builds a popup state around one profile. The constructor starts the picture loads and makes the
 * member row, isLoaded reports when both are ready, and create paints the window and its texts
 * into one bitmap and lays the live parts over it. The mute switch changes the local data at once,
 * and the close button has that data saved before it closes. The close button and the row's
 * answered removal both end in close, which hands the member's uid to the caller and pops the
 * state.
 */
#include "tav/guild/GuildMemberInfoDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/GuildMemberListItem.h"
#include "tav/guild/GuildUi.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SmallCheckBox.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

namespace {
// Centred in the 760 px window, the row leaves (760 - 720) / 2 = 20 px on each side.
constexpr int ROW_WIDTH = 720;
constexpr int ROW_Y = 130;
} // namespace

// The profile must not be null: its uid is read without a check. The row is made here and not in
// create because isLoaded already asks it whether its pictures have arrived.
GuildMemberInfoDialog::GuildMemberInfoDialog(std::shared_ptr<UserProfileData> profile, FollowCallback callback,
                                             CloseFunction closeFunction)
    : profile_(std::move(profile))
    , callback_(std::move(callback))
    , closeFunction_(std::move(closeFunction))
    , loads_(std::make_shared<UiLoads>())
{
    const auto local = DataStorage::getLocalData();
    muted_ = local && local->isDisabledGuildChatMember(profile_->encodedUid);
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_close2", loads_->into("txt_close2"));
    row_ = std::make_shared<GuildMemberListItem>(ROW_WIDTH, FriendListItem::ITEM_HEIGHT, FriendListItem::KIND_PLAIN, profile_,
                                                 callback_, guard([this] { close(); }));
}

std::shared_ptr<GuildMemberInfoDialog> GuildMemberInfoDialog::show(std::shared_ptr<UserProfileData> profile,
                                                                   FollowCallback callback, CloseFunction closeFunction)
{
    auto dialog = std::make_shared<GuildMemberInfoDialog>(std::move(profile), std::move(callback), std::move(closeFunction));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool GuildMemberInfoDialog::isLoaded() const { return loads_->done() && row_->isLoaded() && ZoState::isLoaded(); }

void GuildMemberInfoDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    ButtonBase::playSound(ButtonBase::TYPE_NORMAL);
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, guildui::text("message.title.confirm"), loads_->get("dotline"));
    auto desc = gc::text(22, 420, 0xFFFFFFFF, plat::TextAlign::LEFT);
    gc::place(canvas, *desc, guildui::text("guild.member.info.desc"), window.x + 30, window.y + SocialWindow::TITLE_BAND + 16);
    // The label's 200 px field starts at 760 - 290 = 470 and ends at 670, 10 px before the check
    // box at 680. The description, from 30 to 450, stays clear of it.
    auto mute = gc::text(20, 200, 0xFFFFFFFF, plat::TextAlign::RIGHT);
    gc::place(canvas, *mute, guildui::text("guild.chat.member.disable"), window.x + WINDOW_WIDTH - 290,
              window.y + SocialWindow::TITLE_BAND + 18);
    window.band(canvas, ROW_Y - 6, FriendListItem::ITEM_HEIGHT + 12);
    window.dottedLine(canvas, loads_->get("dotline"), ROW_Y + FriendListItem::ITEM_HEIGHT + 14);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    row_->setup();
    row_->x = window.x + (WINDOW_WIDTH - ROW_WIDTH) / 2.0;
    row_->y = window.y + ROW_Y;
    add(row_);
    muteBox_ = std::make_shared<SmallCheckBox>(muted_, guard([this](bool checked) { toggleMute(checked); }));
    muteBox_->x = window.x + WINDOW_WIDTH - 80;
    muteBox_->y = window.y + SocialWindow::TITLE_BAND + 10;
    add(muteBox_);
    close_ = SocialWindow::cancelButton(loads_->get("txt_close2"), 210, 81);
    close_->setButtonCallback(guard([this] {
        // The mute list is kept on the device once the popup closes.
        DataStorage::saveLocalData();
        close();
    }));
    close_->x = window.x + (WINDOW_WIDTH - 210) / 2.0;
    close_->y = window.y + WINDOW_HEIGHT - 81 - 18;
    add(close_);
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(row_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// Changes the list in memory only. Without local data the switch still moves, but nothing is
// recorded.
void GuildMemberInfoDialog::toggleMute(bool checked)
{
    muted_ = checked;
    const auto local = DataStorage::getLocalData();
    if (!local)
        return;
    // A uid already listed is not added a second time.
    if (checked && !local->isDisabledGuildChatMember(profile_->encodedUid))
        local->addDisabledGuildChatMember(profile_->encodedUid);
    else if (!checked)
        local->removeDisabledGuildChatMember(profile_->encodedUid);
}

void GuildMemberInfoDialog::close()
{
    // The removal's answer and the close button can both arrive here. Only the first may pop, as a
    // second pop would take away whatever state lies beneath.
    if (closing_)
        return;
    closing_ = true;
    // Popping may drop the last outside reference to this popup, so one is held until the function
    // returns.
    auto keep = shared_from_this();
    const auto closeFunction = closeFunction_;
    const int32_t uid = profile_->encodedUid;
    if (closeFunction)
        closeFunction(uid);
    zokr::Zo::popState();
}

void GuildMemberInfoDialog::dispose()
{
    loads_->dispose();
    // The row becomes a child only in create, so it is disposed by name to cover a popup that goes
    // away before it was drawn.
    row_->dispose();
    ZoState::dispose();
}

} // namespace tav

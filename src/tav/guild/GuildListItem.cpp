/*
 * Shows one guild as a label with an optional check button that opens the join dialog. The label
 * is made in the constructor so its loading can be awaited, while setup places it and builds the
 * button.
 */
#include "tav/guild/GuildListItem.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/GuildJoinArguments.h"
#include "tav/guild/flag/GuildInfoLabel.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"

namespace tav {

namespace gc = panelcanvas;

namespace {
constexpr int32_t GUILD_NONE = -1;
}

GuildListItem::GuildListItem(int width, int height, std::shared_ptr<GuildData> guild, FriendState friendState,
                             std::function<void()> join, bool showButton)
    : rowWidth_(width)
    , rowHeight_(height)
    , guild_(std::move(guild))
    , friendState_(std::move(friendState))
    , join_(std::move(join))
    , showButton_(showButton)
{
    this->width = width;
    this->height = height;
    // The label gives up the button's width plus 10 only when a button is shown, so the two do not
    // overlap.
    label_ = std::make_shared<GuildInfoLabel>(rowWidth_ - (showButton_ ? BUTTON_WIDTH + 10 : 0), rowHeight_, guild_, false,
                                              GuildInfoLabel::TYPE_JOIN);
}

bool GuildListItem::isLoaded() const { return label_->isLoaded(); }

void GuildListItem::setup()
{
    label_->setup();
    add(label_);
    if (!showButton_)
        return;
    auto caption = gc::text(24, BUTTON_WIDTH - 12, 0xFFFFFFFF, plat::TextAlign::CENTER);
    check_ = std::make_shared<TextButton>(BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::plate(), caption);
    check_->refresh(GameSetting::getUIText("raid.button.label.appearance.check"));
    check_->x = rowWidth_ - BUTTON_WIDTH;
    check_->y = (rowHeight_ - BUTTON_HEIGHT) / 2.0;
    check_->setButtonCallback(guard([this] { openJoin(); }));
    // A player already in a guild sees the button but cannot press it. The id is read only here,
    // so a later change shows after the next setup.
    if (UserDataWrapper::wrapper.getGuildID() != GUILD_NONE)
        check_->disable();
    add(check_);
}

// join_ is passed on unchanged; for a board row it is the callback that closes the board after a
// successful join.
void GuildListItem::openJoin()
{
    ZoUtil::pushDialog(GUILD_JOIN_DIALOG,
                       GuildJoinArguments{guild_, GuildJoinArguments::TYPE_GUILD_BOARD, friendState_, join_});
}

// Released by hand because the label joins the group only in setup, which may not have run.
void GuildListItem::dispose()
{
    label_->dispose();
    zokr::ZoGroup::dispose();
}

} // namespace tav

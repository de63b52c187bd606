/*
 * Asks for confirmation before a player is unfollowed. The constructor starts the picture loads,
 * isLoaded holds the state back until they are finished, and create then paints the window into
 * one bitmap and lays the player's row and the two buttons over it. The dialog does not unfollow
 * anyone itself: run reports 0 to the callback from the arguments, and the work is left to whoever
 * passed it.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/FollowRejectDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

FollowRejectDialog::FollowRejectDialog(FriendListItem::RejectArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    // Each picture is filed in loads_ under its name, and create fetches it by the same name, so
    // the two must match.
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_run", loads_->into("txt_run"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

std::shared_ptr<FollowRejectDialog> FollowRejectDialog::show(FriendListItem::RejectArguments arguments)
{
    auto dialog = std::make_shared<FollowRejectDialog>(std::move(arguments));
    ZoUtil::pushState(dialog);
    return dialog;
}

// Both conditions count, because create draws with the loaded pictures straight away.
bool FollowRejectDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void FollowRejectDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText("message.title.confirm"), loads_->get("dotline"));
    auto question = gc::text(22, WINDOW_WIDTH - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
    question->setWordWrap(true);
    gc::place(canvas, *question, GameSetting::getUIText("friend.unfollow.confirm.desc"), window.x + 20, window.y + SocialWindow::TITLE_BAND + 10);
    // This is a screen position, while dottedLine takes its height from the window's top, hence
    // the subtraction of window.y below. The first line lands at TITLE_BAND + 50, 6 above the row,
    // and the second 4 below the row's foot.
    const double rowY = window.y + SocialWindow::TITLE_BAND + 56;
    window.dottedLine(canvas, loads_->get("dotline"), int(rowY - window.y - 6));
    window.dottedLine(canvas, loads_->get("dotline"), int(rowY - window.y + FriendListItem::ITEM_HEIGHT + 4));
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    // Drawn at once, without waiting for its pictures: the question needs only the card's texts.
    row_ = std::make_shared<FriendListItem>(WINDOW_WIDTH - 40, FriendListItem::ITEM_HEIGHT, FriendListItem::KIND_PLAIN,
                                            arguments_.profile, nullptr, false);
    row_->setup();
    row_->x = window.x + 20;
    row_->y = rowY;
    add(row_);

    run_ = PlateButton::make(loads_->get("txt_run"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    run_->setButtonCallback(guard([this] {
        // The callback may release other references to this dialog, so one is held until the pop
        // is done. The answer goes out before the pop, and a missing callback just closes the
        // dialog.
        auto keep = shared_from_this();
        auto callback = arguments_.callback;
        if (callback)
            callback(0);
        Zo::popState();
    }));
    // Cancel is given no callback here, so pressing it cannot reach the one in arguments_.
    cancel_ = SocialWindow::cancelButton(loads_->get("txt_cancel"), BUTTON_WIDTH, BUTTON_HEIGHT);
    window.placePair(*run_, *cancel_, 18);
    add(run_);
    add(cancel_);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(row_),
                             std::static_pointer_cast<zokr::ZoEntity>(run_), std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void FollowRejectDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

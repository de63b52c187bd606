/*
 * Builds a modal state listing raid users over a composed window. The constructor starts loading
 * the dotted line and builds the rows, and isLoaded() holds until both are ready. create() then
 * draws curtain, panel and band into one canvas sprite, lays the list over it and lets RaidWindow
 * mount the scroll bar and close button.
 */
#include "tav/lobby/RaidUserDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/lobby/RaidWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr int TITLE_BAND = 62;
constexpr int BACKDROP_WIDTH = 684;
constexpr int BACKDROP_HEIGHT = 504;

} // namespace

RaidUserDialog::RaidUserDialog(const RaidUserGroup::Users& list)
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    listGroup_ = std::make_shared<RaidUserGroup>(LIST_WIDTH, LIST_HEIGHT, FriendListItem::TYPE_RAID_USER, list,
                                                 [](const std::shared_ptr<UserProfileData>&, int32_t) { return true; });
}

std::shared_ptr<RaidUserDialog> RaidUserDialog::show(const RaidUserGroup::Users& list)
{
    auto dialog = std::make_shared<RaidUserDialog>(list);
    ZoUtil::pushState(dialog);
    return dialog;
}

// The dotted line, the rows and the base state must all be ready, since create() draws with the
// picture and sets up the list.
bool RaidUserDialog::isLoaded() const { return loads_->done() && listGroup_->isLoaded() && ZoState::isLoaded(); }

void RaidUserDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT, -1, 10);
    plat::Bitmap canvas = window.compose(CURTAIN, GameSetting::getUIText("raid.label.rescue"), 32, TITLE_BAND);
    // The band is slightly larger than the list: it starts at 70 and is 504 high, the list starts
    // at 72 and is 500 high, leaving 2 px above and below.
    window.band(canvas, TITLE_BAND + 8, BACKDROP_WIDTH, BACKDROP_HEIGHT, loads_->get("dotline"));
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    listGroup_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    listGroup_->y = window.y + TITLE_BAND + 10;
    // Rows are laid out before mountList(), which sets up the scroll bar for them.
    listGroup_->setup();
    auto [bar, close] = window.mountList(*this, listGroup_);
    barGroup_ = bar;
    close_ = close;

    RaidWindow::moveOn({back, listGroup_, barGroup_, close_});
}

void RaidUserDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

/*
 * Draws the window's fixed parts, from curtain and title to the band, into one bitmap and puts the
 * scrolling prize list with its bar and close button on it. The constructor starts the loads and
 * makes the rows, isLoaded waits for both, and create uses what they brought. The sizes are
 * borrowed from RaidDefeatRewardDialog through the alias Frame, so a change there moves this
 * window too.
 */
#include "tav/lobby/RaidRandomRewardDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/lobby/RaidDefeatRewardDialog.h"
#include "tav/lobby/RaidWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;
using Frame = RaidDefeatRewardDialog;

// The rows are made here and rewards is not kept, so the caller's list need not outlive this call.
RaidRandomRewardDialog::RaidRandomRewardDialog(std::string title, const RaidRandomRewardGroup::Steps& rewards)
    : title_(std::move(title))
    , loads_(std::make_shared<UiLoads>())
    , listGroup_(std::make_shared<RaidRandomRewardGroup>(Frame::LIST_WIDTH, Frame::LIST_HEIGHT, rewards))
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
}

std::shared_ptr<RaidRandomRewardDialog> RaidRandomRewardDialog::show(const std::string& title,
                                                                     const RaidRandomRewardGroup::Steps& rewards)
{
    auto dialog = std::make_shared<RaidRandomRewardDialog>(title, rewards);
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidRandomRewardDialog::isLoaded() const { return loads_->done() && listGroup_->isLoaded() && ZoState::isLoaded(); }

void RaidRandomRewardDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(Frame::WINDOW_WIDTH, Frame::WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(Frame::CURTAIN, title_, 28, 44);
    auto desc = gc::text(18, Frame::AREA_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(canvas, *desc, GameSetting::getUIText("raid.desc.prize.random"), window.x + 3, window.y + 44);
    window.band(canvas, Frame::AREA_TOP, Frame::AREA_WIDTH, Frame::AREA_HEIGHT, loads_->get("dotline"));
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);
    // Half the spare width goes on each side, which centres the list in the window.
    listGroup_->x = window.x + (Frame::WINDOW_WIDTH - Frame::LIST_WIDTH) / 2.0;
    listGroup_->y = window.y + Frame::AREA_TOP + 2;
    // Place and rows are settled before mountList gets the list and returns its bar and close
    // button.
    listGroup_->setup();
    auto [bar, close] = window.mountList(*this, listGroup_);
    barGroup_ = bar;
    close_ = close;
    RaidWindow::moveOn({back, listGroup_, barGroup_, close_});
}

void RaidRandomRewardDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

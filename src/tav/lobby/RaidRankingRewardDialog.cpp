/*
 * Builds the window with a raid ranking's prizes around a list group. The constructor starts the
 * picture load and makes the list, isLoaded waits for both, and create paints the frame before
 * openIn puts the list into it. focused_ links the end of the list's scrolling to dispose.
 */
#include "tav/lobby/RaidRankingRewardDialog.h"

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

RaidRankingRewardDialog::RaidRankingRewardDialog(int32_t place, const RaidRankingRewardGroup::Brackets& list)
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    listGroup_ = std::make_shared<RaidRankingRewardGroup>(LIST_WIDTH, LIST_HEIGHT, place, list);
}

std::shared_ptr<RaidRankingRewardDialog> RaidRankingRewardDialog::show(int32_t place, const RaidRankingRewardGroup::Brackets& list)
{
    auto dialog = std::make_shared<RaidRankingRewardDialog>(place, list);
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidRankingRewardDialog::isLoaded() const { return loads_->done() && listGroup_->isLoaded() && ZoState::isLoaded(); }

void RaidRankingRewardDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(CURTAIN, GameSetting::getUIText("raid.ranking.title.prize"), 39, AREA_TOP);
    window.band(canvas, AREA_TOP, AREA_WIDTH, AREA_HEIGHT, loads_->get("dotline"));
    // The canvas goes over with title and band already painted. The callback marks the list as
    // focused, which dispose relies on.
    auto [bar, close] = listGroup_->openIn(*this, window, canvas, AREA_TOP, guard([this] { focused_ = true; }));
    barGroup_ = bar;
    close_ = close;
}

void RaidRankingRewardDialog::dispose()
{
    // A dialog disposed before the list reported its focus would leave touches held, so they are
    // released here; once focused_ is set, the input state is left alone.
    if (!focused_)
        Zo::setMouseDownDisabled(false);
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

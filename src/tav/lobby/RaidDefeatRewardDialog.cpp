/*
 * Sizes a reward list around its explanatory text before anything is drawn. The constructor starts
 * the image load, measures the rescue text and builds the list with the height that text leaves.
 * isLoaded holds back until the image and the list are ready, because create paints the window,
 * band and text onto one canvas and then opens the list with it. The callback given to the list
 * sets focused_, which dispose reads to decide whether touches must be released.
 */
#include "tav/lobby/RaidDefeatRewardDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/lobby/RaidWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

RaidDefeatRewardDialog::RaidDefeatRewardDialog(const RaidDefeatRewardGroup::Rewards& rewards, int32_t level, int32_t maxLevel,
                                               bool acquired, bool disableAcquiredCheck, bool isRescue)
    : isRescue_(isRescue)
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    if (isRescue_) {
        description_ = GameSetting::getUIText("raid.dialog.rescue.defeat.rewaed.desc");
        auto field = gc::text(18, AREA_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
        field->setWordWrap(true);
        UiTextFields::setText(*field, description_);
        // The list gives up only the height the text needs beyond DESC_ALLOWANCE. A measured 40.2
        // becomes 41 + 4 = 45, so the allowance is 12 and the list is 436 high; a text of 29 or
        // less costs nothing.
        descriptionHeight_ = int(std::ceil(field->textHeight())) + 4;
        allowance_ = std::max(0, descriptionHeight_ - DESC_ALLOWANCE);
    }
    listGroup_ = std::make_shared<RaidDefeatRewardGroup>(LIST_WIDTH, LIST_HEIGHT - allowance_, rewards, level, maxLevel, acquired,
                                                         disableAcquiredCheck || isRescue_);
}

std::shared_ptr<RaidDefeatRewardDialog> RaidDefeatRewardDialog::show(const RaidDefeatRewardGroup::Rewards& rewards, int32_t level,
                                                                     int32_t maxLevel, bool acquired, bool disableAcquiredCheck,
                                                                     bool isRescue)
{
    auto dialog = std::make_shared<RaidDefeatRewardDialog>(rewards, level, maxLevel, acquired, disableAcquiredCheck, isRescue);
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidDefeatRewardDialog::isLoaded() const { return loads_->done() && listGroup_->isLoaded() && ZoState::isLoaded(); }

void RaidDefeatRewardDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(CURTAIN, GameSetting::getUIText("raid.label.prize.defeat.1"), 28, AREA_TOP);
    // The band shrinks by the same allowance as the list, which keeps it 4 taller than the list.
    window.band(canvas, AREA_TOP, AREA_WIDTH, AREA_HEIGHT - allowance_, loads_->get("dotline"));
    if (!description_.empty()) {
        auto description = gc::text(18, AREA_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
        description->setWordWrap(true);
        gc::place(canvas, *description, description_, window.x + (WINDOW_WIDTH - AREA_WIDTH) / 2.0,
                  window.y + WINDOW_HEIGHT - descriptionHeight_ - 8);
    }
    auto [bar, close] = listGroup_->openIn(*this, window, canvas, AREA_TOP, guard([this] { focused_ = true; }));
    barGroup_ = bar;
    close_ = close;
}

void RaidDefeatRewardDialog::dispose()
{
    // If the dialog goes before the scroll callback has run, touches are released here; the
    // setting is held by Zo, not by this dialog, and would outlast it.
    if (!focused_)
        Zo::setMouseDownDisabled(false);
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

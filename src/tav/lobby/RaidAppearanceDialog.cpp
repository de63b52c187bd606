/*
 * Shows a window with the list of raid rows and, when a boss has a count, a notice at the bottom
 * about the renewal of counts. The constructor measures that notice first, since its height
 * decides how tall the list may be, and then builds the list, which starts the rows' picture
 * loads. create() draws window, heading, band and notice into one bitmap and lays the list over
 * it; it reads the loaded pictures, so it belongs after isLoaded() turns true.
 */
#include "tav/lobby/RaidAppearanceDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidAppearNumData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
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

RaidAppearanceDialog::RaidAppearanceDialog(const RaidAppearanceGroup::Groups& groups, const RaidAppearanceGroup::Counts& counts)
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    // Any value but NOT_COUNTED brings up the notice, so a boss whose appearances are used up does
    // too; null entries are passed over.
    const bool counted = std::any_of(counts.begin(), counts.end(), [](const auto& count) {
        return count && count->restNum != RaidAppearNumData::NOT_COUNTED;
    });
    if (counted) {
        const auto& def = GameSetting::def;
        description_ = GameSetting::replaceFirst(GameSetting::getUIText("raid.dialog.label.appearance.rest.num.message"), "%1",
                                                 std::to_string(def && def->rule ? def->rule->raidBossAppearNumUpdateTimeOffset : 0));
        // Size, width, alignment and wrapping must match the field create() draws the notice with,
        // or the height measured here is wrong.
        auto field = gc::text(18, DESC_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
        field->setWordWrap(true);
        UiTextFields::setText(*field, description_);
        // A text 43.2 high gives 44 + 4 = 48, so allowance_ is 48 - 29 = 19 and the list is 429
        // high; up to 29 nothing is taken from it.
        descriptionHeight_ = int(std::ceil(field->textHeight())) + 4;
        allowance_ = std::max(0, descriptionHeight_ - DESC_ALLOWANCE);
    }
    listGroup_ = std::make_shared<RaidAppearanceGroup>(LIST_WIDTH, LIST_HEIGHT - allowance_, groups, counts);
}

std::shared_ptr<RaidAppearanceDialog> RaidAppearanceDialog::show(const RaidAppearanceGroup::Groups& groups,
                                                                 const RaidAppearanceGroup::Counts& counts)
{
    auto dialog = std::make_shared<RaidAppearanceDialog>(groups, counts);
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidAppearanceDialog::isLoaded() const { return loads_->done() && listGroup_->isLoaded() && ZoState::isLoaded(); }

void RaidAppearanceDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(CURTAIN, "", 0, 0);
    // Clear of the close button on the panel's corner.
    auto heading = gc::text(22, 360, 0xFFFFFFFF);
    heading->setWordWrap(true);
    gc::place(canvas, *heading, GameSetting::getUIText("raid.dialog.desc.appearance"), window.x + 8, window.y + 12);
    window.band(canvas, AREA_TOP, AREA_WIDTH, AREA_HEIGHT - allowance_, loads_->get("dotline"), 0x26000000);
    if (!description_.empty()) {
        auto description = gc::text(18, DESC_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
        description->setWordWrap(true);
        gc::place(canvas, *description, description_, window.x + (WINDOW_WIDTH - DESC_WIDTH) / 2.0,
                  window.y + WINDOW_HEIGHT - descriptionHeight_ - 8);
    }
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    listGroup_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    // The list starts 2 below the band's top and, 448 high against 452, ends 2 above its bottom;
    // both lose the same allowance_, so the margins hold.
    listGroup_->y = window.y + AREA_TOP + 2;
    listGroup_->setup();
    auto [bar, close] = window.mountList(*this, listGroup_);
    barGroup_ = bar;
    close_ = close;

    RaidWindow::moveOn({back, listGroup_, barGroup_, close_});
}

void RaidAppearanceDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

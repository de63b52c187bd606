/*
 * Joins the list of raid events to the panel that shows one event's rankings. The constructor
 * builds both and wires them: a newly selected row passes its wrapper to the panel's reload and
 * plays a sound. Once the dotline, the list and the panel are loaded, create paints the background
 * into one bitmap and places the two side by side on it, with the scroll bar and close button from
 * RaidWindow.
 */
#include "tav/lobby/RaidRankingDialog.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/lobby/RaidWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;
using zokr::Zo;

namespace {

constexpr int LIST_LEFT = 14;
constexpr int PANEL_GAP = 12;

} // namespace

RaidRankingDialog::RaidRankingDialog(const RaidRankingDataWrapper::Wrappers& list)
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    // The callback uses rankingPanel_, which does not exist yet. That works because init, called
    // below to give the panel its first event, selects row 0 without the callback; with no rows it
    // returns null and the panel starts empty.
    listGroup_ = std::make_shared<RaidRankingGroup>(LIST_WIDTH, LIST_HEIGHT, list,
                                                    guard([this](const std::shared_ptr<RaidRankingDataWrapper>& wrapper) {
                                                        rankingPanel_->reload(wrapper);
                                                        SoundEffectDesc::play("open");
                                                    }));
    rankingPanel_ = std::make_shared<RaidRankingPanel>(PANEL_WIDTH, PANEL_HEIGHT, listGroup_->init());
}

std::shared_ptr<RaidRankingDialog> RaidRankingDialog::show(const RaidRankingDataWrapper::Wrappers& list)
{
    auto dialog = std::make_shared<RaidRankingDialog>(list);
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidRankingDialog::isLoaded() const
{
    return loads_->done() && listGroup_->isLoaded() && rankingPanel_->isLoaded() && ZoState::isLoaded();
}

void RaidRankingDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(CURTAIN, GameSetting::getUIText("raid.ranking.title"), 40, TITLE_BAND);
    gc::drawAt(canvas, gc::box(WINDOW_WIDTH - 16, WINDOW_HEIGHT - 16, FRAME_TINT), window.x + 8, window.y + 8);
    const auto dotline = loads_->get("dotline");
    if (dotline && !dotline->empty()) {
        // The line is stretched to 934 px and is at least 2 px high, even from a picture of 1 px.
        const plat::Bitmap line = dotline->scaled(WINDOW_WIDTH - 24, std::max(2, dotline->height()));
        gc::drawAt(canvas, line, window.x + 12, window.y + TITLE_BAND - 4);
        gc::drawAt(canvas, line, window.x + 12, window.y + WINDOW_HEIGHT - 12);
    }
    const double listX = window.x + LIST_LEFT;
    const double listY = window.y + TITLE_BAND + 2;
    gc::drawAt(canvas, gc::box(LIST_WIDTH, WINDOW_HEIGHT - TITLE_BAND - 16, 0x80000000), listX, listY);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    // The panel starts 14 + 327 + 12 = 353 px into the window and, being 596 wide, ends 9 px short
    // of its right edge.
    rankingPanel_->x = listX + LIST_WIDTH + PANEL_GAP;
    rankingPanel_->y = listY + 2;
    rankingPanel_->setup();
    add(rankingPanel_);
    listGroup_->x = listX;
    listGroup_->y = listY;
    listGroup_->setup();
    auto [bar, close] = window.mountList(*this, listGroup_);
    barGroup_ = bar;
    close_ = close;
    RaidWindow::moveOn({back, rankingPanel_, listGroup_, barGroup_, close_});
}

void RaidRankingDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

/*
 * Paints the credits into a single bitmap and lays a live close button over it. The constructor
 * starts loading the two pictures, and isLoaded stays false until they have arrived, because
 * create takes them from loads_ while it composes the window. The credit lines are baked into the
 * canvas, so a change of text needs a new dialog.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/CreditInfoDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/menu/OptionWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

CreditInfoDialog::CreditInfoDialog()
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_close", loads_->into("txt_close"));
}

void CreditInfoDialog::show() { ZoUtil::pushState(std::make_shared<CreditInfoDialog>()); }

bool CreditInfoDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void CreditInfoDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText("option.menu.credit"), loads_->get("dotline"));
    // The first line starts 30 below the title band and the second 44 below the first.
    double y = window.y + SocialWindow::TITLE_BAND + 30;
    for (const char* key : {"option.menu.credit.quillmarn", "option.menu.credit.luckiest_guy"}) {
        // The field is 40 narrower than the window and placed 20 in, so its centred text sits on
        // the window's middle.
        auto line = gc::text(24, WINDOW_WIDTH - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(canvas, *line, GameSetting::getUIText(key), window.x + 20, y);
        y += 44;
    }
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);
    close_ = OptionWindow::closeButton(window, loads_->get("txt_close"));
    add(close_);
    setHardwareBackKeyButton(close_);
    CommonUIDesc::moveonSprite(back, 1);
    CommonUIDesc::moveonSprite(close_, 1);
}

void CreditInfoDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

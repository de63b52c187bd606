/*
 * Shows the free and the paid part of the premium currency as two lines of text. show() pushes the
 * dialog as a state, and drawWindow() reads both amounts from the shared user data while it draws,
 * so they are the balances of that moment.
 */
#include "tav/shop/MetalInfoDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/PanelCanvas.h"

namespace tav {

namespace dc = panelcanvas;

namespace {

constexpr int TITLE_LINE = 70;
constexpr int BAND_BOTTOM = 260;

ShopDialog::Look infoLook()
{
    ShopDialog::Look look;
    look.width = MetalInfoDialog::WINDOW_WIDTH;
    look.height = MetalInfoDialog::WINDOW_HEIGHT;
    look.cancelCaption = "txt_close";
    // There is nothing to decide here, so the look asks for a close button only and the
    // constructor passes an empty callback.
    look.closeOnly = true;
    return look;
}

} // namespace

MetalInfoDialog::MetalInfoDialog()
    : ShopDialog(infoLook(), {})
{
}

std::shared_ptr<MetalInfoDialog> MetalInfoDialog::show()
{
    auto dialog = std::make_shared<MetalInfoDialog>();
    ZoUtil::pushState(dialog);
    return dialog;
}

void MetalInfoDialog::drawWindow(plat::Bitmap& window)
{
    drawRules(window, {TITLE_LINE, BAND_BOTTOM});
    drawBand(window, TITLE_LINE + 4, BAND_BOTTOM - TITLE_LINE - 4);
    auto title = dc::text(37, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(window, *title, GameSetting::getUIText("option.menu.metal"), 10, (TITLE_LINE - title->height()) / 2);
    auto& user = UserDataWrapper::wrapper;
    shownFree_ = GameSetting::replaceFirst(GameSetting::getUIText("option.menu.metal.free"), "%1", std::to_string(user.getFreeMetal()));
    shownPaid_ = GameSetting::replaceFirst(GameSetting::getUIText("option.menu.metal.charge"), "%1",
                                           std::to_string(user.getChargeMetal()));
    auto line = dc::text(33, WINDOW_WIDTH - 120, 0xFFFFFFFF, plat::TextAlign::LEFT);
    // One text field serves both lines in turn, at y 100 and y 170, both inside the band that ends
    // at 260.
    dc::place(window, *line, shownFree_, 100, TITLE_LINE + 30);
    dc::place(window, *line, shownPaid_, 100, TITLE_LINE + 100);
}

} // namespace tav

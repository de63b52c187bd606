/*
 * Asks the player to confirm charging a device, showing the uses before and after, the price and
 * the amount of currency held. show builds the dialog and pushes it as a state; the constructor
 * requests the pictures, and create paints the window once they can be read back. The dialog
 * itself neither charges nor takes payment: the choice goes to the caller's callback through
 * answer.
 */
#include "tav/world/ChargeUnlockingDeviceConfirmDialog.h"

#include "tav/world/WorldFrame.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <tuple>

namespace tav {

using zokr::Zo;

// The names given here are the keys create uses to get the pictures back, so the two must stay in
// step.
ChargeUnlockingDeviceConfirmDialog::ChargeUnlockingDeviceConfirmDialog(int32_t deviceId, Callback callback)
    : deviceId_(deviceId)
    , answer_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_run", loads_->into("txt_run"));
    UiPorts::assetSource().loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

std::shared_ptr<ChargeUnlockingDeviceConfirmDialog> ChargeUnlockingDeviceConfirmDialog::show(int32_t deviceId,
                                                                                               Callback callback)
{
    auto dialog = std::make_shared<ChargeUnlockingDeviceConfirmDialog>(deviceId, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

// Waits for the dialog's own pictures as well as for whatever the base state loads.
bool ChargeUnlockingDeviceConfirmDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void ChargeUnlockingDeviceConfirmDialog::create()
{
    ForeDrawingLayer fore;
    // Must come before any drawing, as the fonts and built-in pictures used below come from there.
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const auto device = UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(deviceId_);
    const auto rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    // Missing device or rule data gives zeros instead of a failure.
    usesBefore_ = device ? device->restUsableNum : 0;
    // A charge is shown as filling up to the maximum, not as adding to what is left: with a
    // maximum of 5 the dialog shows 5 whatever the count before.
    usesAfter_ = rule ? rule->challengeCubeUnlockingDeviceMaxUsableNum : 0;
    price_ = rule ? rule->challengeCubeUnlockingDeviceChargePrice : 0;

    // Covers the whole screen and is added first, ahead of the window and the buttons.
    plat::Bitmap veil(int(Zo::width), int(Zo::height), VEIL_COLOR);
    auto veilSprite = std::make_shared<zokr::ZoSprite>(0, 0);
    veilSprite->load(veil);
    add(veilSprite);

    plat::Bitmap window = WorldFrame::make("mat_unit", 15, 15, 2, 2, WINDOW_WIDTH, WINDOW_HEIGHT);
    // Without a frame picture a plain dark window of the same size takes its place, so all
    // positions below still hold.
    if (window.empty())
        window = plat::Bitmap(WINDOW_WIDTH, WINDOW_HEIGHT, 0xFF303030);
    // Each text is as wide as the window and centred in it, so the x offset given to stamp moves
    // the text's middle away from the window's middle: -60 for the old count, 60 for the new one.
    auto text = [](const std::string& content, const std::string& font, double size, uint32_t color) {
        UiTextStyle style;
        style.font = font;
        style.size = size;
        style.width = WINDOW_WIDTH;
        style.color = color;
        style.align = plat::TextAlign::CENTER;
        return UiTextFields::make(style, content);
    };
    UiCanvas::stamp(window, *text(GameSetting::getUIText("challenge.cube.confirm.charge"), CommonUIDesc::gothicFontName, 33,
                                  0xFFFFFFFF),
                    LayoutManager::CENTER_TOP, 0, 14);
    // The lines are decoration and are left out if the picture is missing. Each is stretched to
    // leave 3 pixels free on both sides; the lower one starts 2 pixels above the 109 pixel band
    // behind the buttons.
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(WINDOW_WIDTH - 6, dotline->height());
        window.copyPixels(line, line.rect(), 3, 62, true);
        window.copyPixels(line, line.rect(), 3, WINDOW_HEIGHT - 111, true);
    }
    // A faint dark band behind the two counts. The last argument blends it over the window, here
    // and in the copies below.
    window.copyPixels(plat::Bitmap(190, 55, 0x26000000), plat::PixelRect{0, 0, 190, 55}, (WINDOW_WIDTH - 190) / 2, 76, true);
    UiCanvas::stamp(window, *text(std::to_string(usesBefore_), CommonUIDesc::titleFontName, 40, 0xFFFFFFFF),
                    LayoutManager::CENTER_TOP, -60, 80);
    // The arrow is centred by its own width, so it stays between the two counts if the picture
    // changes size.
    const auto arrow = CommonUIDesc::builtIn("status_arrow1");
    window.copyPixels(arrow->bitmap, arrow->bitmap.rect(), (WINDOW_WIDTH - arrow->bitmap.width()) / 2, 94, true);
    UiCanvas::stamp(window, *text(std::to_string(usesAfter_), CommonUIDesc::titleFontName, 40, 0xFFFFF04C),
                    LayoutManager::CENTER_TOP, 60, 80);
    UiCanvas::stamp(window, *text(GameSetting::getUIText("confirm.use.metal"), CommonUIDesc::gothicFontName, 23, 0xFFFFFFFF),
                    LayoutManager::CENTER_TOP, 0, 140);
    window.copyPixels(plat::Bitmap(174, 55, 0x26000000), plat::PixelRect{0, 0, 174, 55}, (WINDOW_WIDTH - 174) / 2, 170, true);
    UiCanvas::stamp(window, *text(CommonUIDesc::getNumStringCommas(price_), CommonUIDesc::numberFontName, 30, 0xFFFFFFFF),
                    LayoutManager::CENTER_TOP, 14, 178);
    // The amount held is read when the dialog is created and isn't updated while it is open.
    UiCanvas::stamp(window,
                    *text(GameSetting::replaceFirst(GameSetting::getUIText("confirm.has.metal"), "%1",
                                       CommonUIDesc::getNumStringCommas(UserDataWrapper::wrapper.getMetal())),
                          CommonUIDesc::gothicFontName, 20, 0xFFFFFFFF),
                    LayoutManager::CENTER_TOP, 0, 232);
    window.copyPixels(plat::Bitmap(WINDOW_WIDTH, 109, 0x40000000), plat::PixelRect{0, 0, WINDOW_WIDTH, 109}, 0,
                      WINDOW_HEIGHT - 109, true);
    // Everything painted so far is measured from the window's corner. The buttons are separate
    // sprites placed on the screen, so their positions need this offset added.
    const double windowX = (Zo::width - WINDOW_WIDTH) / 2;
    const double windowY = (Zo::height - WINDOW_HEIGHT) / 2;
    auto windowSprite = std::make_shared<zokr::ZoSprite>(windowX, windowY);
    windowSprite->load(window);
    add(windowSprite);

    // Both buttons share one handler and differ only in the choice number they pass to it.
    std::tie(runButton_, cancelButton_)
        = PlateButton::makeConfirmation(loads_->get("txt_run"), loads_->get("txt_cancel"), BUTTON_WIDTH, BUTTON_HEIGHT,
                                        ButtonBase::TYPE_OFF, guard([this](int choice) { answer(choice); }));
    // The two places lie 32 pixels in from the window's left and right edges, and the buttons end
    // 16 pixels above its bottom edge.
    PlateButton::placeConfirmation(*runButton_, *cancelButton_, windowX + 32, windowX + WINDOW_WIDTH - 32 - BUTTON_WIDTH,
                                   windowY + WINDOW_HEIGHT - 16 - BUTTON_HEIGHT);
    add(runButton_);
    add(cancelButton_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

// The choice is passed on unchanged, along with the dialog itself; what it leads to is up to the
// callback given to show.
void ChargeUnlockingDeviceConfirmDialog::answer(int choice)
{
    answer_.give(*this, choice);
}

// Releases the dialog's own pictures first, then lets the base state clean up.
void ChargeUnlockingDeviceConfirmDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

/*
 * Builds a modal question whose texts and icon depend on which of three payments applies: ticket,
 * coins or premium currency. The constructor starts the picture loads, isLoaded holds until they
 * are done, and create then paints everything but the buttons into one window bitmap. Both buttons
 * lead to answer, which hands the choice to the stored ConfirmationAnswer. The amounts held are
 * read once in create, so the window does not follow later changes of the balance.
 */
#include "tav/gacha/GachaConfirmDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <tuple>

namespace tav {

using zokr::Zo;
namespace gc = gachacanvas;

namespace {

// The dark band runs from 62 to 248 in window coordinates; the description, the use line, the
// price box and the holdings line are all placed from its top.
constexpr int BAND_TOP = 62;
constexpr int BAND_BOTTOM = 248;
constexpr int PRICE_BOX_WIDTH = 240;
constexpr int PRICE_BOX_HEIGHT = 55;

std::string ticketPicture(int32_t kind) { return "gachaticket_" + std::to_string(kind); }

std::string withAmount(const std::string& key, int32_t amount)
{
    // Replaces the first %1 of the localised line with the amount, digits grouped by commas.
    return GameSetting::replaceFirst(GameSetting::getUIText(key), "%1", CommonUIDesc::getNumStringCommas(amount));
}

} // namespace

// A ticket play wins over paidWithCoins, so at most one of the two flags is set and create can
// test them in turn.
GachaConfirmDialog::GachaConfirmDialog(std::string name, bool isPlayTicket, int32_t ticketId, bool useOnlyChargeMetal,
                                       int32_t price, Callback callback, bool paidWithCoins)
    : name_(std::move(name))
    , isPlayTicket_(isPlayTicket)
    , ticketId_(ticketId)
    , useOnlyChargeMetal_(useOnlyChargeMetal)
    , price_(price)
    , answer_(std::move(callback))
    , paidWithCoins_(paidWithCoins && !isPlayTicket)
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_run", loads_->into("txt_run"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
    // Only kinds above 1 have their picture loaded; create takes the icons of the others from the
    // packaged pictures. Kind 3, for example, loads gachaticket_3, and create looks it up under
    // that same name.
    if (isPlayTicket_ && ticketId_ > 1)
        assets.loadUI(ticketPicture(ticketId_), loads_->into(ticketPicture(ticketId_)));
}

std::shared_ptr<GachaConfirmDialog> GachaConfirmDialog::show(const std::string& name, bool isPlayTicket, int32_t ticketId,
                                                             bool useOnlyChargeMetal, int32_t price, Callback callback,
                                                             bool paidWithCoins)
{
    // Has to be owned by a shared_ptr before it is pushed, because create calls shared_from_this.
    auto dialog = std::make_shared<GachaConfirmDialog>(name, isPlayTicket, ticketId, useOnlyChargeMetal, price,
                                                       std::move(callback), paidWithCoins);
    ZoUtil::pushState(dialog);
    return dialog;
}

// create reads the loaded pictures once and never repaints, so they have to be in before it runs.
bool GachaConfirmDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void GachaConfirmDialog::create()
{
    // Lives until create returns, so the veil, the window and the buttons are all made while it is
    // in force.
    ForeDrawingLayer fore;
    // Comes first because the lines below use the kit's fonts and packaged pictures.
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const auto& user = UserDataWrapper::wrapper;
    desc_ = GameSetting::replaceFirst(GameSetting::getUIText("gacha.confirm.desc"), "%1", name_);
    priceText_ = CommonUIDesc::getNumStringCommas(price_);
    std::optional<plat::Bitmap> icon;
    if (isPlayTicket_) {
        use_ = GameSetting::getUIText("confirm.use.ticket");
        has_ = GameSetting::getUIText("gacha.confirm.ticket." + std::to_string(ticketId_));
        // Kind 1 gives gachaticket_slv, kind 3 gives gachaticket_3, and 0 gives plain gachaticket.
        icon_ = ticketId_ == 1 ? "gachaticket_slv" : ticketId_ > 1 ? ticketPicture(ticketId_) : "gachaticket";
        if (ticketId_ > 1) {
            // Without a loaded picture the icon stays empty and the price box shows the number
            // alone.
            if (const auto loaded = loads_->get(icon_))
                icon = *loaded;
        } else {
            icon = gc::builtIn(icon_);
        }
    } else if (paidWithCoins_) {
        use_ = GameSetting::getUIText("confirm.use.money");
        has_ = withAmount("confirm.has.money", user.getMoney());
        icon_ = "money";
        icon = gc::builtIn(icon_);
    } else {
        use_ = GameSetting::getUIText(useOnlyChargeMetal_ ? "confirm.use.metal.charge" : "confirm.use.metal");
        has_ = useOnlyChargeMetal_ ? withAmount("confirm.has.metal.charge", user.getChargeMetal())
                                   : withAmount("confirm.has.metal", user.getMetal());
        icon_ = "magicstone";
        icon = gc::builtIn(icon_);
    }

    // Covers the whole screen and is added before the window, so it lies beneath it.
    auto veil = std::make_shared<zokr::ZoSprite>(0, 0);
    veil->load(plat::Bitmap(int(Zo::width), int(Zo::height), VEIL_COLOR));
    add(veil);

    plat::Bitmap window = gc::frame("mat_unit", 15, 15, 2, 2, WINDOW_WIDTH, WINDOW_HEIGHT, 0xFF303030);
    // Draws a line centred in a field 40 px narrower than the window, set 20 px in from the left.
    // It paints into window, so the calls must come before the bitmap is loaded into its sprite.
    auto centred = [&](const std::string& text, double size, uint32_t color, double y, const std::string& font = "") {
        auto field = gc::text(text, size, WINDOW_WIDTH - 40, color, plat::TextAlign::CENTER, gc::Glow::NONE, font);
        gc::drawAt(window, *field, 20, y);
    };
    centred(GameSetting::getUIText("gacha.confirm.title"), 33, 0xFFFFFFFF, 14, CommonUIDesc::titleFontName);
    window.copyPixels(plat::Bitmap(WINDOW_WIDTH - 6, BAND_BOTTOM - BAND_TOP, 0x40000000),
                      plat::PixelRect{0, 0, WINDOW_WIDTH - 6, BAND_BOTTOM - BAND_TOP}, 3, BAND_TOP, true);
    gc::dotLine(window, loads_->get("dotline"), 3, BAND_TOP, WINDOW_WIDTH - 6);
    gc::dotLine(window, loads_->get("dotline"), 3, BAND_BOTTOM, WINDOW_WIDTH - 6);
    centred(desc_, 24, 0xFFFFFFFF, BAND_TOP + 10);
    centred(use_, 21, 0xFFFFFFFF, BAND_TOP + 50);
    // The box starts at (560 - 240) / 2 = 160 and 62 + 82 = 144, and ends at 199, which puts the
    // holdings line at 207, still inside the band.
    const int boxX = (WINDOW_WIDTH - PRICE_BOX_WIDTH) / 2;
    const int boxY = BAND_TOP + 82;
    window.copyPixels(plat::Bitmap(PRICE_BOX_WIDTH, PRICE_BOX_HEIGHT, 0x66000000),
                      plat::PixelRect{0, 0, PRICE_BOX_WIDTH, PRICE_BOX_HEIGHT}, boxX, boxY, true);
    if (icon)
        gc::drawAt(window, *icon, boxX + 8, boxY + (PRICE_BOX_HEIGHT - icon->height()) / 2.0);
    // The field is 240 - 70 = 170 wide and starts 58 px into the box, so the right-aligned number
    // ends near 228, 12 px short of the box's edge, and leaves the left side to the icon.
    auto price = gc::text(priceText_, 30, PRICE_BOX_WIDTH - 70, 0xFFFFFFFF, plat::TextAlign::RIGHT, gc::Glow::NONE,
                          CommonUIDesc::numberFontName);
    gc::drawAt(window, *price, boxX + 58, boxY + (PRICE_BOX_HEIGHT - price->textHeight()) / 2);
    centred(has_, 20, isPlayTicket_ ? TICKET_NOTE_COLOR : 0xFFFFFFFF, boxY + PRICE_BOX_HEIGHT + 8);

    const double windowX = (Zo::width - WINDOW_WIDTH) / 2;
    const double windowY = (Zo::height - WINDOW_HEIGHT) / 2;
    auto windowSprite = std::make_shared<zokr::ZoSprite>(windowX, windowY);
    windowSprite->load(window);
    add(windowSprite);

    // Both buttons share one callback and differ only in the choice they pass.
    std::tie(runButton_, cancelButton_)
        = PlateButton::makeConfirmation(loads_->get("txt_run"), loads_->get("txt_cancel"), BUTTON_WIDTH, BUTTON_HEIGHT,
                                        ButtonBase::TYPE_NORMAL, guard([this](int choice) { answer(choice); }));
    // Within the window the two places start at 40 and at 560 - 40 - 210 = 310, which leaves 60 px
    // between them. Their top is at 348 - 12 - 81 = 255, 7 px below the band.
    PlateButton::placeConfirmation(*runButton_, *cancelButton_, windowX + 40, windowX + WINDOW_WIDTH - 40 - BUTTON_WIDTH,
                                   windowY + WINDOW_HEIGHT - 12 - BUTTON_HEIGHT);
    add(runButton_);
    add(cancelButton_);
    // The back key acts through the cancel button, so it needs no answer path of its own.
    setHardwareBackKeyButton(cancelButton_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

void GachaConfirmDialog::answer(int choice)
{
    answer_.give(*this, choice);
}

void GachaConfirmDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

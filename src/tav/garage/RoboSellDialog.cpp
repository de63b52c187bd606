/*
 * Asks whether a robo is to be sold, showing its card and price, and hands the choice to the
 * caller's callback; it sells nothing itself. The constructor starts the loads, and create()
 * paints the window, price included, into one full-screen bitmap. The card and the two buttons are
 * separate sprites above it. The card may arrive before or after create(), and whichever comes
 * second draws it.
 */
#include "tav/garage/RoboSellDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <cmath>
#include <tuple>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// Heights are measured from the window's top edge. The card area lies between the two lines and is
// 250 - 62 = 188 high.
constexpr int TITLE_LINE = 62;
constexpr int CARD_LINE = 250;
constexpr int BAND_HEIGHT = 105;
constexpr int CARD_AREA_HEIGHT = CARD_LINE - TITLE_LINE;

} // namespace

RoboSellDialog::RoboSellDialog(std::shared_ptr<RoboDataWrapper> robo, Callback callback)
    : robo_(std::move(robo))
    , answer_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_run", loads_->into("txt_run"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
    // The card is not waited for: the price and the buttons work before it arrives.
    UiPorts::assetSource().loadCard(robo_->roboId(), guard([this](const UiLoads::Picture& picture) {
        // Before create() there is no sprite to draw on, so the picture is just kept; create()
        // draws it later.
        card_ = picture;
        if (cardSprite_)
            drawCard(card_);
    }));
}

std::shared_ptr<RoboSellDialog> RoboSellDialog::show(std::shared_ptr<RoboDataWrapper> robo, Callback callback)
{
    auto dialog = std::make_shared<RoboSellDialog>(std::move(robo), std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RoboSellDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

// Needs cardSprite_ and the window position, so it may run once create() has set them. A missing
// or empty picture leaves the sprite blank. A face 150 high starts (188 - 150) / 2 = 19 below the
// title line.
void RoboSellDialog::drawCard(const std::shared_ptr<const plat::Bitmap>& picture)
{
    if (!picture || picture->empty())
        return;
    const plat::Bitmap face = StockCardSprite::stampedPicture(*picture, *robo_);
    cardSprite_->load(face);
    cardSprite_->x = windowX_ + (WINDOW_WIDTH - face.width()) / 2.0;
    cardSprite_->y = windowY_ + TITLE_LINE + (CARD_AREA_HEIGHT - face.height()) / 2.0;
}

void RoboSellDialog::create()
{
    // Read before the layer is changed and kept for answer(). Opened from a robo panel, the dialog
    // finds the fore layer here.
    savedLayer_ = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Rounded down to whole pixels, so the window copied at int positions lines up with the card
    // and buttons placed from the same values: a leftover of 101 gives 50.
    windowX_ = std::floor((Zo::width - WINDOW_WIDTH) / 2);
    windowY_ = std::floor((Zo::height - WINDOW_HEIGHT) / 2);

    plat::Bitmap cover(int(Zo::width), int(Zo::height), COVER);
    // The frame over a solid fill, so that the screens below do not show through the window.
    plat::Bitmap window(WINDOW_WIDTH, WINDOW_HEIGHT);
    gc::drawAt(window, gc::box(WINDOW_WIDTH - 8, WINDOW_HEIGHT - 8, WINDOW_FILL), 4, 4);
    gc::drawAt(window, gc::frame("mat_unit", 15, WINDOW_WIDTH, WINDOW_HEIGHT), 0, 0);
    const int bandTop = WINDOW_HEIGHT - BAND_HEIGHT;
    gc::drawAt(window, gc::frame("mat_unit_black2", 15, WINDOW_WIDTH - 12, BAND_HEIGHT - 6), 6, bandTop, 0.6);
    // The lines are an ornament: without the picture the window is drawn without them.
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(WINDOW_WIDTH - 12, std::max(2, dotline->height()));
        for (int at : {TITLE_LINE, CARD_LINE, bandTop - 4})
            gc::drawAt(window, line, 6, at);
    }
    auto title = gc::text(28, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(window, *title, GameSetting::getUIText("confirm.title.sell"), 10, (TITLE_LINE - title->height()) / 2);
    auto coin = gc::text(22, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(window, *coin, GameSetting::getUIText("confirm.sell.coin"), 10, CARD_LINE + 10);
    // The price box follows the height of the text above it, so that text has to be placed first.
    // A text 26 high gives 250 + 16 + 26 + 10 = 302.
    const int boxY = CARD_LINE + 16 + int(coin->textHeight()) + 10;
    const int boxW = 300;
    const int boxX = (WINDOW_WIDTH - boxW) / 2;
    gc::drawAt(window, gc::frame("mat_black", 8, boxW, 40), boxX, boxY);
    if (const auto money = CommonUIDesc::builtIn("money"); money && !money->bitmap.empty())
        gc::drawAt(window, money->bitmap, boxX + 8, boxY + (40 - money->bitmap.height()) / 2.0);
    shownPrice_ = CommonUIDesc::getNumStringCommas(robo_->getPrice());
    // The field is 300 - 60 = 240 wide and starts 48 into the box, clear of the coin picture, so
    // the right-aligned digits end 12 short of the box's right edge.
    auto price = gc::text(28, boxW - 60, 0xFFFFFFFF, plat::TextAlign::RIGHT, false, CommonUIDesc::numberFontName);
    gc::place(window, *price, shownPrice_, boxX + 48, boxY + (40 - price->height()) / 2);
    // From here the window is part of the cover; later changes to it would not show.
    cover.copyPixels(window, window.rect(), int(windowX_), int(windowY_), true);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(cover);
    add(back);

    // Added even while the card is missing, so that a late picture has a sprite to go to, and
    // after the background, so that it lies above it.
    cardSprite_ = std::make_shared<zokr::ZoSprite>(0, 0);
    add(cardSprite_);
    drawCard(card_);

    std::tie(run_, cancel_) = PlateButton::makeConfirmation(loads_->get("txt_run"), loads_->get("txt_cancel"), BUTTON_WIDTH,
                                                            BUTTON_HEIGHT, ButtonBase::TYPE_OFF,
                                                            guard([this](int choice) { answer(choice); }));
    PlateButton::placeConfirmation(*run_, *cancel_, windowX_ + 30, windowX_ + WINDOW_WIDTH - 30 - BUTTON_WIDTH, windowY_ + bandTop + (BAND_HEIGHT - BUTTON_HEIGHT) / 2.0 - 2);
    add(run_);
    add(cancel_);
    // The casts give the three parts one common type, which the braced list needs. The card sprite
    // is not among them.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(run_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// Both buttons end here; the layer saved in create() goes along with the choice.
void RoboSellDialog::answer(int choice)
{
    answer_.give(*this, choice, savedLayer_);
}

void RoboSellDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

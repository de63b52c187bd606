/*
 * Asks the player to confirm a payment and reports the choice; it shows the price but neither
 * checks nor charges it. The constructor requests three pictures, isLoaded() holds the dialog back
 * until they are in, and create() then builds the screen. The fixed content is painted into one
 * bitmap, with the two buttons as separate entities on top. A press goes through answer() to
 * answer_, which pops the dialog and then runs the caller's callback.
 */
#include "tav/ui/ConsumeMoneyDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/Matrix2D.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tav {

using zokr::Zo;

namespace {

constexpr int PRICE_BOX_WIDTH = 320;
constexpr int PRICE_BOX_HEIGHT = 56;

// Rounds the position to whole pixels, so a half pixel left over from centring doesn't blur the
// picture.
void drawAt(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y, double alpha = 1)
{
    plat::DrawOptions options;
    options.color.alphaMultiplier = alpha;
    canvas.draw(picture, plat::Matrix2D::translation(std::round(x), std::round(y)), options);
}

plat::Bitmap frame(const char* name, int corner, int w, int h)
{
    return ScaledBitmap::createScale9GridBitmapData(name, corner, corner, 2, 2, w, h);
}

// Reads the body font name when called, so CommonUIDesc must be initialised first; create() sees
// to that before making any text.
std::shared_ptr<plat::TextField> text(double size, double width, uint32_t color, const std::string& value)
{
    UiTextStyle style;
    style.font = CommonUIDesc::gothicFontName;
    style.size = size;
    style.width = width;
    style.color = color;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style, value);
}

} // namespace

// Loading starts here, before the dialog is pushed. The button captions are pictures fetched per
// locale, while the dotted line is the same for every language.
ConsumeMoneyDialog::ConsumeMoneyDialog(std::string message, std::string desc, int32_t price, Callback callback)
    : message_(std::move(message))
    , desc_(std::move(desc))
    , price_(price)
    , answer_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_run", loads_->into("txt_run"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

// The message and description are text keys, not finished sentences; create() looks them up.
std::shared_ptr<ConsumeMoneyDialog> ConsumeMoneyDialog::show(const std::string& message, const std::string& desc,
                                                             int32_t price, Callback callback)
{
    auto dialog = std::make_shared<ConsumeMoneyDialog>(message, desc, price, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool ConsumeMoneyDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void ConsumeMoneyDialog::create()
{
    // The default layer is a global that affects what is built from here on, so it must be set
    // back before create() ends. An early return added in between would leave it on the front
    // layer.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Rounding down keeps the window on whole pixels: a spare width of 301 gives 150. The later
    // int() conversions then lose nothing, and buttons and painted window share the same origin.
    const double wx = std::floor((Zo::width - WINDOW_WIDTH) / 2);
    const double wy = std::floor((Zo::height - WINDOW_HEIGHT) / 2);
    const int bandTop = WINDOW_HEIGHT - BAND_HEIGHT;

    plat::Bitmap cover(int(Zo::width), int(Zo::height), COVER);
    plat::Bitmap window(WINDOW_WIDTH, WINDOW_HEIGHT);
    // Later drawings cover earlier ones, so the order counts: body, frame, band, line, texts. The
    // body is inset by 4 on each side to stay within the frame's outer edge.
    drawAt(window, plat::Bitmap(WINDOW_WIDTH - 8, WINDOW_HEIGHT - 8, 0xF0283440), 4, 4);
    drawAt(window, frame("mat_unit", 15, WINDOW_WIDTH, WINDOW_HEIGHT), 0, 0);
    drawAt(window, frame("mat_unit_black2", 15, WINDOW_WIDTH - 12, BAND_HEIGHT - 6), 6, bandTop, 0.6);
    // The line is decoration: without its picture the dialog is still complete. It is stretched to
    // the band's width and kept at least 2 high.
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty())
        drawAt(window, dotline->scaled(WINDOW_WIDTH - 12, std::max(2, dotline->height())), 6, bandTop - 4);

    auto title = text(28, WINDOW_WIDTH - 20, 0xFFFFFFFF, UiPorts::textSource().getUIText(message_));
    UiCanvas::stamp(window, *title, LayoutManager::CENTER_TOP, 0, 18);
    auto desc = text(20, 500, 0xFFCEF2F2, UiPorts::textSource().getUIText(desc_));
    UiCanvas::stamp(window, *desc, LayoutManager::CENTER_TOP, 0, 70);
    auto caption = text(22, WINDOW_WIDTH - 20, 0xFFFFFFFF, UiPorts::textSource().getUIText("garage.combine.confirm.money"));
    UiCanvas::stamp(window, *caption, LayoutManager::CENTER_TOP, 0, 138);

    const double boxX = (WINDOW_WIDTH - PRICE_BOX_WIDTH) / 2.0;
    const double boxY = 178;
    drawAt(window, frame("mat_black", 8, PRICE_BOX_WIDTH, PRICE_BOX_HEIGHT), boxX, boxY);
    // The icon is centred by its real height; one 32 high sits (56 - 32) / 2 = 12 below the top of
    // the box.
    if (const auto money = CommonUIDesc::builtIn("money_32x32"); money && !money->bitmap.empty())
        drawAt(window, money->bitmap, boxX + 12, boxY + (PRICE_BOX_HEIGHT - money->bitmap.height()) / 2.0);
    shownPrice_ = CommonUIDesc::getNumStringCommas(price_);
    UiTextStyle priceStyle;
    priceStyle.font = CommonUIDesc::headlineFontName;
    priceStyle.size = 30;
    // The field is 250 wide and starts 56 into the box, to the right of the icon. It ends at 306
    // of 320, leaving a margin of 14 after the right-aligned price.
    priceStyle.width = PRICE_BOX_WIDTH - 70;
    priceStyle.color = 0xFFFFFFFF;
    priceStyle.align = plat::TextAlign::RIGHT;
    priceStyle.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto price = UiTextFields::make(priceStyle, shownPrice_);
    price->setPosition(std::round(boxX + 56), std::round(boxY + (PRICE_BOX_HEIGHT - price->textHeight()) / 2 - 2));
    price->drawOnto(window);
    cover.copyPixels(window, window.rect(), int(wx), int(wy), true);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(cover);
    add(back);

    std::tie(run_, cancel_) = PlateButton::makeConfirmation(loads_->get("txt_run"), loads_->get("txt_cancel"), BUTTON_WIDTH,
                                                            BUTTON_HEIGHT, ButtonBase::TYPE_NORMAL,
                                                            guard([this](int choice) { answer(choice); }));
    // Leaves 30 between each outer button edge and the window edge, and centres the buttons in the
    // band, raised by 2. These are screen coordinates, hence the added wx and wy, unlike the
    // window-relative ones used for painting.
    PlateButton::placeConfirmation(*run_, *cancel_, wx + 30, wx + WINDOW_WIDTH - 30 - BUTTON_WIDTH, wy + bandTop + (BAND_HEIGHT - BUTTON_HEIGHT) / 2.0 - 2);
    add(run_);
    add(cancel_);
    // All three parts get the same entry type, so the buttons rise in step with the band painted
    // beneath them.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(run_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
}

void ConsumeMoneyDialog::answer(int choice)
{
    // No layer is handed over, because create() has already reset the default drawing layer.
    answer_.give(*this, choice);
}

void ConsumeMoneyDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

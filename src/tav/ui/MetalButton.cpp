/*
 * Draws the balance button's face: the picture with a fitted number over it. The constructor
 * places the button, prepares one reusable text field and requests the picture, but draws nothing
 * itself; setValue composes the whole face each time.
 */
#include "tav/ui/MetalButton.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelParts.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace {

constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
constexpr const char* PICTURE = "btn_jem";
// The balance stands centred between the gem at the picture's left end and the button's 8 px margin.
constexpr double VALUE_LEFT = 38;
// Leaves 117 - 38 = 79 px for the number.
constexpr double VALUE_RIGHT = MetalButton::WIDTH - 8;

} // namespace

MetalButton::MetalButton(double offset)
    : ButtonBase(CANVAS_WIDTH - WIDTH - offset, 4)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    UiTextStyle style;
    style.width = VALUE_RIGHT - VALUE_LEFT;
    style.font = CommonUIDesc::titleFontName;
    style.size = 24;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    value_ = UiTextFields::make(style);
    UiPorts::assetSource().loadLocaleUI(PICTURE, loads_->into(PICTURE));
}

bool MetalButton::isLoaded() const { return loads_->done(); }

void MetalButton::setValue(int amount)
{
    plat::Bitmap face(WIDTH, HEIGHT);
    // The picture is read at this moment, so a call before isLoaded is true draws the number
    // alone, and setValue has to be called again afterwards.
    if (const auto picture = loads_->get(PICTURE))
        face.draw(*picture);
    // The fit comes before the positioning because its result is added to the number's y.
    const double lower = PanelParts::fitNumber(*value_, CommonUIDesc::getNumStringCommas(amount), VALUE_RIGHT - VALUE_LEFT);
    value_->setHeight(36);
    value_->setPosition(VALUE_LEFT, 6 + lower);
    value_->drawOnto(face);
    showFace(face);
}

} // namespace tav

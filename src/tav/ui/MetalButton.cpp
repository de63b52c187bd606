#include "tav/ui/MetalButton.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace {

constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
constexpr const char* PICTURE = "btn_jem";

} // namespace

MetalButton::MetalButton(double offset)
    : ButtonBase(CANVAS_WIDTH - WIDTH - offset, 4)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    UiTextStyle style;
    style.width = WIDTH - 36;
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
    if (const auto picture = loads_->get(PICTURE))
        face.draw(*picture);
    UiTextFields::setText(*value_, CommonUIDesc::getNumStringCommas(amount));
    value_->setHeight(36);
    value_->setPosition(WIDTH - 8 - value_->width(), 6);
    value_->drawOnto(face);
    showFace(face);
}

} // namespace tav

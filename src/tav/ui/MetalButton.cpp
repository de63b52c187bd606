#include "tav/ui/MetalButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace {

constexpr double CANVAS_WIDTH = 1136;

} // namespace

MetalButton::MetalButton(double offset)
    : ButtonBase(CANVAS_WIDTH - WIDTH - offset, 4)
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
    UiPorts::assetSource().loadLocaleUI("btn_jem", [load = load_](const UiAssets::Picture& picture) {
        load->picture = picture;
        load->arrived = true;
    });
}

void MetalButton::setValue(int amount)
{
    plat::Bitmap face(WIDTH, HEIGHT);
    if (load_->picture)
        face.draw(*load_->picture);
    UiTextFields::setText(*value_, CommonUIDesc::getNumStringCommas(amount));
    value_->setHeight(36);
    value_->setPosition(WIDTH - 8 - value_->width(), 6);
    value_->drawOnto(face);
    showFace(face);
}

} // namespace tav

/*
 * Paints a planet's rule title and description over a book picture into one bitmap. The picture is
 * requested in the constructor and read in setup(), which does not run again by itself when the
 * load ends.
 */
#include "tav/world/ExtraDescSprite.h"

#include "tav/data/PlanetDefWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/GlowFilter.h"

namespace tav {

ExtraDescSprite::ExtraDescSprite()
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("mat_book", loads_->into("mat_book"));
}

bool ExtraDescSprite::isLoaded() const { return loads_->done(); }

void ExtraDescSprite::setup(const PlanetDefWrapper& planet)
{
    // Without a def both texts become empty and the panel is hidden. The face is still redrawn, so
    // no text of an earlier planet remains in it.
    visible = planet.def && planet.existRuleDesc();
    title_ = planet.def ? planet.getRuleTitle() : "";
    desc_ = planet.def ? planet.getRuleDesc() : "";
    plat::Bitmap face(WIDTH, HEIGHT, 0);
    if (const auto book = loads_->get("mat_book"))
        face.copyPixels(*book, book->rect(), 0, 0, true);
    UiTextStyle style;
    style.width = WIDTH - 8;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 22;
    style.color = TITLE_COLOR;
    style.filter = plat::BitmapFilter(plat::GlowFilter{0x323232, 0.95, 4, 4, 10, 1, false, false});
    auto title = UiTextFields::make(style, title_);
    title->setPosition(8, 0);
    title->drawOnto(face);
    // The same style object serves both texts: the font carries over from the title, and only what
    // differs is set again.
    style.width = WIDTH;
    style.size = 18;
    style.color = 0xFFFFFF;
    style.wordWrap = true;
    style.filter = plat::BitmapFilter(plat::GlowFilter{0x3F3F3F, 0.95, 4, 4, 10, 1, false, false});
    auto desc = UiTextFields::make(style, desc_);
    desc->setPosition(0, 28);
    desc->drawOnto(face);
    overwrite(face);
}

void ExtraDescSprite::setBasePosition(double px, double py)
{
    // The fraction is cut towards zero, and the sprite itself is not moved here.
    baseX = int(px);
    baseY = int(py);
}

void ExtraDescSprite::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav

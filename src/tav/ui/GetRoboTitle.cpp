/*
 * Composes the banner from two sprites: a faint plate and, added after it, a canvas with the
 * caption. The constructor requests the caption pictures, and setup() may run once isLoaded()
 * holds, since it reads the chosen one straight away. The type picks the caption, and the limit
 * break also gets a taller banner with a text line.
 */
#include "tav/ui/GetRoboTitle.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace {

constexpr int BACK_MARGIN = 12;
constexpr double DESC_WIDTH = 538;
constexpr double DESC_SIZE = 21;

} // namespace

const char* GetRoboTitle::captionOf(int type)
{
    switch (type) {
    case TYPE_NEW:
        return "txt_firstget";
    case TYPE_EVOLUTION:
        return "txt_limitbreak";
    case TYPE_GRADE_EVOLUTION:
        return "txt_evocomplet";
    default:
        return "txt_get2";
    }
}

GetRoboTitle::GetRoboTitle() : zokr::ZoGroup(0, 0), loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    // The type is not known until setup(), so the captions of all four are requested; captionOf()
    // serves as the key both here and there.
    for (int type : {TYPE_DEFAULT, TYPE_NEW, TYPE_EVOLUTION, TYPE_GRADE_EVOLUTION})
        UiPorts::assetSource().loadLocaleUI(captionOf(type), loads_->into(captionOf(type)));
}

bool GetRoboTitle::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void GetRoboTitle::setup(int type)
{
    // An out-of-range type is replaced before it is stored, so type() reports the default rather
    // than the value passed in.
    type_ = type >= TYPE_DEFAULT && type <= TYPE_GRADE_EVOLUTION ? type : TYPE_DEFAULT;
    const int h = type_ == TYPE_EVOLUTION ? EVOLUTION_HEIGHT : HEIGHT;
    width = WIDTH;
    height = h;

    // The plate overhangs the banner by 12 px on each side: 532 x 108 for the usual height, placed
    // at -12, -12 so that both share a centre.
    const plat::Bitmap plate = ScaledBitmap::createScale9GridBitmapData(
        "mat_black_blur", 30, 30, 4, 4, WIDTH + 2 * BACK_MARGIN, h + 2 * BACK_MARGIN);
    back_ = std::make_shared<zokr::ZoSprite>(-BACK_MARGIN, -BACK_MARGIN);
    if (!plate.empty())
        back_->load(plate);
    back_->setAlpha(BACK_ALPHA);
    add(back_);

    plat::Bitmap canvas(WIDTH, h);
    if (const auto caption = loads_->get(captionOf(type_)))
        UiCanvas::stamp(canvas, *caption, LayoutManager::CENTER_TOP);
    // The caption holds the top of the canvas and the explanation the bottom, which is what the
    // extra 60 px of height are for.
    if (type_ == TYPE_EVOLUTION) {
        UiTextStyle style;
        style.width = DESC_WIDTH;
        style.font = CommonUIDesc::gothicFontName;
        style.size = DESC_SIZE;
        style.color = 0xFFFFFFFF;
        style.align = plat::TextAlign::CENTER;
        style.wordWrap = true;
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
        auto desc = UiTextFields::make(style, UiPorts::textSource().getUIText("evolution.desc"));
        UiCanvas::stamp(canvas, *desc, LayoutManager::CENTER_BOTTOM);
    }
    front_ = std::make_shared<zokr::ZoSprite>(0, 0);
    front_->load(canvas);
    add(front_);
}

void GetRoboTitle::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

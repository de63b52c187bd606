/*
 * Shows the line-up as a side panel: a curtain over the whole screen, the panel picture, the
 * scrolled list, its bar and a close button, added in that order. show() copies the pictures and
 * pushes the state; the constructor starts the loads, isLoaded() waits for them, and create()
 * builds the screen from the results. The curtain, the button and the back key all end in close(),
 * which acts once. The highlights begin to pulse only when the entry animation reports back.
 */
#include "tav/gacha/GachaLineupPanel.h"

#include "tav/common/ZoUtil.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/gacha/GachaLineupSprite.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = gachacanvas;

namespace {

// The band is as high as the list, 450, so the list's clipping edges fall on the band's edges; the
// 100 below hold the close button.
constexpr int BAND_WIDTH = 290;
constexpr int BAND_HEIGHT = 450;
constexpr int BAND_BOTTOM = 100;

} // namespace

GachaLineupPanel::GachaLineupPanel(GachaLineupGroup::List list, std::shared_ptr<const plat::Bitmap> title,
                                   std::shared_ptr<const plat::Bitmap> mat)
    : title_(std::move(title))
    , mat_(std::move(mat))
    , loads_(std::make_shared<UiLoads>())
    , list_(std::make_shared<GachaLineupGroup>(std::move(list)))
{
    UiPorts::assetSource().loadLocaleUI("txt_close2", loads_->into("txt_close2"));
    // Makes the cards now, so that isLoaded() has them to wait for; a list without cards would
    // count as loaded.
    list_->setup();
}

void GachaLineupPanel::show(const GachaLineupGroup::List& list, const std::shared_ptr<const plat::Bitmap>& title,
                            const std::shared_ptr<const plat::Bitmap>& mat)
{
    auto copy = [](const std::shared_ptr<const plat::Bitmap>& picture) {
        return picture ? std::make_shared<const plat::Bitmap>(*picture) : nullptr;
    };
    ZoUtil::pushState(std::make_shared<GachaLineupPanel>(list, copy(title), copy(mat)));
}

bool GachaLineupPanel::isLoaded() const { return loads_->done() && list_->isLoaded() && ZoState::isLoaded(); }

void GachaLineupPanel::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    curtain_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    curtain_->load(plat::Bitmap(int(Zo::width), int(Zo::height), CURTAIN_COLOR));
    curtain_->mouseAccessible = true;
    curtain_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite& sprite, double, double) {
        if (!sprite.canceledAfterPressed)
            close();
    });
    add(curtain_);

    const int h = int(Zo::height);
    const double panelX = Zo::width - RIGHT_INSET - WIDTH;
    plat::Bitmap canvas = gc::frame(mat_ ? std::optional<plat::Bitmap>(*mat_) : std::nullopt, 147, 98, 1, 2, WIDTH, h,
                                    0xFF2A3550);
    const int bandY = h - BAND_BOTTOM - BAND_HEIGHT;
    canvas.copyPixels(plat::Bitmap(BAND_WIDTH, BAND_HEIGHT, 0x66000000), plat::PixelRect{0, 0, BAND_WIDTH, BAND_HEIGHT},
                      (WIDTH - BAND_WIDTH) / 2, bandY, true);
    if (title_)
        gc::drawAt(canvas, *title_, (WIDTH - title_->width()) / 2.0, 14);
    // The panel takes the touches on it, so that they do not reach the curtain.
    auto panel = std::make_shared<zokr::ZoExtendedSprite>(panelX, 0);
    panel->load(canvas);
    panel->mouseAccessible = true;
    add(panel);

    list_->x = panelX + (WIDTH - GachaLineupGroup::WIDTH) / 2.0 - 6;
    list_->y = bandY;
    add(list_);
    // With the cards loaded this lays them out at once, so the lights exist before the pulse below
    // walks them.
    list_->setupGroup();
    barGroup_ = std::make_shared<zokr::ZoGroup>(0, 0);
    add(barGroup_);
    list_->initScrollBar(barGroup_);
    list_->reloadScrollBar();

    close_ = PlateButton::make(loads_->get("txt_close2"), CLOSE_WIDTH, CLOSE_HEIGHT, PlateButton::ORANGE);
    close_->setType(ButtonBase::TYPE_NORMAL);
    close_->x = panelX + (WIDTH - CLOSE_WIDTH) / 2.0;
    // Centres the button in the 100 under the band: it begins at h - 85 and ends at h - 15.
    close_->y = h - (BAND_BOTTOM + CLOSE_HEIGHT) / 2.0;
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    // The entry animation reports the end of every part; the pulse starts with the first.
    CommonUIDesc::moveonSprite(shared_from_this(), 1, guard([this] {
        if (pulsing_)
            return;
        pulsing_ = true;
        for (const auto& light : list_->lights())
            light->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO);
    }));
}

void GachaLineupPanel::close()
{
    // The curtain and the button can both ask for the close; a second popState() would take the
    // state beneath.
    if (closed_)
        return;
    closed_ = true;
    // Popping may release the last owner of the panel, so this reference holds it until the call
    // returns.
    auto keep = shared_from_this();
    Zo::popState();
}

void GachaLineupPanel::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav

#include "tav/ui/PlayerRankPanel.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "tav/data/UserDataWrapper.h"

#include <string>

namespace tav {

namespace {

std::shared_ptr<plat::TextField> titleField(double width, double size, uint32_t shadow)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::titleFontName;
    style.size = size;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.shadowColor = shadow;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style);
}

} // namespace

PlayerRankPanel::PlayerRankPanel()
    : rank_(titleField(70, 32, 0xFF000000))
    , rate_(titleField(90, 24, 0))
{
    width = WIDTH;
    height = HEIGHT;
    loads_->pending = 2;
    UiAssets& assets = UiPorts::assetSource();
    assets.loadLocaleUI("mat_rank", [loads = loads_](const UiAssets::Picture& picture) {
        loads->star = picture;
        --loads->pending;
    });
    assets.loadUI("mat_rankgauge", [loads = loads_](const UiAssets::Picture& picture) {
        loads->frame = picture;
        --loads->pending;
    });
}

void PlayerRankPanel::setup()
{
    if (!UserDataWrapper::isInitialized())
        return;
    const UserDataWrapper& player = UserDataWrapper::wrapper;
    plat::Bitmap canvas(WIDTH, HEIGHT);
    if (loads_->frame)
        UiCanvas::stamp(canvas, *loads_->frame, LayoutManager::RIGHT_MIDDLE, 0, 5);
    // The 9-slice never draws narrower than its fixed borders.
    gaugeWidth_ = GAUGE_WIDTH * player.getExpRate() / 100;
    const plat::Bitmap fill = ScaledBitmap::createScale9GridBitmapData(CommonUIDesc::builtIn("rankgauge")->bitmap, 10,
                                                                        10, 2, 2, gaugeWidth_, 24);
    UiCanvas::stamp(canvas, fill, LayoutManager::LEFT_MIDDLE, 42, 5);
    if (loads_->star)
        UiCanvas::stamp(canvas, *loads_->star, LayoutManager::LEFT_MIDDLE);
    UiTextFields::setText(*rank_, std::to_string(player.getPlayerRank()));
    UiCanvas::stamp(canvas, *rank_, LayoutManager::LEFT_MIDDLE, 4, 4);
    UiTextFields::setText(*rate_, player.isMaxRank()
                                      ? UiPorts::textSource().getUIText("garage.combine.level.max")
                                      : std::to_string(player.getExpRate()) + " %");
    UiCanvas::stamp(canvas, *rate_, LayoutManager::RIGHT_MIDDLE, -20, 5);
    overwrite(canvas);
}

} // namespace tav

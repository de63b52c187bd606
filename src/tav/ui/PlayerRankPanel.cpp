/*
 * Requests the star and frame pictures on construction and composes the badge from them and the
 * player model each time setup runs. A picture that has not arrived is left out of the drawing, so
 * setup belongs after isLoaded answers true. The two text fields live as long as the panel and are
 * refilled on every setup.
 */
#include "tav/ui/PlayerRankPanel.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/GaugeFill.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PanelParts.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "tav/data/UserDataWrapper.h"

#include <string>

namespace tav {

namespace {

constexpr const char* STAR = "mat_rank";
constexpr const char* FRAME = "mat_rankgauge";

// The rank number passes an opaque black shadow, the percentage passes 0; the black glow is common
// to both.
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
    : loads_(std::make_shared<UiLoads>())
    , rank_(titleField(70, RANK_SIZE, 0xFF000000))
    , rate_(titleField(90, 24, 0))
{
    width = WIDTH;
    height = HEIGHT;
    UiAssets& assets = UiPorts::assetSource();
    assets.loadLocaleUI(STAR, loads_->into(STAR));
    assets.loadUI(FRAME, loads_->into(FRAME));
}

bool PlayerRankPanel::isLoaded() const { return loads_->done(); }

void PlayerRankPanel::setup()
{
    // Without player data nothing is drawn, and the panel keeps whatever it showed before.
    if (!UserDataWrapper::isInitialized())
        return;
    const UserDataWrapper& player = UserDataWrapper::wrapper;
    // A fresh canvas each time keeps an old number or a longer gauge from showing through. The
    // drawing order matters: the star goes over the frame and gauge, and the number over the star.
    plat::Bitmap canvas(WIDTH, HEIGHT);
    if (const auto frame = loads_->get(FRAME))
        UiCanvas::stamp(canvas, *frame, LayoutManager::RIGHT_MIDDLE, 0, 5);
    // Above 0 % the 9-slice never draws narrower than its fixed borders.
    gaugeWidth_ = GAUGE_WIDTH * player.getExpRate() / 100;
    ScaledBitmap fill(CommonUIDesc::builtIn("rankgauge")->bitmap);
    fill.setScale9Grid(plat::PixelRect{10, 10, 2, 2});
    UiCanvas::stamp(canvas, GaugeFill::of(fill, gaugeWidth_, 24), LayoutManager::LEFT_MIDDLE, 42, 5);
    if (const auto star = loads_->get(STAR))
        UiCanvas::stamp(canvas, *star, LayoutManager::LEFT_MIDDLE);
    // The field's height follows its text, so a number set smaller stays centred where it was.
    PanelParts::fitNumber(*rank_, std::to_string(player.getPlayerRank()), RANK_ROOM, RANK_SIZE);
    UiCanvas::stamp(canvas, *rank_, LayoutManager::LEFT_MIDDLE, 4, 4);
    // At the highest rank a localised text takes the place of the percentage.
    UiTextFields::setText(*rate_, player.isMaxRank()
                                      ? UiPorts::textSource().getUIText("garage.combine.level.max")
                                      : std::to_string(player.getExpRate()) + " %");
    UiCanvas::stamp(canvas, *rate_, LayoutManager::RIGHT_MIDDLE, -20, 5);
    overwrite(canvas);
}

} // namespace tav

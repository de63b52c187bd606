/*
 * Draws a robo's header strip into one bitmap and hands it to the sprite with overwrite. The
 * constructor starts loading the type pictures, and setup should wait for them, as it leaves out a
 * picture it can't get. The face arrives later through a callback that repaints only the plate
 * area of the kept canvas and overwrites again. A counter raised by each setup tells that callback
 * whether the strip was drawn again in the meantime.
 */
#include "tav/ui/RoboInfoContainer.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/RoboLimits.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>

namespace tav {

namespace {

constexpr double TEXT_LEFT = 96;
constexpr double NAME_SIZE = 24;
constexpr double LABEL_SIZE = 18;
constexpr double COST_SIZE = 24;
constexpr double COST_WIDTH = 44;
constexpr double MATERIAL_LABEL_SHIFT = 20;

std::string rangePicture(int rangeType)
{
    // Types outside 0 to 5 take the nearest picture, so 7 gives rangetype_5 and -1 gives
    // rangetype_0; each name built here is one the constructor has asked for.
    return "rangetype_" + std::to_string(std::clamp(rangeType, 0, RoboInfoContainer::RANGE_TYPES - 1));
}

UiTextStyle textStyle(const std::string& font, double size, double width, plat::TextAlign align, uint32_t color)
{
    UiTextStyle style;
    style.font = font;
    style.size = size;
    style.width = width;
    style.align = align;
    style.color = color;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return style;
}

} // namespace

RoboInfoContainer::RoboInfoContainer()
    : zokr::ZoSprite(0, 0)
    , loads_(std::make_shared<UiLoads>())
    , canvas_(WIDTH, HEIGHT)
{
    UiAssets& assets = UiPorts::assetSource();
    assets.loadLocaleUI("paramtype_exp", loads_->into("paramtype_exp"));
    for (int type = 0; type < RANGE_TYPES; ++type)
        assets.loadLocaleUI(rangePicture(type), loads_->into(rangePicture(type)));
}

// The strip has no picture until setup draws it.
bool RoboInfoContainer::isLoaded() const { return loads_->done(); }

void RoboInfoContainer::setup(const std::shared_ptr<RoboDataWrapper>& robo, bool limitEnabled)
{
    // Raised before the null check, so a face still on its way for the previous robo is dropped
    // even when the strip is only cleared.
    ++generation_;
    canvas_ = plat::Bitmap(WIDTH, HEIGHT);
    if (!robo) {
        overwrite(canvas_);
        return;
    }
    const std::string& body = CommonUIDesc::gothicFontName;
    auto name = UiTextFields::make(textStyle(body, NAME_SIZE, WIDTH - TEXT_LEFT - 100, plat::TextAlign::LEFT, 0xFFFFFFFF),
                                   robo->name());
    UiCanvas::stamp(canvas_, *name, LayoutManager::LEFT_TOP, TEXT_LEFT, 2);

    // Rarity 0 to 4 maps to rare1big to rare5big; a rarity of 7 is clamped and also gets rare5big.
    const auto rarity = CommonUIDesc::builtIn("rare" + std::to_string(std::clamp(robo->getRarity(), 0, 4) + 1) + "big");
    UiCanvas::stamp(canvas_, rarity->bitmap, LayoutManager::RIGHT_TOP);

    const bool material = robo->isMaterial();
    typePicture_ = material ? "paramtype_exp" : rangePicture(robo->getRangeType());
    // The label follows the type picture: one 40 px wide puts it at 96 + 40 + 6 = 142, or at 162
    // for a material. Without a picture it moves up to the text edge.
    double labelLeft = TEXT_LEFT;
    if (const auto type = loads_->get(typePicture_)) {
        UiCanvas::stamp(canvas_, *type, LayoutManager::LEFT_BOTTOM, TEXT_LEFT, -2);
        labelLeft += type->width() + 6;
    }
    if (material)
        labelLeft += MATERIAL_LABEL_SHIFT;
    auto label = UiTextFields::make(textStyle(body, LABEL_SIZE, 160, plat::TextAlign::LEFT, 0xFFFFFFFF),
                                    robo->getParamLabel());
    UiCanvas::stamp(canvas_, *label, LayoutManager::LEFT_BOTTOM, labelLeft, -4);

    shownCost_ = robo->getCost();
    costColor_ = RoboLimits::PLAIN_COLOR;
    const int32_t limit = RoboLimits::cardCostLimit();
    // A limit of 0 means none and must not pull the cost down to 0. Under a limit of 20, a cost of
    // 30 is drawn as 20 in the limited colour.
    if (limitEnabled && limit > 0 && shownCost_ > limit) {
        shownCost_ = limit;
        costColor_ = RoboLimits::LIMITED_COLOR;
    }
    const auto energy = CommonUIDesc::imgEnergy2();
    UiCanvas::stamp(canvas_, energy->bitmap, LayoutManager::RIGHT_BOTTOM, -COST_WIDTH, 0);
    auto cost = UiTextFields::make(
        textStyle(CommonUIDesc::NUMBER_FONT, COST_SIZE, COST_WIDTH, plat::TextAlign::RIGHT, costColor_),
        std::to_string(shownCost_));
    UiCanvas::stamp(canvas_, *cost, LayoutManager::RIGHT_BOTTOM);

    canvas_.fillRect({0, (HEIGHT - PLATE_HEIGHT) / 2, PLATE_WIDTH, PLATE_HEIGHT}, PLATE_COLOR);
    overwrite(canvas_);

    // Kept by value for the callback to compare with the member later. The face is requested last,
    // so even one delivered at once lands on the finished strip.
    const int generation = generation_;
    // A face for a strip disposed or drawn again since is dropped.
    UiPorts::assetSource().loadRoboIcon(robo->roboId(), guard([this, generation](const UiAssets::Picture& face) {
        if (generation_ == generation && face)
            drawFace(*face);
    }));
}

void RoboInfoContainer::drawFace(const plat::Bitmap& face)
{
    // Composed on a bitmap of the plate's own size, so a larger face is cut at the edges instead
    // of running into the name.
    plat::Bitmap plate(PLATE_WIDTH, PLATE_HEIGHT, PLATE_COLOR);
    UiCanvas::stamp(plate, face, LayoutManager::CENTER_MIDDLE);
    canvas_.copyPixels(plate, plate.rect(), 0, (HEIGHT - PLATE_HEIGHT) / 2, false);
    overwrite(canvas_);
}

void RoboInfoContainer::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav

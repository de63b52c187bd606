/*
 * Draws one robo's card into a single bitmap once its pictures have arrived. The constructor picks
 * the range picture, starts both loads and calls setup(), which reschedules itself every 10 ms
 * until the loads are done, then paints the frame, the pictures and the texts and swaps the result
 * in. isLoaded() stays false until that has happened, which is what the list waits for before it
 * places its cards. A material robo gets another frame and no type, level or draw rows.
 */
#include "tav/gacha/GachaLineupSprite.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/WeaponDef.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"

namespace tav {

using zokr::Zo;
namespace gc = gachacanvas;

namespace {

constexpr int32_t RECHECK_MS = 10;
constexpr uint32_t LABEL_COLOR = 0xFFCEF2F2;
constexpr uint32_t VALUE_COLOR = 0xFFFFFFFF;

} // namespace

// The match is exact: a locale such as "pt_BR" takes the last row. The numbers are the sizes and
// heights that setup() uses for the level and draw rows.
GachaLineupSprite::Fonts GachaLineupSprite::fontsFor(const std::string& locale)
{
    if (locale == "pt")
        return {18, 12, 91, 107};
    if (locale == "id")
        return {20, 16, 91, 107};
    return {22, 18, 93, 102};
}

std::string GachaLineupSprite::levelCapText(int32_t rarity) { return "/" + std::to_string(RoboDef::levelCap(rarity, 0)); }

GachaLineupSprite::GachaLineupSprite(std::shared_ptr<RoboDef> robo)
    : robo_(std::move(robo))
    , weapon_(robo_ ? GameSetting::getWeaponDef(robo_->weaponId) : nullptr)
    , isMaterial_(robo_ && robo_->isMaterial())
    , loads_(std::make_shared<UiLoads>())
{
    width = CARD_WIDTH;
    height = CARD_HEIGHT;
    // When no weapon is found the name falls back to "rangetype_0"; a weapon with rangeType 2
    // gives "rangetype_2".
    rangePicture_ = isMaterial_ ? "paramtype_exp" : "rangetype_" + std::to_string(weapon_ ? weapon_->rangeType : 0);
    auto& assets = UiPorts::assetSource();
    assets.loadCard(robo_->id, loads_->into("card"));
    assets.loadLocaleUI(rangePicture_, loads_->into("range"));
    // Has to come before setup(): when the loads are already done, setup() draws at once and this
    // bitmap would replace its canvas.
    load(plat::Bitmap(CARD_WIDTH, CARD_HEIGHT));
    setup();
}

bool GachaLineupSprite::isLoaded() const { return drawn_ && ZoExtendedSprite::isLoaded(); }

void GachaLineupSprite::setup()
{
    if (!loads_->done()) {
        Zo::scheduleCallback(RECHECK_MS, guard([this] { setup(); }));
        return;
    }
    plat::Bitmap canvas = gc::frame(isMaterial_ ? "mat_lineup_exp" : "mat_lineup", 15, 15, 2, 2, CARD_WIDTH, CARD_HEIGHT,
                                    isMaterial_ ? 0xFF3A4A30 : 0xFF2A3A50);
    for (int line : {56, 88, 120})
        canvas.copyPixels(plat::Bitmap(CARD_WIDTH - 124, 1, 0x60FFFFFF), plat::PixelRect{0, 0, CARD_WIDTH - 124, 1}, 116,
                          line, true);
    canvas.copyPixels(plat::Bitmap(CARD_WIDTH - 8, 30, 0x40000000), plat::PixelRect{0, 0, CARD_WIDTH - 8, 30}, 4,
                      CARD_HEIGHT - 34, true);
    texts_.clear();
    const auto card = loads_->get("card");
    // Without a card picture the cost is left out too, and the rest of the card is still drawn.
    if (card) {
        gc::drawAt(canvas, *card, 7, 8);
        gc::drawCost(canvas, robo_->id, 16, 14);
    }
    auto draw = [&](const std::string& text, double size, double w, uint32_t color, plat::TextAlign align, double x,
                    double y) {
        auto field = gc::text(text, size, w, color, align);
        gc::drawAt(canvas, *field, x, y);
        texts_.push_back(text);
    };
    if (!isMaterial_) {
        const Fonts fonts = fontsFor(Zo::getLocale());
        draw(GameSetting::getUIText("robo.paramtype." + std::to_string(robo_->paramType)), 18, 124, VALUE_COLOR,
             plat::TextAlign::LEFT, 118, 28);
        draw(GameSetting::getUIText("garage.robo.label.level"), 16, 60, LABEL_COLOR, plat::TextAlign::LEFT, 118, 62);
        // Right-aligned in the box from 178 to 208, where the cap begins left-aligned, so with a
        // cap of 50 the two read as "1/50".
        draw("1", fonts.numbers, 30, VALUE_COLOR, plat::TextAlign::RIGHT, 178, 58);
        draw(levelCapText(robo_->rarity), fonts.numbers, 50, VALUE_COLOR, plat::TextAlign::LEFT, 208, 58);
        draw(GameSetting::getUIText("garage.robo.label.draw"), fonts.drawLabel, 80, LABEL_COLOR, plat::TextAlign::LEFT, 118,
             fonts.drawLabelY);
        draw(std::to_string(robo_->appearNumAt(0)), fonts.numbers, 40, VALUE_COLOR, plat::TextAlign::RIGHT, 196,
             fonts.drawCountY - 8);
    }
    draw(robo_->name, 18, CARD_WIDTH - 8, VALUE_COLOR, plat::TextAlign::CENTER, 4, CARD_HEIGHT - 31);
    if (const auto range = loads_->get("range"))
        gc::drawAt(canvas, *range, CARD_WIDTH - range->width() - 6, 6);
    overwrite(canvas);
    drawn_ = true;
}

void GachaLineupSprite::dispose()
{
    loads_->dispose();
    ZoExtendedSprite::dispose();
}

} // namespace tav

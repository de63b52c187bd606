/*
 * Shows the first item of a bonus as one painted panel. The constructor picks the icon's source by
 * the item's kind, either a packaged picture kept in icon_ or a load into the slot "icon". Once
 * isLoaded is true, setup paints frame, band, icon, name and captions into a single bitmap. An
 * empty item list still gives a panel, with the frame and captions only.
 */
#include "tav/gacha/GachaExtraPanel.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = gachacanvas;

namespace {

constexpr int BAND_WIDTH = 226;
constexpr int BAND_HEIGHT = 134;

} // namespace

// Items after the first are ignored; an empty list leaves item_ null, which skips the icon load
// here and the icon and name in setup.
GachaExtraPanel::GachaExtraPanel(const std::vector<std::shared_ptr<ItemParam>>& items)
    : item_(items.empty() ? nullptr : items.front())
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_gachaprize_ten", loads_->into("txt_gachaprize_ten"));
    assets.loadLocaleUI("txt_get4", loads_->into("txt_get4"));
    if (item_)
        loadIcon();
}

// Needs a non-null item_, which the constructor checks. Each kind fills either icon_ or the slot
// "icon", never both.
void GachaExtraPanel::loadIcon()
{
    auto& assets = UiPorts::assetSource();
    auto into = [this](const std::string& name) { return loads_->into(name); };
    const int32_t id = item_->id;
    switch (item_->kind) {
    case ItemParam::KIND_ROBO:
        assets.loadCard(id, into("icon"));
        break;
    case ItemParam::KIND_MONEY:
        icon_ = gc::builtIn("money_big");
        break;
    case ItemParam::KIND_BATTLE:
        assets.loadResultBattleItem(id, into("icon"));
        break;
    case ItemParam::KIND_STAMINA:
        icon_ = gc::builtIn("battery_big");
        break;
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        icon_ = gc::builtIn("magicalstone_big");
        break;
    case ItemParam::KIND_GACHA_TICKET:
        // Ticket 0 is packaged, ticket 1 is a localised picture, and any other id goes into the
        // file name: 4 loads gachaticket_big_4.
        if (id == 0)
            icon_ = gc::builtIn("gachaticket_big");
        else if (id == 1)
            assets.loadLocaleUI("gachaticket_slv_big", into("icon"));
        else
            assets.loadUI("gachaticket_big_" + std::to_string(id), into("icon"));
        break;
    case ItemParam::KIND_BOOST_TICKET:
        assets.loadBoostBig(id, into("icon"));
        break;
    case ItemParam::KIND_CHALLENGE_CUBE:
        assets.loadChallengeCubeBig(id, into("icon"));
        break;
    // An unlisted kind has no icon; setup still writes whatever name getItemName gives for it.
    default:
        break;
    }
}

// setup paints only once, so a picture that arrived after it would not appear.
bool GachaExtraPanel::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void GachaExtraPanel::setup()
{
    plat::Bitmap canvas = gc::frame("mat_unit", 15, 15, 2, 2, WIDTH, HEIGHT, 0xFF303030);
    // The band sits at (232 - 226) / 2 = 3 and (208 - 134) / 2 = 37, which leaves a strip 37 px
    // high above it for the captions.
    const int bandX = (WIDTH - BAND_WIDTH) / 2;
    const int bandY = (HEIGHT - BAND_HEIGHT) / 2;
    canvas.copyPixels(plat::Bitmap(BAND_WIDTH, BAND_HEIGHT, 0x40000000), plat::PixelRect{0, 0, BAND_WIDTH, BAND_HEIGHT},
                      bandX, bandY, true);
    gc::dotLine(canvas, loads_->get("dotline"), bandX, bandY, BAND_WIDTH);
    // Set 2 px up from the band's end, at 37 + 134 - 2 = 169.
    gc::dotLine(canvas, loads_->get("dotline"), bandX, bandY + BAND_HEIGHT - 2, BAND_WIDTH);
    if (item_) {
        // The icon gets a canvas of its own, 100 x 116, so a larger picture is cut to that area
        // instead of running over the panel.
        plat::Bitmap iconCanvas(ICON_WIDTH, ICON_HEIGHT);
        std::optional<plat::Bitmap> icon = icon_;
        if (!icon)
            if (const auto loaded = loads_->get("icon"))
                icon = *loaded;
        if (icon && !icon->empty()) {
            gc::drawAt(iconCanvas, *icon, (ICON_WIDTH - icon->width()) / 2.0, (ICON_HEIGHT - icon->height()) / 2.0);
            // The cost follows the card's left edge: a card 80 wide starts at 10 and its cost at
            // 12.
            if (item_->kind == ItemParam::KIND_ROBO)
                gc::drawCost(iconCanvas, item_->id, (ICON_WIDTH - icon->width()) / 2.0 + 2, 8);
            // Set only when a picture was really drawn, so hasIcon is false for a kind without one
            // and for a load that gave nothing.
            iconDrawn_ = true;
        }
        gc::drawAt(canvas, iconCanvas, (WIDTH - ICON_WIDTH) / 2.0, (HEIGHT - ICON_HEIGHT) / 2.0);
        name_ = GameSetting::getItemName(*item_);
        auto name = gc::text(name_, 20, WIDTH - 8, 0xFFFFFFFF, plat::TextAlign::CENTER);
        // Placed from the measured text height, so the name ends 8 px above the panel's bottom
        // edge.
        gc::drawAt(canvas, *name, 4, HEIGHT - name->textHeight() - 8);
    }
    // The captions share the strip above the band, each centred on its height: lower, the title
    // ran across the band's dotted line.
    if (const auto caption = loads_->get("txt_gachaprize_ten"))
        gc::drawAt(canvas, *caption, (WIDTH - caption->width()) / 2.0, (bandY - caption->height()) / 2.0);
    if (const auto get = loads_->get("txt_get4"))
        gc::drawAt(canvas, *get, WIDTH - get->width() - 4, (bandY - get->height()) / 2.0);
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(canvas);
    add(sprite);
}

void GachaExtraPanel::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

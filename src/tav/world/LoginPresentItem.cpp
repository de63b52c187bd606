/*
 * Builds one reward card in two stages: the constructor starts two image loads, and setup, meant
 * to run once isLoaded reports true, composes the sprites. setup calls loadPicture, which picks
 * the artwork by the present's kind and fills valueText_ and unitText_ before returning, so setup
 * can draw those texts straight afterwards. Some artwork comes through a callback instead, and
 * drawPicture then fills the sprite that setup has already added. flash plays the stamp on sprites
 * that setup left hidden, so it needs setup to have run.
 */
#include "tav/world/LoginPresentItem.h"

#include "tav/world/WorldFrame.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

// Centred on the 184 by 230 card, the panel covers x 22 to 162 and y 23 to 207, which leaves a
// margin for the highlight frame and the light.
constexpr int PANEL_WIDTH = 140;
constexpr int PANEL_HEIGHT = 184;
// Just under the day number's band: a 100 px picture starting lower ran into the count written at
// the panel's foot.
constexpr double PICTURE_TOP = 60;

} // namespace

LoginPresentItem::LoginPresentItem(int32_t idx, std::shared_ptr<ItemParam> item, bool acquired)
    : idx_(idx)
    , item_(std::move(item))
    , acquired_(acquired)
    , loads_(std::make_shared<UiLoads>())
{
    // These two pictures are read back by name in setup and loadPicture, so the keys given to into
    // must match the ones passed to get there.
    UiPorts::assetSource().loadUI("card_light", loads_->into("card_light"));
    UiPorts::assetSource().loadLocaleUI("gachaticket_slv_big", loads_->into("gachaticket_slv_big"));
}

bool LoginPresentItem::isLoaded() const { return loads_->done(); }

void LoginPresentItem::setup()
{
    const double middleX = WIDTH / 2.0;
    const double middleY = HEIGHT / 2.0;
    // The frame is 146 by 190, 6 px more than the panel each way. Both are centred on the same
    // point, so 3 px of it show on each side. It stays hidden until flash turns it on.
    plat::Bitmap frame = WorldFrame::make("mat_white", 7, 7, 2, 2, 146, 190);
    if (frame.empty())
        frame = plat::Bitmap(146, 190, 0xFFFFFFFF);
    select_ = std::make_shared<zokr::ZoSprite>(middleX - 73, middleY - 95);
    select_->load(frame);
    select_->color(SELECT_COLOR);
    select_->visible = false;
    add(select_);

    plat::Bitmap panel = WorldFrame::make(acquired_ ? "mat_dailybonus2" : "mat_dailybonus1", 8,
                                                                  35, 2, 2, PANEL_WIDTH, PANEL_HEIGHT);
    // An empty result from the frame maker is replaced by a flat colour, grey for a collected day
    // and blue for an open one, so the day number still has something to be stamped on.
    if (panel.empty())
        panel = plat::Bitmap(PANEL_WIDTH, PANEL_HEIGHT, acquired_ ? 0xFF606060 : 0xFF3080C0);
    UiTextStyle dayStyle;
    dayStyle.font = CommonUIDesc::titleFontName;
    dayStyle.size = 30;
    dayStyle.width = PANEL_WIDTH;
    dayStyle.align = plat::TextAlign::CENTER;
    // idx_ counts from 0 while the card shows days from 1: index 0 reads "1".
    auto day = UiTextFields::make(dayStyle, std::to_string(idx_ + 1));
    UiCanvas::stamp(panel, *day, LayoutManager::CENTER_TOP);
    panel_ = std::make_shared<zokr::ZoSprite>(middleX - PANEL_WIDTH / 2.0, middleY - PANEL_HEIGHT / 2.0);
    panel_->load(panel);
    add(panel_);

    // The sprite has to exist before loadPicture runs, because drawPicture drops its picture when
    // picture_ is null. It stays hidden until a picture arrives, which may be after setup has
    // returned.
    picture_ = std::make_shared<zokr::ZoSprite>(0, 0);
    picture_->visible = false;
    add(picture_);
    loadPicture();
    if (!valueText_.empty()) {
        UiTextStyle valueStyle;
        valueStyle.font = item_ && item_->kind == ItemParam::KIND_BOOST_TICKET ? CommonUIDesc::gothicFontName
                                                                               : CommonUIDesc::titleFontName;
        valueStyle.size = 36;
        valueStyle.width = WIDTH;
        valueStyle.align = plat::TextAlign::CENTER;
        valueStyle.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
        plat::Bitmap texts(WIDTH, HEIGHT);
        auto value = UiTextFields::make(valueStyle, valueText_);
        // With a unit to its left, the value moves 6 px right so that the pair looks more centred.
        const double shift = unitText_.empty() ? 0 : 6;
        value->setPosition(shift, HEIGHT - 20 - value->height());
        value->drawOnto(texts);
        if (!unitText_.empty()) {
            UiTextStyle unitStyle = valueStyle;
            unitStyle.size = 24;
            auto unit = UiTextFields::make(unitStyle, unitText_);
            // The unit is centred in a field of the card's full width, so subtracting half that
            // width puts its middle 14 px left of the value's first digit. For a value 60 px wide,
            // valueLeft is (184 - 60) / 2 + 6 = 68, the field starts at 68 - 14 - 92 = -38 and the
            // unit's middle falls on x = 54.
            const double valueLeft = (WIDTH - value->textWidth()) / 2 + shift;
            unit->setPosition(valueLeft - 14 - WIDTH / 2.0, HEIGHT - 24 - unit->height());
            unit->drawOnto(texts);
        }
        auto textSprite = std::make_shared<zokr::ZoSprite>(0, 0);
        textSprite->load(texts);
        textSprite->color(acquired_ ? ACQUIRED_TINT : 0xFFFFFFFF);
        add(textSprite);
    }

    const auto checkMark = CommonUIDesc::builtIn("check");
    // The bitmap goes in at construction because the sprite's width and height are needed at once
    // to centre it, 18 px below the card's middle.
    check_ = std::make_shared<zokr::ZoSprite>(0, 0, checkMark);
    check_->x = middleX - check_->width / 2;
    check_->y = middleY + 18 - check_->height / 2;
    check_->visible = false;
    add(check_);

    // The light is stretched over the whole card, not just the panel. If its picture did not load,
    // a white rectangle stands in, so flash still has a sprite to animate.
    plat::Bitmap lightPicture = loads_->get("card_light") ? *loads_->get("card_light") : plat::Bitmap(118, 134, 0xFFFFFFFF);
    light_ = std::make_shared<zokr::ZoSprite>(0, 0);
    light_->load(lightPicture.scaled(WIDTH, HEIGHT));
    light_->visible = false;
    add(light_);
}

void LoginPresentItem::loadPicture()
{
    if (!item_)
        return;
    auto& assets = UiPorts::assetSource();
    // Makes a load callback for a given size. The size is captured by value because the callback
    // can run after loadPicture has returned; a null picture leaves the sprite hidden.
    auto draw = [this](double width, double height) {
        return guard([this, width, height](const UiAssets::Picture& picture) {
            if (picture)
                drawPicture(*picture, width, height);
        });
    };
    const std::string metal = UiPorts::textSource().getUIText("loginpresent.value.label.metal");
    // Set before any load has answered: it says that the kind has a picture, not that the picture
    // has arrived. The default case takes it back.
    hasPicture_ = true;
    switch (item_->kind) {
    case ItemParam::KIND_ROBO: {
        const auto def = GameSetting::getRoboDef(item_->id);
        const bool material = def && def->isMaterial();
        const int32_t cost = def ? def->cost : 0;
        // Material cards go without a cost mark. The cost is stamped on a copy at the card's
        // original size, before drawPicture scales it, so the mark shrinks with the card and the
        // loaded picture stays unchanged.
        assets.loadCard(item_->id, guard([this, material, cost](const UiAssets::Picture& picture) {
            if (!picture)
                return;
            plat::Bitmap card = *picture;
            if (!material)
                CardCost::stamp(card, cost);
            drawPicture(card, 100, 116);
        }));
        break;
    }
    // Which field holds the amount depends on the kind: money, stamina and free metal carry it in
    // id, while battle items and both ticket kinds use id to choose the picture and num for the
    // amount.
    case ItemParam::KIND_MONEY:
        drawPicture(CommonUIDesc::builtIn("money_big")->bitmap, 100, 100);
        valueText_ = GameSetting::replaceFirst(UiPorts::textSource().getUIText("loginpresent.value.label.money"), "%1",
                                  CommonUIDesc::getNumStringCommas(item_->id));
        break;
    case ItemParam::KIND_BATTLE:
        assets.loadResultBattleItem(item_->id, draw(100, 100));
        valueText_ = std::to_string(item_->num);
        unitText_ = metal;
        break;
    case ItemParam::KIND_STAMINA:
        drawPicture(CommonUIDesc::builtIn("battery_big")->bitmap, 100, 100);
        valueText_ = std::to_string(item_->id);
        unitText_ = metal;
        break;
    case ItemParam::KIND_FREE_METAL:
        drawPicture(CommonUIDesc::builtIn("magicstone_big")->bitmap, 100, 100);
        valueText_ = std::to_string(item_->id);
        unitText_ = metal;
        break;
    case ItemParam::KIND_GACHA_TICKET:
        // Ticket 0 is built in and ticket 1 uses the picture requested in the constructor. If that
        // one is absent, ticket 1 falls through to a load by name, "gachaticket_big_1", like the
        // higher ids.
        if (item_->id == 0)
            drawPicture(CommonUIDesc::builtIn("gachaticket_big")->bitmap, 100, 100);
        else if (item_->id == 1 && loads_->get("gachaticket_slv_big"))
            drawPicture(*loads_->get("gachaticket_slv_big"), 100, 100);
        else
            assets.loadUI("gachaticket_big_" + std::to_string(item_->id), draw(100, 100));
        valueText_ = std::to_string(item_->num);
        unitText_ = metal;
        break;
    case ItemParam::KIND_BOOST_TICKET:
        assets.loadBoostBig(item_->id, draw(100, 100));
        valueText_ = GameSetting::replaceFirst(UiPorts::textSource().getUIText("loginpresent.value.label.boost"), "%1", std::to_string(item_->num));
        break;
    case ItemParam::KIND_CHALLENGE_CUBE:
        assets.loadChallengeCubeBig(item_->id, draw(100, 100));
        break;
    default:
        hasPicture_ = false;
        break;
    }
}

// Scales the picture to the given size, centres it across the card and shows it. A width of 100
// gives x = (184 - 100) / 2 = 42. An empty bitmap changes nothing, so whatever the sprite showed
// before stays.
void LoginPresentItem::drawPicture(const plat::Bitmap& picture, double width, double height)
{
    if (!picture_ || picture.empty())
        return;
    picture_->load(picture.scaled(int(width), int(height)));
    picture_->x = (WIDTH - width) / 2;
    picture_->y = PICTURE_TOP;
    picture_->color(acquired_ ? ACQUIRED_TINT : 0xFFFFFFFF);
    picture_->visible = true;
}

void LoginPresentItem::flash(std::function<void()> callback)
{
    SoundEffectDesc::play("charge");
    light_->visible = true;
    light_->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_LONG, LIGHT_MS);
    // The highlight comes on at 1200 ms, halfway through the light. At 2400 ms the light gives way
    // to the check mark, whose 500 ms stamp ends near 2900 ms, and then the caller's callback
    // runs. The highlight and the check mark are left visible.
    Zo::scheduleCallback(SELECT_AT_MS, guard([this] { select_->visible = true; }));
    Zo::scheduleCallback(LIGHT_MS, guard([this, callback] {
        light_->visible = false;
        check_->visible = true;
        check_->affect(zokr::ZoModel::AFFECTION_STAMP, STAMP_MS, guard([callback] {
            if (callback)
                callback();
        }));
    }));
}

void LoginPresentItem::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

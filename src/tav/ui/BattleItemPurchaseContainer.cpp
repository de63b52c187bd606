/*
 * Builds a fixed panel of three rows and keeps its counts in step with the user's data. The
 * constructor only starts loading the dotted line; setup() draws the background, creates the rows
 * and ends with the first refresh(). After that the host calls refresh() whenever the counts may
 * have changed, and labels are rendered again only where the count or colour differs. A tap goes
 * to the callback with the item's id and changes nothing here.
 */
#include "tav/ui/BattleItemPurchaseContainer.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace {

// Indexed by the skin type, so the order has to follow TYPE_NORMAL, TYPE_MATCH and TYPE_RAID.
constexpr const char* FRAMES[] = {"btn_turquoise", "mat_matchbattle2", "mat_raid_itemback"};
constexpr double ROW_HEIGHT = 100;
constexpr const char* CAP_TEXT = "x      /15";
constexpr const char* CAP_TAIL = "/15";

std::shared_ptr<plat::TextField> numberField(double size, double width, plat::TextAlign align, uint32_t color)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::numberFontName;
    style.size = size;
    style.align = align;
    style.color = color;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style);
}

} // namespace

BattleItemPurchaseContainer::BattleItemPurchaseContainer(Callback callback, int type)
    : callback_(std::move(callback))
    , type_(type)
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
}

const char* BattleItemPurchaseContainer::frameOf(int type)
{
    // An unknown type gets the normal frame, which also keeps the index inside the array.
    return type == TYPE_MATCH || type == TYPE_RAID ? FRAMES[type] : FRAMES[TYPE_NORMAL];
}

bool BattleItemPurchaseContainer::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

// An id that none of the rows holds yields the first row, never a dangling reference. Before
// setup() the rows still carry id 0.
const BattleItemPurchaseContainer::Row& BattleItemPurchaseContainer::rowOf(int32_t itemId) const
{
    for (const Row& row : rows_)
        if (row.itemId == itemId)
            return row;
    return rows_[0];
}

void BattleItemPurchaseContainer::setup()
{
    // A second call would add every sprite and button again.
    if (built_)
        return;
    built_ = true;
    width = WIDTH;
    height = HEIGHT;
    plat::Bitmap back = ScaledBitmap::createScale9GridBitmapData(frameOf(type_), 15, 15, 2, 2, WIDTH, HEIGHT);
    // If the frame picture does not come out at the panel's width, a plain filled panel of the
    // right size takes its place.
    if (back.width() != WIDTH)
        back = plat::Bitmap(WIDTH, HEIGHT, 0xFF2FB3B3);
    // The separators are optional: without the picture the panel is built all the same. They lie
    // at heights 100 and 200, and (266 - 243) / 2 puts them 11 from the left in whole pixels.
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(243, 2);
        for (int i = 1; i < 3; ++i)
            back.copyPixels(line, line.rect(), (WIDTH - 243) / 2, int(i * ROW_HEIGHT), true);
    }
    background_ = std::make_shared<zokr::ZoSprite>();
    background_->overwrite(back);
    add(background_);

    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.itemId = ROW_ITEMS[i];
        // The rows start at 8, 108 and 208.
        const double top = 8 + double(i) * ROW_HEIGHT;
        row.icon = std::make_shared<zokr::ZoSprite>(8, top);
        add(row.icon);
        // A weak pointer, so that a pending load does not keep the icon alive. A picture that
        // arrives after the icon is gone or disposed is dropped.
        std::weak_ptr<zokr::ZoSprite> icon = row.icon;
        UiPorts::assetSource().loadBattleItem(row.itemId, guard([icon](const UiAssets::Picture& picture) {
            const auto sprite = icon.lock();
            if (sprite && !sprite->disposed && picture)
                sprite->overwrite(*picture);
        }));
        row.cap = std::make_shared<zokr::ZoSprite>(96, top + 10);
        add(row.cap);
        row.count = std::make_shared<zokr::ZoSprite>(96, top);
        add(row.count);
        const auto def = GameSetting::getBattleItemShopDef(row.itemId);
        // Anything but a definition priced in coins gets the stone button, and a missing
        // definition shows a price of 0.
        const bool money = def && def->type == BattleItemShopDef::TYPE_GAMEMONEY;
        row.buy = std::make_shared<MoneyButton>(money ? MoneyButton::TYPE_MONEY : MoneyButton::TYPE_STONE, 140, 45,
                                                def ? def->price : 0);
        row.buy->x = 110;
        row.buy->y = top + 46;
        row.buy->setType(ButtonBase::TYPE_OFF);
        // The id is copied by value, so the callback does not depend on the row.
        const int32_t id = row.itemId;
        row.buy->setButtonCallback(guard([this, id] {
            if (callback_)
                callback_(id);
        }));
        add(row.buy);
    }
    refresh();
}

void BattleItemPurchaseContainer::drawCount(Row& row, int32_t count, uint32_t color)
{
    // Rendering text is skipped when nothing changed. A new row starts at count -1 in the normal
    // colour, so its first call draws: a count above 0 differs from -1, and one of 0 or less comes
    // with the empty colour.
    if (row.shownCount == count && row.labelColor == color)
        return;
    row.shownCount = count;
    row.labelColor = color;
    auto cap = numberField(20, 140, plat::TextAlign::LEFT, color);
    UiTextFields::setText(*cap, CAP_TEXT);
    row.cap->overwrite(cap->render());
    auto number = numberField(30, 60, plat::TextAlign::RIGHT, color);
    UiTextFields::setText(*number, std::to_string(count));
    row.count->overwrite(number->render());
    // How wide the blanks of the cap label are depends on the font: the count ends where "/15" begins,
    // so that it stands in the gap rather than over the slash.
    auto tail = numberField(20, 140, plat::TextAlign::LEFT, color);
    UiTextFields::setText(*tail, CAP_TAIL);
    // Subtracting the tail's width from the whole label's gives the start of "/15". If they
    // measure 120 and 40, the slash is at 80 and the count's field at 96 + 80 - 60 = 116; being 60
    // wide and right-aligned, it ends at 176, just where the slash begins.
    const double slash = cap->textWidth() - tail->textWidth();
    row.count->x = row.cap->x + slash - 60;
}

void BattleItemPurchaseContainer::refresh()
{
    // Before setup() the rows have no sprites or buttons to work on.
    if (!built_)
        return;
    for (Row& row : rows_) {
        const int32_t count = UserDataWrapper::wrapper.getBattleItemNum(row.itemId);
        if (count <= 0) {
            row.icon->color(EMPTY_COLOR);
            drawCount(row, count, EMPTY_COLOR);
        } else {
            row.icon->color(NORMAL_COLOR);
            // 0 is grey, 1 to 14 white, and 15 or more yellow with the buy button disabled. The
            // button is enabled again once the count falls below the cap.
            drawCount(row, count, count >= ITEM_CAP ? FULL_COLOR : NORMAL_COLOR);
        }
        if (count >= ITEM_CAP)
            row.buy->disable();
        else
            row.buy->enable();
    }
}

void BattleItemPurchaseContainer::dispose()
{
    // The panel's own loads are ended before the group is taken down.
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

/*
 * Paints one present row onto a few sprites and reuses them when the row is given another present.
 * The constructor only starts loading the two captions; once they are in, setup(true) builds the
 * sprites and the button from them, and later reset() calls repaint through setup(false). Each
 * setup ends in refresh(), which lets the flag choose between the check button and the plate.
 * Icons load separately and may arrive late, so each request carries a generation number that the
 * next request outdates.
 */
#include "tav/friends/PresentListItem.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/ZoSprite.h"

#include <cmath>
#include <limits>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int ICON_X = 12;
// 12 + 96 + 16 = 124: the text starts 16 to the right of the icon box.
constexpr int TEXT_X = ICON_X + PresentListItem::ICON_SIZE + 16;

std::string text(const char* key) { return GameSetting::getUIText(key); }

} // namespace

PresentListItem::PresentListItem(int w, int h, std::shared_ptr<ReceivedSystemMailData> present, int32_t flag, Receive receive)
    : rowWidth_(w)
    , rowHeight_(h)
    , present_(std::move(present))
    , flag_(flag)
    , receive_(std::move(receive))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    auto& assets = UiPorts::assetSource();
    assets.loadLocaleUI("txt_check", loads_->into("txt_check"));
    assets.loadLocaleUI("txt_received", loads_->into("txt_received"));
}

// Waits for the two captions but not for the present's icon, which is requested only in setup()
// and drawn when it arrives.
bool PresentListItem::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

std::string PresentListItem::ageText(double now, double receivedTime)
{
    // Ages count whole days as a player's last login does, only never rounded.
    return FriendListItem::lastLoginText(now, receivedTime, std::numeric_limits<int32_t>::max());
}

// The type is tested before the item, so a message mail shows the open letter even if it carries
// an item. A present without an item, or with a kind not listed, gets an Icon with an empty
// loader, and loadIcon() then leaves the icon blank.
PresentListItem::Icon PresentListItem::iconOf(const ReceivedSystemMailData& present)
{
    if (present.type == ReceivedSystemMailData::TYPE_MESSAGE)
        return {"ui", "openmail", 0};
    if (!present.item)
        return {};
    const ItemParam& item = *present.item;
    switch (item.kind) {
    case ItemParam::KIND_ROBO:
        return {"card", "", item.id};
    case ItemParam::KIND_MONEY:
        return {"builtIn", "money_big", 0};
    case ItemParam::KIND_BATTLE:
        return {"battleItem", "", item.id};
    case ItemParam::KIND_STAMINA:
        return {"builtIn", "battery_big", 0};
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return {"builtIn", "magicalstone_big", 0};
    case ItemParam::KIND_GACHA_TICKET:
        // Ids 0 and 1 have fixed pictures, each from its own loader; other ids go into the name,
        // so id 5 asks for "gachaticket_big_5".
        if (item.id == 0)
            return {"builtIn", "gachaticket_big", 0};
        if (item.id == 1)
            return {"localeUI", "gachaticket_slv_big", 0};
        return {"ui", "gachaticket_big_" + std::to_string(item.id), 0};
    case ItemParam::KIND_BOOST_TICKET:
        return {"boost", "", item.id};
    case ItemParam::KIND_CHALLENGE_CUBE:
        return {"cube", "", item.id};
    default:
        return {};
    }
}

// The first call must pass true. With false the sprites are taken to exist already, and
// face_->load() below would go through a null pointer.
void PresentListItem::setup(bool first)
{
    plat::Bitmap face(rowWidth_, rowHeight_);
    gc::drawAt(face, gc::box(rowWidth_ - 6, rowHeight_ - 6, 0xF0202A36), 3, 3);
    gc::drawAt(face, gc::frame("mat_unit", 15, rowWidth_, rowHeight_), 0, 0);
    gc::drawAt(face, gc::box(ICON_SIZE, ICON_SIZE, 0x40FFFFFF), ICON_X, (rowHeight_ - ICON_SIZE) / 2.0);
    // Cleared because the row is reused: a present with no item that is not a message mail must
    // not keep the previous title.
    title_.clear();
    if (present_->item)
        title_ = GameSetting::getItemName(*present_->item);
    else if (present_->type == ReceivedSystemMailData::TYPE_MESSAGE)
        title_ = text("present.receive.message.title");
    // A row 700 wide leaves 700 - 124 - 130 - 24 = 422, so the text ends at 546, 12 before the
    // button's left edge at 558.
    const double textWidth = rowWidth_ - TEXT_X - BUTTON_WIDTH - 24;
    auto title = gc::text(22, textWidth, 0xFFE070);
    title->setAutoSize(plat::AutoSize::NONE);
    title->setWidth(textWidth);
    title->setHeight(30);
    gc::place(face, *title, title_, TEXT_X, 6);
    auto message = gc::text(18, textWidth, 0xFFFFFF);
    message->setWordWrap(true);
    message->setAutoSize(plat::AutoSize::NONE);
    message->setWidth(textWidth);
    message->setHeight(rowHeight_ - 44);
    gc::place(face, *message, PlayerText::deleteBR(present_->message), TEXT_X, 36);
    age_ = ageText(UserDataWrapper::wrapper.getTimeZoneTimeInMillis(), present_->receivedTime);
    auto age = gc::text(16, BUTTON_WIDTH + 40, 0xCCCCCC, plat::TextAlign::RIGHT);
    // The field is BUTTON_WIDTH + 40 wide, so it ends at rowWidth_ - 12, in line with the right
    // edge of the button below it.
    gc::place(face, *age, age_, rowWidth_ - BUTTON_WIDTH - 52, 6);
    if (first) {
        face_ = std::make_shared<zokr::ZoSprite>(0, 0);
        add(face_);
        icon_ = std::make_shared<zokr::ZoSprite>(ICON_X, (rowHeight_ - ICON_SIZE) / 2.0);
        add(icon_);
        plat::Bitmap plate = gc::frame("mat_black", 8, BUTTON_WIDTH, BUTTON_HEIGHT);
        if (const auto received = loads_->get("txt_received"); received && !received->empty())
            gc::drawAt(plate, *received, (BUTTON_WIDTH - received->width()) / 2.0, (BUTTON_HEIGHT - received->height()) / 2.0);
        plate_ = std::make_shared<zokr::ZoSprite>(rowWidth_ - BUTTON_WIDTH - 12, (rowHeight_ - BUTTON_HEIGHT) / 2.0 + 10);
        plate_->load(plate);
        add(plate_);
        check_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("txt_check")), BUTTON_WIDTH, BUTTON_HEIGHT,
                                                 PlateButton::plate(PlateButton::ORANGE));
        // Button and plate share one place; refresh() keeps just one of them visible.
        check_->x = plate_->x;
        check_->y = plate_->y;
        add(check_);
    }
    face_->load(face);
    // Blanked before the new icon is requested, so a reused row does not show the old present's
    // picture while loading, or for good when there is no picture.
    icon_->load(plat::Bitmap(ICON_SIZE, ICON_SIZE));
    loadIcon();
    refresh(flag_);
}

void PresentListItem::loadIcon()
{
    const Icon icon = iconOf(*present_);
    // Gives "ui:openmail" for a picture with a name and "card:12" for one known only by its id.
    iconName_ = icon.loader.empty() ? "" : icon.loader + ":" + icon.name + (icon.name.empty() ? std::to_string(icon.id) : "");
    // The number is copied into the load callback. If the row is reset before the picture comes,
    // generation_ has moved on and the late picture is dropped instead of being drawn over the new
    // present.
    const int generation = ++generation_;
    auto& assets = UiPorts::assetSource();
    const auto draw = [this, generation](bool cost) {
        return guard([this, generation, cost](const UiLoads::Picture& picture) {
            if (generation == generation_)
                drawIcon(picture, cost);
        });
    };
    if (icon.loader == "builtIn") {
        // Built-in pictures are at hand and drawn at once, so they need no generation check.
        if (const auto picture = CommonUIDesc::builtIn(icon.name))
            drawIcon(std::make_shared<const plat::Bitmap>(picture->bitmap), false);
    } else if (icon.loader == "ui") {
        assets.loadUI(icon.name, draw(false));
    } else if (icon.loader == "localeUI") {
        assets.loadLocaleUI(icon.name, draw(false));
    } else if (icon.loader == "card") {
        const auto def = GameSetting::def ? GameSetting::getRoboDef(icon.id) : nullptr;
        // The cost is asked for only when the robo's definition is found and it is not a material.
        assets.loadCard(icon.id, draw(def && !def->isMaterial()));
    } else if (icon.loader == "battleItem") {
        assets.loadResultBattleItem(icon.id, draw(false));
    } else if (icon.loader == "boost") {
        assets.loadBoostBig(icon.id, draw(false));
    } else if (icon.loader == "cube") {
        assets.loadChallengeCubeBig(icon.id, draw(false));
    }
}

void PresentListItem::drawIcon(const std::shared_ptr<const plat::Bitmap>& picture, bool costMark)
{
    // A missing or empty picture leaves the blank canvas that setup() loaded.
    if (!icon_ || !picture || picture->empty())
        return;
    plat::Bitmap canvas(ICON_SIZE, ICON_SIZE);
    // Shrinks to fit but never enlarges: 192 x 96 is scaled by 0.5 to 96 x 48 and sits 24 down,
    // while 40 x 40 keeps its size and is centred.
    const double scale = std::min(1.0, std::min(double(ICON_SIZE) / picture->width(), double(ICON_SIZE) / picture->height()));
    const plat::Bitmap fitted = ScaledBitmap::byFactor(*picture, scale);
    gc::drawAt(canvas, fitted, (ICON_SIZE - fitted.width()) / 2.0, (ICON_SIZE - fitted.height()) / 2.0);
    if (costMark && present_->item) {
        if (const auto def = GameSetting::getRoboDef(present_->item->id)) {
            auto cost = gc::text(20, 40, 0xFFFFFF, plat::TextAlign::LEFT, true, CommonUIDesc::numberFontName);
            gc::place(canvas, *cost, std::to_string(def->cost), 4, 2);
        }
    }
    icon_->load(canvas);
}

void PresentListItem::refresh(int32_t flag)
{
    flag_ = flag;
    // Before setup() there is no button yet; the stored flag is enough, as setup() ends by
    // applying it.
    if (!check_)
        return;
    const bool taken = flag == 0;
    check_->visible = !taken;
    plate_->visible = taken;
    if (taken) {
        check_->disable();
        // Dropping the callback also releases the present it captured.
        check_->setButtonCallback({});
        return;
    }
    check_->enable();
    // Captured by value, because a confirmation may be answered after the row was reset: the
    // present taken must be the one the button was wired for, not whatever present_ holds by then.
    const auto present = present_;
    check_->setButtonCallback(guard([this, present] {
        if (present->type == ReceivedSystemMailData::TYPE_MESSAGE) {
            MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text("present.receive.message.desc"),
                                guard([this, present](int answer) {
                                    // Only answer 0 takes the message mail; any other answer
                                    // leaves the row as it is.
                                    if (answer == 0 && receive_)
                                        receive_(present);
                                }));
            return;
        }
        if (receive_)
            receive_(present);
    }));
}

// Needs an earlier setup(true). The row keeps its size, sprites and captions; the face, the icon
// and the button's callback are renewed.
void PresentListItem::reset(std::shared_ptr<ReceivedSystemMailData> present, int32_t flag, Receive receive)
{
    present_ = std::move(present);
    flag_ = flag;
    receive_ = std::move(receive);
    setup(false);
}

void PresentListItem::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

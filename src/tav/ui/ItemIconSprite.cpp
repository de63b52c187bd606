/*
 * Composes an item's icon on an in-memory canvas, layer by layer. create() builds the object and
 * calls start(), which picks a picture by item kind, either built in or loaded through a callback.
 * Each path ends in finish(), which adds the special frame where asked and hands the canvas over.
 * Pending loads share ownership of the icon, so it lives until they answer.
 */
#include "tav/ui/ItemIconSprite.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include "tav/data/GameSetting.h"

#include "zokr/ZoLogger.h"

#include <string>

namespace tav {

namespace {

// Where the pictures other than robos and battle items stand.
constexpr double PICTURE_X = 21;
constexpr double PICTURE_Y = 7.5;
constexpr double FRAME_STRETCH = 1.02;

} // namespace

std::shared_ptr<ItemIconSprite> ItemIconSprite::create(double x, double y, const ItemParam& item, Callback callback,
                                                       bool rewardCell)
{
    // start() uses shared_from_this(), which needs an owning shared_ptr, so drawing can't begin
    // inside the constructor.
    auto icon = std::make_shared<ItemIconSprite>(x, y, item, std::move(callback), rewardCell);
    icon->start();
    return icon;
}

// The canvas colour is chosen from special, which works because special is declared before canvas_
// in the class. Initialisation follows declaration order, so keep it that way.
ItemIconSprite::ItemIconSprite(double px, double py, const ItemParam& item, Callback callback, bool rewardCell)
    : x(px)
    , y(py)
    , special(item.bgtype != 0)
    , item_(item)
    , callback_(std::move(callback))
    , canvas_(rewardCell ? REWARD_WIDTH : WIDTH, rewardCell ? REWARD_HEIGHT : HEIGHT,
              special ? SPECIAL_COLOR : PLAIN_COLOR)
{
}

void ItemIconSprite::start()
{
    // Capturing plain this is enough here, as the lambda runs and ends within start().
    auto embedded = [this](const char* name) {
        drawPicture(CommonUIDesc::builtIn(name)->bitmap, PICTURE_X, PICTURE_Y);
        finish(true);
    };
    // A load holds the canvas until it completes, so the caller may let go of it meanwhile.
    auto loaded = [self = shared_from_this()](double px, double py) {
        return [self, px, py](const UiAssets::Picture& picture) {
            // A failed load skips the picture but still finishes, so the caller gets a background,
            // framed if special, instead of waiting forever.
            if (picture)
                self->drawPicture(*picture, px, py);
            self->finish(true);
        };
    };
    UiAssets& assets = UiPorts::assetSource();
    switch (item_.kind) {
    case ItemParam::KIND_ROBO: {
        // The loader never answers for a robo without a definition: such an icon is the background.
        if (!GameSetting::getRoboDef(item_.id)) {
            zokr::ZoLogger::writeDebugLog("ItemIconSprite: no robo " + std::to_string(item_.id)
                                          + "; its icon shows the background only");
            finish(false);
            return;
        }
        // Robo pictures fill from the corner, and the rarity mark goes on afterwards because its
        // place depends on the loaded picture's size.
        assets.loadRoboIcon(item_.id, [self = shared_from_this()](const UiAssets::Picture& picture) {
            if (picture) {
                self->drawPicture(*picture, 0, 0);
                self->drawRarity(*picture);
            }
            self->finish(true);
        });
        return;
    }
    case ItemParam::KIND_MONEY:
    case ItemParam::KIND_RANKPOINT:
        embedded("money");
        return;
    case ItemParam::KIND_BATTLE:
        assets.loadSmallBattleItem(item_.id, loaded(14, 0.5));
        return;
    case ItemParam::KIND_STAMINA:
        embedded("battery");
        return;
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        embedded("magicstone");
        return;
    // Two ticket ids have built-in pictures; any other id becomes part of the name of a UI picture
    // to load.
    case ItemParam::KIND_GACHA_TICKET:
        if (item_.id == ItemParam::GACHA_TICKET_ID_RARE)
            embedded("gachaticket");
        else if (item_.id == ItemParam::GACHA_TICKET_ID_FREE)
            embedded("gachaticket_slv");
        else
            assets.loadUI("gachaticket_" + std::to_string(item_.id), loaded(PICTURE_X, PICTURE_Y));
        return;
    case ItemParam::KIND_BOOST_TICKET:
        assets.loadBoost(item_.id, loaded(PICTURE_X, PICTURE_Y));
        return;
    case ItemParam::KIND_CHALLENGE_CUBE:
        assets.loadChallengeCube(item_.id, loaded(PICTURE_X, PICTURE_Y));
        return;
    // An unknown kind leaves the bare background without a frame, yet the callback still runs.
    default:
        finish(false);
        return;
    }
}

void ItemIconSprite::drawPicture(const plat::Bitmap& picture, double px, double py)
{
    if (!picture.empty())
        canvas_.draw(picture, plat::Matrix2D::translation(px, py));
}

void ItemIconSprite::drawRarity(const plat::Bitmap& icon)
{
    const auto def = GameSetting::getRoboDef(item_.id);
    // A missing definition falls back to rarity 0. The mark is centred on the icon's bottom edge:
    // an 80 by 60 icon with a 40 by 12 mark puts it at (20, 48).
    const plat::Bitmap& mark = CommonUIDesc::getRaritySprite(def ? def->rarity : 0)->bitmap;
    drawPicture(mark, (icon.width() - mark.width()) / 2.0, icon.height() - mark.height());
}

void ItemIconSprite::finish(bool framed)
{
    if (special && framed) {
        const plat::Bitmap& frame = CommonUIDesc::builtIn("specialframe")->bitmap;
        // Stretches the frame's height by 2% and lifts it 2 pixels, so its row 50 lands at 49.
        canvas_.draw(frame, plat::Matrix2D(1, 0, 0, FRAME_STRETCH, 0, -2));
    }
    // Empty the member before the call, so a second finish() could not deliver again. The explicit
    // reset is needed because a moved-from std::function has an unspecified value.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback)
        callback(shared_from_this());
}

} // namespace tav

/*
 * Turns a reward item into a card picture in two steps that share no state: requestPicture() finds
 * the picture by the item's kind and hands it over through a callback, and compose() draws it on a
 * card. The caller keeps the picture in between, because a load may answer later. bandText()
 * stands apart and draws the names with their caption.
 */
#include "tav/ui/RewardCardFace.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

void RewardCardFace::requestPicture(
    const ItemParam& item, const Picture& silverTicket, std::function<void(const Picture&)> into)
{
    // Holds its own copy of the callback, since a load can answer after this call has returned.
    // The builtIn helper may capture by reference, because it runs only inside the call.
    auto loaded = [into](const UiAssets::Picture& picture) { into(picture); };
    auto builtIn = [&](const char* name) {
        const auto image = CommonUIDesc::builtIn(name);
        // A missing built-in is passed on as null, which compose() takes as a card without a
        // picture.
        into(image ? std::make_shared<plat::Bitmap>(image->bitmap) : nullptr);
    };
    UiAssets& assets = UiPorts::assetSource();
    switch (item.kind) {
    case ItemParam::KIND_ROBO:
        assets.loadCard(item.id, loaded);
        break;
    case ItemParam::KIND_MONEY:
        builtIn("money_big");
        break;
    case ItemParam::KIND_BATTLE:
        assets.loadResultBattleItem(item.id, loaded);
        break;
    case ItemParam::KIND_STAMINA:
        builtIn("battery_big");
        break;
    case ItemParam::KIND_FREE_METAL:
        builtIn("magicalstone_big");
        break;
    case ItemParam::KIND_GACHA_TICKET:
        // The id picks the ticket's picture: two ids have fixed ones, and any other, say 7, asks
        // for "gachaticket_big_7".
        if (item.id == ItemParam::GACHA_TICKET_ID_RARE)
            builtIn("gachaticket_big");
        else if (item.id == ItemParam::GACHA_TICKET_ID_FREE)
            into(silverTicket);
        else
            assets.loadUI("gachaticket_big_" + std::to_string(item.id), loaded);
        break;
    case ItemParam::KIND_BOOST_TICKET:
        assets.loadBoostBig(item.id, loaded);
        break;
    case ItemParam::KIND_CHALLENGE_CUBE:
        assets.loadChallengeCubeBig(item.id, loaded);
        break;
    default:
        // No picture: the card stays empty.
        break;
    }
}

plat::Bitmap RewardCardFace::compose(const ItemParam& item, const Picture& light, const Picture& picture)
{
    plat::Bitmap canvas(WIDTH, HEIGHT);
    // Items that are not robos get neither the glow nor a cost.
    if (item.kind != ItemParam::KIND_ROBO) {
        if (picture)
            canvas.copyPixels(*picture, picture->rect(), PICTURE_X, PICTURE_Y, true);
        return canvas;
    }
    if (light)
        canvas.copyPixels(*light, light->rect(), 0, 0, true);
    if (picture)
        canvas.copyPixels(*picture, picture->rect(), 9, 9, true);
    const auto def = GameSetting::getRoboDef(item.id);
    // Drawn last so that it lies over the card. An unknown robo or a cost of 0 gets no label.
    if (def && def->cost > 0)
        CardCost::stamp(canvas, def->cost, 0xFFFFFFFF, 9, 15);
    return canvas;
}

plat::Bitmap RewardCardFace::bandText(const Picture& caption, const std::string& names, int width, int height)
{
    plat::Bitmap canvas(width, height);
    if (caption)
        UiCanvas::stamp(canvas, *caption, LayoutManager::CENTER_BOTTOM, 0, -5);
    UiTextStyle style;
    // As wide as the canvas, so that the centred names stand in its middle.
    style.width = width;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 30;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto text = UiTextFields::make(style, names);
    UiCanvas::stamp(canvas, *text, LayoutManager::CENTER_TOP, 0, 5);
    return canvas;
}

} // namespace tav

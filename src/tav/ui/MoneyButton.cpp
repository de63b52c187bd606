/*
 * Composes the button's face in one bitmap and hands it to the button base through showFace. The
 * constructor does the costly part once, stretching the orange frame and making the text fields
 * for mark and price. refresh() then rebuilds the face from those kept parts, so a price change
 * needs no new button.
 */
#include "tav/ui/MoneyButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "tav/data/GameSetting.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace tav {

namespace {

// Null means no built-in picture; refresh() then draws the text mark if the kind is real money.
const char* pictureOf(int kind)
{
    switch (kind) {
    case MoneyButton::TYPE_MONEY:
        return "money_32x32";
    case MoneyButton::TYPE_MONEY_LARGE:
        return "money";
    case MoneyButton::TYPE_STONE_LARGE:
        return "magicstone";
    default:
        return nullptr;
    }
}

bool outlined(int kind)
{
    return kind == MoneyButton::TYPE_MONEY_LARGE || kind == MoneyButton::TYPE_STONE_LARGE
        || kind == MoneyButton::TYPE_REALMONEY;
}

} // namespace

// The background reads buttonWidth_ and buttonHeight_, so both must stay declared before it. A
// real-money button asked for at 120 px becomes 165 px wide in the publisher edition. Sizes below
// 1 are raised to 1.
MoneyButton::MoneyButton(int buttonKind, int width, int height, double price)
    : kind(buttonKind)
    , buttonWidth_(std::max(1, width + (buttonKind == TYPE_REALMONEY && zokr::Zo::isLocaleTovanel() ? REALMONEY_EXTRA_WIDTH : 0)))
    , buttonHeight_(std::max(1, height))
    , background_(ScaledBitmap::createScale9GridBitmapData(CommonUIDesc::builtIn("btn_matorange")->bitmap, 16, 16, 2,
                                                           2, buttonWidth_, buttonHeight_))
{
    const bool publisher = zokr::Zo::isLocaleTovanel();
    UiTextStyle mark;
    mark.width = publisher ? 60 : 40;
    mark.font = CommonUIDesc::gothicFontName;
    mark.size = publisher ? 22 : 28;
    mark.color = 0xFFFFFFFF;
    mark.bold = true;
    mark.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    // Empty in the publisher edition until the store has told its currency.
    markText_ = UiTextFields::make(mark, publisher ? GameSetting::realmoneymark
                                                   : UiPorts::textSource().getUIText("realmoney.mark"));

    UiTextStyle style;
    style.width = buttonWidth_ - 6;
    style.font = CommonUIDesc::headlineFontName;
    style.size = 25;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::RIGHT;
    style.bold = false;
    // The glow is settled here once, while refresh() reads `kind` again for the picture: changing
    // `kind` later changes the picture but not the outline.
    if (outlined(kind))
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    priceText_ = UiTextFields::make(style);
    // Has to come last, as it draws with both text fields.
    refresh(price);
}

void MoneyButton::refresh(double price)
{
    // A new bitmap each time, so that the digits of the former price do not show under the new
    // ones.
    brush_ = plat::Bitmap(buttonWidth_, buttonHeight_);
    UiCanvas::stamp(brush_, background_, LayoutManager::LEFT_TOP);
    // A kind outside 0 to 4 shows the bare frame, without picture or price.
    if (kind >= TYPE_MONEY && kind <= TYPE_REALMONEY) {
        if (const char* picture = pictureOf(kind))
            UiCanvas::stamp(brush_, CommonUIDesc::builtIn(picture)->bitmap, LayoutManager::LEFT_MIDDLE, 6, -1);
        else if (kind == TYPE_REALMONEY)
            UiCanvas::stamp(brush_, *markText_, LayoutManager::LEFT_MIDDLE, 16, 1);
        // Right-aligned in a field 6 px narrower than the button: the number ends 6 px before the edge.
        UiTextFields::setText(*priceText_, CommonUIDesc::getNumStringCommas(price));
        UiCanvas::stamp(brush_, *priceText_, LayoutManager::LEFT_MIDDLE, 0, 2);
    }
    showFace(brush_);
}

} // namespace tav

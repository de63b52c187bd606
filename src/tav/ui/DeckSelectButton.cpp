/*
 * Paints a button face as one flat bitmap: plate, icon, letter and right-aligned caption, stamped
 * in that order so that later pieces lie on top. The constructor already paints once through
 * refresh(). After the current deck changes, refresh() has to run again, since the letter is part
 * of the picture.
 */
#include "tav/ui/DeckSelectButton.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

DeckSelectButton::DeckSelectButton(int type)
    : deckType(type)
{
    refresh();
}

std::string DeckSelectButton::letterOf(int32_t index)
{
    return index >= 0 && size_t(index) < LETTERS.size() ? LETTERS[size_t(index)] : "";
}

void DeckSelectButton::refresh()
{
    // Without user data index 0 is used, which gives the letter "A".
    letter_ = letterOf(UserDataWrapper::data ? UserDataWrapper::wrapper.getCurrentDeckIndex(deckType) : 0);
    plat::Bitmap face = ScaledBitmap::createScale9GridBitmapData("btn_matgreen1", 15, 15, 2, 2, WIDTH, HEIGHT);
    // A plate of another width counts as missing; the plain face keeps the full size that the
    // stamps below are laid out for.
    if (face.width() != WIDTH)
        face = plat::Bitmap(WIDTH, HEIGHT, 0xFF2FA84F);
    if (const auto icon = CommonUIDesc::builtIn("ico_deck3"))
        UiCanvas::stamp(face, icon->bitmap, LayoutManager::LEFT_MIDDLE, 12);
    UiTextStyle style;
    style.width = 60;
    style.font = CommonUIDesc::titleFontName;
    style.size = 40;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto letterField = UiTextFields::make(style, letter_);
    UiCanvas::stamp(face, *letterField, LayoutManager::LEFT_MIDDLE, 20);
    style.width = WIDTH - 100;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 30;
    style.align = plat::TextAlign::RIGHT;
    auto label = UiTextFields::make(style, UiPorts::textSource().getUIText("start.zone.select.deck"));
    UiCanvas::stamp(face, *label, LayoutManager::RIGHT_MIDDLE, -14);
    showFace(face);
}

} // namespace tav

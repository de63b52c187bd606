/*
 * Paints a menu row into one bitmap and shows it as the button's face. The constructor prepares
 * the stretched background and the caption field once; refresh() reuses both, stamping background,
 * icon and caption in that order so that later layers lie on top.
 */
#include "tav/ui/LeftImageButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>
#include <array>

namespace tav {

namespace {

// The index is the kind, so the order must match the TYPE_ constants in the header: entry 8,
// menu_back, belongs to TYPE_TITLE.
constexpr std::array<const char*, 12> ICONS{"menu_news",       "menu_sound",    "menu_help",      "menu_presentcode",
                                            "menu_cachedel",   "menu_credit",   "menu_bell",      "menu_magicstone",
                                            "menu_back",       "menu_graphics", "menu_facebook",  "menu_twitter"};

} // namespace

std::optional<std::string> LeftImageButton::iconOf(int kind)
{
    if (kind < 0 || kind >= int(ICONS.size()))
        return std::nullopt;
    return ICONS[size_t(kind)];
}

// Sizes below 1 are raised to 1. The background is built from the clamped members, so they must
// stay declared before it.
LeftImageButton::LeftImageButton(int kind, int width, int height, const std::string& text)
    : kind_(kind)
    , buttonWidth_(std::max(1, width))
    , buttonHeight_(std::max(1, height))
    , background_(ScaledBitmap::createScale9GridBitmapData(CommonUIDesc::builtIn("btn_matorange")->bitmap, 16, 16, 2,
                                                           2, buttonWidth_, buttonHeight_))
{
    UiTextStyle style;
    style.width = 310;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 26;
    style.color = 0xFFFFFFFF;
    style.bold = true;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    caption_ = UiTextFields::make(style, text);
    refresh(text, kind);
}

void LeftImageButton::refresh(const std::string& text, int kind)
{
    kind_ = kind;
    UiTextFields::setText(*caption_, text);
    // Start from a new bitmap, or the previous caption and icon would show through.
    brush_ = plat::Bitmap(buttonWidth_, buttonHeight_);
    UiCanvas::stamp(brush_, background_, LayoutManager::LEFT_TOP);
    // A kind without an icon still gets its frame and caption, with the caption at the same offset
    // of 76.
    if (const auto icon = iconOf(kind))
        UiCanvas::stamp(brush_, CommonUIDesc::builtIn(*icon)->bitmap, LayoutManager::LEFT_MIDDLE, 6, -1);
    UiCanvas::stamp(brush_, *caption_, LayoutManager::LEFT_MIDDLE, 76, 2);
    showFace(brush_);
}

} // namespace tav

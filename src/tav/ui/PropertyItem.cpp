/*
 * Shows one property of a robo as an icon, a short text and a help button placed right after the
 * text. Icon and text are drawn together into one sprite, while the help button stays a separate
 * child so that it can be pressed. The constructor only stores its arguments; create also runs
 * build, which makes both children and should run once per item.
 */
#include "tav/ui/PropertyItem.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/HelpButton.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

std::shared_ptr<PropertyItem> PropertyItem::create(int kind, int id, const std::optional<std::string>& helpKey,
                                                   const std::optional<std::string>& helpText, bool isDrawingFore)
{
    auto item = std::make_shared<PropertyItem>(kind, id, helpKey, helpText, isDrawingFore);
    item->build();
    return item;
}

PropertyItem::PropertyItem(int kind, int id, std::optional<std::string> helpKey, std::optional<std::string> helpText,
                           bool isDrawingFore)
    : zokr::ZoGroup(0, 0)
    , kind_(kind)
    , id_(id)
    , helpKey_(std::move(helpKey))
    , helpText_(std::move(helpText))
    , isDrawingFore_(isDrawingFore)
{
    width = WIDTH;
    height = HEIGHT;
}

void PropertyItem::build()
{
    const UiTexts& texts = UiPorts::textSource();
    CommonUIDesc::Picture icon;
    // The id becomes the end of the text key for type and size, so a type with id 2 reads
    // "garage.robo.type.2"; the SP kind ignores it. An unknown kind leaves icon and text empty but
    // still gets its help button.
    switch (kind_) {
    case KIND_TYPE:
        icon = CommonUIDesc::builtIn(FLYING_ICON);
        text_ = texts.getUIText("garage.robo.type." + std::to_string(id_));
        break;
    case KIND_SIZE:
        icon = CommonUIDesc::largeRoboMark();
        text_ = texts.getUIText("garage.robo.size." + std::to_string(id_));
        break;
    case KIND_SP:
        icon = CommonUIDesc::builtIn(SP_ICON);
        text_ = texts.getUIText("garage.robo.sp");
        break;
    default:
        break;
    }
    plat::Bitmap canvas(CANVAS_WIDTH, CANVAS_HEIGHT);
    if (icon)
        UiCanvas::stamp(canvas, icon->bitmap, LayoutManager::LEFT_MIDDLE);
    UiTextStyle style;
    style.width = CANVAS_WIDTH - TEXT_LEFT;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 19;
    style.color = 0xFFFFFFFF;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto field = UiTextFields::make(style, text_);
    // The text starts at the same offset with or without an icon, so items placed under each other
    // line up.
    UiCanvas::stamp(canvas, *field, LayoutManager::LEFT_MIDDLE, TEXT_LEFT);
    face_ = std::make_shared<zokr::ZoSprite>(0, 0);
    face_->load(canvas);
    add(face_);

    help_ = std::make_shared<HelpButton>(helpKey_, helpText_);
    // The button follows the measured text with a 4 px gap, but a long text cannot push it past
    // the item's right edge: there it stops at WIDTH less its own size.
    help_->x = std::min(double(WIDTH - HelpButton::SIZE), TEXT_LEFT + field->textWidth() + 4);
    help_->y = (CANVAS_HEIGHT - HelpButton::SIZE) / 2.0;
    if (isDrawingFore_)
        help_->setClickedDrowingLayer(true);
    add(help_);
}

} // namespace tav

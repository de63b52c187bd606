/*
 * Builds text fields from a style and keeps their height fitted to their text. Text and size
 * changes made through these helpers refit the height, which matters because faces are laid out by
 * the field's box.
 */
#include "tav/ui/UiTextFields.h"

#include "tav/ui/CommonUIDesc.h"

namespace tav {

std::shared_ptr<plat::TextField> UiTextFields::glowing(double size, double width, uint32_t color, plat::TextAlign align)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::gothicFontName;
    style.size = size;
    style.color = color;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return make(style);
}

std::shared_ptr<plat::TextField> UiTextFields::make(const UiTextStyle& style, const std::string& text)
{
    auto field = std::make_shared<plat::TextField>();
    field->setEmbedFonts(!isDeviceFont(style.font));
    field->setWordWrap(style.wordWrap);
    field->setWidth(style.width);
    plat::TextFormat format;
    format.font = style.font;
    format.size = style.size;
    // Only the RGB part is kept: 0xFFFFFFFF becomes 0xFFFFFF.
    format.color = style.color & 0xFFFFFF;
    format.align = style.align;
    // Without an explicit choice, device fonts are bold and embedded ones are not.
    format.bold = style.bold.value_or(isDeviceFont(style.font));
    field->setFormat(format);
    field->setShadowColor(style.shadowColor);
    field->setFilter(style.filter);
    // The text goes in last, since the height is measured with the width, wrapping and format
    // already set.
    setText(*field, text);
    return field;
}

void UiTextFields::setText(plat::TextField& field, const std::string& text)
{
    field.setText(text);
    fitHeight(field);
}

void UiTextFields::fitHeight(plat::TextField& field)
{
    // One gutter above the text and one below.
    field.setHeight(field.textHeight() + 2 * plat::TextField::GUTTER);
}

void UiTextFields::setColor(plat::TextField& field, uint32_t color)
{
    // Copying the current format keeps its font, size and alignment.
    plat::TextFormat format = field.format();
    format.color = color & 0xFFFFFF;
    field.setFormat(format);
}

void UiTextFields::setSize(plat::TextField& field, double size)
{
    plat::TextFormat format = field.format();
    format.size = size;
    field.setFormat(format);
    // A new size changes the text height, so the box must be fitted again.
    fitHeight(field);
}

} // namespace tav

/*
 * Fills one page with lines, then draws them into a single sprite. preSetup must run before setup,
 * as it picks the lines and sets the height that sizes the canvas. Both build their fields with
 * lineField, so the spacing counted is the spacing drawn.
 */
#include "tav/ui/MessageDialogBodyTextItem.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

namespace {

std::shared_ptr<plat::TextField> lineField(double pageWidth, const std::string& line)
{
    UiTextStyle style;
    style.width = pageWidth - 125;
    style.font = CommonUIDesc::gothicFontName;
    style.size = MessageDialogBodyTextItem::FONT_SIZE;
    style.color = MessageDialogBodyTextItem::TEXT_COLOR;
    style.align = plat::TextAlign::LEFT;
    style.bold = true;
    style.wordWrap = true;
    return UiTextFields::make(style, line);
}

} // namespace

MessageDialogBodyTextItem::MessageDialogBodyTextItem(double width, double height)
    : pageWidth_(width)
{
    this->width = width;
    this->height = height;
}

double MessageDialogBodyTextItem::lineHeight(const std::string& line) const
{
    return std::max(MIN_LINE_HEIGHT, lineField(pageWidth_, line)->height());
}

std::optional<std::vector<std::string>> MessageDialogBodyTextItem::preSetup(const std::vector<std::string>& lines)
{
    double running = START_HEIGHT;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        // The limit is tested before a line is taken, so a page can end above it: with lines of 48
        // px or less, the 24th brings it to 58 + 24 x 75 = 1858 and the 25th starts the next page.
        if (running > PAGE_LIMIT) {
            height = running;
            return std::vector<std::string>(lines.begin() + long(i), lines.end());
        }
        running += FIXED_Y + (lineHeight(lines[i]) - MIN_LINE_HEIGHT);
        messageArray_.push_back(lines[i]);
    }
    height = running;
    return std::nullopt;
}

void MessageDialogBodyTextItem::setup()
{
    plat::Bitmap canvas(int(pageWidth_ + 15), std::max(1, int(height)));
    double running = START_HEIGHT;
    for (const auto& line : messageArray_) {
        auto field = lineField(pageWidth_, line);
        field->setPosition(80, 10 + running);
        field->drawOnto(canvas);
        running += FIXED_Y + (std::max(MIN_LINE_HEIGHT, field->height()) - MIN_LINE_HEIGHT);
    }
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(canvas);
    add(sprite);
}

} // namespace tav

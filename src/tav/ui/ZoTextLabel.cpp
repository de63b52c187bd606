/*
 * Keeps a toolkit text field and copies its rendered picture into the sprite. Both setters compare
 * first, then change the field and call render(); plain text is compared with the field's text,
 * markup with the string last given. After dispose() the field is gone, so setters do nothing and
 * getters return empty values.
 */
#include "tav/ui/ZoTextLabel.h"

namespace tav {

namespace {

// One pass from left to right, so decoded characters are not read again: "&amp;lt;" gives "&lt;",
// not "<".
std::string plainOf(const std::string& html)
{
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            const size_t end = html.find('>', i);
            // A "<" that is never closed ends the text there.
            if (end == std::string::npos)
                break;
            std::string tag = html.substr(i + 1, end - i - 1);
            for (auto& ch : tag)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
            // Only these spellings break the line, in upper or lower case; a br with attributes is
            // dropped like other tags.
            if (tag == "br" || tag == "br/" || tag == "br /")
                out += '\n';
            i = end;
            continue;
        }
        if (c == '&') {
            static const std::pair<const char*, char> entities[]{{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'},
                                                                 {"&quot;", '"'}};
            bool decoded = false;
            for (const auto& [name, ch] : entities) {
                const std::string n = name;
                if (html.compare(i, n.size(), n) == 0) {
                    out += ch;
                    i += n.size() - 1;
                    decoded = true;
                    break;
                }
            }
            if (decoded)
                continue;
        }
        // An "&" that starts none of the four entities is kept as it stands.
        out += c;
    }
    return out;
}

} // namespace

plat::TextAlign ZoTextLabel::alignmentOf(const std::string& alignment)
{
    if (alignment == "center")
        return plat::TextAlign::CENTER;
    if (alignment == "right")
        return plat::TextAlign::RIGHT;
    return plat::TextAlign::LEFT;
}

ZoTextLabel::ZoTextLabel(double x, double y, uint32_t width, const std::string& fontName, double fontSize,
                         std::optional<plat::BitmapFilter> filter, uint32_t colour, const std::string& alignment,
                         uint32_t shadowColour, std::optional<bool> bold, bool wordWrap)
    : ZoSprite(x, y)
{
    UiTextStyle style;
    style.width = width;
    style.font = fontName;
    style.size = fontSize;
    style.color = colour;
    style.align = alignmentOf(alignment);
    style.shadowColor = shadowColour;
    style.bold = bold;
    style.wordWrap = wordWrap;
    style.filter = std::move(filter);
    // The field gives the label a size at once, though no picture is rendered until a text is set.
    labelText_ = UiTextFields::make(style, " ");
    this->width = labelText_->width();
    this->height = labelText_->height();
    frameWidth = this->width;
    frameHeight = this->height;
}

void ZoTextLabel::setText(const std::string& text, bool forceRefresh)
{
    if (!labelText_)
        return;
    if (!forceRefresh && labelText_->text() == text)
        return;
    // Forgets the markup, so giving the same markup again after a plain text is not taken for
    // unchanged.
    html_.clear();
    UiTextFields::setText(*labelText_, text);
    render();
}

void ZoTextLabel::setHtmlText(const std::string& text, bool forceRefresh)
{
    if (!labelText_)
        return;
    if (!forceRefresh && html_ == text)
        return;
    html_ = text;
    UiTextFields::setText(*labelText_, plainOf(text));
    render();
}

void ZoTextLabel::setTextColor(uint32_t colour)
{
    // Only the field changes. To recolour a text that stays the same, set it again with
    // forceRefresh.
    if (labelText_)
        UiTextFields::setColor(*labelText_, colour);
}

std::string ZoTextLabel::getText() const { return labelText_ ? labelText_->text() : ""; }

double ZoTextLabel::getTextWidth() const { return labelText_ ? labelText_->textWidth() : 0; }

void ZoTextLabel::render()
{
    // Callers have checked labelText_ already; this does not.
    const plat::Bitmap picture = labelText_->render();
    // An empty picture leaves the sprite's last one in place and is not counted.
    if (picture.empty())
        return;
    overwrite(picture);
    ++renders_;
}

void ZoTextLabel::dispose()
{
    ZoSprite::dispose();
    labelText_.reset();
}

} // namespace tav

// A sprite showing one text field of the bitmap toolkit; it renders again only when its text
// changes, since every render re-uploads its texture.
#pragma once

#include "tav/ui/UiTextFields.h"

#include "zokr/ZoSprite.h"

#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class ZoTextLabel : public zokr::ZoSprite {
public:
    ZoTextLabel(double x, double y, uint32_t width, const std::string& fontName, double fontSize,
                std::optional<plat::BitmapFilter> filter = std::nullopt, uint32_t colour = 0xFFFFFFFF,
                const std::string& alignment = "center", uint32_t shadowColour = 0,
                std::optional<bool> bold = std::nullopt, bool wordWrap = false);

    void setText(const std::string& text, bool forceRefresh = false);
    // Markup: <br> breaks a line, other tags are dropped, &lt; &gt; &amp; &quot; are decoded.
    void setHtmlText(const std::string& text, bool forceRefresh = false);
    // Shown at the next render.
    void setTextColor(uint32_t colour);
    std::string getText() const;
    double getTextWidth() const;
    const std::shared_ptr<plat::TextField>& labelText() const { return labelText_; }
    // Renders since construction.
    int renderCount() const { return renders_; }
    void dispose() override;

    static plat::TextAlign alignmentOf(const std::string& alignment);

private:
    void render();

    std::shared_ptr<plat::TextField> labelText_;
    std::string html_;
    int renders_ = 0;
};

} // namespace tav

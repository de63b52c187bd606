// A text box rendered to bitmaps: one format for its whole text, lines broken at newlines and,
// with word wrap, at the box's width. The box keeps a 2-pixel gutter on every side, so a box sized
// to its text is the text's width and height plus 4.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/TextFormat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct TextLayout;

// Which edge of the box stays put when it sizes itself to its text; NONE keeps the set size.
enum class AutoSize { NONE, LEFT, CENTER, RIGHT };

class TextField {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField();
    TextField(const TextField& other);
    TextField& operator=(const TextField& other);
    TextField(TextField&&) noexcept;
    TextField& operator=(TextField&&) noexcept;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return format_; }

    // Embedded fonts are the application's own (and registered) fonts; otherwise the device's.
    void setEmbedFonts(bool embedded);
    bool embedFonts() const { return embedFonts_; }
    void setWordWrap(bool wrap);
    bool wordWrap() const { return wordWrap_; }
    void setAutoSize(AutoSize autoSize);
    AutoSize autoSize() const { return autoSize_; }
    void setWidth(double width);
    void setHeight(double height);
    // Where the box sits when it is drawn with drawOnto; an auto-sized box may move its left edge.
    void setPosition(double x, double y);
    double x() const;
    double y() const { return y_; }

    // One filter, run over the rendered box.
    void setFilter(std::optional<BitmapFilter> filter);
    const std::optional<BitmapFilter>& filter() const { return filter_; }
    // A copy of the text one pixel right and down under it, in this ARGB colour; 0 for none.
    void setShadowColor(uint32_t argb);

    // The box; with auto-size the text's extent plus the gutter.
    double width() const;
    double height() const;
    // The extent of the text itself.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The text of one line as laid out, with the spaces it ends in and its newline.
    std::string lineText(int line) const;

    // The box as a bitmap of its size cut to whole pixels, filter applied.
    Bitmap render() const;
    // Draws the rendered box onto a canvas at the box's position, through the matrix.
    void drawOnto(Bitmap& canvas, const Matrix2D& matrix = {}, const DrawOptions& options = {}) const;

    // Families whose glyphs the text uses, in order of first use; characters no installed font has.
    std::vector<std::string> familiesUsed() const;
    int missingCharacters() const;

private:
    const TextLayout& layout() const;
    void invalidate();

    std::string text_;
    TextFormat format_;
    bool embedFonts_ = false;
    bool wordWrap_ = false;
    AutoSize autoSize_ = AutoSize::NONE;
    double width_ = 100;
    double height_ = 100;
    double x_ = 0;
    double y_ = 0;
    std::optional<BitmapFilter> filter_;
    uint32_t shadowColor_ = 0;
    mutable std::unique_ptr<TextLayout> layout_;
};

} // namespace plat

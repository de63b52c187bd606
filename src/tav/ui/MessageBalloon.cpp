/*
 * Draws a balloon, its text and an optional face into one bitmap and loads that as the sprite's
 * picture. changeText drives it: build looks up the shape's row, measures the text, sizes the
 * balloon from it and sets the draw offset so that the tail lands on the sprite's position.
 * changeText then checks the horizontal edges and may build again with the mirrored shape. As the
 * type selects the row, a flip stays in force for later texts.
 */
#include "tav/ui/MessageBalloon.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"

#include <array>

namespace tav {

namespace {

// Text sizes in the three editions: default, publisher, publisher with locale "id".
struct Sizes {
    double plain;
    double publisher;
    double indonesian;
};

// One row per balloon type, found by using the type as the index, so the rows must keep the order
// of the constants.
struct Shape {
    const char* image;
    plat::PixelRect grid;
    // Added to the text field's size to give the balloon's size: a field 100 px wide makes the
    // first shape 136 px wide.
    double addWidth;
    double addHeight;
    double textX;
    double textY;
    // The title font's text sits 2 px higher in the shapes that have a title offset.
    double titleTextY;
    Sizes gothicSizes;
    Sizes titleSizes;
    // The tail point inside the picture: a draw offset from the balloon's width or height, or none
    // where that coordinate stays 0.
    std::optional<double> tailFromWidth;
    // Measured from the balloon's left edge, and read only when there is no offset from the width.
    std::optional<double> tailX;
    bool tailAtHeight;
    bool swings;
    // Used only for shapes that do not swing; the swinging ones are drawn opaque.
    double alpha;
};

// Shapes in the order of their constants; the debug shape's sizes are fixed apart.
const std::array<Shape, 8> SHAPES{{
    {"mat_balloon7", {18, 18, 2, 2}, 36, 46, 16, 10, 8, {28, 25, 19}, {34, 30, 24}, -18, std::nullopt, true, true, 1},
    {"mat_balloon8", {10, 40, 2, 2}, 20, 40, 10, 32, 32, {28, 14, 14}, {34, 30, 25}, -18, std::nullopt, false, true, 1},
    {"mat_balloon8", {10, 40, 2, 2}, 20, 40, 10, 32, 32, {21, 18, 17}, {28, 24, 20}, -26, std::nullopt, false, false,
     0.92},
    {"mat_balloon5", {48, 18, 2, 2}, 30, 46, 16, 10, 8, {28, 24, 24}, {34, 30, 30}, std::nullopt, 26, true, true, 1},
    {"mat_balloon8", {16, 36, 2, 2}, 32, 40, 16, 16, 16, {20, 20, 20}, {20, 20, 20}, std::nullopt, std::nullopt, false,
     false, 0.8},
    {"mat_balloon6", {48, 40, 2, 2}, 20, 40, 10, 32, 32, {28, 24, 24}, {34, 30, 25}, std::nullopt, 26, false, true, 1},
    {"mat_balloon5", {48, 18, 2, 2}, 30, 46, 16, 10, 8, {21, 18, 17}, {28, 24, 22}, std::nullopt, 26, true, false,
     0.92},
    {"mat_balloon6", {48, 40, 2, 2}, 20, 40, 10, 32, 32, {21, 14, 12}, {28, 24, 22}, std::nullopt, 26, false, false,
     0.92},
}};

double editionSize(const Sizes& sizes)
{
    if (!zokr::Zo::isLocaleTovanel())
        return sizes.plain;
    return zokr::Zo::getLocale() == "id" ? sizes.indonesian : sizes.publisher;
}

} // namespace

MessageBalloon::MessageBalloon(int x, int y, int balloonType, int colour, const std::string& text, int face,
                               bool useGothic)
    : ZoSprite(x, y)
    , type(balloonType)
    , textColor(colour)
    , gothic(useGothic)
{
    // The face has to be there before the first build, which widens the canvas and shifts the
    // balloon for it.
    if (face == FACE_GUIDE)
        face_ = CommonUIDesc::builtIn(GUIDE_FACE)->bitmap;
    changeText(text);
}

void MessageBalloon::setBasePosition(double x, double y)
{
    baseX = x;
    baseY = y;
}

void MessageBalloon::changeText(const std::string& text)
{
    build(text);
    // A balloon that would stand over the canvas edge points from its other side instead, as
    // long as that keeps it whole.
    const double left = x - offset.x;
    const int twin = mirroredShape(type);
    // Take the first shape in the default edition, 200 px wide without a face, at x = 100. Its
    // tail offset is 200 - 18 = 182, so its left edge would be at -82. The twin is 6 px narrower
    // and has its tail at 26, so it spans 74 to 268 and is kept if the canvas is that wide.
    if (twin < 0 || (left >= 0 && left + width <= zokr::Zo::width))
        return;
    const int original = type;
    type = twin;
    build(text);
    const double twinLeft = x - offset.x;
    // When neither side fits, the original shape wins; it has to be built again because the trial
    // has replaced the picture and the offset.
    if (twinLeft < 0 || twinLeft + width > zokr::Zo::width) {
        type = original;
        build(text);
    }
}

// The pairs map both ways, and both shapes of a pair agree on swinging and on whether the tail is
// at the bottom, so a flip changes neither.
int MessageBalloon::mirroredShape(int shape)
{
    switch (shape) {
    case TYPE_BALOON_TOP_LEFT: return TYPE_BALOON_TOP_RIGHT;
    case TYPE_BALOON_TOP_RIGHT: return TYPE_BALOON_TOP_LEFT;
    case TYPE_BALOON_BOTTOM_LEFT: return TYPE_BALOON_BOTTOM_RIGHT;
    case TYPE_BALOON_BOTTOM_RIGHT: return TYPE_BALOON_BOTTOM_LEFT;
    case TYPE_BALOON_SUB: return TYPE_BALOON_SUB_BOTTOM_RIGHT;
    case TYPE_BALOON_SUB_BOTTOM_RIGHT: return TYPE_BALOON_SUB;
    default: return -1;
    }
}

void MessageBalloon::build(const std::string& text)
{
    const bool debug = type == TYPE_BALOON_DEBUG;
    // A type outside the table borrows the first row but keeps its own value, so it gets no
    // mirrored twin.
    const Shape& shape = SHAPES[size_t(type >= 0 && type < int(SHAPES.size()) ? type : TYPE_BALOON_TOP_LEFT)];
    const bool useGothic = gothic || debug;

    UiTextStyle style;
    style.font = useGothic ? CommonUIDesc::gothicFontName : CommonUIDesc::titleFontName;
    style.size = editionSize(useGothic ? shape.gothicSizes : shape.titleSizes);
    style.color = uint32_t(textColor);
    style.bold = useGothic && !debug;
    if (!useGothic && type != TYPE_BALOON_SUB)
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    // The padding widens the balloon a little beyond its text.
    const bool oneSpace = !debug && (useGothic || type == TYPE_BALOON_SUB);
    // The field is measured with the trailing spaces, fixed at that width plus both gutters, and
    // only then given the real text.
    text_ = UiTextFields::make(style, text + (oneSpace ? " " : "  "));
    text_->setWidth(text_->textWidth() + 2 * plat::TextField::GUTTER);
    UiTextFields::setText(*text_, text);
    const double textX = shape.textX;
    const double textY = useGothic ? shape.textY : shape.titleTextY;

    const double w = text_->width();
    const double h = text_->height();
    double bgHeight = h + shape.addHeight;
    if (type == TYPE_BALOON_TOP_LEFT && zokr::Zo::isLocaleTovanel() && zokr::Zo::getLocale() == "zh-TW")
        bgHeight = h + 73;
    balloonAlpha_ = 1;
    const plat::Bitmap balloon = ScaledBitmap::createScale9GridBitmapData(
        CommonUIDesc::builtIn(shape.image)->bitmap, shape.grid.x, shape.grid.y, shape.grid.width, shape.grid.height,
        w + shape.addWidth, bgHeight);
    balloonWidth_ = balloon.width();
    balloonHeight_ = balloon.height();
    // Built afresh each time, so that the tail stays at the position whatever the text.
    offset.x = shape.tailFromWidth ? balloonWidth_ + *shape.tailFromWidth : shape.tailX.value_or(0);
    offset.y = shape.tailAtHeight ? balloonHeight_ : 0;
    if (shape.swings)
        affect(AFFECTION_SWING);
    else
        balloonAlpha_ = shape.alpha;

    double fx = 0;
    double fy = 0;
    if (face_) {
        // The balloon starts 16 px before the face's right edge and 10 px down. The tail offset
        // moves by the same amount, so the tail still meets the position: a face 80 px wide adds
        // 64 to offset.x.
        fx = face_->width() - 16;
        fy = 10;
        offset.x += fx;
        offset.y += fy;
    }
    plat::Bitmap canvas(int(fx + balloonWidth_), int(fy + balloonHeight_));
    plat::DrawOptions options;
    // Only the balloon is see-through; the text and the face are drawn after it at full strength,
    // with the face on top where they overlap.
    options.color.alphaMultiplier = balloonAlpha_;
    canvas.draw(balloon, plat::Matrix2D::translation(fx, fy), options);
    text_->setPosition(fx + textX, fy + textY);
    text_->drawOnto(canvas);
    if (face_)
        canvas.draw(*face_);
    load(canvas);
}

void MessageBalloon::dispose()
{
    text_.reset();
    face_.reset();
    ZoSprite::dispose();
}

} // namespace tav

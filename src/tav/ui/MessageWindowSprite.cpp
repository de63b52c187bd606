/*
 * Animates a speech window through numbered phases, redrawing it into a sprite of constant size.
 * The constructor measures the text and derives the growth rates; execute sets phase 1, and update
 * then advances the phases by the frame time. Phases 1 to 3 grow the height, grow the width and
 * show the text, 4 rests open, 5 to 7 shrink the width, then the height, and report the end, and 0
 * and 8 do nothing.
 */
#include "tav/ui/MessageWindowSprite.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace tav {

using zokr::ZoNumber;

namespace {

struct Corner {
    const char* image;
    plat::PixelRect grid;
    bool left;
    bool top;
    double textY;
};

const Corner& cornerOf(int type)
{
    // The order must match the RIGHT_TOP to LEFT_BOTTOM constants, which index this table; a type
    // outside 0 to 3 gets the first row.
    static const Corner corners[] = {
        {"mat_balloon1", {57, 21, 2, 2}, false, true, 10},
        {"mat_balloon2", {57, 45, 2, 2}, false, false, 30},
        {"mat_balloon3", {24, 21, 2, 2}, true, true, 10},
        {"mat_balloon4", {24, 45, 2, 2}, true, false, 30},
    };
    return corners[type >= 0 && type < 4 ? type : MessageWindowSprite::RIGHT_TOP];
}

} // namespace

MessageWindowSprite::MessageWindowSprite(int windowType, double width, const std::string& text, int openingTime,
                                         std::function<void()> onText)
    : type(windowType)
    , time(openingTime)
    , callback(std::move(onText))
    , fullWidth_(width)
{
    const Corner& corner = cornerOf(type);
    UiTextStyle style;
    style.width = width - 20;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 26;
    style.color = 0xFF3F3F3F;
    style.align = plat::TextAlign::CENTER;
    style.bold = true;
    style.wordWrap = true;
    text_ = UiTextFields::make(style, text);
    textY_ = corner.textY;
    // Of these 40 px, the top types leave 10 above the text and 30 below, the bottom types the
    // reverse.
    fullHeight_ = 40 + text_->textHeight();

    // The time is split between the two growths in the ratio of the sides.
    const double rw = fullWidth_ / (fullWidth_ + fullHeight_);
    const double rh = fullHeight_ / (fullWidth_ + fullHeight_);
    // For a 400 x 100 window and time 200, height gets 40 ms for its 33 px (0.825 px/ms) and width
    // 160 ms for its 318 px (1.9875 px/ms). A side no longer than its start size gets rate 0 and
    // is snapped to full size on its first step.
    addW = std::max(0.0, (fullWidth_ - START_WIDTH) / (rw * time));
    addH = std::max(0.0, (fullHeight_ - START_HEIGHT) / (rh * time));
    // For the left types the bubble starts at the canvas's right edge. addX is then the negative
    // of addW, so that edge stays put while the window widens leftwards; the top types grow
    // upwards in the same way.
    initX = corner.left ? std::max(0.0, fullWidth_ - START_WIDTH) : 0;
    initY = corner.top ? std::max(0.0, fullHeight_ - START_HEIGHT) : 0;
    addX = initX != 0 ? -initX / (rw * time) : 0;
    addY = initY != 0 ? -initY / (rh * time) : 0;
    currentX = initX;
    currentY = initY;
    window_.emplace(CommonUIDesc::builtIn(corner.image)->bitmap);
    window_->setScale9Grid(corner.grid);
    drawState(false);
}

void MessageWindowSprite::finish(std::function<void()> onClosed)
{
    finishCallback = std::move(onClosed);
    phase = 5;
}

void MessageWindowSprite::update()
{
    ZoExtendedSprite::update();
    // The rates are per millisecond, hence the factor 1000.
    step(zokr::Zo::dt * 1000);
}

void MessageWindowSprite::step(double dt)
{
    switch (phase) {
    case 1:
        currentH = ZoNumber::rounded(currentH + addH * dt);
        currentY = ZoNumber::rounded(currentY + addY * dt);
        if (currentH >= fullHeight_) {
            currentH = fullHeight_;
            currentY = 0;
            phase = 2;
        }
        drawState(false);
        break;
    case 2:
        currentW = ZoNumber::rounded(currentW + addW * dt);
        currentX = ZoNumber::rounded(currentX + addX * dt);
        if (currentW >= fullWidth_) {
            currentW = fullWidth_;
            currentX = 0;
            phase = 3;
        }
        drawState(false);
        break;
    case 3:
        drawState(true);
        // The phase changes before the callback runs, so a callback that calls finish keeps its
        // phase 5. The local copy keeps the function alive should the callback replace the member.
        phase = 4;
        if (callback) {
            const auto run = callback;
            run();
        }
        break;
    case 5:
        currentW = ZoNumber::rounded(currentW - addW * dt);
        currentX = ZoNumber::rounded(currentX - addX * dt);
        if (currentW <= START_WIDTH) {
            currentW = START_WIDTH;
            // Restoring the start values exactly removes any overshoot, so a later execute opens
            // from the same place.
            currentX = initX;
            phase = 6;
        }
        drawState(false);
        break;
    case 6:
        currentH = ZoNumber::rounded(currentH - addH * dt);
        currentY = ZoNumber::rounded(currentY - addY * dt);
        if (currentH <= START_HEIGHT) {
            currentH = START_HEIGHT;
            currentY = initY;
            phase = 7;
        }
        drawState(false);
        break;
    case 7:
        drawState(false);
        phase = 8;
        if (finishCallback) {
            const auto run = finishCallback;
            run();
        }
        break;
    default:
        break;
    }
}

void MessageWindowSprite::drawState(bool withText)
{
    plat::Bitmap canvas(std::max(1, ZoNumber::toInt32(fullWidth_)), std::max(1, ZoNumber::toInt32(fullHeight_)));
    window_->setSize(currentW, currentH);
    canvas.draw(window_->bitmapData(), plat::Matrix2D::translation(currentX, currentY));
    if (withText) {
        text_->setPosition(textX_, textY_);
        text_->drawOnto(canvas);
    }
    textShown_ = withText;
    overwrite(canvas);
}

void MessageWindowSprite::dispose()
{
    window_.reset();
    text_.reset();
    ZoExtendedSprite::dispose();
}

} // namespace tav

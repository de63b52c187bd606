/*
 * Animates the balloon through phases 0 to 3: height grows, width grows, text is added, then
 * nothing more is drawn. The constructor measures the text and derives the growth speeds; update()
 * advances the sizes, and drawBalloon() rebuilds the picture, uploads it and records where it
 * stands.
 */
#include "tav/ui/HelpWindowSprite.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <cmath>

namespace tav {

HelpWindowSprite::HelpWindowSprite(double globalX, double globalY, double windowWidth, int openingTime,
                                   const std::string& text, MouseCallback callback)
    : gx(globalX)
    , gy(globalY)
    , time(openingTime)
    , isOver(globalX + windowWidth > CANVAS_WIDTH)
{
    UiTextStyle style;
    style.width = windowWidth - 30;
    style.font = CommonUIDesc::gothicFontName;
    style.size = zokr::Zo::isLocaleTovanel() ? 18 : 20;
    style.color = 0xFF000000;
    style.bold = true;
    style.wordWrap = true;
    text_ = UiTextFields::make(style, text);
    toW = windowWidth;
    toH = text_->textHeight() + 26;
    // Each axis gets half the opening time. With time 150 and width 480, addW is 480 / 75 = 6.4,
    // so a step of d = 16 adds 102.4 pixels.
    addW = toW / (time / 2.0);
    addH = toH / (time / 2.0);
    if (isOver) {
        // Mirrored example: globalX 600 and width 480 give gx 580 and a final shift of -(480 - 24)
        // = -456. The left edge ends at 580 + 6 - 5 - 456 = 125 and the right edge at 605.
        gx -= 20;
        overW = toW;
        overAddW = overW / (time / 2.0);
        baseBitmapW = MIRRORED_BASE_WIDTH;
    }
    balloon_.emplace(CommonUIDesc::builtIn("mat_help")->bitmap);
    balloon_->setScale9Grid(plat::PixelRect{9, 9, 2, 2});
    mouseReleasedCallback = std::move(callback);
    drawBalloon(currentW, currentH, 0, false);
}

void HelpWindowSprite::update()
{
    ZoExtendedSprite::update();
    const double d = zokr::Zo::dt * 1000;
    switch (phase) {
    case 0:
        currentH += addH * d;
        if (currentH >= toH) {
            currentH = toH;
            phase = 1;
        }
        drawBalloon(currentW, currentH, 0, false);
        break;
    case 1:
        currentW += addW * d;
        overWindowW += overAddW * d;
        if (currentW >= toW) {
            currentW = toW;
            // The shift uses overW, since overWindowW is not clamped and may have run past it.
            // Unmirrored, both terms are 0 and the balloon stays put.
            drawBalloon(toW, toH, -(overW - baseBitmapW), false);
            phase = 2;
        } else {
            drawBalloon(currentW, currentH, -std::max(0.0, overWindowW - baseBitmapW), false);
        }
        break;
    case 2:
        drawBalloon(toW, toH, -(overW - baseBitmapW), true);
        phase = 3;
        break;
    default:
        break;
    }
}

void HelpWindowSprite::drawBalloon(double w, double h, double shift, bool withText)
{
    // The 9-slice raises a size below its fixed borders to them: the balloon starts as a small frame.
    balloon_->setSize(w, h);
    plat::Bitmap picture = balloon_->bitmapData();
    // Flip before drawing the text, or the letters would be mirrored too.
    if (isOver)
        picture = picture.flippedHorizontally();
    if (withText) {
        text_->setPosition(isOver ? 20 : 15, 10);
        text_->drawOnto(picture);
    }
    textShown_ = withText;
    // A mirrored balloon keeps its right edge once it is as wide as its base and grows leftwards.
    balloonX_ = gx + 6 + (isOver ? -5 : 0) + shift;
    balloonY_ = gy + 8;
    shownWidth_ = picture.width();
    shownHeight_ = picture.height();
    load(picture);
    // The offset is the negated balloon position, which separates the canvas-sized hit box from
    // where the smaller picture appears.
    bounds(CANVAS_WIDTH, CANVAS_HEIGHT, -balloonX_, -balloonY_);
}

void HelpWindowSprite::dispose()
{
    // drawBalloon() dereferences both members, so no update() in phases 0 to 2 may follow.
    balloon_.reset();
    text_.reset();
    ZoExtendedSprite::dispose();
}

} // namespace tav

/*
 * Draws a gauge whose frame, caption and maximum are stamped once into a single picture, while the
 * number and the bar are separate children redrawn for each value shown. setup() builds these
 * children and shows the starting HP; nothing moves until setExecute(true). From then on update()
 * lowers the shown fraction frame by frame, and end() shows the final HP, stops the run and calls
 * back. At 0 HP the bar is swapped for a stub that shrinks on its own, without holding the
 * callback back.
 */
#include "tav/battle/result/RaidBossHpSprite.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

constexpr int BAR_GRID_X = 8;
constexpr int BAR_GRID_Y = 7;
constexpr int GRID = 2;

// setup() measures the starting number in this style to place number_, which repeats the same
// font, size and glow, so a change here has to be made there too.
UiTextStyle captionStyle(plat::TextAlign align, double width)
{
    UiTextStyle style;
    style.font = CommonUIDesc::titleFontName;
    style.size = 24;
    style.color = 0xFFFFFFFF;
    style.width = width;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    return style;
}

} // namespace

// rateParSec_ reads the two rates, so they must stay declared before it. It is the share of the
// maximum lost per millisecond: from 800 to 300 of 1000 HP in 1000 ms it is (0.8 - 0.3) / 1000 =
// 0.0005.
RaidBossHpSprite::RaidBossHpSprite(
    int32_t initHp, int32_t currentHp, int32_t maxHp, int32_t drainMs, std::function<void()> callback)
    : initHp_(initHp)
    , currentHp_(currentHp)
    , maxHp_(maxHp)
    , callback_(std::move(callback))
    // Without a maximum nothing can be shown as a fraction: the bar stands empty.
    , initHpRate_(maxHp > 0 ? double(initHp) / maxHp : 0)
    , currentHpRate_(maxHp > 0 ? double(currentHp) / maxHp : 0)
    , rateParSec_(drainMs > 0 ? (initHpRate_ - currentHpRate_) / drainMs : 0)
    // A drain of no time ends on its first frame instead of dividing by zero.
    , endAtOnce_(drainMs <= 0)
    , drawingLayer_(Zo::defaultDrawingLayer)
{
    width = WIDTH;
    height = HEIGHT;
}

void RaidBossHpSprite::setup()
{
    plat::Bitmap canvas(WIDTH, HEIGHT);
    const auto frame = ScaledBitmap::createScale9GridBitmapData(FRAME_IMAGE, 15, 14, GRID, GRID, WIDTH, FRAME_HEIGHT);
    UiCanvas::stamp(canvas, frame, LayoutManager::CENTER_BOTTOM);
    auto caption
        = UiTextFields::make(captionStyle(plat::TextAlign::LEFT, WIDTH), GameSetting::getUIText("raid.label.hp"));
    UiCanvas::stamp(canvas, *caption, LayoutManager::LEFT_TOP, TEXT_LEFT, 0);
    auto start
        = UiTextFields::make(captionStyle(plat::TextAlign::LEFT, WIDTH), CommonUIDesc::getNumStringCommas(initHp_));
    // The number's text always ends where the starting number's would, and the maximum's text
    // begins 3 px behind it. Both are text fields, so both are placed by their texts: taken from the
    // fields, the number's right gutter and the maximum's left one part the number from its slash.
    const double gutter = plat::TextField::GUTTER;
    const double numberEnd = TEXT_LEFT + caption->textWidth() + 4 + start->textWidth();
    maximum_ = "/" + CommonUIDesc::getNumStringCommas(maxHp_);
    auto maximum = UiTextFields::make(captionStyle(plat::TextAlign::LEFT, WIDTH), maximum_);
    maximumX_ = numberEnd + 3 - gutter;
    UiCanvas::stamp(canvas, *maximum, LayoutManager::LEFT_TOP, maximumX_, 1);
    caption_ = std::make_shared<zokr::ZoSprite>(0, 0);
    caption_->load(canvas);
    caption_->drawingLayer = drawingLayer_;
    add(caption_);

    // The field's right edge lies one gutter past numberEnd, so the right-aligned text ends at
    // numberEnd itself and gets shorter from the left as the HP falls.
    number_ = std::make_shared<ZoTextLabel>(numberEnd + gutter - NUMBER_FIELD, 2, NUMBER_FIELD, CommonUIDesc::titleFontName, 24,
        plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK), 0xFFFFFFFF, "right");
    number_->drawingLayer = drawingLayer_;
    add(number_);

    bar_ = std::make_shared<zokr::ZoSprite>(BAR_X, HEIGHT - BAR_RAISE - BAR_HEIGHT);
    bar_->drawingLayer = drawingLayer_;
    add(bar_);
    refresh(initHp_, initHpRate_);
}

plat::Bitmap RaidBossHpSprite::barPicture(double w) const
{
    const auto image = CommonUIDesc::builtIn(BAR_IMAGE);
    // A 9-slice is never narrower than its picture without the stretching column: at 0 the caps
    // still show as a stub.
    const double least = image ? image->bitmap.width() - GRID : 0;
    return ScaledBitmap::createScale9GridBitmapData(
        BAR_IMAGE, BAR_GRID_X, BAR_GRID_Y, GRID, GRID, std::max(std::floor(w), least), BAR_HEIGHT);
}

void RaidBossHpSprite::refresh(int32_t value, double rate)
{
    shown_ = CommonUIDesc::getNumStringCommas(value);
    if (number_)
        number_->setText(shown_);
    barWidth_ = BAR_WIDTH * std::max(rate, 0.0);
    if (bar_ && !bar_->disposed)
        bar_->overwrite(barPicture(barWidth_));
}

void RaidBossHpSprite::setDrawingLayer(int32_t layer)
{
    drawingLayer_ = layer;
    for (const auto& member : members())
        if (auto model = std::dynamic_pointer_cast<zokr::ZoModel>(member))
            model->drawingLayer = layer;
}

void RaidBossHpSprite::update()
{
    ZoGroup::update();
    if (!execute_)
        return;
    // A frame of 16 ms at 0.0005 per ms takes off 0.008: 0.8 becomes 0.792, shown as 792 of 1000.
    // If start and end are equal, the test below fails and the first running frame ends the drain.
    const int32_t step = int32_t(std::floor(Zo::dt * 1000));
    initHpRate_ -= rateParSec_ * step;
    if (!endAtOnce_ && initHpRate_ > currentHpRate_) {
        refresh(int32_t(std::floor(maxHp_ * initHpRate_ + 0.5)), initHpRate_);
        return;
    }
    end();
}

void RaidBossHpSprite::end()
{
    // The exact final HP replaces the last rounded step.
    refresh(currentHp_, currentHpRate_);
    if (currentHp_ <= 0 && bar_) {
        remove(bar_);
        bar_->dispose();
        bar_.reset();
        stub_ = std::make_shared<zokr::ZoSprite>(BAR_X, HEIGHT - BAR_RAISE - BAR_HEIGHT);
        stub_->load(barPicture(0));
        stub_->drawingLayer = drawingLayer_;
        add(stub_);
        // The sprite holds this closure, so a shared pointer in it would keep the sprite alive
        // through itself. The gauge is touched only while the stub still exists.
        std::weak_ptr<zokr::ZoSprite> weak = stub_;
        stub_->affect(zokr::ZoModel::AFFECTION_REDUCTION_MOVE_SHORT_LEFT, STUB_SHRINK_MS, [this, weak] {
            auto gone = weak.lock();
            if (!gone || gone->disposed)
                return;
            remove(gone);
            gone->dispose();
            if (stub_ == gone)
                stub_.reset();
        });
    }
    // Cleared before the callback so that the next frame cannot end the drain again. The callback
    // is copied because it may destroy this gauge while it runs.
    execute_ = false;
    if (callback_) {
        const auto callback = callback_;
        callback();
    }
}

} // namespace tav

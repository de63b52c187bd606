/*
 * Shows how much of a list fits as the bar's length, and how far it is scrolled as the bar's
 * position. setup() measures the list and leaves space_ and travel_ for update(), which maps the
 * scrolled group's x onto the bar.
 */
#include "tav/ui/ScrollContainer.h"

#include "tav/ui/CommonUIDesc.h"

#include <algorithm>

namespace tav {

ScrollContainer::ScrollContainer(double w)
    : bar_(std::make_shared<zokr::ZoSprite>())
{
    width = w;
    height = HEIGHT;
    picture_.emplace(CommonUIDesc::builtIn("scrollbar")->bitmap);
    picture_->setScale9Grid(plat::PixelRect{5, 5, 2, 2});
    picture_->setSize(width, HEIGHT);
    bar_->load(picture_->bitmapData());
    ZoGroup::add(bar_, false);
}

void ScrollContainer::setup(const std::shared_ptr<zokr::ZoEntity>& first, const std::shared_ptr<zokr::ZoEntity>& last,
                            const std::shared_ptr<zokr::ZoEntity>& scrolledGroup, double viewWidth)
{
    // Linked here because shared_from_this() does not work in the constructor.
    if (!bar_->parent())
        bar_->setParent(shared_from_this());
    first_ = first;
    last_ = last;
    scrolled_ = scrolledGroup;
    if (!first || !last)
        return;
    // With width and viewWidth 300 and content 1200, the bar is 75 long, space_ 900 and travel_
    // 225.
    const double content = last->x - first->x + last->width;
    const double barLength = content > 0 ? width * std::min(1.0, width / content) : width;
    space_ = content - viewWidth;
    travel_ = width - barLength;
    picture_->setSize(barLength, HEIGHT);
    bar_->load(picture_->bitmapData());
}

void ScrollContainer::update()
{
    ZoGroup::update();
    const auto scrolled = scrolled_.lock();
    if (!scrolled || space_ <= 0) {
        bar_->x = 0;
        return;
    }
    // The list's x falls as it scrolls on, hence the minus: -450 of 900 gives 112.5 of 225. The
    // clamp holds the bar inside when the list overshoots.
    bar_->x = std::clamp(-scrolled->x * travel_ / space_, 0.0, std::max(0.0, travel_));
}

} // namespace tav

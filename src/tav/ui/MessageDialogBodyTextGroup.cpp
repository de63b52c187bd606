#include "tav/ui/MessageDialogBodyTextGroup.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/input/ZoInputDevices.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {
// A swipe list narrows its range by this margin at both ends.
constexpr int SWIPE_MARGIN = 3;
// The first pixels of a drag move nothing, so a tap stays a tap.
constexpr double DRAG_THRESHOLD = 14;
}

MessageDialogBodyTextGroup::MessageDialogBodyTextGroup(double width, double height)
    : pageWidth_(width - 10)
    , pageHeight_(height - 10)
    , swipeRangeMin_(0 + SWIPE_MARGIN)
    , swipeRangeMax_(int(height) - SWIPE_MARGIN)
    , entities_(std::make_shared<zokr::ZoGroup>())
{
    this->width = width;
    this->height = height;
    setScissorEnabled(true);
    // Not owned yet, so the pages' group is tied to this one once it is (linkEntities).
    add(entities_, false);
}

void MessageDialogBodyTextGroup::linkEntities()
{
    if (!entities_->parent())
        entities_->setParent(shared_from_this());
}

void MessageDialogBodyTextGroup::setup(const std::optional<std::vector<std::string>>& lines)
{
    linkEntities();
    if (!lines)
        return;
    std::optional<std::vector<std::string>> rest = *lines;
    while (rest) {
        auto page = std::make_shared<MessageDialogBodyTextItem>(pageWidth_, pageHeight_);
        const std::vector<std::string> taking = std::move(*rest);
        rest = page->preSetup(taking);
        if (page->hasLog())
            material_.push_back(page);
        else
            break;
    }
    firstShown_ = material_.size() > INIT_MAX_SHOW_COUNT_NAM ? material_.size() - INIT_MAX_SHOW_COUNT_NAM : 0;
    for (size_t i = firstShown_; i < material_.size(); ++i) {
        material_[i]->setup();
        entities_->add(material_[i]);
    }
}

void MessageDialogBodyTextGroup::setupPanel(bool force, int)
{
    linkEntities();
    reloading_ = true;
    if (force) {
        previousY_ = 0;
        previousHeight_ = 15;
    }
    for (size_t i = firstShown_; i < material_.size(); ++i) {
        auto& page = material_[i];
        if (page->isSetuped() && !force)
            continue;
        page->setStartuped();
        page->x = 10;
        page->y = previousY_ + previousHeight_ - 60;
        previousY_ = page->y;
        previousHeight_ = page->height;
    }
    reloading_ = false;
}

void MessageDialogBodyTextGroup::clearList()
{
    for (auto& page : material_)
        page->dispose();
    material_.clear();
    entities_->clear();
    entities_->y = 0;
    swipeState_ = 0;
    firstShown_ = 0;
    previousY_ = 0;
    previousHeight_ = 15;
}

bool MessageDialogBodyTextGroup::isLoaded() const
{
    if (reloading_)
        return false;
    for (size_t i = firstShown_; i < material_.size(); ++i)
        if (!material_[i]->isLoaded())
            return false;
    return true;
}

void MessageDialogBodyTextGroup::update()
{
    linkEntities();
    processSwipe();
    ZoGroup::update();
}

double MessageDialogBodyTextGroup::lowestOffset() const
{
    if (material_.size() <= firstShown_)
        return 0;
    const auto& last = material_.back();
    return std::min(0.0, height - (last->y + last->height));
}

void MessageDialogBodyTextGroup::processSwipe()
{
    const zokr::ZoPointerDevice* pointer = zokr::Zo::mouse();
    if (!pointer || isShortSwipeRange() || !pointer->isPressed()) {
        swipeState_ = 0;
        return;
    }
    const double py = pointer->worldY();
    if (swipeState_ == 0) {
        const double px = pointer->worldX();
        const bool inside = px >= globalX() && px < globalX() + width && py >= globalY() && py < globalY() + height;
        if (pointer->isJustPressed() && inside && !zokr::ZoMouseControl::clickDisabled) {
            swipeState_ = 1;
            swipePointerY_ = py;
        }
        return;
    }
    if (swipeState_ == 1) {
        if (std::abs(py - swipePointerY_) <= DRAG_THRESHOLD)
            return;
        swipeState_ = 2;
        swipePointerY_ = py;
        swipeStartOffset_ = entities_->y;
        return;
    }
    entities_->y = std::clamp(swipeStartOffset_ + (py - swipePointerY_), lowestOffset(), 0.0);
}

bool MessageDialogBodyTextGroup::isShortSwipeRange() const
{
    if (material_.size() <= firstShown_)
        return true;
    const auto& first = material_[firstShown_];
    const auto& last = material_.back();
    return int(last->y + last->height) - int(first->y) < swipeRangeMax_ - swipeRangeMin_;
}

void MessageDialogBodyTextGroup::dispose()
{
    for (auto& page : material_)
        page->dispose();
    ZoGroup::dispose();
}

} // namespace tav

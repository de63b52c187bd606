/*
 * Splits a long text into pages, renders the last 15 and stacks them in a clipped vertical swipe
 * list. setup makes the pages and adds them as children; setupPanel must follow to position them
 * and build the scroll bar. Pages below firstShown_ are kept but not rendered, placed or waited
 * for.
 */
#include "tav/ui/MessageDialogBodyTextGroup.h"

namespace tav {

MessageDialogBodyTextGroup::MessageDialogBodyTextGroup(double width, double height)
    : SwipeableGroup(false)
    , pageWidth_(width - 10)
    , pageHeight_(height - 10)
{
    this->width = width;
    this->height = height;
    setSwipeRange(0, int(height));
    setScissorEnabled(true);
}

void MessageDialogBodyTextGroup::setup(const std::optional<std::vector<std::string>>& lines)
{
    if (!lines)
        return;
    std::optional<std::vector<std::string>> rest = *lines;
    // A fresh page takes at least one non-empty line, so the loop ends; blank input gives no page.
    while (rest) {
        auto page = std::make_shared<MessageDialogBodyTextItem>(pageWidth_, pageHeight_);
        const std::vector<std::string> taking = std::move(*rest);
        rest = page->preSetup(taking);
        if (page->hasLog())
            material_.push_back(page);
        else
            break;
    }
    // With 18 pages this is 3, so pages 3 to 17 show.
    firstShown_ = material_.size() > INIT_MAX_SHOW_COUNT_NAM ? material_.size() - INIT_MAX_SHOW_COUNT_NAM : 0;
    for (size_t i = firstShown_; i < material_.size(); ++i) {
        material_[i]->setup();
        add(material_[i]);
    }
}

void MessageDialogBodyTextGroup::setupPanel(bool force, int)
{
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
    setupScrollBar();
}

void MessageDialogBodyTextGroup::clearList()
{
    for (auto& page : material_)
        page->dispose();
    material_.clear();
    clear();
    firstShown_ = 0;
    previousY_ = 0;
    previousHeight_ = 15;
    setupScrollBar();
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

void MessageDialogBodyTextGroup::dispose()
{
    for (auto& page : material_)
        page->dispose();
    SwipeableGroup::dispose();
}

} // namespace tav

// A long dialog text as a clipped vertical list of pre-rendered pages that a finger drags up and
// down; only the last 15 pages show.
#pragma once

#include "tav/ui/MessageDialogBodyTextItem.h"

#include "zokr/ZoGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class MessageDialogBodyTextGroup : public zokr::ZoGroup {
public:
    static constexpr size_t INIT_MAX_SHOW_COUNT_NAM = 15;

    MessageDialogBodyTextGroup(double width, double height);

    // Paginates the lines and renders the pages that show.
    void setup(const std::optional<std::vector<std::string>>& lines);
    // Places the pages not placed yet (every page with force), overlapping by 60 px.
    void setupPanel(bool force = false, int offset = 0);
    void clearList();
    bool isLoaded() const override;
    void update() override;
    void dispose() override;

    // The view range on the list's axis, as a swipe list sets it.
    int swipeRangeMin() const { return swipeRangeMin_; }
    int swipeRangeMax() const { return swipeRangeMax_; }
    // Every page made, shown or not, in order.
    const std::vector<std::shared_ptr<MessageDialogBodyTextItem>>& material() const { return material_; }
    size_t firstShownIndex() const { return firstShown_; }
    // The inner group that holds the shown pages.
    const std::shared_ptr<zokr::ZoGroup>& entities() const { return entities_; }
    // A text shorter than the view does not react to swipes.
    bool isShortSwipeRange() const;
    // 0 idle, 1 pressed, 2 dragging.
    int swipeState() const { return swipeState_; }

private:
    double pageWidth_;
    double pageHeight_;
    int swipeRangeMin_ = 0;
    int swipeRangeMax_ = 0;
    std::shared_ptr<zokr::ZoGroup> entities_;
    std::vector<std::shared_ptr<MessageDialogBodyTextItem>> material_;
    size_t firstShown_ = 0;
    double previousY_ = 0;
    double previousHeight_ = 15;
    bool reloading_ = false;
    int swipeState_ = 0;
    double swipePointerY_ = 0;
    double swipeStartOffset_ = 0;

    void linkEntities();
    void processSwipe();
    double lowestOffset() const;
};

} // namespace tav

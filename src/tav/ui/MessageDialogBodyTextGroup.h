// A long dialog text as a clipped vertical swipe list of pre-rendered pages, with fling,
// spring-back and scroll bar; only the last 15 pages show.
#pragma once

#include "tav/ui/MessageDialogBodyTextItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class MessageDialogBodyTextGroup : public SwipeableGroup {
public:
    static constexpr size_t INIT_MAX_SHOW_COUNT_NAM = 15;

    MessageDialogBodyTextGroup(double width, double height);

    // Paginates the lines and renders the pages that show.
    void setup(const std::optional<std::vector<std::string>>& lines);
    // Places the pages not placed yet (every page with force), overlapping by 60 px.
    void setupPanel(bool force = false, int offset = 0);
    void clearList();
    bool isLoaded() const override;
    void dispose() override;

    // Every page made, shown or not, in order.
    const std::vector<std::shared_ptr<MessageDialogBodyTextItem>>& material() const { return material_; }
    size_t firstShownIndex() const { return firstShown_; }

private:
    double pageWidth_;
    double pageHeight_;
    std::vector<std::shared_ptr<MessageDialogBodyTextItem>> material_;
    size_t firstShown_ = 0;
    double previousY_ = 0;
    double previousHeight_ = 15;
    bool reloading_ = false;
};

} // namespace tav

// The row at the top left of a garage screen's card list: the robo icon, the number of owned robos
// (red while there are more than the garage holds) over the capacity, and, while the list has more
// than one page, the page label between its two small page buttons.
#pragma once

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;

class RoboCountPager : public zokr::ZoGroup {
public:
    static constexpr uint32_t OVER_CAPACITY_COLOR = 0xFFFF5050;
    static constexpr int PAGE_BUTTON_SIZE = 29;

    // At the top left of a list standing at listY; the buttons call movePage(previous).
    static std::shared_ptr<RoboCountPager> make(double listY, std::function<void(bool previous)> movePage);

    // The owned robos from the player model.
    void updateCount();
    // 1-based page and page count; the page controls exist only past one page.
    void setPages(int current, int count);

    int32_t shownCount() const { return shownCount_; }
    uint32_t countColor() const { return countColor_; }
    bool pageControlsShown() const;
    const std::shared_ptr<PictureButton>& nextPageButton() const { return nextPage_; }
    const std::shared_ptr<PictureButton>& previousPageButton() const { return previousPage_; }

private:
    RoboCountPager() = default;
    void build(double listY, std::function<void(bool previous)> movePage);
    void drawPages();

    std::shared_ptr<zokr::ZoSprite> count_;
    std::shared_ptr<zokr::ZoSprite> pageLabel_;
    std::shared_ptr<PictureButton> previousPage_;
    std::shared_ptr<PictureButton> nextPage_;
    double pageControlsX_ = 0;
    int32_t shownCount_ = 0;
    uint32_t countColor_ = 0xFFFFFFFF;
    int current_ = 1;
    int pages_ = 1;
};

} // namespace tav

/*
 * Shows how many robos are owned out of the capacity and lets the player turn the list's pages.
 * The row is laid out from left to right: updateCount draws the count, derives from its width
 * where the page controls begin, and calls drawPages to place them. setPages changes only the page
 * numbers and so calls drawPages alone. The pager keeps no list itself; a button press just calls
 * movePage, and the owner reports the new page through setPages.
 */
#include "tav/garage/RoboCountPager.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"

#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;

namespace {

std::shared_ptr<PictureButton> pageButton(bool previous)
{
    const int size = RoboCountPager::PAGE_BUTTON_SIZE;
    // The button is the arrow at half its size.
    return std::make_shared<PictureButton>(ButtonPicture(gc::pageArrow(previous, size, 0.5)), size, size);
}

} // namespace

// The constructor is private, so make_shared cannot be used here.
std::shared_ptr<RoboCountPager> RoboCountPager::make(double listY, std::function<void(bool previous)> movePage)
{
    // Built once owned: its members take the row as their parent.
    std::shared_ptr<RoboCountPager> pager(new RoboCountPager());
    pager->build(listY, std::move(movePage));
    return pager;
}

// All four parts, count, label and both buttons, must exist before the closing updateCount, which
// goes on to drawPages and uses them without a check. Each button keeps its own copy of movePage,
// which must not be empty when pressed.
void RoboCountPager::build(double listY, std::function<void(bool previous)> movePage)
{
    if (const auto icon = CommonUIDesc::builtIn("ico_robo"); icon && !icon->bitmap.empty()) {
        auto robo = std::make_shared<zokr::ZoSprite>(18, listY + 23);
        robo->load(icon->bitmap);
        add(robo);
    }
    count_ = std::make_shared<zokr::ZoSprite>(70, listY + 18);
    add(count_);
    previousPage_ = pageButton(true);
    previousPage_->setButtonCallback([movePage] { movePage(true); });
    add(previousPage_);
    pageLabel_ = std::make_shared<zokr::ZoSprite>(0, 0);
    add(pageLabel_);
    nextPage_ = pageButton(false);
    nextPage_->setButtonCallback([movePage] { movePage(false); });
    add(nextPage_);
    updateCount();
}

void RoboCountPager::updateCount()
{
    auto& model = UserDataWrapper::wrapper;
    shownCount_ = model.hasRoboNum();
    countColor_ = model.isMaxRobos() ? OVER_CAPACITY_COLOR : 0xFFFFFFFF;
    // Two pictures, because only the owned number changes colour.
    const plat::Bitmap number = gc::textBitmap(std::to_string(shownCount_), CommonUIDesc::titleFontName, 36, countColor_);
    const plat::Bitmap rest
        = gc::textBitmap(" / " + std::to_string(model.getMaxRoboNum()), CommonUIDesc::titleFontName, 36, 0xFFFFFFFF);
    plat::Bitmap canvas(number.width() + rest.width(), std::max(number.height(), rest.height()));
    gc::drawAt(canvas, number, 0, 0);
    // Moved 6 px left to close the gap between the pictures. With widths 60 and 100 the canvas is
    // 160 wide, the rest starts at 54, and the page controls count from 70 + 160 = 230.
    gc::drawAt(canvas, rest, number.width() - 6, 0);
    count_->load(canvas);
    pageControlsX_ = count_->x + canvas.width();
    drawPages();
}

void RoboCountPager::setPages(int current, int count)
{
    current_ = current;
    pages_ = count;
    drawPages();
}

bool RoboCountPager::pageControlsShown() const { return pageLabel_->exists && nextPage_->exists; }

void RoboCountPager::drawPages()
{
    const double y = count_->y + 8;
    previousPage_->x = pageControlsX_ + 2;
    previousPage_->y = y;
    const plat::Bitmap label = gc::textBitmap(std::to_string(current_) + " / " + std::to_string(pages_),
                                              CommonUIDesc::titleFontName, 18, 0xFFFFFFFF);
    pageLabel_->load(label);
    // The label's words start just past the back button and the next button follows them at
    // once (the picture pads them 2 px before and 6 px after), so that with a garage of three
    // figures the next button still ends before the sort tabs.
    pageLabel_->x = pageControlsX_ + 2 + PAGE_BUTTON_SIZE;
    pageLabel_->y = y + (PAGE_BUTTON_SIZE - label.height()) / 2.0;
    // With controls from 230 and a label 40 px wide, the label stands at 261 and the next button
    // at 261 + 40 - 4 = 297.
    nextPage_->x = pageLabel_->x + label.width() - 4;
    nextPage_->y = y;
    // The controls are placed even while hidden, so they are right as soon as a second page
    // revives them.
    const bool shown = pages_ > 1;
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(previousPage_),
                             std::static_pointer_cast<zokr::ZoEntity>(pageLabel_),
                             std::static_pointer_cast<zokr::ZoEntity>(nextPage_)})
        shown ? part->revive() : part->destroy();
}

} // namespace tav

/*
 * Stacks prize rows in a clipped, swipeable list and brings the focused one into view. keepRow
 * collects the rows and placeRows adds them to the group. openIn calls setup, mounts the list in
 * the dialog and hands over to moveOnAndFocus, which blocks touches until the entry animation and
 * focus are through.
 */
#include "tav/lobby/RaidPrizeList.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

#include <algorithm>

namespace tav {

RaidPrizeList::RaidPrizeList(int w, int h, std::optional<int> offset)
    : SwipeableGroup(false)
    , offset_(offset)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

void RaidPrizeList::keepRow(std::shared_ptr<zokr::ZoSprite> row, size_t index) { placed_.emplace_back(std::move(row), index); }

void RaidPrizeList::placeRows()
{
    updateScrollBarAddTiming = false;
    for (const auto& [row, index] : placed_) {
        row->x = ROW_X;
        // Uses the table index, not the position in placed_: rows kept for entries 0 and 2 stand
        // at 0 and 290.
        row->y = double(ROW_PITCH) * double(index);
        add(row);
    }
    updateScrollBarAddTiming = true;
}

bool RaidPrizeList::isLoaded() const
{
    // Asks the kept rows directly, so they count even before placeRows has added them.
    for (const auto& [row, index] : placed_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

void RaidPrizeList::focus(std::function<void()> callback)
{
    // Reads the rows' y, so placeRows must have run. Three rows at indexes 0 to 2 span 290 + 140 =
    // 430 px.
    if (placed_.empty() || placed_.back().first->y + ROW_HEIGHT - placed_.front().first->y < height) {
        callback();
        return;
    }
    addTimer(FOCUS_DELAY_MS / 1000.0, guard([this, callback] {
                 const int minimum = getMinimumOffset();
                 const int maximum = getMaximumOffset();
                 if (minimum == 0 && maximum == 0) {
                     callback();
                     return;
                 }
                 // std::clamp needs its bounds in order, hence the min and max. Entry 4 asks for
                 // -580; in a range from -400 to 0 it stops at -400.
                 const int target = offset_ ? std::clamp(*offset_, std::min(minimum, maximum), std::max(minimum, maximum)) : 0;
                 const int arrival = setItemsPositionFollowPath(target);
                 addTimer((std::max(0, arrival) + FOCUS_DELAY_MS) / 1000.0, guard([callback] { callback(); }));
             }));
}

RaidWindow::Mounted RaidPrizeList::openIn(zokr::ZoState& dialog, const RaidWindow& window, const plat::Bitmap& canvas, int areaTop,
                                          std::function<void()> focused)
{
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    dialog.add(back);
    x = window.x + (window.width - width) / 2.0;
    y = window.y + areaTop + 2;
    setup();
    // shared_from_this requires the list to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<RaidPrizeList>(shared_from_this());
    auto mounted = window.mountList(dialog, self);
    moveOnAndFocus({back, self, mounted.bar, mounted.close}, std::move(focused));
    return mounted;
}

void RaidPrizeList::moveOnAndFocus(std::initializer_list<std::shared_ptr<zokr::ZoEntity>> parts, std::function<void()> focused)
{
    zokr::Zo::setMouseDownDisabled(true);
    // Shared, because copies of the callback must all see the same flag.
    auto started = std::make_shared<bool>(false);
    auto afterEntry = guard([this, started, focused] {
        // The entry animation reports once for each picture it moves.
        if (*started)
            return;
        *started = true;
        focus(guard([focused] {
            zokr::Zo::setMouseDownDisabled(false);
            focused();
        }));
    });
    size_t n = 0;
    // Only the last part carries the callback that leads to touches coming back, so parts must not
    // be empty.
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1, ++n == parts.size() ? std::function<void()>(afterEntry) : std::function<void()>());
}

} // namespace tav
